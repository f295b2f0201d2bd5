/*
 * Reads and writes the city file's little-endian fields: a fixed header, one fixed-width record
 * per city, then every city's StationTable rows in one run. WriteCityFile appends them in exactly
 * that order. The readers find city `i` at the header size plus `i` city widths. The station list
 * begins right after the last city record, so finding an entry needs the city count.
 */
#include "format/city_file.h"

namespace tavra {
namespace {

using namespace city_file;

// Builds the value from the field's last byte down, so the bytes 0x34 0x12 of a two-byte field
// read as 0x1234.
uint32_t ReadLittleEndian(std::string_view bytes, size_t at, const RecordField& field) {
  uint32_t v = 0;
  for (size_t i = field.len; i-- > 0;)
    v = (v << 8) | static_cast<unsigned char>(bytes[at + field.pos + i]);
  return v;
}

// Appends at the end of `out` rather than at field.pos, so callers must write fields in layout
// order; bits above the field's width are dropped.
void PutLittleEndian(std::string& out, const RecordField& field, uint32_t value) {
  for (size_t i = 0; i < field.len; ++i)
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

size_t CityAt(int32_t city) {
  return kHeaderSize + static_cast<size_t>(city) * kCityWidth;
}

}  // namespace

void StationChecksum::Add(std::u16string_view name) {
  while (!name.empty() && name.back() == u' ') name.remove_suffix(1);
  for (char16_t unit : name) {
    Byte(static_cast<unsigned char>(unit & 0xFF));
    Byte(static_cast<unsigned char>(unit >> 8));
  }
  // Two zero bytes end each name, so "AB" then "C" hashes apart from "A" then "BC".
  Byte(0);
  Byte(0);
}

CityFileHeader ReadCityFileHeader(std::string_view bytes) {
  auto read = [&](const RecordField& field) { return ReadLittleEndian(bytes, 0, field); };
  CityFileHeader h;
  h.magic = bytes.substr(kMagicField.pos, kMagicField.len);
  h.layout = static_cast<int32_t>(read(kLayout));
  h.binding.dataVersion = static_cast<int32_t>(read(kDataVersion));
  h.binding.stationCount = static_cast<int32_t>(read(kTimetableStations));
  h.binding.stationChecksum = read(kStationChecksum);
  h.cities = static_cast<int32_t>(read(kCities));
  h.cityStations = static_cast<int32_t>(read(kCityStations));
  return h;
}

uint64_t CityFileSize(int64_t cities, int64_t stations) {
  return kHeaderSize + static_cast<uint64_t>(cities) * kCityWidth +
         static_cast<uint64_t>(stations) * kStationWidth;
}

int CityStationCount(std::string_view bytes, int32_t city) {
  return static_cast<int>(ReadLittleEndian(bytes, CityAt(city), kStations));
}

std::string_view CityNameBytes(std::string_view bytes, int32_t city) {
  return bytes.substr(CityAt(city) + kName.pos, kName.Bytes());
}

// `n` counts across all cities' stations together, not within one city.
int CityStationRow(std::string_view bytes, int32_t cities, int32_t n) {
  return static_cast<int>(
      ReadLittleEndian(bytes, CityAt(cities) + static_cast<size_t>(n) * kStationWidth, kStation));
}

std::string WriteCityFile(const CityFileBinding& binding, const std::vector<CityRecord>& cities) {
  size_t stations = 0;
  for (const CityRecord& c : cities) stations += c.stations.size();
  std::string out(kMagic);
  PutLittleEndian(out, kLayout, kLayoutVersion);
  PutLittleEndian(out, kDataVersion, static_cast<uint32_t>(binding.dataVersion));
  PutLittleEndian(out, kTimetableStations, static_cast<uint32_t>(binding.stationCount));
  PutLittleEndian(out, kStationChecksum, binding.stationChecksum);
  PutLittleEndian(out, kCities, static_cast<uint32_t>(cities.size()));
  PutLittleEndian(out, kCityStations, static_cast<uint32_t>(stations));
  for (const CityRecord& c : cities) {
    PutLittleEndian(out, kStations, static_cast<uint32_t>(c.stations.size()));
    // Cut or blank-padded to the name field's exact size, so each city record keeps one width and
    // CityAt finds it by index.
    std::string name = c.nameGbk.substr(0, kName.Bytes());
    name.resize(kName.Bytes(), ' ');
    out += name;
  }
  for (const CityRecord& c : cities)
    for (int station : c.stations) PutLittleEndian(out, kStation, static_cast<uint32_t>(station));
  return out;
}

}  // namespace tavra
