#pragma once
// The city file tavra.cty: which stations serve one city. It is optional and lies beside
// tavra.dll and tavra.sdf; data published without it work as before. Integers are
// little-endian. It names stations by their StationTable row, so it carries what it was
// built against (data version, station count, a checksum of the station names) and is
// refused with any other timetable.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "format/record_field.h"
#include "format/record_layouts.h"

namespace tavra {

inline constexpr const char* kCityFileName = "tavra.cty";

namespace city_file {
inline constexpr std::string_view kMagic = "TVCT";
inline constexpr int32_t kLayoutVersion = 1;

// The header.
inline constexpr RecordField kMagicField{"magic", 0, 4, FieldKind::Text};
inline constexpr RecordField kLayout{"layout version", 4, 4, FieldKind::Number};
inline constexpr RecordField kDataVersion{"data version", 8, 4, FieldKind::Number};
inline constexpr RecordField kTimetableStations{"timetable station count", 12, 4,
                                                FieldKind::Number};
inline constexpr RecordField kStationChecksum{"station checksum", 16, 4, FieldKind::Number};
inline constexpr RecordField kCities{"city count", 20, 4, FieldKind::Number};
inline constexpr RecordField kCityStations{"city station count", 24, 4, FieldKind::Number};
inline constexpr std::array kHeaderFields{kMagicField,        kLayout,          kDataVersion,
                                          kTimetableStations, kStationChecksum, kCities,
                                          kCityStations};
inline constexpr size_t kHeaderSize = 28;
static_assert(Tiles(kHeaderFields, kHeaderSize));

// Then one record per city: how many stations it has, and its name (GBK, blank-padded).
inline constexpr RecordField kStations{"station count", 0, 2, FieldKind::Number};
inline constexpr RecordField kName{"name", 2, 5, FieldKind::Name};
inline constexpr std::array kCityFields{kStations, kName};
inline constexpr size_t kCityWidth = 12;
static_assert(Tiles(kCityFields, kCityWidth));

// Then the cities' stations, city after city: each a StationTable row.
inline constexpr RecordField kStation{"station", 0, 2, FieldKind::Row};
inline constexpr size_t kStationWidth = 2;

// Every city has a station and no station is in two cities.
inline constexpr size_t kMaxFileSize =
    kHeaderSize + static_cast<size_t>(kMaxStations) * (kCityWidth + kStationWidth);
}  // namespace city_file

// What a city file is bound to.
struct CityFileBinding {
  int32_t dataVersion = 0;
  int32_t stationCount = 0;
  uint32_t stationChecksum = 0;
};

// The checksum of the station names, in StationTable order: 32-bit FNV-1a over each
// name's UTF-16 code units (trailing blanks removed) as little-endian byte pairs, each
// name followed by two zero bytes.
class StationChecksum {
 public:
  void Add(std::u16string_view name);
  uint32_t value() const { return hash_; }

 private:
  void Byte(unsigned char b) { hash_ = (hash_ ^ b) * 16777619u; }
  uint32_t hash_ = 2166136261u;
};

// The header's fields, read without judging them; `bytes` must hold kHeaderSize bytes.
struct CityFileHeader {
  std::string_view magic;
  int32_t layout = 0;
  CityFileBinding binding;
  int32_t cities = 0;
  int32_t cityStations = 0;
};
CityFileHeader ReadCityFileHeader(std::string_view bytes);

// The size of a file of `cities` cities with `stations` stations in all.
uint64_t CityFileSize(int64_t cities, int64_t stations);

// City `city`'s record and the `n`th entry of the station list; the bytes must hold them.
int CityStationCount(std::string_view bytes, int32_t city);
std::string_view CityNameBytes(std::string_view bytes, int32_t city);
int CityStationRow(std::string_view bytes, int32_t cities, int32_t n);

// A city as the compiler writes it.
struct CityRecord {
  std::string nameGbk;
  std::vector<int> stations;  // StationTable rows, the city's own station first
};
std::string WriteCityFile(const CityFileBinding& binding, const std::vector<CityRecord>& cities);

}  // namespace tavra
