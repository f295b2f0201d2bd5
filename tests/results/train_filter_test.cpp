/*
 * Tests the train filters. ClassFilter::Parse turns a comma-separated list of class letters, one
 * led by "-" to exclude, or "Other", into a filter over train numbers. ParseClockText turns "h:mm"
 * texts into minutes of the day, and ClockWindow admits minutes inside an inclusive window,
 * including windows that run past midnight.
 */
#include "results/train_filter.h"

#include <gtest/gtest.h>

namespace tavra {
namespace {

TEST(TrainFilter, ClassListsKeepWhatTheTravellerNamed) {
  std::string problem;
  const auto gd = ClassFilter::Parse("G, d", problem);
  ASSERT_TRUE(gd);
  EXPECT_TRUE(gd->AdmitsNumber(u" G101 "));
  EXPECT_TRUE(gd->AdmitsNumber(u"D705"));
  EXPECT_FALSE(gd->AdmitsNumber(u"K4050"));
  EXPECT_FALSE(gd->AdmitsNumber(u"1461"));

  const auto notG = ClassFilter::Parse("-G", problem);
  ASSERT_TRUE(notG);
  EXPECT_FALSE(notG->AdmitsNumber(u"G1"));
  EXPECT_TRUE(notG->AdmitsNumber(u"T109"));
  EXPECT_TRUE(notG->AdmitsNumber(u"Y512"));  // a rarer letter counts as other

  const auto other = ClassFilter::Parse("Other", problem);
  ASSERT_TRUE(other);
  EXPECT_TRUE(other->AdmitsNumber(u"1461"));
  EXPECT_FALSE(other->AdmitsNumber(u"Z1"));

  // Each malformed list is refused, and any non-empty one must also leave a message in problem;
  // only the empty input may leave it empty.
  for (const char* bad : {"X", "G,", "", "GD", "G,-G"}) {
    problem.clear();
    EXPECT_FALSE(ClassFilter::Parse(bad, problem)) << bad;
    EXPECT_FALSE(problem.empty() && *bad) << bad;
  }
  // The message names the entry it could not read, here "Q".
  ClassFilter::Parse("G,Q", problem);
  EXPECT_EQ(problem, "Q");
}

TEST(TrainFilter, ClockTimesAndWindowsThroughMidnight) {
  // 8 × 60 + 5 = 485.
  EXPECT_EQ(ParseClockText("08:05"), 485);
  EXPECT_EQ(ParseClockText("8:05"), 485);
  EXPECT_EQ(ParseClockText("23:59"), 1439);
  for (const char* bad : {"24:00", "08:60", "0805", "8:5", "08:05x", "", ":05"})
    EXPECT_FALSE(ParseClockText(bad)) << bad;

  const ClockWindow morning{480, 600};
  EXPECT_TRUE(morning.Admits(480));
  EXPECT_TRUE(morning.Admits(600));
  EXPECT_FALSE(morning.Admits(601));
  // A count past one day is judged by its time of day: 1440 + 500 is 08:20, inside 08:00 to 10:00.
  EXPECT_TRUE(morning.Admits(1440 + 500));  // a later day's 08:20
  // A start of 22:00 above an end of 02:00 wraps midnight, so 23:20 and 01:00 pass and 10:00 does
  // not.
  const ClockWindow night{1320, 120};
  EXPECT_TRUE(night.Admits(1400));
  EXPECT_TRUE(night.Admits(60));
  EXPECT_FALSE(night.Admits(600));
  EXPECT_TRUE(ClockWindow{}.Admits(0));
}

}  // namespace
}  // namespace tavra
