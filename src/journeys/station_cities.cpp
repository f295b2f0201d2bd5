/*
 * Answers city questions from the CityGroups the loaded data already hold: a station's city comes
 * from a by-station table, and a city's stations come from one contiguous run of the by-city list.
 */
#include "journeys/station_cities.h"

#include "data/lookup.h"

namespace tavra {

int StationNumber(const TimetableData& data, std::u16string_view name) {
  return FindStationRow(data, name);
}

StationCities::StationCities(const TimetableData& data) : groups_(data.Cities()) {}

int StationCities::CityOf(int station) const {
  // A negative or out-of-range number is no station, so it gets -1 instead of an out-of-bounds
  // read.
  if (station < 0 || static_cast<size_t>(station) >= groups_.cityOf.size()) return -1;
  return groups_.cityOf[static_cast<size_t>(station)];
}

std::vector<int> StationCities::StationsOfCity(int station) const {
  const int city = CityOf(station);
  if (city < 0) return {};
  std::vector<int> stations;
  // Starts at the position cityStart gives for this station and collects byCity entries until one
  // belongs to another city or the list ends.
  for (auto i = static_cast<size_t>(groups_.cityStart[static_cast<size_t>(station)]);
       i < groups_.byCity.size() && CityOf(groups_.byCity[i]) == city; ++i)
    stations.push_back(groups_.byCity[i]);
  return stations;
}

}  // namespace tavra
