#include "data/loader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "data/lookup.h"
#include "datatool/generator.h"
#include "platform/gbk_codec.h"
#include "support/test_support.h"

namespace tavra {
namespace {

// However a table's records are decoded, a few at a time and in whatever order they are
// read, each must decode as it does alone: a lead byte that ends one record must not pair
// with the byte that starts the next.
TEST(RecordTable, RecordsDecodeAsEachRecordAloneInAnyOrder) {
  const std::string pattern[] = {"AB1", "CD\xB1", "AEF", "\xB0\xA1X", "K\x80\xB1", "@HI", "JKL"};
  std::vector<std::string> records;
  for (int i = 0; i < 6; ++i) records.insert(records.end(), std::begin(pattern), std::end(pattern));
  std::string bytes;
  for (const std::string& r : records) bytes += r;
  const auto* raw = reinterpret_cast<const unsigned char*>(bytes.data());
  const int count = static_cast<int>(records.size());
  for (int firstRead : {0, count - 1, 17, 20}) {
    RecordTable table;
    table.Start(raw, count, 3);
    ASSERT_EQ(table.Record(firstRead), GbkToUtf16(records[firstRead])) << firstRead;
    for (int r = count - 1; r >= 0; --r)
      ASSERT_EQ(table.Record(r), GbkToUtf16(records[r]))
          << "first " << firstRead << " record " << r;
    EXPECT_TRUE(table.Record(count).empty());
    EXPECT_TRUE(table.Record(-1).empty());
  }
}

// The desktop program reads a table from its interface thread while a search reads it from
// another: records decoded on first read by several threads at once come out whole.
TEST(RecordTable, ThreadsReadingAtOnceEachGetTheRecords) {
  std::string bytes;
  for (int r = 0; r < 4000; ++r)
    bytes += r % 7 == 0 ? "\xB1\xB1\xBE\xA9" + std::to_string(1000 + r)
                        : "ABCD" + std::to_string(1000 + r);
  const auto* raw = reinterpret_cast<const unsigned char*>(bytes.data());
  for (auto reading : {RecordTable::Reading::kInRuns, RecordTable::Reading::kOneByOne}) {
    RecordTable table;
    table.Start(raw, 4000, 8, reading);
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t)
      readers.emplace_back([&, t] {
        for (int i = 0; i < 4000; ++i) {
          const int r = t % 2 ? 3999 - i : (i * 7 + t) % 4000;
          if (table.Record(r) != GbkToUtf16(bytes.substr(static_cast<size_t>(r) * 8, 8))) ++wrong;
        }
      });
    for (std::thread& t : readers) t.join();
    EXPECT_EQ(wrong, 0);
  }
}

using test::TempDir;

void PutInt(std::string& bytes, size_t offset, int32_t v) {
  for (int i = 0; i < 4; ++i)
    bytes[offset + i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}

int32_t SectionLength(const std::string& index, unsigned k) {
  int32_t v;
  std::memcpy(&v, index.data() + 4 * k, 4);
  return v;
}

TEST(Loader, LoadsEverySectionFromTheFilesAndKeepsTheCounts) {
  auto files = test::Compile(test::SmallNetwork());
  TempDir dir;
  dir.WriteData(files);
  TimetableData data;
  ASSERT_EQ(LoadTimetable(data, dir.path()), kLoadComplete);
  EXPECT_EQ(data.Status(), kLoadComplete);
  EXPECT_EQ(data.DataVersionText, u"20240101");
  EXPECT_EQ(data.stationCount, 5);
  EXPECT_EQ(data.Table(StationTable).size(), 5);
  EXPECT_EQ(data.Table(StopTable).size(), 8);
  // Sections the source leaves empty load as empty tables with a count of 0.
  EXPECT_EQ(data.Table(FareBandTable).size(), 0);
  EXPECT_EQ(data.fareBandIndexCount, 0);
  EXPECT_EQ(data.rateCount, 0);
  // Every section's record count is its length divided by its width.
  for (unsigned k = 0; k < kSectionCount; ++k)
    EXPECT_EQ(data.Table(k).size(), SectionLength(files.index, k) / kRecordWidth[k])
        << SectionName(k);
  // A record with a Chinese name is shorter than its width in bytes; ASCII ones are exact.
  EXPECT_EQ(GetRecord(data, StationTable, 0).size(), 20u + 2u + 6u);
  EXPECT_EQ(GetRecord(data, StationKeyTable, 0).size(), 9u);
}

// Records are decoded a few at a time when first read; every record, read in any order,
// the Chinese names among them, must come out as its own bytes decoded alone, whether the
// record file was read, mapped or given as bytes.
TEST(Loader, RecordsDecodedInRunsAreEachTheirOwnBytesDecoded) {
  datatool::DataFiles files;
  std::vector<datatool::SourceError> errors;
  ASSERT_TRUE(
      datatool::CompileSource(datatool::GenerateTimetable({500, 400, 30000, 5}), files, errors));
  TempDir dir;
  dir.WriteData(files);
  TimetableData fromFile, fromBytes, mapped;
  // Only files checked before are mapped: the first load checks and remembers them.
  const CheckedFiles checked(dir.File("checked"), 0);
  ASSERT_EQ(LoadTimetable(fromFile, dir.path(), checked, RecordBytes::kMapped), kLoadComplete);
  EXPECT_EQ(fromFile.mappedRecords, nullptr);
  ASSERT_EQ(LoadTimetableFromBytes(fromBytes, files.index, files.records), kLoadComplete);
  ASSERT_EQ(LoadTimetable(mapped, dir.path(), checked, RecordBytes::kMapped), kLoadComplete);
  ASSERT_NE(mapped.mappedRecords, nullptr);
  for (const TimetableData* data : {&fromFile, &fromBytes, &mapped}) {
    size_t at = 0;
    for (unsigned k = 0; k < kSectionCount; ++k) {
      const size_t w = static_cast<size_t>(kRecordWidth[k]);
      ASSERT_EQ(static_cast<size_t>(data->Table(k).size()) * w,
                static_cast<size_t>(SectionLength(files.index, k)));
      // From the files, the last record first; from the bytes, the first first.
      const int n = data->Table(k).size();
      for (int i = 0; i < n; ++i) {
        const int r = data != &fromBytes ? n - 1 - i : i;
        ASSERT_EQ(data->Table(k).Record(r),
                  GbkToUtf16(std::string_view(files.records).substr(at + r * w, w)))
            << SectionName(k) << " " << r;
      }
      at += static_cast<size_t>(n) * w;
    }
  }
  // Cut short after the load, the mapped file is no longer what the tables were made of.
  EXPECT_TRUE(mapped.FilesSteady());
  ASSERT_EQ(truncate(dir.File(kRecordFileName).c_str(), 100), 0);
  EXPECT_FALSE(mapped.FilesSteady());
  EXPECT_TRUE(fromFile.FilesSteady());
}

TEST(Loader, VersionIsPlainSignedDecimal) {
  auto source = test::SmallNetwork();
  for (auto [text, shown] :
       {std::pair{"-42\n", u"-42"}, {"0\n", u"0"}, {"-2147483648\n", u"-2147483648"}}) {
    source.version = text;
    EXPECT_EQ(test::Load(source)->DataVersionText, shown);
  }
}

TEST(Loader, BytesAfterTheIndexAreIgnored) {
  auto files = test::Compile(test::SmallNetwork());
  TimetableData data;
  EXPECT_EQ(LoadTimetableFromBytes(data, files.index + "extra bytes are ignored", files.records),
            kLoadComplete);
}

struct Damage {
  const char* what;
  std::function<void(std::string& index, std::string& records)> apply;
  const char* file;
  const char* says;
};

TEST(Loader, DamagedFilesStopTheLoadBeforeAnyTableIsFilled) {
  const Damage damages[] = {
      {"short index", [](std::string& i, std::string&) { i.resize(67); }, kIndexFileName,
       "an index file has 68 to 4096 bytes"},
      {"empty index", [](std::string& i, std::string&) { i.clear(); }, kIndexFileName, "0 bytes"},
      {"negative length", [](std::string& i, std::string&) { PutInt(i, 4 * 9, -33); },
       kIndexFileName, "negative"},
      {"not a multiple",
       [](std::string& i, std::string&) { PutInt(i, 4 * 2, SectionLength(i, 2) + 1); },
       kIndexFileName, "not a multiple of its record width 30"},
      {"beyond the end", [](std::string&, std::string& r) { r.resize(r.size() - 1); },
       kRecordFileName, "bytes long"},
      {"huge length", [](std::string& i, std::string&) { PutInt(i, 4 * 15, 2147483647 / 13 * 13); },
       kIndexFileName, "section 15 (SpareTable) is 2147483637 bytes long; it holds at most 99999"},
      {"bytes after the last section", [](std::string&, std::string& r) { r += "tail"; },
       kRecordFileName, "4 bytes after the last section"},
      {"a shortened section",
       [](std::string& i, std::string&) { PutInt(i, 0, SectionLength(i, 0) - 9); }, kRecordFileName,
       "9 bytes after the last section"},
      {"index over a page", [](std::string& i, std::string&) { i.resize(4097, ' '); },
       kIndexFileName, "4097 bytes long"},
  };
  const auto good = test::Compile(test::SmallNetwork());
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    std::string index = good.index, records = good.records;
    d.apply(index, records);
    TimetableData data;
    EXPECT_EQ(LoadTimetableFromBytes(data, index, records), kLoadFailed);
    EXPECT_EQ(data.Status(), kLoadFailed);
    EXPECT_EQ(data.loadError.file, d.file);
    EXPECT_NE(data.loadError.message.find(d.says), std::string::npos) << data.loadError.message;
    EXPECT_TRUE(data.DataVersionText.empty());
    for (unsigned k = 0; k < kSectionCount; ++k) EXPECT_EQ(data.Table(k).size(), 0);
  }
}

TEST(Loader, MissingOrUnreadableFilesAreNamed) {
  const auto good = test::Compile(test::SmallNetwork());
  TempDir dir;
  TimetableData none;
  EXPECT_EQ(LoadTimetable(none, dir.path()), kLoadFailed);
  EXPECT_EQ(none.loadError.file, kIndexFileName);
  EXPECT_NE(none.loadError.message.find("cannot be opened"), std::string::npos);

  dir.Write(kIndexFileName, good.index);
  ASSERT_EQ(mkdir(dir.File(kRecordFileName).c_str(), 0755),
            0);  // a folder where the file should be
  TimetableData folder;
  EXPECT_EQ(LoadTimetable(folder, dir.path()), kLoadFailed);
  EXPECT_EQ(folder.loadError.file, kRecordFileName);
}

// The loader publishes 1, 2, 3 (once the files are read and checked) while the UI thread
// polls like its timer and turns 1 or 2 into 4 by compare-and-exchange: the 3 must never be
// lost, and whatever the status says is complete must be readable. Run under ThreadSanitizer to
// check the hand-over.
TEST(Loader, StatusHandOverToThePollingThreadNeverLosesTheEnd) {
  // Large enough that the poller sees 1 and 2 while the calls are still being converted.
  datatool::DataFiles files;
  std::vector<datatool::SourceError> errors;
  ASSERT_TRUE(
      datatool::CompileSource(datatool::GenerateTimetable({500, 400, 30000, 5}), files, errors));
  for (int round = 0; round < 40; ++round) {
    TimetableData data;
    data.LoadStatus.store(kLoadNotBegun, std::memory_order_release);
    std::thread loader([&] { LoadTimetableFromBytes(data, files.index, files.records); });
    for (;;) {
      int32_t s = data.Status();
      if (s == kLoadIndexRead) {
        EXPECT_FALSE(data.DataVersionText.empty());
      }
      if (s == kLoadTrainsReady) {  // sections 0-6 may be read from 2 on
        EXPECT_EQ(data.Table(TrainTable).size(), 400);
        EXPECT_EQ(data.Table(LetterTrainIndex).size() + data.Table(NumberTrainIndex).size() > 0,
                  true);
      }
      if (s == kLoadIndexRead || s == kLoadTrainsReady) {
        int32_t expected = s;
        data.LoadStatus.compare_exchange_strong(expected, kLoadSeen, std::memory_order_acq_rel);
      }
      if (s == kLoadComplete) break;
      ASSERT_TRUE(s == kLoadNotBegun || s == kLoadIndexRead || s == kLoadTrainsReady ||
                  s == kLoadSeen)
          << s;
    }
    loader.join();
    EXPECT_EQ(data.Status(), kLoadComplete);
    EXPECT_EQ(data.Table(StopTable).size(), 30000);
  }
}

TEST(Loader, StartLoaderRunsOnItsOwnThreadAndEndsAtThree) {
  auto files = test::Compile(test::SmallNetwork());
  TempDir dir;
  dir.WriteData(files);
  TimetableData data;
  data.LoadStatus.store(kLoadSeen);
  std::thread t = StartLoader(data, dir.path());
  t.join();
  EXPECT_EQ(data.Status(), kLoadComplete);
}

}  // namespace
}  // namespace tavra
