#pragma once
// Station-to-station queries over every station of two cities (between --city).
#include <string>
#include <string_view>
#include <vector>

#include "cli_commands.h"
#include "data/record_damage.h"
#include "data/timetable_data.h"
#include "results/sort_list_model.h"

namespace tavra::cli {

// The names of the stations of the city `name` names: a city of the data's city file by
// its name, else the city of the station so named (北京南 stands for its city). Without a
// city file a city is a station and the stations named like it with 东, 南, 西 or 北. In
// station order; empty when `name` names neither a city nor a station.
std::vector<std::u16string> CityStations(const TimetableData& data, std::u16string_view name);

// Every train between any station of `fromCity` and any of `toCity`, as result lines in
// departure order, appended to `list` (which has the result columns). A damaged field met
// leaves `list` empty and is returned.
RecordDamage QueryCities(const TimetableData& data, const std::vector<std::u16string>& fromCity,
                         const std::vector<std::u16string>& toCity, SortListModel& list);

// The number of trains between two stations.
int TrainsBetween(const TimetableData& data, std::u16string_view from, std::u16string_view to);

// between FROM TO --city: FROM and TO each a city's name, a station's, or a station's
// spelling initials; the lines printed as `choice` picks them.
int RunBetweenCities(CliSession& session, const Command& command, const ListChoice& choice);

}  // namespace tavra::cli
