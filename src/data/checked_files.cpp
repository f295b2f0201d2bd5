/*
 * Keeps a cache file of checked file sets as text: a header of comment lines, then one line per
 * pair holding twenty numbers, five for each of the program, index, record and city identities.
 * Read parses every line and drops the whole cache on any unreadable or unterminated line, so
 * Knows sees either every remembered pair or none. Remember reads the current list, moves the pair
 * to the end, keeps the newest kMaxPairs and writes the file again in one atomic step.
 */
#include "data/checked_files.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <filesystem>

#include "platform/cache_folder.h"

namespace tavra {
namespace {

constexpr std::string_view kHeader =
    "# tavra: data files that passed the check: device, inode, size, modification and change\n"
    "# time of the program that checked them, of the index file, of the record file and of the\n"
    "# city file (zeros without one)\n";
// A cache file larger than this is not one the program wrote.
constexpr int64_t kMaxCacheFileSize = 64 * 1024;

std::string Line(const CheckedPair& pair) {
  std::string line;
  for (const FileIdentity* f : {&pair.program, &pair.index, &pair.records, &pair.cities}) {
    char part[160];
    std::snprintf(part, sizeof part, "%" PRIu64 " %" PRIu64 " %" PRId64 " %" PRId64 " %" PRId64 " ",
                  f->device, f->inode, f->size, f->modifiedNs, f->changedNs);
    line += part;
  }
  // The trailing blank after the last number becomes the newline, so a line holds twenty numbers
  // with single blanks between them, as Parse expects.
  line.back() = '\n';
  return line;
}

// Reads the line Line() writes: twenty numbers with one blank between them. Every start
// reads the whole cache, so this is from_chars, not sscanf (a tenth of the cost).
bool Parse(std::string_view line, CheckedPair& pair) {
  const char* at = line.data();
  const char* const end = line.data() + line.size();
  auto number = [&](auto& value, bool last) {
    const auto [next, ec] = std::from_chars(at, end, value);
    if (ec != std::errc()) return false;
    // The city file's change time must end the line, so a line with extra text or more than twenty
    // numbers is refused.
    if (last) return next == end;
    if (next == end || *next != ' ') return false;
    at = next + 1;
    return true;
  };
  bool ok = true;
  for (FileIdentity* f : {&pair.program, &pair.index, &pair.records, &pair.cities})
    ok = ok && number(f->device, false) && number(f->inode, false) && number(f->size, false) &&
         number(f->modifiedNs, false) && number(f->changedNs, f == &pair.cities);
  return ok;
}

}  // namespace

std::string CheckedFiles::DefaultPath() {
  const std::string folder = UserCacheFolder();
  return folder.empty() ? folder : folder + "/checked-data-files";
}

bool CheckedFiles::ThisProgram(const FileIdentity& index, const FileIdentity& records,
                               const FileIdentity& cities, CheckedPair& pair) {
  pair.index = index;
  pair.records = records;
  pair.cities = cities;
  return RunningProgramIdentity(pair.program);
}

std::vector<CheckedPair> CheckedFiles::Read() const {
  std::string text, error;
  // A missing, unreadable or oversized cache reads as empty, so every pair is unknown and the
  // check runs again.
  if (path_.empty() || !ReadWholeFileSteadily(path_, kMaxCacheFileSize, text, error)) return {};
  std::vector<CheckedPair> pairs;
  for (size_t pos = 0; pos < text.size();) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) return {};  // cut short: not as the program wrote it
    const std::string_view line = std::string_view(text).substr(pos, end - pos);
    pos = end + 1;
    if (line.empty() || line[0] == '#') continue;
    CheckedPair pair;
    if (!Parse(line, pair)) return {};
    pairs.push_back(pair);
  }
  return pairs;
}

bool CheckedFiles::Knows(const CheckedPair& pair) const {
  for (const CheckedPair& known : Read())
    if (known == pair) return true;
  return false;
}

void CheckedFiles::Remember(const CheckedPair& pair) const {
  // A city identity of all zeros means there is no city file, so its settling time is not tested.
  if (path_.empty() || !ChangedBefore(pair.index, settleNs_) ||
      !ChangedBefore(pair.records, settleNs_) ||
      (pair.cities != FileIdentity{} && !ChangedBefore(pair.cities, settleNs_)))
    return;
  std::vector<CheckedPair> pairs = Read();
  // Erasing any equal entry first keeps one line per pair and moves a pair checked again to the
  // newest place, where it is kept longest.
  std::erase(pairs, pair);
  pairs.push_back(pair);
  // With 33 pairs, from is 1 and only the oldest is left out.
  const size_t from = pairs.size() > kMaxPairs ? pairs.size() - kMaxPairs : 0;
  std::string text(kHeader);
  for (size_t i = from; i < pairs.size(); ++i) text += Line(pairs[i]);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
  std::string error;
  WriteFileAtomically(path_, text, error);
}

}  // namespace tavra
