#pragma once
// Loading the two data files into the tables, on a thread of its own.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "data/checked_files.h"
#include "data/timetable_data.h"
#include "format/index_file.h"

namespace tavra {

inline constexpr const char* kIndexFileName = "tavra.dll";
inline constexpr const char* kRecordFileName = "tavra.sdf";
// The version the files of a damaged or erased index show (all four bytes 0xFF); refused by
// the loader, `tavra-data check` and the compiler.
inline constexpr int32_t kErasedVersion = -1;

// Whether the loader checks the files whole (table_rules.h) before publishing them.
enum class WholeCheck {
  kRun,
  // The files passed the check before (the cache of checked files says so): only the checks
  // each query makes of the fields it reads stand between damage and an answer. Tests use
  // it to reach those.
  kSkip,
};

// How the record file's bytes reach the tables.
enum class RecordBytes {
  kCopied,  // read into the program's memory: for a program that runs on
  // Mapped from the system's file cache, neither copied nor cleared (a file that cannot be
  // mapped is read): for a program that answers once and asks FilesSteady() before the
  // answer leaves it.
  kMapped,
};

// Loads `dataDir`/tavra.dll and `dataDir`/tavra.sdf into `data`. A missing, unreadable,
// oversized or damaged file, or one that breaks any rule of table_rules.h, is refused:
// data.loadError says which file and what is wrong, LoadStatus becomes kLoadFailed and no
// table is left filled.
// Each file is read once; one that changed while it was read (its size or times differ
// afterwards) is read once more, and refused ("changed while being read") when it changes
// again. The record file is read in runs, each decoded as it comes, so its bytes never stand
// whole beside the tables. The check is skipped for a pair of files that `checkedFiles`
// knows, and a pair that passes it is remembered there. Nothing is published before the
// files are read and checked; then LoadStatus goes 1, 2, 3. The optional city file
// (tavra.cty) is read against the loaded stations before the load completes; a damaged one,
// or one made for other data, fails the load there. A mapped record file seen changed while
// the tables are made from it, or while it fails the check, is read instead; a change after
// that is for the caller's FilesSteady() to see. Returns the final status.
int32_t LoadTimetable(TimetableData& data, const std::string& dataDir,
                      const CheckedFiles& checkedFiles,
                      RecordBytes recordBytes = RecordBytes::kCopied);
// The same with the user's cache of checked files.
int32_t LoadTimetable(TimetableData& data, const std::string& dataDir,
                      RecordBytes recordBytes = RecordBytes::kCopied);

// The same from the files' bytes already in memory; `cities` is the city file's, if any.
int32_t LoadTimetableFromBytes(TimetableData& data, std::string_view index,
                               std::string_view records,
                               std::optional<std::string_view> cities = std::nullopt,
                               WholeCheck check = WholeCheck::kRun);
int32_t LoadTimetableFromBytes(TimetableData& data, std::string_view index,
                               std::string_view records, WholeCheck check);

// Sets LoadStatus to 0 and starts LoadTimetable on a new thread, which then calls
// `finished` (if set) on that thread.
std::thread StartLoader(TimetableData& data, std::string dataDir,
                        std::function<void()> finished = {});

// Checks the index against the record file's size: the sizes within the format's limits,
// the sections tiling the record file. Returns false with `error` set.
bool CheckFileLayout(std::string_view index, size_t recordFileSize, LoadError& error);

}  // namespace tavra
