// Damaged data, swept: every truncation of both files of a small timetable is refused with the
// file named; seeded changes of the sample (support/damage_sweep.h) are refused or answered as
// the timetable rebuilt from their dump. The counts by outcome are printed.
#include "support/damage_sweep.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string_view>

#include "data/loader.h"
#include "platform/file_io.h"
#include "support/test_support.h"

namespace tavra::test {
namespace {

// Loading refused, with one of the two files named.
bool Refused(std::string_view index, std::string_view records) {
  TimetableData data;
  if (LoadTimetableFromBytes(data, index, records) == kLoadComplete) return false;
  const std::string& file = data.loadError.file;
  return file == kIndexFileName || file == kRecordFileName;
}

TEST(DamageSweep, EveryTruncationIsRefused) {
  const auto good = Compile(SmallNetwork());
  ASSERT_FALSE(Refused(good.index, good.records));
  for (size_t n = 0; n < good.index.size(); ++n)
    EXPECT_TRUE(Refused(good.index.substr(0, n), good.records)) << "index " << n;
  for (size_t n = 0; n < good.records.size(); ++n)
    EXPECT_TRUE(Refused(good.index, good.records.substr(0, n))) << "records " << n;
}

sweep::Sweep SampleSweep() {
  sweep::Files sample;
  std::string error;
  EXPECT_TRUE(
      ReadWholeFile(std::string(TAVRA_BUILD_DIR) + "/" + kIndexFileName, sample.index, error) &&
      ReadWholeFile(std::string(TAVRA_BUILD_DIR) + "/" + kRecordFileName, sample.records, error))
      << error;
  return sweep::Sweep(sample, {u"北京南", u"上海虹桥", u"北京", u"T109", u"上海虹桥", u"bj"});
}

// Seeded changes of the sample: each refused, or answered as the files rebuilt from their
// dump; never a wrong answer. (scripts/damage-sweep.sh runs a longer sweep.)
TEST(DamageSweep, NoChangeOfTheSampleIsAnsweredWrongly) {
  const sweep::Sweep sweep = SampleSweep();
  sweep::Tally tally;
  std::mt19937 random(31);
  for (int i = 0; i < 100; ++i) {
    std::string what, detail;
    const sweep::Files changed = sweep.Damage(random, i % 6 == 0, what);
    tally.Add(sweep.Try(changed, detail), what, detail);
  }
  std::printf("damage sweep of the sample: %s\n", tally.Text().c_str());
  EXPECT_EQ(tally.Failures(), 0) << tally.Text();
}

// The damage a first sweep found answered with status 0 (offsets into the sample).
TEST(DamageSweep, TheChangesOnceAnsweredWronglyAreRefused) {
  const sweep::Sweep sweep = SampleSweep();
  const struct {
    bool index;
    size_t at;
    std::string bytes;
  } found[] = {
      {false, 500405, "\x1f"},   // a call's train row 11\x1f9
      {false, 70354, "3759"},    // a letter-index row out of range
      {false, 1192736, "9999"},  // a fixed fare's alighting station beyond the table
      {false, 29795, "\x7f"},    // a station name no longer GBK
      {false, 671835, "1"},      // a call's station another valid station
      {false, 1192899, "0856"},  // a fixed fare's train another that misses a station
      {true, 0, std::string("\x2d\x3f\x00\x00", 4)},  // a section shortened
      {true, 4, std::string(4, '\0')},
      {true, 36, std::string("\xba\x25\x0b\x00", 4)},
  };
  for (const auto& f : found) {
    sweep::Files changed = sweep.good();
    (f.index ? changed.index : changed.records).replace(f.at, f.bytes.size(), f.bytes);
    std::string detail;
    const sweep::Outcome outcome = sweep.Try(changed, detail);
    EXPECT_TRUE(outcome == sweep::Outcome::kRefusedAtLoad ||
                outcome == sweep::Outcome::kRefusedByQuery)
        << (f.index ? "tavra.dll " : "tavra.sdf ") << f.at << ": " << sweep::OutcomeName(outcome)
        << " " << detail;
  }
}

}  // namespace
}  // namespace tavra::test
