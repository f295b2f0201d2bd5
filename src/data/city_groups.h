#pragma once
// Which stations serve one city, for changes between stations of a city and for
// `between --city`: from the optional city file when the data have one, else by the
// names (北京南 is in the city of 北京 when 北京 is a station).
#include <string>
#include <string_view>
#include <vector>

#include "format/city_file.h"
#include "platform/file_io.h"

namespace tavra {

struct TimetableData;
struct LoadError;

struct CityGroups {
  // True when the groups come from the city file. City c is then names[c] with the
  // stations members[first[c]] .. members[first[c + 1] - 1], in the file's order.
  bool fromFile = false;
  std::vector<std::u16string> names;
  std::vector<int> first;
  std::vector<int> members;
  // Per station, its city, told apart by one station of it: the city's first station in
  // the file; without the file the station named without a last 东/南/西/北 when there is
  // one; else the station itself.
  std::vector<int> cityOf;
  // Every station, ordered by city and then by number; the stations of a station's city
  // start at byCity[cityStart[station]].
  std::vector<int> byCity;
  std::vector<int> cityStart;
};

// The city file as found in a data folder.
struct CityFileRead {
  bool present = false;
  std::string bytes;
  std::string error;      // set when it is there but cannot be read or is too large
  FileIdentity identity;  // of the bytes read; all zero when there is none
};
CityFileRead ReadCityFile(const std::string& dataDir);

// What a city file must carry to be read with the loaded `data`.
CityFileBinding BindingOf(const TimetableData& data);

// Every fault of `bytes` as the city file of the loaded `data`: its layout, its binding,
// station rows in range, no station twice. Stops at the first fault that leaves the rest
// unreadable. When there is none and `out` is given, fills it (cityOf and the rest too).
std::vector<std::string> CityFileProblems(const TimetableData& data, std::string_view bytes,
                                          CityGroups* out);

// Fills data.cities from `file`; when there is none, leaves them to be worked out from the
// names when first asked for (a station query never asks). False with `error` naming the
// city file when it is there but unreadable, damaged or made for other data. A file that
// passed with these data before (`checkedBefore`) is kept to be read when first asked for:
// its check decodes every station name.
bool AttachCityGroups(TimetableData& data, CityFileRead file, bool checkedBefore, LoadError& error);

// The groups Cities() works out when first asked for: from a city file kept at load, else by
// the names.
void WorkOutCityGroups(const TimetableData& data, CityGroups& groups);

// Fills `groups` by the names of the loaded `data`'s stations.
void GroupCitiesByName(const TimetableData& data, CityGroups& groups);

// The cityOf value of the city file's city named `name`, or -1 (always without the file).
int FindCityByName(const TimetableData& data, std::u16string_view name);

}  // namespace tavra
