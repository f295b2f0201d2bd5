/*
 * Turns the text files of a timetable source folder into a TimetableSource and collects every
 * problem as a SourceError with file, line and column. ReadSource loads each name in
 * kSourceFileNames from disk, and ParseSource looks each file up by name, reads version.txt, then
 * runs each TSV table through a TsvTable and a per-table reader that appends one Source* entry per
 * row. FieldReader ties each field problem to its place. Rows with bad fields are still appended.
 * The column numbers of each table go into source.columns so that ValidateSource can point its
 * cross-file errors at a column; SortErrors then orders only the errors this call added.
 */
#include "datatool/source_reader.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "data/loader.h"
#include "data/timetable_data.h"
#include "datatool/city_source.h"
#include "datatool/source_rules.h"
#include "datatool/tsv_reader.h"
#include "format/record_layouts.h"
#include "platform/file_io.h"
#include "platform/program_dir.h"
#include "platform/utf8.h"

namespace tavra::datatool {
namespace {

// Collects the problems of one line's fields with their file, line and column.
class FieldReader {
 public:
  // Holds references only, so the table, the row and the error list must outlive the reader; a new
  // reader is made for each row.
  FieldReader(const TsvTable& table, const TsvRow& row, std::vector<SourceError>& errors)
      : table_(table), row_(row), errors_(errors) {}

  const std::string& Text(const std::string& column) const { return table_.Get(row_, column); }
  // The column number comes from the table's header, so the message points at the cell even though
  // the reader knows only the column name.
  void Error(const std::string& column, const std::string& message) const {
    errors_.push_back({table_.file(), row_.line, table_.ColumnNumber(column), message});
  }
  // Callers parse a field only when this returns true; an empty value gives exactly one error and
  // leaves the Source* field at its default.
  bool Required(const std::string& column) const {
    if (!Text(column).empty()) return true;
    Error(column, "\"" + column + "\" is empty; a value is required");
    return false;
  }
  // An integer from `lo` to `hi`; `fallback` when empty and not required.
  int Int(const std::string& column, int lo, int hi, bool required, int fallback = 0) const {
    // Range is checked on the long long before the cast, so out-of-range text never reaches int.
    // With lo 0 and hi 3, "2" and "+2" give 2; "4", "x" or a required empty cell each give one
    // error and return `fallback`.
    const std::string& text = Text(column);
    if (text.empty()) {
      if (required) Required(column);
      return fallback;
    }
    std::optional<long long> v = ParseInteger(text);
    if (!v || *v < lo || *v > hi) {
      Error(column, "\"" + text + "\" is not a whole number from " + std::to_string(lo) + " to " +
                        std::to_string(hi));
      return fallback;
    }
    return static_cast<int>(*v);
  }
  // Stored in each Source* entry so later whole-source checks can report the line that produced
  // it.
  SourceLine At() const { return {table_.file(), row_.line}; }

 private:
  const TsvTable& table_;
  const TsvRow& row_;
  std::vector<SourceError>& errors_;
};

// Linear search; with two files of one name the first wins. The pointer stays valid only while
// `files` is not changed.
const std::string* FindFile(const std::vector<SourceFile>& files, const std::string& name) {
  for (const auto& f : files)
    if (f.name == name) return &f.text;
  return nullptr;
}

void ReadVersion(const std::string* text, TimetableSource& source,
                 std::vector<SourceError>& errors) {
  if (!text) {
    errors.push_back(
        {"version.txt", 0, 0, "the file is missing; it holds the data version number"});
    return;
  }
  // `found` counts only non-blank, non-comment lines, so leading comments and blank lines do not
  // break the one-line rule.
  int lineNo = 0, found = 0;
  for (const std::string& raw : Split(*text, '\n')) {
    ++lineNo;
    std::string_view line = TrimAscii(raw);
    if (line.empty() || line.front() == '#') continue;
    // The first value line is still used; every later one is reported separately.
    if (++found > 1) {
      errors.push_back({"version.txt", lineNo, 1, "only one line, the version number, is allowed"});
      continue;
    }
    // The range test keeps the value within int32_t, so "2147483648" is refused while
    // "-2147483648" is accepted.
    std::optional<long long> v = ParseInteger(line);
    if (!v || *v < INT32_MIN || *v > INT32_MAX)
      errors.push_back({"version.txt", lineNo, 1,
                        "\"" + std::string(line) + "\" is not a signed 32-bit whole number"});
    else if (*v == kErasedVersion)
      errors.push_back({"version.txt", lineNo, 1,
                        "-1 cannot be a data version: it is what an erased index file reads as"});
    else
      source.version = static_cast<int32_t>(*v);
  }
  // Reached also when the file holds only comments or blank lines.
  if (found == 0) errors.push_back({"version.txt", 0, 0, "the file holds no version number"});
}

// Each row yields one station even when its fields are bad, so the station list keeps the file's
// row count. The name is turned into UTF-16 before the check, which counts characters and GBK
// bytes.
void ReadStations(const TsvTable& t, TimetableSource& source, std::vector<SourceError>& errors) {
  for (const TsvRow& row : t.rows()) {
    FieldReader f(t, row, errors);
    SourceStation s;
    s.at = f.At();
    if (f.Required("name")) {
      s.name = Utf8ToUtf16(f.Text("name"));
      if (auto problem = StationNameProblem(s.name)) f.Error("name", *problem);
    }
    if (f.Required("key")) {
      s.key = f.Text("key");
      if (auto problem = StationKeyProblem(s.key)) f.Error("key", *problem);
    }
    source.stations.push_back(std::move(s));
  }
}

void ReadTrains(const TsvTable& t, TimetableSource& source, std::vector<SourceError>& errors) {
  for (const TsvRow& row : t.rows()) {
    FieldReader f(t, row, errors);
    SourceTrain train;
    train.at = f.At();
    if (f.Required("train")) {
      train.number = f.Text("train");
      if (auto problem = TrainTextProblem(train.number)) f.Error("train", *problem);
    }
    if (f.Required("class")) {
      const std::string& c = f.Text("class");
      // A class code is exactly one printable, non-blank ASCII character; "AB" or " " is refused.
      if (c.size() != 1 || !IsPrintableAscii(c[0]))
        f.Error("class",
                "\"" + c + "\" is not one character; the class code is one ASCII character");
      else
        train.classCode = c[0];
    }
    if (f.Required("seats")) {
      train.seats = f.Text("seats");
      if (auto problem = SeatsProblem(train.seats)) f.Error("seats", *problem);
    }
    if (f.Required("aircon")) {
      const std::string& a = f.Text("aircon");
      // Stored as the character '0' or '1', not as a number.
      if (a != "0" && a != "1")
        f.Error("aircon", "\"" + a + "\" is not allowed; 1 means air-conditioned, 0 not");
      else
        train.airCon = a[0];
    }
    // ParseFarePlan clears `train.fares` first; on failure the plan keeps only the segments parsed
    // before the bad one.
    if (f.Required("fares")) {
      std::string problem;
      if (!ParseFarePlan(f.Text("fares"), train.fares, problem)) f.Error("fares", problem);
    }
    // Optional; the parts are checked later by ValidateSource through TrainNumberProblem, not
    // here.
    if (!f.Text("numbers").empty()) {
      train.numbers = Split(f.Text("numbers"), '/');
    }
    if (!f.Text("extra").empty()) {
      const std::string& e = f.Text("extra");
      if (e.size() != 1 || !IsPrintableAscii(e[0]))
        f.Error("extra", "\"" + e + "\" is not one ASCII character");
      else
        train.extra = e[0];
    }
    source.trains.push_back(std::move(train));
  }
}

// Each row gives one call; the grouping of calls into runs and the checks between neighbouring
// calls are left to ValidateSource.
void ReadStops(const TsvTable& t, TimetableSource& source, std::vector<SourceError>& errors) {
  for (const TsvRow& row : t.rows()) {
    FieldReader f(t, row, errors);
    SourceStop s;
    s.at = f.At();
    if (f.Required("train")) s.train = f.Text("train");
    if (f.Required("station")) s.station = Utf8ToUtf16(f.Text("station"));
    // Both time columns go through one loop; the conditional picks the field to fill. An invalid
    // time is still stored after its error is recorded.
    for (const char* column : {"arrive", "depart"}) {
      const std::string& time = f.Text(column);
      if (!time.empty() && !IsTime(time))
        f.Error(column,
                "\"" + time + "\" is not a time; write HHMM from 0000 to 2359, or leave it empty");
      (std::string(column) == "arrive" ? s.arrive : s.depart) = time;
    }
    // The upper limits below come from the widths in the record layouts.
    s.day = f.Int("day", 0, 3, true);
    s.km = f.Int("km", 0, AllNines(stop_record::kKm), true);
    s.run = f.Text("run");
    if (!s.run.empty() && (s.run.size() > 5 || !IsPlainAscii(s.run)))
      f.Error("run",
              "\"" + s.run + "\" is not a train number of 1 to 5 ASCII characters without blanks");
    // hasFareKm is set as soon as the cell is non-empty, even when the distances then fail to
    // parse. "10,20,30" gives an error for three distances instead of seven.
    const std::string& fareKm = f.Text("fare_km");
    if (!fareKm.empty()) {
      std::vector<std::string> parts = Split(fareKm, ',');
      s.hasFareKm = true;
      if (parts.size() != kFareKmCount) {
        f.Error("fare_km", "\"" + fareKm + "\" has " + std::to_string(parts.size()) +
                               " distances; seven are needed, separated by commas");
      } else {
        for (size_t k = 0; k < parts.size(); ++k) {
          std::optional<long long> v = ParseInteger(TrimAscii(parts[k]));
          if (!v || *v < 0 || *v > AllNines(fare_distance_record::kKm)) {
            f.Error("fare_km", "distance " + std::to_string(k + 1) + " \"" + parts[k] +
                                   "\" is not a whole number from 0 to 9999");
            // Only the first bad distance is reported; entries before it keep their parsed values.
            break;
          }
          s.fareKm[k] = static_cast<int>(*v);
        }
      }
    }
    source.stops.push_back(std::move(s));
  }
}

void ReadFareBands(const TsvTable& t, TimetableSource& source, std::vector<SourceError>& errors) {
  for (const TsvRow& row : t.rows()) {
    FieldReader f(t, row, errors);
    SourceFareBand b;
    b.at = f.At();
    if (f.Required("tariff")) {
      b.tariff = f.Text("tariff");
      if (b.tariff.size() != 3 || !IsPlainAscii(b.tariff))
        f.Error("tariff", "\"" + b.tariff + "\" is not a tariff code of three ASCII characters");
    }
    b.fromKm = f.Int("from_km", 0, AllNines(fare_band_record::kLowestKm), true);
    b.toKm = f.Int("to_km", 0, AllNines(fare_band_record::kHighestKm), true);
    // A value that failed to parse falls back to 0, so this test can also fire after an earlier
    // error. For from 100 and to 50 the error is put on to_km.
    if (b.fromKm > b.toKm) f.Error("to_km", "the band ends before it begins");
    // Each amount has a plain and an "ac_" column, in kBandColumns order, matching the column list
    // built by FareBandColumns.
    for (int k = 0; k < kBandAmountCount; ++k) {
      b.amounts[k] = f.Int(kBandColumns[k], 0, AllNines(fare_band_record::kAmounts), true);
      b.acAmounts[k] = f.Int(std::string("ac_") + kBandColumns[k], 0,
                             AllNines(fare_band_record::kAirConAmounts), true);
    }
    source.fareBands.push_back(std::move(b));
  }
}

void ReadStationFares(const TsvTable& t, TimetableSource& source,
                      std::vector<SourceError>& errors) {
  for (const TsvRow& row : t.rows()) {
    FieldReader f(t, row, errors);
    SourceStationFare s;
    s.at = f.At();
    if (f.Required("from")) s.from = Utf8ToUtf16(f.Text("from"));
    if (f.Required("to")) s.to = Utf8ToUtf16(f.Text("to"));
    if (f.Required("train")) s.train = f.Text("train");
    for (int k = 0; k < kStationFareAmountCount; ++k)
      s.amounts[k] =
          f.Int(kStationFareColumns[k], 0, AllNines(station_fare_record::kAmounts), true);
    source.stationFares.push_back(std::move(s));
  }
}

// Only `extra` is optional; an empty cell leaves it 0 without an error.
void ReadRates(const TsvTable& t, TimetableSource& source, std::vector<SourceError>& errors) {
  for (const TsvRow& row : t.rows()) {
    FieldReader f(t, row, errors);
    SourceRate r;
    r.at = f.At();
    if (f.Required("train")) r.train = f.Text("train");
    r.common = f.Int("common", 0, AllNines(rate_record::kCommon), true);
    r.hardSeat = f.Int("hard_seat", 0, AllNines(rate_record::kHardSeat), true);
    r.softSeat = f.Int("soft_seat", 0, AllNines(rate_record::kSoftSeat), true);
    r.berth = f.Int("berth", 0, AllNines(rate_record::kBerth), true);
    r.extra = f.Int("extra", 0, AllNines(rate_record::kExtra), false);
    source.rates.push_back(std::move(r));
  }
}

// spare.tsv is not read as a table: each line is one record taken whole, and numbering counts
// every line so errors match the file.
void ReadSpare(const std::string& text, TimetableSource& source, std::vector<SourceError>& errors) {
  int lineNo = 0;
  for (std::string line : Split(text, '\n')) {
    ++lineNo;
    // Drops the carriage return of CRLF files so it does not count toward the record's byte
    // length.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The '#' test looks at the untrimmed line, so " #x" is not a comment. Other lines are not
    // trimmed, and their spaces count toward the 13 bytes.
    if (TrimAscii(line).empty() || line.front() == '#') continue;
    std::u16string record = Utf8ToUtf16(line);
    if (auto problem = SpareRecordProblem(line, record))
      errors.push_back({"spare.tsv", lineNo, 1, *problem});
    else
      source.spare.push_back(std::move(record));
  }
}

}  // namespace

void SortErrors(std::vector<SourceError>& errors, size_t from) {
  // The index in kSourceFileNames, or the array's length for an unknown name, so unknown files
  // sort after the known ones. Ties among unknown files are then broken by name.
  auto rank = [](const std::string& file) {
    const auto* at = std::find(std::begin(kSourceFileNames), std::end(kSourceFileNames), file);
    return at - std::begin(kSourceFileNames);
  };
  std::stable_sort(errors.begin() + static_cast<std::ptrdiff_t>(std::min(from, errors.size())),
                   errors.end(), [&](const SourceError& a, const SourceError& b) {
                     return std::tuple(rank(a.file), a.file, a.line, a.column) <
                            std::tuple(rank(b.file), b.file, b.line, b.column);
                   });
}

void ParseSource(const std::vector<SourceFile>& files, TimetableSource& source,
                 std::vector<SourceError>& errors) {
  // Only errors added from here on are sorted, so errors the caller already had keep their order.
  const size_t before = errors.size();
  ReadVersion(FindFile(files, "version.txt"), source, errors);
  auto table = [&](const std::string& name, const std::vector<ColumnSpec>& columns, bool required,
                   auto read) {
    const std::string* text = FindFile(files, name);
    if (!text) {
      if (required) errors.push_back({name, 0, 0, "the file is missing"});
      return;
    }
    // The TsvTable constructor reports header and row problems into `errors` itself.
    TsvTable t(name, *text, columns, errors);
    // A column number of 0 means the column is absent, so only found columns are recorded for
    // ValidateSource's Reporter.
    for (const auto& column : columns)
      if (int c = t.ColumnNumber(column.name)) source.columns[name][column.name] = c;
    read(t, source, errors);
  };
  table("stations.tsv", StationColumns(), true, ReadStations);
  table("trains.tsv", TrainColumns(), true, ReadTrains);
  table("stops.tsv", StopColumns(), true, ReadStops);
  table("fare_bands.tsv", FareBandColumns(), false, ReadFareBands);
  table("station_fares.tsv", StationFareColumns(), false, ReadStationFares);
  table("rates.tsv", RateColumns(), false, ReadRates);
  table("cities.tsv", CityColumns(), false, ReadCities);
  // spare.tsv is optional and gives no error when absent.
  if (const std::string* spare = FindFile(files, "spare.tsv")) ReadSpare(*spare, source, errors);
  // Runs even after reading errors, so one run reports both the field problems and the cross-file
  // ones.
  ValidateSource(source, errors);
  SortErrors(errors, before);
}

void ReadSource(const std::string& dir, TimetableSource& source, std::vector<SourceError>& errors) {
  std::vector<SourceFile> files;
  for (const char* name : kSourceFileNames) {
    std::string text, error;
    std::string path = JoinPath(dir, name);
    // A file that exists but cannot be read is reported with the read error; a file that does not
    // exist is left out, so ParseSource decides whether its absence is an error.
    if (ReadWholeFile(path, text, error)) {
      files.push_back({name, std::move(text)});
    } else if (access(path.c_str(), F_OK) == 0) {
      errors.push_back({name, 0, 0, error});
    }
  }
  ParseSource(files, source, errors);
}

}  // namespace tavra::datatool
