#pragma once
// The sixteen tables of the timetable, filled once by the loader and then only read.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "data/city_groups.h"
#include "format/sections.h"
#include "platform/file_io.h"
#include "platform/page_buffer.h"

namespace tavra {

// Gives pages mapped from the system back.
struct UnmapPages {
  size_t bytes = 0;
  void operator()(void* p) const;
};

// One table: its records as GBK bytes, as the record file holds them, and their UTF-16
// texts, decoded a few records at a time when first asked for and kept in the order they
// were asked for. A query reads a few hundred of a hundred thousand calls, here and there,
// and a fresh process pays for those alone: their decoding and the pages they fill.
class RecordTable {
 public:
  RecordTable() = default;
  RecordTable(RecordTable&&) noexcept = default;
  RecordTable& operator=(RecordTable&&) noexcept = default;

  int size() const { return count_; }
  // The record, or an empty text for a row outside the table. Safe from any thread; the
  // text stays where it is while the table lives.
  std::u16string_view Record(int row) const {
    if (row < 0 || row >= count_) return {};
    const size_t r = static_cast<size_t>(row);
    uintptr_t chunk =
        std::atomic_ref<uintptr_t>(lazy_->chunks[r >> shift_]).load(std::memory_order_acquire);
    if (chunk == 0) chunk = DecodeChunk(r >> shift_);
    const size_t w = static_cast<size_t>(width_);
    const auto* at = reinterpret_cast<const char16_t*>(chunk & ~kOwnLengths);
    return {at + (r & ((size_t{1} << shift_) - 1)) * w,
            (chunk & kOwnLengths) ? lazy_->lengths[r] : w};
  }

  // Bytes the table keeps now: its GBK bytes, the characters decoded so far and the
  // bookkeeping of both.
  size_t MemoryBytes() const;

  // How a table's records are read: a few neighbours at once (a station's calls), or each
  // on its own (a station or train looked up by its number).
  enum class Reading { kInRuns, kOneByOne };
  // Makes the table one of `count` records of `width` GBK bytes each at `bytes`, which
  // stay where they are while the table lives.
  void Start(const unsigned char* bytes, int count, int width, Reading reading = Reading::kInRuns);

 private:
  // Set in a chunk's address when a record holds a double-byte character: each record of
  // the chunk then has its own length, shorter than the width.
  static constexpr uintptr_t kOwnLengths = 1;
  uintptr_t DecodeChunk(size_t chunk) const;

  struct Lazy {
    std::mutex mutex;  // held while a chunk is decoded
    // Each chunk's characters (width characters a record), or 0 before it is decoded; read
    // and written through atomic_ref. Mapped from the system, whose pages come cleared when
    // first touched: a query touches few of them.
    std::unique_ptr<uintptr_t[], UnmapPages> chunks;
    std::unique_ptr<uint8_t[]> lengths;  // written for chunks marked kOwnLengths only
    std::vector<std::unique_ptr<char16_t[]>> blocks;
    size_t blockChars = 0;  // the size of each block
    size_t blockUsed = 0;   // characters used in the last block
  };
  const unsigned char* bytes_ = nullptr;  // in TimetableData::bytes
  std::unique_ptr<Lazy> lazy_;
  unsigned shift_ = 0;  // 2^shift_ records are decoded at once
  int width_ = 0;
  int count_ = 0;
};

// LoadStatus values.
inline constexpr int32_t kLoadNotBegun = 0;
inline constexpr int32_t kLoadIndexRead = 1;    // DataVersionText valid, no table yet
inline constexpr int32_t kLoadTrainsReady = 2;  // sections 0-6 complete
inline constexpr int32_t kLoadComplete = 3;     // all sixteen tables complete
inline constexpr int32_t kLoadSeen = 4;         // written by the UI after acting on 1 or 2
inline constexpr int32_t kLoadFailed =
    -1;  // a data file is missing or damaged: loadError says which

struct LoadError {
  std::string file;     // "tavra.dll" or "tavra.sdf"
  std::string message;  // what is wrong with it
  std::string Text() const { return file + ": " + message; }
};

struct TimetableData {
  // The record file's bytes, which the tables decode when read: read into `bytes`, or
  // mapped by `mappedRecords`.
  PageBuffer bytes;
  std::unique_ptr<FileReader> mappedRecords;
  std::array<RecordTable, kSectionCount> tables;
  // Record counts of sections 0 (the number of stations), 12 and 14.
  int32_t stationCount = 0;
  int32_t fareBandIndexCount = 0;
  int32_t rateCount = 0;
  std::u16string DataVersionText;
  // Which stations serve one city: from a city file checked now, filled before LoadStatus
  // reads kLoadComplete; from one checked at an earlier start (kept in cityFileBytes) or,
  // without one, from the names, worked out when first asked for (Cities()).
  std::string cityFileBytes;
  mutable CityGroups cities;
  mutable std::atomic<bool> citiesReady{false};
  mutable std::mutex citiesMutex;
  // Written by the loader with release order, read by the UI thread with acquire order;
  // the UI turns 1 or 2 into 4 only by compare-and-exchange so a 3 is never lost.
  std::atomic<int32_t> LoadStatus{kLoadNotBegun};
  // Valid once LoadStatus reads kLoadFailed.
  LoadError loadError;

  const RecordTable& Table(unsigned section) const { return tables[section]; }
  // The city groups, worked out now if the names make them. Safe from any thread once the
  // load is complete.
  const CityGroups& Cities() const;
  int32_t Status() const { return LoadStatus.load(std::memory_order_acquire); }
  // False when the mapped record file was written or cut short since it was loaded: what
  // was read of the tables may then mix two files. Files read whole are always steady.
  bool FilesSteady() const {
    return !mappedRecords || (mappedRecords->Unchanged() && !mappedRecords->Cut());
  }
};

}  // namespace tavra
