#pragma once
// Stations grouped into cities: 北京南, 北京西 and 北京 are one city.
#include <string_view>
#include <vector>

#include "data/timetable_data.h"

namespace tavra {

// The station number of a name, or -1.
int StationNumber(const TimetableData& data, std::u16string_view name);

// The cities of the loaded data (data.Cities()): the groups of the city file when the data
// have one, else by the names (a station named without a last 东, 南, 西 or 北 is the city
// of the station with it). Worked out once per load, so a question costs a lookup.
class StationCities {
 public:
  explicit StationCities(const TimetableData& data);
  // Two stations are in one city exactly when this gives the same value; -1 for a number
  // that is no station.
  int CityOf(int station) const;
  // Every station of `station`'s city, itself included, in ascending order; empty for a
  // number that is no station.
  std::vector<int> StationsOfCity(int station) const;

 private:
  const CityGroups& groups_;
};

}  // namespace tavra
