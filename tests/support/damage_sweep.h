#pragma once
// Damaged data files, swept: seeded changes of both files, each loaded and asked six queries,
// and each answer judged against an oracle. A change is refused (at loading, or by a query
// with the damaged-file message; either names the file), or it is one that `tavra-data check`
// accepts, and then every answer must be what the same queries say on the timetable rebuilt
// from the dump of the changed files: a time digit changed is answered as the changed data
// say, a byte nothing reads is answered as before. Anything else is a wrong answer. Shared by
// the test suite and the longer sweep of CI's fuzz stage (fuzz/damage_sweep_main.cpp); no
// GoogleTest here.
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace tavra::sweep {

struct Files {
  std::string index, records;
};

// The six queries asked of each change: between two stations, every departure from one,
// a train number, a station, the stop list of the first line of the first query, and the
// stations offered for typed initials.
struct Queries {
  std::u16string from, to, fromAll, train, station, typed;
};

enum class Outcome {
  kUnchanged,       // the change wrote the bytes that were there
  kRefusedAtLoad,   // the loader refused the files, naming one
  kRefusedByQuery,  // loaded; a query met damage and said so, naming the record file
  kAnswered,        // loaded and every answer is the rebuilt timetable's
  kWrongAnswer,     // an answer with status 0 differs from the rebuilt timetable's
  kWrongStatus1,    // a query refused its input where the rebuilt timetable answers
  kCheckDisagrees,  // the loader and `tavra-data check` judge the files differently
  kNotRebuildable,  // loaded, yet the dump of the files does not compile
};
inline constexpr int kOutcomes = 8;
const char* OutcomeName(Outcome outcome);
inline bool IsFailure(Outcome o) {
  return o == Outcome::kWrongAnswer || o == Outcome::kWrongStatus1 ||
         o == Outcome::kCheckDisagrees || o == Outcome::kNotRebuildable;
}

class Sweep {
 public:
  Sweep(Files good, Queries queries);

  // A seeded change of the record file (`indexFile` false) or of the index: random bytes,
  // a digit to another digit, invalid GBK in a name, a row field out of its table or to
  // another row, a section length. `what` describes it.
  Files Damage(std::mt19937& random, bool indexFile, std::string& what) const;

  // Judges the files; `detail` says what went wrong for a failure.
  Outcome Try(const Files& files, std::string& detail) const;

  const Files& good() const { return good_; }

 private:
  Files good_;
  Queries queries_;
};

// The counts by outcome and the first failures, for a report.
struct Tally {
  std::array<int, kOutcomes> counts{};
  std::vector<std::string> failures;
  void Add(Outcome outcome, const std::string& what, const std::string& detail);
  int Failures() const;
  std::string Text() const;
};

}  // namespace tavra::sweep
