/*
 * Turns compiled timetable data back into its readable source and writes that source out as
 * tab-separated files. DumpTimetable runs a Dump over the data's tables, which rebuilds stations,
 * trains, calls, fare bands, station fares, rates and spare records. It resolves each row
 * reference to a name or number text and records an error for every reference outside its table.
 * FormatSource then renders a TimetableSource as named file texts, and WriteSource puts those
 * texts in one folder. Within Run, stations and trains are rebuilt first, because station fares
 * later look their names up by row in src.stations.
 */
#include "datatool/dumper.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "data/lookup.h"
#include "data/parsed_records.h"
#include "data/record_fields.h"
#include "datatool/city_source.h"
#include "datatool/source_rules.h"
#include "platform/file_io.h"
#include "platform/program_dir.h"
#include "platform/utf8.h"

namespace tavra::datatool {
namespace {

std::string Ascii(std::u16string_view text) {
  return Utf16ToUtf8(text);
}
// Trims both ends before converting, so padded fixed-width fields lose their padding.
std::string Trimmed(std::u16string_view text) {
  return Ascii(Trim(text));
}
// The one character of `field`, or `fallback` in a record cut short before it.
char CharAt(std::u16string_view record, const RecordField& field, char fallback) {
  return static_cast<char>(record.size() > field.pos ? record[field.pos] : fallback);
}

// Walks the tables of one TimetableData and appends what it finds to a TimetableSource. It holds
// references only, so the data and the error vector must outlive it. Errors name the referring
// section and a 1-based row.
class Dump {
 public:
  Dump(const TimetableData& data, std::vector<SourceError>& errors)
      : data_(data), errors_(errors) {}

  // Row `row` of `section` named by `what`; false (and an error) when outside the table.
  bool Valid(unsigned section, int row, unsigned fromSection, int fromRow) {
    if (row >= 0 && row < data_.Table(section).size()) return true;
    errors_.push_back({SectionName(fromSection), fromRow + 1, 0,
                       "refers to row " + std::to_string(row) + " of " + SectionName(section) +
                           ", which has " + std::to_string(data_.Table(section).size()) + " rows"});
    return false;
  }

  bool Run(TimetableSource& src) {
    // Run reports failure only for errors it adds itself, not for ones already in the caller's
    // vector.
    const size_t before = errors_.size();
    src.version = ParseVersion();
    const RecordTable& stations = data_.Table(StationTable);
    std::vector<std::string> keyOf(static_cast<size_t>(stations.size()));
    const RecordTable& keys = data_.Table(StationKeyTable);
    for (int r = 0; r < keys.size(); ++r) {
      int number = ReadInt(keys.Record(r), station_key_record::kStation);
      // When several key records name the same station, the first wins and later ones are ignored.
      // A key record pointing outside the station table is reported and skipped.
      if (Valid(StationTable, number, StationKeyTable, r) &&
          keyOf[static_cast<size_t>(number)].empty())
        keyOf[static_cast<size_t>(number)] =
            Trimmed(Field(keys.Record(r), station_key_record::kKey));
    }
    for (int s = 0; s < stations.size(); ++s) {
      // A station without a key is still appended. This keeps src.stations aligned with station
      // rows, which the station-fare pass below relies on when it indexes by row.
      if (keyOf[static_cast<size_t>(s)].empty())
        errors_.push_back({SectionName(StationTable), s + 1, 0, "the station has no spelling key"});
      src.stations.push_back(
          {std::u16string(TrimRight(Field(stations.Record(s), station_record::kName))),
           keyOf[static_cast<size_t>(s)],
           {}});
    }

    // The numbers each train is indexed under, in index order.
    const RecordTable& trainTable = data_.Table(TrainTable);
    // Holds one list per train row: numbers from the number index first, then those from the
    // letter index, each in table order.
    std::vector<std::vector<std::string>> numbers(static_cast<size_t>(trainTable.size()));
    const RecordTable& byNumber = data_.Table(NumberTrainIndex);
    for (int r = 0; r < byNumber.size(); ++r) {
      int row = ReadInt(byNumber.Record(r), number_index_record::kTrain);
      if (Valid(TrainTable, row, NumberTrainIndex, r))
        numbers[static_cast<size_t>(row)].push_back(
            Trimmed(Field(byNumber.Record(r), number_index_record::kNumber)));
    }
    const RecordTable& byLetter = data_.Table(LetterTrainIndex);
    for (int r = 0; r < byLetter.size(); ++r) {
      std::u16string_view rec = byLetter.Record(r);
      int row = ReadInt(rec, letter_index_record::kTrain);
      if (Valid(TrainTable, row, LetterTrainIndex, r))
        numbers[static_cast<size_t>(row)].push_back(
            Trimmed(Field(rec, letter_index_record::kPrefix)) +
            Trimmed(Field(rec, letter_index_record::kNumberPart)));
    }

    TrainInfo info;
    for (int t = 0; t < trainTable.size(); ++t) {
      std::u16string_view rec = trainTable.Record(t);
      SourceTrain train;
      train.number = Trimmed(Field(rec, train_record::kNumber));
      train.classCode = CharAt(rec, train_record::kClass, ' ');
      train.seats = Ascii(Field(rec, train_record::kAttributes));
      train.airCon = CharAt(rec, train_record::kAirCon, '0');
      train.extra = CharAt(rec, train_record::kExtra, ' ');
      // The fare plan row is checked only when the fare kind field carries the plan mark; any
      // other kind counts as valid without a lookup.
      bool planValid = Field(rec, train_record::kFareKind) != train_record::kFarePlanMark ||
                       Valid(TrainFareTable, ReadInt(rec, train_record::kFarePlan), TrainTable, t);
      ParseTrainRecord(data_, rec, info);
      // The default single segment is dropped only when the plan is valid. With a bad plan row the
      // train keeps that one default segment and an error has already been recorded.
      if (planValid) train.fares.clear();
      for (int s = 0; planValid && s < static_cast<int>(fare_plan_record::kSegments); ++s) {
        std::u16string_view kind = info[TrainInfo::FareKind0 + s];
        // An empty or single-space kind marks an unused segment slot, which is skipped rather than
        // ending the loop.
        if (kind.empty() || kind == u" ") continue;
        FareSegment seg;
        seg.kind = static_cast<char>(kind[0]);
        seg.percentA = ParseLeadingInt(info[TrainInfo::PercentA0 + s]);
        seg.percentB = ParseLeadingInt(info[TrainInfo::PercentB0 + s]);
        // Only segments after the first carry a tariff, so segment s reads Tariff1 + s - 1; for
        // example s = 1 reads Tariff1.
        if (s > 0) seg.tariff = Ascii(info[TrainInfo::Tariff1 + s - 1]);
        train.fares.push_back(seg);
      }
      // The index holds the numbers in key order; when they are the number text's own
      // numbers, the default (the text split at '/') keeps their order and the run default.
      std::vector<std::string> indexed = numbers[static_cast<size_t>(t)];
      std::vector<std::string> own = Split(train.number, '/');
      // Order is ignored in this comparison. For "K1/K4" indexed as {"K4", "K1"}, both sorted
      // lists are {"K1", "K4"}, so numbers stays empty. An index holding only {"K1"} differs, so
      // the full index list, in its original order, is kept.
      std::sort(indexed.begin(), indexed.end());
      std::sort(own.begin(), own.end());
      if (indexed != own) train.numbers = numbers[static_cast<size_t>(t)];
      src.trains.push_back(train);

      // Calls occupy the inclusive train-stop rows first..last; first greater than last gives a
      // train with no calls.
      int first = ReadInt(rec, train_record::kFirstRun),
          last = ReadInt(rec, train_record::kLastRun);
      for (int r = first; r <= last; ++r) {
        // Rows only grow from here, so once one is past the table every later one is too. Stopping
        // here yields a single error instead of one per row.
        if (!Valid(TrainStopTable, r, TrainTable, t)) break;
        int stopRow = ReadInt(data_.Table(TrainStopTable).Record(r), train_stop_record::kCall);
        // A bad call row skips only this call; the train's remaining calls are still dumped.
        if (!Valid(StopTable, stopRow, TrainStopTable, r)) continue;
        std::u16string_view stopRec = data_.Table(StopTable).Record(stopRow);
        std::u16string fareField(Field(stopRec, stop_record::kFareRow));
        // The fare-distance row is checked only when the field is not the "none" marker; a bad row
        // drops the call.
        if (!IsNone5(fareField) &&
            !Valid(FareDistanceTable, ParseLeadingInt(fareField), StopTable, stopRow))
          continue;
        StopInfo stop = ParseStopRecord(data_, stopRec);
        SourceStop s;
        s.train = train.number;
        s.station = StationName(data_, stop.station);
        s.arrive = Trimmed(stop.arrive);
        s.depart = Trimmed(stop.depart);
        s.day = ParseLeadingInt(stop.day);
        s.km = stop.km;
        std::string run = Trimmed(stop.runNumber);
        // An empty run means the train's first typed number, so run is written only when it
        // differs.
        if (run != TrainNumbers(train).front()) s.run = run;
        s.hasFareKm = !IsNone5(stop.fareRow);
        // Without a fare row, fareKm keeps its zero default and hasFareKm tells the writer to
        // leave the column empty.
        if (s.hasFareKm) std::copy(stop.fareKm.begin(), stop.fareKm.end(), s.fareKm.begin());
        src.stops.push_back(std::move(s));
      }
    }

    const RecordTable& bandIndex = data_.Table(FareBandIndexTable);
    for (int r = 0; r < bandIndex.size(); ++r) {
      std::u16string_view rec = bandIndex.Record(r);
      // Each band index record covers an inclusive range of band rows, and its tariff is copied
      // onto every band in that range.
      for (int band = ReadInt(rec, fare_band_index_record::kFirstBand);
           band <= ReadInt(rec, fare_band_index_record::kLastBand); ++band) {
        if (!Valid(FareBandTable, band, FareBandIndexTable, r)) break;
        std::u16string_view b = data_.Table(FareBandTable).Record(band);
        SourceFareBand fb;
        fb.tariff = Ascii(Field(rec, fare_band_index_record::kTariff));
        fb.fromKm = ReadInt(b, fare_band_record::kLowestKm);
        fb.toKm = ReadInt(b, fare_band_record::kHighestKm);
        for (size_t k = 0; k < kBandAmountCount; ++k) {
          fb.amounts[k] = ReadInt(b, fare_band_record::kAmounts.At(k));
          fb.acAmounts[k] = ReadInt(b, fare_band_record::kAirConAmounts.At(k));
        }
        src.fareBands.push_back(fb);
      }
    }

    // Stations whose first or last fare field holds the "none" marker have no station fares and
    // are skipped.
    for (int s = 0; s < stations.size(); ++s) {
      std::u16string_view rec = stations.Record(s);
      if (IsNone5(Field(rec, station_record::kFirstFare)) ||
          IsNone5(Field(rec, station_record::kLastFare)))
        continue;
      for (int f = ReadInt(rec, station_record::kFirstFare);
           f <= ReadInt(rec, station_record::kLastFare); ++f) {
        if (!Valid(StationFareTable, f, StationTable, s)) break;
        std::u16string_view fr = data_.Table(StationFareTable).Record(f);
        SourceStationFare sf;
        // Indexing src.stations by row works because the station loop above appended one entry per
        // station row.
        sf.from = src.stations[static_cast<size_t>(s)].name;
        int to = ReadInt(fr, station_fare_record::kToStation),
            train = ReadInt(fr, station_fare_record::kTrain);
        if (!Valid(StationTable, to, StationFareTable, f) ||
            !Valid(TrainTable, train, StationFareTable, f))
          continue;
        sf.to = src.stations[static_cast<size_t>(to)].name;
        // The number comes from the rebuilt train when src.trains reaches that index; otherwise it
        // is trimmed straight from the train record.
        sf.train = src.trains.size() > static_cast<size_t>(train)
                       ? src.trains[static_cast<size_t>(train)].number
                       : Trimmed(Field(trainTable.Record(train), train_record::kNumber));
        for (size_t k = 0; k < kStationFareAmountCount; ++k)
          sf.amounts[k] = ReadInt(fr, station_fare_record::kAmounts.At(k));
        src.stationFares.push_back(sf);
      }
    }

    const RecordTable& rates = data_.Table(RateTable);
    for (int r = 0; r < rates.size(); ++r) {
      std::u16string_view rec = rates.Record(r);
      using namespace rate_record;
      int train = ReadInt(rec, kTrain);
      if (!Valid(TrainTable, train, RateTable, r)) continue;
      src.rates.push_back({Trimmed(Field(trainTable.Record(train), train_record::kNumber)),
                           ReadInt(rec, kCommon),
                           ReadInt(rec, kHardSeat),
                           ReadInt(rec, kSoftSeat),
                           ReadInt(rec, kBerth),
                           ReadInt(rec, kExtra),
                           {}});
    }
    const RecordTable& spare = data_.Table(SpareTable);
    for (int r = 0; r < spare.size(); ++r) src.spare.emplace_back(spare.Record(r));
    // Every section is dumped even after errors, but the result is true only when this run added
    // none.
    return errors_.size() == before;
  }

 private:
  int32_t ParseVersion() const {
    std::string v = Ascii(data_.DataVersionText);
    // Empty version text gives 0. Text that does not start with a number makes std::stol throw.
    return v.empty() ? 0 : static_cast<int32_t>(std::stol(v));
  }

  const TimetableData& data_;
  std::vector<SourceError>& errors_;
};

// Puts separators between parts only, with none leading or trailing; an empty vector gives "". For
// example {"K1","K4"} with '/' gives "K1/K4".
std::string Joined(const std::vector<std::string>& parts, char separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? std::string(1, separator) : "") + parts[i];
  return out;
}

}  // namespace

bool DumpTimetable(const TimetableData& data, TimetableSource& source,
                   std::vector<SourceError>& errors) {
  // Cities are dumped only after a clean pass. On failure `source` may already hold part of the
  // data.
  if (!Dump(data, errors).Run(source)) return false;
  DumpCities(data, source);
  return true;
}

// Returns (file name, text) pairs. version, stations, trains and stops always appear, each table
// with a tab-separated header line. The other files appear only when they have rows.
std::vector<std::pair<std::string, std::string>> FormatSource(const TimetableSource& src) {
  std::vector<std::pair<std::string, std::string>> files;
  files.emplace_back("version.txt", std::to_string(src.version) + "\n");

  std::string text = "name\tkey\n";
  for (const auto& s : src.stations) text += Utf16ToUtf8(s.name) + "\t" + s.key + "\n";
  files.emplace_back("stations.tsv", text);

  text = "train\tclass\tseats\taircon\tfares\tnumbers\textra\n";
  for (const auto& t : src.trains)
    text += t.number + "\t" + t.classCode + "\t" + t.seats + "\t" + t.airCon + "\t" +
            FormatFarePlan(t.fares) + "\t" + Joined(t.numbers, '/') + "\t" +
            (t.extra == ' ' ? std::string() : std::string(1, t.extra)) + "\n";
  files.emplace_back("trains.tsv", text);

  text = "train\tstation\tarrive\tdepart\tday\tkm\trun\tfare_km\n";
  for (const auto& s : src.stops) {
    std::vector<std::string> fareKm;
    // fare_km is a comma-joined list of all seven values when present, otherwise an empty column.
    if (s.hasFareKm)
      for (int km : s.fareKm) fareKm.push_back(std::to_string(km));
    text += s.train + "\t" + Utf16ToUtf8(s.station) + "\t" + s.arrive + "\t" + s.depart + "\t" +
            std::to_string(s.day) + "\t" + std::to_string(s.km) + "\t" + s.run + "\t" +
            Joined(fareKm, ',') + "\n";
  }
  files.emplace_back("stops.tsv", text);

  if (!src.fareBands.empty()) {
    text = "tariff\tfrom_km\tto_km";
    for (const char* c : kBandColumns) text += std::string("\t") + c;
    // Air-conditioned amounts repeat the band column names with an "ac_" prefix, in the same order
    // as the plain amounts.
    for (const char* c : kBandColumns) text += std::string("\tac_") + c;
    text += "\n";
    for (const auto& b : src.fareBands) {
      text += b.tariff + "\t" + std::to_string(b.fromKm) + "\t" + std::to_string(b.toKm);
      for (int a : b.amounts) text += "\t" + std::to_string(a);
      for (int a : b.acAmounts) text += "\t" + std::to_string(a);
      text += "\n";
    }
    files.emplace_back("fare_bands.tsv", text);
  }
  if (!src.stationFares.empty()) {
    text = "from\tto\ttrain";
    for (const char* c : kStationFareColumns) text += std::string("\t") + c;
    text += "\n";
    for (const auto& f : src.stationFares) {
      text += Utf16ToUtf8(f.from) + "\t" + Utf16ToUtf8(f.to) + "\t" + f.train;
      for (int a : f.amounts) text += "\t" + std::to_string(a);
      text += "\n";
    }
    files.emplace_back("station_fares.tsv", text);
  }
  if (!src.rates.empty()) {
    text = "train\tcommon\thard_seat\tsoft_seat\tberth\textra\n";
    for (const auto& r : src.rates)
      text += r.train + "\t" + std::to_string(r.common) + "\t" + std::to_string(r.hardSeat) + "\t" +
              std::to_string(r.softSeat) + "\t" + std::to_string(r.berth) + "\t" +
              std::to_string(r.extra) + "\n";
    files.emplace_back("rates.tsv", text);
  }
  if (!src.spare.empty()) {
    // spare.tsv has no header line; each record becomes one line as it is.
    text.clear();
    for (const auto& line : src.spare) text += Utf16ToUtf8(line) + "\n";
    files.emplace_back("spare.tsv", text);
  }
  // cities.tsv is written only when the source had cities, so a source without them round-trips
  // without the file.
  if (src.hasCities) files.emplace_back("cities.tsv", FormatCities(src));
  return files;
}

bool WriteSource(const TimetableSource& source, const std::string& dir, std::string& error) {
  // Only the last path component is created; an existing folder is accepted, but missing parents
  // make this fail.
  if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) {
    error = dir + ": cannot be created: " + std::strerror(errno);
    return false;
  }
  // Writing stops at the first file that fails, and the files already written stay in the folder.
  for (const auto& [name, text] : FormatSource(source))
    if (!WriteFileAtomically(JoinPath(dir, name), text, error)) return false;
  return true;
}

}  // namespace tavra::datatool
