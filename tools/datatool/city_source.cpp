/*
 * Handles cities.tsv in both directions. ReadCities turns rows into SourceCity entries, reporting
 * per-row problems. ValidateCities checks the cities against the stations and against each other.
 * CompileCities turns the cities into the city file, using station numbers and a checksum of every
 * station name in number order. DumpCities and FormatCities rebuild the TSV from loaded data, and
 * CheckCityFile checks an existing compiled file.
 */
#include "datatool/city_source.h"

#include <set>

#include "data/city_groups.h"
#include "data/loader.h"
#include "data/record_fields.h"
#include "datatool/source_rules.h"
#include "platform/gbk_codec.h"
#include "platform/utf8.h"

namespace tavra::datatool {
namespace {

constexpr const char* kCitiesFile = "cities.tsv";

std::string Quoted(std::u16string_view text) {
  return "\"" + Utf16ToUtf8(text) + "\"";
}

std::string Line(const SourceLine& at) {
  // A line of 0 means no line is known, so nothing is added to the message.
  return at.line > 0 ? " (line " + std::to_string(at.line) + ")" : "";
}

}  // namespace

std::vector<ColumnSpec> CityColumns() {
  return {{"city", true}, {"stations", true}};
}

void ReadCities(const TsvTable& t, TimetableSource& source, std::vector<SourceError>& errors) {
  // The flag is set even when the table has no rows, so a cities.tsv that has only a header still
  // leads to a city file.
  source.hasCities = true;
  for (const TsvRow& row : t.rows()) {
    auto error = [&](const char* column, const std::string& message) {
      errors.push_back({t.file(), row.line, t.ColumnNumber(column), message});
    };
    SourceCity city;
    city.at = {t.file(), row.line};
    city.name = Utf8ToUtf16(t.Get(row, "city"));
    if (auto problem = StationNameProblem(city.name, "city name")) error("city", *problem);
    const std::string& stations = t.Get(row, "stations");
    if (stations.empty()) error("stations", "\"stations\" is empty; a city has at least one");
    // An empty field gets one error and no per-part errors. Each part is trimmed, so "A, B" gives
    // "A" and "B", while "A,,B" reports the empty part.
    for (const std::string& part :
         stations.empty() ? std::vector<std::string>{} : Split(stations, ','))
      if (std::string_view name = TrimAscii(part); name.empty())
        error("stations", "an empty station name in \"" + stations +
                              "\"; separate station names by single commas");
      else
        city.stations.push_back(Utf8ToUtf16(name));
    source.cities.push_back(std::move(city));
  }
}

void ValidateCities(const TimetableSource& source, std::vector<SourceError>& errors) {
  auto error = [&](const SourceCity& city, const char* column, const std::string& message) {
    // The column number stays 0 when source.columns has no entry for cities.tsv or for that
    // column.
    int number = 0;
    if (auto file = source.columns.find(kCitiesFile); file != source.columns.end())
      if (auto c = file->second.find(column); c != file->second.end()) number = c->second;
    errors.push_back({kCitiesFile, city.at.line, number, message});
  };
  std::set<std::u16string> stations;
  for (const SourceStation& s : source.stations) stations.insert(s.name);
  std::map<std::u16string, const SourceCity*> cityNamed, cityOf;
  for (const SourceCity& city : source.cities) {
    // The first city keeps the name, so Line points at it. A repeated empty name is not reported
    // again here.
    if (auto [it, fresh] = cityNamed.emplace(city.name, &city); !fresh && !city.name.empty())
      error(city, "city", "city " + Quoted(city.name) + " is listed twice" + Line(it->second->at));
    for (const std::u16string& name : city.stations) {
      // An unknown station is not entered into cityOf, so it causes no further errors on later
      // lines.
      if (!stations.count(name)) {
        error(city, "stations", "station " + Quoted(name) + " is not in stations.tsv");
        continue;
      }
      auto [it, fresh] = cityOf.emplace(name, &city);
      if (fresh) continue;
      // The same city pointer means a repeat within one line; any other pointer means the station
      // was claimed by an earlier city.
      if (it->second == &city)
        error(city, "stations", "station " + Quoted(name) + " is listed twice in this city");
      else
        error(city, "stations",
              "station " + Quoted(name) + " is already in city " + Quoted(it->second->name) +
                  Line(it->second->at) + "; a station belongs to at most one city");
    }
    // Take a city named "X", where a station "X" exists. Its stations must then begin with "X",
    // though a list without "X" at the front is accepted when the list is empty.
    if (stations.count(city.name) && !city.stations.empty() && city.stations.front() != city.name)
      error(city, "stations",
            "the city is named like station " + Quoted(city.name) +
                ", which must then be its first station");
  }
}

std::string CompileCities(const TimetableSource& source,
                          const std::map<std::u16string, int>& stationNo) {
  // Station numbers from CompileSource run from 0 to size-1 without gaps, so this inverts the map.
  // The checksum then covers the names in row order, and any renamed or reordered station changes
  // it.
  std::vector<std::u16string_view> byNumber(stationNo.size());
  for (const auto& [name, number] : stationNo) byNumber[static_cast<size_t>(number)] = name;
  StationChecksum checksum;
  for (std::u16string_view name : byNumber) checksum.Add(name);
  std::vector<CityRecord> cities;
  for (const SourceCity& city : source.cities) {
    CityRecord record{Utf16ToGbk(city.name), {}};
    // at() throws for an unknown station name, which ValidateCities rules out for a valid source.
    for (const std::u16string& name : city.stations) record.stations.push_back(stationNo.at(name));
    cities.push_back(std::move(record));
  }
  return WriteCityFile({source.version, static_cast<int32_t>(byNumber.size()), checksum.value()},
                       cities);
}

void DumpCities(const TimetableData& data, TimetableSource& source) {
  const CityGroups& groups = data.Cities();
  // Data loaded without a city file yields no cities and hasCities false, so a later compile
  // writes no city file.
  source.hasCities = groups.fromFile;
  source.cities.clear();
  if (!groups.fromFile) return;
  const RecordTable& stations = data.Table(StationTable);
  for (size_t c = 0; c < groups.names.size(); ++c) {
    SourceCity city{groups.names[c], {}, {}};
    // Each city c owns members[first[c]] up to members[first[c+1]]-1, as station rows. Names are
    // read from the station record with their trailing padding trimmed.
    for (int n = groups.first[c]; n < groups.first[c + 1]; ++n)
      city.stations.emplace_back(TrimRight(
          Field(stations.Record(groups.members[static_cast<size_t>(n)]), station_record::kName)));
    source.cities.push_back(std::move(city));
  }
}

std::string FormatCities(const TimetableSource& source) {
  // The header and the comma-joined stations are the form that ReadCities splits back.
  std::string text = "city\tstations\n";
  for (const SourceCity& city : source.cities) {
    text += Utf16ToUtf8(city.name) + "\t";
    for (size_t i = 0; i < city.stations.size(); ++i)
      text += (i ? "," : "") + Utf16ToUtf8(city.stations[i]);
    text += "\n";
  }
  return text;
}

std::vector<std::string> CheckCityFile(const std::string& dir, std::string_view index,
                                       std::string_view records) {
  const CityFileRead file = ReadCityFile(dir);
  // An absent city file is no problem, while a read error is the only problem reported.
  if (!file.present) return {};
  const std::string prefix = std::string(kCityFileName) + ": ";
  if (!file.error.empty()) return {prefix + file.error};
  TimetableData data;
  LoadTimetableFromBytes(data, index, records);
  std::vector<std::string> problems = CityFileProblems(data, file.bytes, nullptr);
  for (std::string& p : problems) p.insert(0, prefix);
  return problems;
}

}  // namespace tavra::datatool
