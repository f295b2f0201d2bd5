#include "data/city_groups.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <numeric>
#include <string_view>

#include "data/record_fields.h"
#include "data/timetable_data.h"
#include "platform/file_io.h"
#include "platform/gbk_codec.h"
#include "platform/program_dir.h"
#include "platform/utf8.h"

namespace tavra {
namespace {

std::u16string_view NameOf(const TimetableData& data, int station) {
  return TrimRight(Field(data.Table(StationTable).Record(station), station_record::kName));
}

// A station's city by its name: 北京南 is in the city of 北京 when 北京 is a station.
// In name order a station comes before those whose names begin with its name, and the
// names between them begin with it too; so the stations whose names begin the current one
// stand on a stack as the names go by, and the one just below a name is its shorter name
// when that is a station. No name is encoded and nothing is searched.
void CitiesByName(const TimetableData& data, CityGroups& groups) {
  constexpr std::u16string_view kDirections = u"东南西北";
  const int stations = data.Table(StationTable).size();
  groups.cityOf.resize(static_cast<size_t>(stations));
  // Names are at most five characters, and each name on the stack is longer than the one
  // below it.
  std::array<std::pair<std::u16string_view, int>, station_record::kName.len + 1> stack;
  size_t depth = 0;
  for (int s = 0; s < stations; ++s) {
    const std::u16string_view name = NameOf(data, s);
    while (depth > 0 && (stack[depth - 1].first.size() >= name.size() ||
                         !name.starts_with(stack[depth - 1].first)))
      --depth;
    int city = s;
    if (depth > 0 && stack[depth - 1].first.size() + 1 == name.size() &&
        kDirections.find(name.back()) != kDirections.npos)
      city = stack[depth - 1].second;
    groups.cityOf[static_cast<size_t>(s)] = city;
    if (depth < stack.size()) stack[depth++] = {name, s};
  }
}

// byCity and cityStart from cityOf, whose values are station numbers: a counting sort.
void OrderByCity(CityGroups& groups) {
  const std::vector<int>& cityOf = groups.cityOf;
  std::vector<int> start(cityOf.size() + 1, 0);
  for (int city : cityOf) ++start[static_cast<size_t>(city) + 1];
  for (size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
  groups.byCity.resize(cityOf.size());
  groups.cityStart.resize(cityOf.size());
  std::vector<int> next(start.begin(), start.end() - 1);
  for (size_t s = 0; s < cityOf.size(); ++s) {
    const auto city = static_cast<size_t>(cityOf[s]);
    groups.cityStart[s] = start[city];
    groups.byCity[static_cast<size_t>(next[city]++)] = static_cast<int>(s);
  }
}

std::string Quoted(std::u16string_view text) {
  return "\"" + Utf16ToUtf8(text) + "\"";
}

}  // namespace

CityFileRead ReadCityFile(const std::string& dataDir) {
  CityFileRead file;
  const std::string path = JoinPath(dataDir, kCityFileName);
  std::error_code ec;
  if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found)
    return file;
  file.present = true;
  // Read as the other two files are: a file replaced while it is read is read again.
  ReadWholeFileSteadily(path, static_cast<int64_t>(city_file::kMaxFileSize), file.bytes, file.error,
                        &file.identity);
  return file;
}

CityFileBinding BindingOf(const TimetableData& data) {
  CityFileBinding binding;
  const std::string version = Utf16ToUtf8(data.DataVersionText);
  binding.dataVersion = version.empty() ? 0 : static_cast<int32_t>(std::stol(version));
  binding.stationCount = data.Table(StationTable).size();
  StationChecksum checksum;
  for (int s = 0; s < binding.stationCount; ++s) checksum.Add(NameOf(data, s));
  binding.stationChecksum = checksum.value();
  return binding;
}

std::vector<std::string> CityFileProblems(const TimetableData& data, std::string_view bytes,
                                          CityGroups* out) {
  using namespace city_file;
  if (bytes.size() < kHeaderSize)
    return {"is " + std::to_string(bytes.size()) + " bytes long; a city file has at least " +
            std::to_string(kHeaderSize)};
  const CityFileHeader h = ReadCityFileHeader(bytes);
  if (h.magic != kMagic)
    return {"does not begin with \"" + std::string(kMagic) + "\": it is not a city file"};
  if (h.layout != kLayoutVersion)
    return {"has layout version " + std::to_string(h.layout) + "; this program reads version " +
            std::to_string(kLayoutVersion)};
  const CityFileBinding want = BindingOf(data);
  const std::string rebuild = "; build it again with these data, or remove it";
  if (Utf8ToUtf16(std::to_string(h.binding.dataVersion)) != data.DataVersionText)
    return {"was built for data version " + std::to_string(h.binding.dataVersion) + ", not " +
            Utf16ToUtf8(data.DataVersionText) + rebuild};
  if (h.binding.stationCount != want.stationCount)
    return {"was built for " + std::to_string(h.binding.stationCount) + " stations, not " +
            std::to_string(want.stationCount) + rebuild};
  if (h.binding.stationChecksum != want.stationChecksum)
    return {"was built for other station names (checksum " +
            std::to_string(h.binding.stationChecksum) + ", these data's " +
            std::to_string(want.stationChecksum) + ")" + rebuild};
  if (h.cityStations < 0 || h.cityStations > want.stationCount || h.cities < 0 ||
      h.cities > h.cityStations)
    return {"its header counts " + std::to_string(h.cities) + " cities with " +
            std::to_string(h.cityStations) + " stations, which " +
            std::to_string(want.stationCount) + " stations cannot make"};
  if (const uint64_t size = CityFileSize(h.cities, h.cityStations); size != bytes.size())
    return {"is " + std::to_string(bytes.size()) + " bytes long; its header's counts make " +
            std::to_string(size)};

  std::vector<std::string> problems;
  CityGroups groups;
  // Messages are made only for the faults found.
  auto cityText = [&](int32_t c) {
    return "city " + std::to_string(c + 1) + " " + Quoted(groups.names[static_cast<size_t>(c)]);
  };
  groups.fromFile = true;
  groups.first.push_back(0);
  for (int32_t c = 0; c < h.cities; ++c) {
    const int count = CityStationCount(bytes, c);
    groups.first.push_back(groups.first.back() + count);
    const std::string_view name = CityNameBytes(bytes, c);
    groups.names.emplace_back(TrimRight(GbkToUtf16(name)));
    if (count == 0) problems.push_back(cityText(c) + " has no station");
    if (name.find('\0') != name.npos || !IsValidGbk(name))
      problems.push_back(cityText(c) + ": the name is not GBK text");
    else if (groups.names.back().empty())
      problems.push_back("city " + std::to_string(c + 1) + " has no name");
  }
  if (groups.first.back() != h.cityStations)
    return {"the cities' station counts add up to " + std::to_string(groups.first.back()) +
            ", the header says " + std::to_string(h.cityStations)};

  std::vector<int> cityOfStation(static_cast<size_t>(want.stationCount), -1);
  for (int32_t c = 0; c < h.cities; ++c)
    for (int n = groups.first[static_cast<size_t>(c)]; n < groups.first[static_cast<size_t>(c) + 1];
         ++n) {
      const int row = CityStationRow(bytes, h.cities, n);
      groups.members.push_back(row);
      if (row >= want.stationCount) {
        problems.push_back(cityText(c) + ": station row " + std::to_string(row) +
                           " is beyond StationTable (" + std::to_string(want.stationCount) +
                           " rows)");
        continue;
      }
      int& seen = cityOfStation[static_cast<size_t>(row)];
      if (seen >= 0)
        problems.push_back(cityText(c) + ": station " + Quoted(NameOf(data, row)) +
                           " is already in " + (seen == c ? "this city" : cityText(seen)));
      else
        seen = c;
    }
  if (!problems.empty() || !out) return problems;

  groups.cityOf.resize(static_cast<size_t>(want.stationCount));
  std::iota(groups.cityOf.begin(), groups.cityOf.end(), 0);
  for (size_t c = 0; c + 1 < groups.first.size(); ++c)
    for (int n = groups.first[c]; n < groups.first[c + 1]; ++n)
      groups.cityOf[static_cast<size_t>(groups.members[static_cast<size_t>(n)])] =
          groups.members[static_cast<size_t>(groups.first[c])];
  OrderByCity(groups);
  *out = std::move(groups);
  return problems;
}

bool AttachCityGroups(TimetableData& data, CityFileRead file, bool checkedBefore,
                      LoadError& error) {
  data.cities = {};
  data.cityFileBytes.clear();
  data.citiesReady.store(false, std::memory_order_release);
  if (!file.present) return true;
  if (checkedBefore && file.error.empty()) {
    data.cityFileBytes = std::move(file.bytes);
    return true;
  }
  std::vector<std::string> problems;
  if (file.error.empty()) problems = CityFileProblems(data, file.bytes, &data.cities);
  if (file.error.empty() && problems.empty()) {
    data.citiesReady.store(true, std::memory_order_release);
    return true;
  }
  error = {kCityFileName, file.error.empty() ? problems.front() : file.error};
  return false;
}

void GroupCitiesByName(const TimetableData& data, CityGroups& groups) {
  groups = {};
  CitiesByName(data, groups);
  OrderByCity(groups);
}

int FindCityByName(const TimetableData& data, std::u16string_view name) {
  const CityGroups& groups = data.Cities();
  for (size_t c = 0; c < groups.names.size(); ++c)
    if (groups.names[c] == name) return groups.members[static_cast<size_t>(groups.first[c])];
  return -1;
}

void WorkOutCityGroups(const TimetableData& data, CityGroups& groups) {
  // A kept city file passed the whole check with files of these identities, and the change
  // time in an identity cannot be set back: it is the file checked, and cannot fail now. Were
  // it ever to, the names still make the groups rather than none.
  if (!data.cityFileBytes.empty() && CityFileProblems(data, data.cityFileBytes, &groups).empty())
    return;
  GroupCitiesByName(data, groups);
}

}  // namespace tavra
