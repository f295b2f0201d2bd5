#pragma once
// The most rows each section of the record file may hold, and so the largest files: a
// row beyond what the fields that name its rows can reach is one nothing can use, and a
// file beyond these sizes is refused before a byte of it is read.
#include <array>
#include <cstdint>

#include "format/index_file.h"
#include "format/record_layouts.h"

namespace tavra {

// The rows a row field can name: all nines ("none") left out.
constexpr int RowsNamedBy(const RecordField& f) {
  return AllNines(f);
}

inline constexpr std::array<int, kSectionCount> kMaxRows = {
    kMaxStations,                                     // StationKeyTable: one per station
    key_letter_record::kLetters,                      // KeyLetterTable: exactly A-Z
    kMaxStations,                                     // StationTable
    train_digit_record::kDigits,                      // TrainDigitTable: exactly 0-9
    kMaxTrains,                                       // NumberTrainIndex
    kMaxTrains,                                       // LetterTrainIndex
    kMaxTrains,                                       // TrainTable
    RowsNamedBy(train_record::kFarePlan),             // TrainFareTable
    kMaxCalls,                                        // TrainStopTable: one per call
    kMaxCalls,                                        // StopTable
    RowsNamedBy(stop_record::kFareRow),               // FareDistanceTable
    RowsNamedBy(fare_band_index_record::kFirstBand),  // FareBandTable
    RowsNamedBy(fare_band_index_record::kFirstBand),  // FareBandIndexTable: a tariff has a band
    kMaxCalls,                                        // StationFareTable
    kMaxTrains,                                       // RateTable: one per train
    RowsNamedBy(station_record::kFirstCall),          // SpareTable: as many as the largest table
};

// The largest byte length of each section, and of the record file.
constexpr int64_t MaxSectionBytes(unsigned section) {
  return static_cast<int64_t>(kMaxRows[section]) * kRecordWidth[section];
}
constexpr int64_t MaxRecordFileBytes() {
  int64_t total = 0;
  for (unsigned k = 0; k < kSectionCount; ++k) total += MaxSectionBytes(k);
  return total;
}
inline constexpr int64_t kMaxRecordFileSize = MaxRecordFileBytes();
static_assert(kMaxRecordFileSize == 15'709'764);  // as docs/source-format.md states

// The index holds 68 bytes; the bytes after them are ignored, as they always were, but a file
// of more than one page is no index file, and its rest is never read.
inline constexpr int64_t kMaxIndexFileSize = 4096;

}  // namespace tavra
