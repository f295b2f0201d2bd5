#include "data/loader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "data/city_groups.h"
#include "data/table_rules.h"
#include "format/size_limits.h"
#include "platform/file_io.h"
#include "platform/program_dir.h"
#include "platform/utf8.h"

namespace tavra {
namespace {

// Leaves no table of refused files behind, whatever was decoded before the refusal.
int32_t Fail(TimetableData& data, LoadError error) {
  data.tables = {};
  data.bytes = {};
  data.mappedRecords.reset();
  data.stationCount = data.fareBandIndexCount = data.rateCount = 0;
  data.DataVersionText.clear();
  data.loadError = std::move(error);
  data.LoadStatus.store(kLoadFailed, std::memory_order_release);
  return kLoadFailed;
}

}  // namespace

bool CheckFileLayout(std::string_view index, size_t recordFileSize, LoadError& error) {
  if (index.size() < kIndexFileMinSize || index.size() > static_cast<size_t>(kMaxIndexFileSize)) {
    error = {kIndexFileName, "is " + std::to_string(index.size()) +
                                 " bytes long; an index file has " +
                                 std::to_string(kIndexFileMinSize) + " to " +
                                 std::to_string(kMaxIndexFileSize) + " bytes"};
    return false;
  }
  // Four 0xFF bytes are what erased storage reads as, not a version a timetable is given.
  if (ReadDataVersion(index) == kErasedVersion) {
    error = {kIndexFileName,
             "the data version field holds FF FF FF FF, the mark of erased "
             "storage, not a version number"};
    return false;
  }
  uint64_t total = 0;
  for (unsigned k = 0; k < kSectionCount; ++k) {
    int32_t length = ReadSectionLength(index, k);
    std::string section = "section " + std::to_string(k) + " (" + SectionName(k) + ")";
    if (length < 0) {
      error = {kIndexFileName, section + " has a negative length, " + std::to_string(length)};
      return false;
    }
    if (length % kRecordWidth[k] != 0) {
      error = {kIndexFileName, section + " is " + std::to_string(length) +
                                   " bytes long, not a multiple of its record width " +
                                   std::to_string(kRecordWidth[k])};
      return false;
    }
    if (length > MaxSectionBytes(k)) {
      error = {kIndexFileName, section + " is " + std::to_string(length) +
                                   " bytes long; it holds at most " + std::to_string(kMaxRows[k]) +
                                   " records, " + std::to_string(MaxSectionBytes(k)) + " bytes"};
      return false;
    }
    total += static_cast<uint64_t>(length);
    if (total > recordFileSize) {
      error = {kRecordFileName, "is " + std::to_string(recordFileSize) +
                                    " bytes long, but the index file puts the end of " + section +
                                    " at byte " + std::to_string(total)};
      return false;
    }
  }
  // The sections tile the file: bytes after the last one mean the lengths are not the ones
  // the file was written with.
  if (total != recordFileSize) {
    error = {kRecordFileName, std::to_string(recordFileSize - total) +
                                  " bytes after the last section (the index file's sections "
                                  "end at byte " +
                                  std::to_string(total) + ")"};
    return false;
  }
  return true;
}

namespace {

// Reads the record file's next `n` bytes into `into`; false with the reason set.
using NextBytes = std::function<bool(unsigned char* into, size_t n, std::string& error)>;

// Reads the record file into the tables, publishing nothing: a reading that is begun again
// when the file changed meanwhile starts from empty tables that nobody reads yet. The
// records are kept as bytes and decoded when first read. With `check`, each section's
// records are checked as they come.
bool ReadRecords(TimetableData& data, std::string_view index, size_t recordFileSize,
                 const NextBytes& next, bool check, LoadError& error,
                 const unsigned char* mapped = nullptr) {
  if (!CheckFileLayout(index, recordFileSize, error)) return false;
  // No table of an earlier load may point into the buffers this one replaces.
  data.tables = {};
  data.bytes = {};
  data.mappedRecords.reset();
  if (!mapped) data.bytes = PageBuffer(recordFileSize);
  const unsigned char* bytes = mapped ? mapped : static_cast<unsigned char*>(data.bytes.data());
  for (unsigned k = 0; k < kSectionCount; ++k) {
    const int width = kRecordWidth[k];
    const int length = ReadSectionLength(index, k);
    const int count = length / width;
    if (k == StationKeyTable) data.stationCount = count;
    if (k == FareBandIndexTable) data.fareBandIndexCount = count;
    if (k == RateTable) data.rateCount = count;
    std::string reason;
    if (length > 0 && !mapped &&
        !next(const_cast<unsigned char*>(bytes), static_cast<size_t>(length), reason)) {
      error = {kRecordFileName, reason};
      return false;
    }
    if (check) {
      const BadRecord bad = FindBadRecord(k, bytes, count);
      if (bad.Found()) {
        error = {kRecordFileName, BadRecordText(k, bad.row, bad.problem)};
        return false;
      }
    }
    // Stations and trains are looked up by number, one here and one there.
    const bool byNumber = k == StationTable || k == TrainTable;
    data.tables[k].Start(
        bytes, count, width,
        byNumber ? RecordTable::Reading::kOneByOne : RecordTable::Reading::kInRuns);
    bytes += length;
  }
  return true;
}

enum class Mapping { kDone, kRefused, kReadInstead };

// True when the pair of files with these identities passed the check before.
using CheckedBefore = std::function<bool(const FileIdentity& records)>;

// Makes the tables of the record file mapped when the pair of files was checked before. A
// file that was not, that cannot be mapped, or that changed meanwhile is to be read instead:
// the check, several times the load, then works on a copy that no writer can change under
// it. Damage found in a steady file refuses it.
Mapping MapRecords(TimetableData& data, const std::string& path, std::string_view index,
                   const CheckedBefore& checkedBefore, LoadError& error, FileIdentity& identity) {
  auto reader = std::make_unique<FileReader>();
  std::string reason;
  if (!reader->Open(path, reason) || reader->Identity().size > kMaxRecordFileSize ||
      !checkedBefore(reader->Identity()))
    return Mapping::kReadInstead;  // the reading says what is wrong, or checks
  const unsigned char* bytes = reader->Map(reason);
  if (!bytes) return Mapping::kReadInstead;
  const bool made = ReadRecords(data, index, reader->Size(), {}, false, error, bytes);
  const bool steady = reader->Unchanged() && !reader->Cut();
  if (made && steady) {
    identity = reader->Identity();
    data.mappedRecords = std::move(reader);
    return Mapping::kDone;
  }
  data.tables = {};  // they point into the mapping that goes now
  if (steady) return Mapping::kRefused;
  WaitUntilSettled({path});
  return Mapping::kReadInstead;
}

// Checks the decoded tables when asked, reads the optional city file against them (or keeps
// it for later when it passed with them before), then publishes them: the version, then 1, 2
// and 3.
int32_t Finish(TimetableData& data, std::string_view index, bool check, CityFileRead cities,
               bool citiesCheckedBefore) {
  if (check) {
    std::vector<std::string> problems = CheckTables(data, 1);
    if (!problems.empty()) return Fail(data, {kRecordFileName, problems.front()});
  }
  data.DataVersionText = Utf8ToUtf16(std::to_string(ReadDataVersion(index)));
  LoadError error;
  if (!AttachCityGroups(data, std::move(cities), citiesCheckedBefore, error))
    return Fail(data, std::move(error));
  data.LoadStatus.store(kLoadIndexRead, std::memory_order_release);
  data.LoadStatus.store(kLoadTrainsReady, std::memory_order_release);
  data.LoadStatus.store(kLoadComplete, std::memory_order_release);
  return kLoadComplete;
}

}  // namespace

int32_t LoadTimetableFromBytes(TimetableData& data, std::string_view index,
                               std::string_view records, std::optional<std::string_view> cities,
                               WholeCheck check) {
  size_t at = 0;
  const CityFileRead cityFile{cities.has_value(), std::string(cities.value_or("")), {}, {}};
  LoadError error;
  const bool checked = check == WholeCheck::kRun;
  if (!ReadRecords(
          data, index, records.size(),
          [&](unsigned char* into, size_t n, std::string&) {
            std::memcpy(into, records.data() + at, n);
            at += n;
            return true;
          },
          checked, error))
    return Fail(data, std::move(error));
  return Finish(data, index, checked, cityFile, false);
}

int32_t LoadTimetableFromBytes(TimetableData& data, std::string_view index,
                               std::string_view records, WholeCheck check) {
  return LoadTimetableFromBytes(data, index, records, std::nullopt, check);
}

int32_t LoadTimetable(TimetableData& data, const std::string& dataDir,
                      const CheckedFiles& checkedFiles, RecordBytes recordBytes) {
  const std::string indexPath = JoinPath(dataDir, kIndexFileName);
  const std::string recordsPath = JoinPath(dataDir, kRecordFileName);
  std::string index, error;
  FileIdentity indexIdentity, recordsIdentity;
  bool check = true;
  // Read first, as its identity is part of what a check is remembered by.
  CityFileRead cityFile = ReadCityFile(dataDir);
  const CheckedBefore checkedBefore = [&](const FileIdentity& records) {
    CheckedPair pair;
    return CheckedFiles::ThisProgram(indexIdentity, records, cityFile.identity, pair) &&
           checkedFiles.Knows(pair);
  };
  // The index is read first and the record file after it; when the index changed meanwhile
  // the two may not belong together, and both are read once more.
  for (int attempt = 0;; ++attempt) {
    if (!ReadWholeFileSteadily(indexPath, kMaxIndexFileSize, index, error, &indexIdentity))
      return Fail(data, {kIndexFileName, error});
    LoadError decodeError;
    const auto readWhole = [&](FileReader& records, std::string& readError) {
      check = !checkedBefore(records.Identity());
      decodeError = {};
      const auto next = [&](unsigned char* into, size_t n, std::string& reason) {
        return records.ReadInto(into, n, reason);
      };
      if (ReadRecords(data, index, records.Size(), next, check, decodeError)) return true;
      readError = decodeError.message;
      return false;
    };
    Mapping mapping = Mapping::kReadInstead;
    if (recordBytes == RecordBytes::kMapped)
      mapping = MapRecords(data, recordsPath, index, checkedBefore, decodeError, recordsIdentity);
    if (mapping == Mapping::kDone) check = false;
    if (mapping == Mapping::kRefused) error = decodeError.message;
    const bool read =
        mapping == Mapping::kDone ||
        (mapping == Mapping::kReadInstead &&
         ReadSteadily(recordsPath, kMaxRecordFileSize, readWhole, error, &recordsIdentity));
    FileIdentity indexNow;
    if (IdentityOfPath(indexPath, indexNow) && indexNow == indexIdentity) {
      if (read) break;
      // What the decoding found names its own file (a section length names the index).
      const bool decoding = !decodeError.file.empty() && error == decodeError.message;
      return Fail(data, decoding ? decodeError : LoadError{kRecordFileName, error});
    }
    if (attempt == 1) return Fail(data, {kIndexFileName, "changed while being read"});
    WaitUntilSettled({indexPath, recordsPath});
  }
  const FileIdentity cityIdentity = cityFile.identity;
  // Held here while the city file is read against the tables: a refusal of a mapped file that
  // changed meanwhile may be of the change, and the file is read instead.
  std::unique_ptr<FileReader> mapping = std::move(data.mappedRecords);
  const int32_t status = Finish(data, index, check, std::move(cityFile), !check);
  if (mapping && status != kLoadComplete && (!mapping->Unchanged() || mapping->Cut())) {
    WaitUntilSettled({recordsPath});
    return LoadTimetable(data, dataDir, checkedFiles, RecordBytes::kCopied);
  }
  data.mappedRecords = std::move(mapping);
  CheckedPair pair;
  if (status == kLoadComplete && check &&
      CheckedFiles::ThisProgram(indexIdentity, recordsIdentity, cityIdentity, pair))
    checkedFiles.Remember(pair);
  return status;
}

int32_t LoadTimetable(TimetableData& data, const std::string& dataDir, RecordBytes recordBytes) {
  return LoadTimetable(data, dataDir, CheckedFiles(CheckedFiles::DefaultPath()), recordBytes);
}

std::thread StartLoader(TimetableData& data, std::string dataDir, std::function<void()> finished) {
  data.LoadStatus.store(kLoadNotBegun, std::memory_order_release);
  return std::thread([&data, dir = std::move(dataDir), finished = std::move(finished)] {
    LoadTimetable(data, dir);
    if (finished) finished();
  });
}

}  // namespace tavra
