/*
 * Validates a pair of data files in three passes, each run only when the previous one found
 * nothing. First the file layout, then each record's bytes section by section, then the loaded
 * tables against the table rules. CheckDataDirectory reads both files and, only when they pass,
 * also checks the city file against them.
 */
#include "datatool/checker.h"

#include "data/loader.h"
#include "data/table_rules.h"
#include "datatool/city_source.h"
#include "format/size_limits.h"
#include "platform/file_io.h"
#include "platform/program_dir.h"

namespace tavra::datatool {

std::vector<std::string> CheckDataFiles(std::string_view index, std::string_view records) {
  LoadError layout;
  // A layout error ends the check at once, since the section lengths that the byte pass relies on
  // cannot then be trusted.
  if (!CheckFileLayout(index, records.size(), layout)) return {layout.Text()};

  // Bytes: GBK text without control characters, ASCII but for the names and spare records.
  std::vector<std::string> problems;
  size_t at = 0;
  for (unsigned k = 0; k < kSectionCount; ++k) {
    const size_t width = static_cast<size_t>(kRecordWidth[k]);
    // Integer division gives the whole records in the section, and `at` advances by exactly that
    // many records.
    const int count = ReadSectionLength(index, k) / kRecordWidth[k];
    const auto* bytes = reinterpret_cast<const unsigned char*>(records.data()) + at;
    for (int from = 0; from < count;) {
      const BadRecord bad =
          FindBadRecord(k, bytes + static_cast<size_t>(from) * width, count - from);
      if (!bad.Found()) break;
      problems.push_back(BadRecordText(k, from + bad.row, bad.problem));
      // `bad.row` is relative to `from`, so the search resumes just past the bad record. With bad
      // rows 3 and 7, the first search reports 3, and the second starts at 4 and finds row 3 of
      // its slice, which is row 7.
      from += bad.row + 1;
    }
    at += static_cast<size_t>(count) * width;
  }
  if (!problems.empty()) return problems;

  TimetableData data;
  // The bytes have passed the checks above. Only CheckTables' findings are reported from this
  // load.
  LoadTimetableFromBytes(data, index, records, WholeCheck::kSkip);
  return CheckTables(data);
}

std::vector<std::string> CheckDataDirectory(const std::string& dir) {
  std::string index, records, error;
  if (!ReadWholeFileSteadily(JoinPath(dir, kIndexFileName), kMaxIndexFileSize, index, error))
    return {std::string(kIndexFileName) + ": " + error};
  if (!ReadWholeFileSteadily(JoinPath(dir, kRecordFileName), kMaxRecordFileSize, records, error))
    return {std::string(kRecordFileName) + ": " + error};
  std::vector<std::string> problems = CheckDataFiles(index, records);
  // The city file is checked only against data files already found sound, as CheckCityFile
  // requires.
  if (problems.empty()) problems = CheckCityFile(dir, index, records);
  return problems;
}

}  // namespace tavra::datatool
