#pragma once
// cities.tsv and the city file it compiles into (tavra.cty): reading and checking the
// source, compiling, checking the compiled file, and the way back.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/timetable_data.h"
#include "datatool/source_model.h"
#include "datatool/tsv_reader.h"

namespace tavra::datatool {

std::vector<ColumnSpec> CityColumns();

// Reads the lines of cities.tsv into source.cities (and sets source.hasCities).
void ReadCities(const TsvTable& table, TimetableSource& source, std::vector<SourceError>& errors);

// What no single line shows: every station known and in at most one city, no city twice,
// a city named like a station lists that station first.
void ValidateCities(const TimetableSource& source, std::vector<SourceError>& errors);

// The city file of a valid source with cities; `stationNo` gives each station's row.
std::string CompileCities(const TimetableSource& source,
                          const std::map<std::u16string, int>& stationNo);

// The cities of loaded data that came with a city file; nothing otherwise.
void DumpCities(const TimetableData& data, TimetableSource& source);
std::string FormatCities(const TimetableSource& source);

// The problems of the city file in `dir`, if there is one, with the data files' bytes
// (which must be sound), each "tavra.cty: ...".
std::vector<std::string> CheckCityFile(const std::string& dir, std::string_view index,
                                       std::string_view records);

}  // namespace tavra::datatool
