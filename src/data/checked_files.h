#pragma once
// The pairs of data files that passed the whole check, remembered in the user's cache
// folder by the identities of the files (the city file's too, when there is one) and of the
// program that checked them: the check runs once for each pair of files a program reads, not
// at every start. A rebuilt or updated program has another identity, so rules it adds are
// applied to files checked before.
#include <string>
#include <vector>

#include "platform/file_io.h"

namespace tavra {

struct CheckedPair {
  FileIdentity program, index, records;
  FileIdentity cities;  // all zero without a city file
  bool operator==(const CheckedPair&) const = default;
};

class CheckedFiles {
 public:
  // Pairs this many checks apart are forgotten.
  static constexpr size_t kMaxPairs = 32;
  // Files written less than this long ago are not remembered: a later write within the same
  // tick of the file-system clock (a second on some file systems) would leave their identity
  // as it was.
  static constexpr int64_t kSettleNs = 2'000'000'000;

  // Remembered in the file `path`; an empty path remembers nothing.
  explicit CheckedFiles(std::string path, int64_t settleNs = kSettleNs)
      : path_(std::move(path)), settleNs_(settleNs) {}
  // UserCacheFolder()/checked-data-files, or empty.
  static std::string DefaultPath();

  // The running program's identity with the files'; false when it cannot be told.
  static bool ThisProgram(const FileIdentity& index, const FileIdentity& records,
                          const FileIdentity& cities, CheckedPair& pair);

  bool Knows(const CheckedPair& pair) const;
  // Adds the pair, unless its files were written less than the settling time ago. A cache
  // that cannot be written only means the check runs again at the next start.
  void Remember(const CheckedPair& pair) const;

 private:
  std::vector<CheckedPair> Read() const;
  std::string path_;
  int64_t settleNs_;
};

}  // namespace tavra
