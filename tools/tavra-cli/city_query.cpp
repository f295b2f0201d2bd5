/*
 * Answers between --city by running one station-to-station query for each pairing of the two
 * cities' stations. CityStations turns a city or station name into station names. QueryCities
 * builds a fresh QueryCore per pair through QueryPair and appends each pair's rows, with their
 * cell colours, to one list. It then sorts that list by the hidden departure column.
 * RunBetweenCities resolves both arguments, prints the merged list and marks it as one that stops
 * cannot open.
 */
#include "city_query.h"

#include "app/query_controls.h"
#include "app/query_core.h"
#include "data/city_groups.h"
#include "data/lookup.h"
#include "data/record_fields.h"
#include "journeys/station_cities.h"
#include "list_output.h"
#include "platform/user_messages.h"
#include "platform/utf8.h"
#include "resources/fixed_texts.h"
#include "station_argument.h"

namespace tavra::cli {
namespace {

bool IsStation(const TimetableData& data, std::u16string_view text) {
  // Empty texts and texts longer than five UTF-16 units are rejected without a table lookup.
  if (text.empty() || text.size() > 5) return false;
  return FindStationRow(data, text) >= 0;
}

// Runs one station-to-station query on a core of its own that asks nobody anything, so
// the session's list stays as it was. Returns the damaged field the query met, if any.
template <typename Use>
RecordDamage QueryPair(const TimetableData& data, std::u16string_view from, std::u16string_view to,
                       Use use) {
  PlainQueryControls controls;
  SilentMessages silent;
  QueryCore core(data, controls, silent);
  ChoiceList offered;
  // The mode is set before the edits, and each edit-change handler runs after its text is set,
  // before the query button is pressed.
  controls.mode = texts::kModeStationToStation;
  controls.from = from;
  core.OnFromEditChange(offered);
  controls.to = to;
  core.OnToEditChange(offered);
  core.OnQuery();
  // On damage the callback is not called, so callers see nothing from a query that met wrong data.
  if (core.Damage().Found()) return core.Damage();
  use(core.m_list);
  return {};
}

}  // namespace

std::vector<std::u16string> CityStations(const TimetableData& data, std::u16string_view name) {
  int station = FindCityByName(data, name);
  // A station name is tried only when no city carries the name.
  if (station < 0 && IsStation(data, name)) station = FindStationRow(data, name);
  std::vector<std::u16string> stations;
  for (int s : StationCities(data).StationsOfCity(station))
    stations.emplace_back(
        TrimRight(Field(data.Table(StationTable).Record(s), station_record::kName)));
  return stations;
}

RecordDamage QueryCities(const TimetableData& data, const std::vector<std::u16string>& fromCity,
                         const std::vector<std::u16string>& toCity, SortListModel& list) {
  for (const std::u16string& from : fromCity)
    for (const std::u16string& to : toCity) {
      // A station met on both sides is skipped rather than queried against itself.
      if (from == to) continue;
      // Each pair adds its rows in turn: cities of 2 and 3 stations with none shared make 6
      // queries into the same list.
      const RecordDamage damage = QueryPair(data, from, to, [&](const SortListModel& found) {
        for (int r = 0; r < found.RowCount(); ++r) {
          const ListRow row = found.Row(r);
          const std::vector<std::u16string_view> texts(row.texts.begin(), row.texts.end());
          const int at = list.AppendRow(texts);
          // Colours are copied cell by cell, since AppendRow takes only the texts.
          for (size_t c = 0; c < row.texts.size(); ++c)
            list.SetCellColors(at, static_cast<int>(c), row.textColors[c], row.backColors[c]);
        }
      });
      // A damaged field ends the whole query: no list is answered from wrong data.
      if (damage.Found()) {
        // Rows already appended by earlier pairs are dropped too.
        list.DeleteAllRows();
        return damage;
      }
    }
  // The hidden column holds the departure time of station-to-station lines.
  list.SortByColumn(texts::kSortKeyColumn, true);
  return {};
}

int TrainsBetween(const TimetableData& data, std::u16string_view from, std::u16string_view to) {
  int count = 0;
  // A damaged query leaves count at 0, as the callback never runs.
  QueryPair(data, from, to, [&](const SortListModel& found) { count = found.RowCount(); });
  return count;
}

int RunBetweenCities(CliSession& session, const Command& command, const ListChoice& choice) {
  std::vector<std::u16string> cities[2];
  for (int end = 0; end < 2; ++end) {
    // args[0] is FROM and args[1] is TO.
    const std::string& typed = command.args[static_cast<size_t>(end)];
    std::u16string name(Trim(Utf8ToUtf16(typed)));
    // A name that is no city must resolve as a station argument, which may rewrite `name`;
    // otherwise the command fails with status 1.
    if (FindCityByName(session.data(), name) < 0 &&
        !ResolveStationArgument(session.data(), typed, name))
      return 1;
    cities[end] = CityStations(session.data(), name);
    if (cities[end].empty()) {
      std::fprintf(stderr, "tavra-cli: --city needs a city or a station of one; %s is neither\n",
                   EchoText(typed).c_str());
      return 1;
    }
  }
  SortListModel list;
  list.SetColumnSpec(texts::kResultColumns);
  if (const RecordDamage damage = QueryCities(session.data(), cities[0], cities[1], list);
      damage.Found()) {
    // Damage is reported through the session's messages and ends with exit status kDamagedData.
    session.messages().Message(DamagedDataMessage(damage), texts::kCaption);
    return kDamagedData;
  }
  // Its lines are copied from other lists: no stops N can open them.
  session.PrintResultList(command, choice, list, {}, u"", false);
  session.ListNotForStops("between --city");
  return 0;
}

}  // namespace tavra::cli
