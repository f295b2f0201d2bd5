// The cache of checked data files: a pair is trusted only with the identities it was checked
// with, files written a moment ago are not remembered, and a cache that cannot be read or
// written only costs another check.
#include "data/checked_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <fstream>

#include "data/loader.h"
#include "data/parsed_records.h"
#include "format/record_layouts.h"
#include "support/test_support.h"

namespace tavra {
namespace {

CheckedPair Pair(int64_t changedNs) {
  CheckedPair pair;
  pair.program = {1, 2, 3, 4, 5};
  pair.index = {1, 10, 68, changedNs, changedNs};
  pair.records = {1, 11, 1000, changedNs, changedNs};
  return pair;
}

TEST(CheckedFiles, RemembersAPairByEveryPartOfItsIdentity) {
  test::TempDir dir;
  const CheckedFiles cache(dir.File("cache/checked-data-files"));
  const CheckedPair pair = Pair(1'000'000'000);
  EXPECT_FALSE(cache.Knows(pair));
  cache.Remember(pair);
  EXPECT_TRUE(cache.Knows(pair));
  for (auto change :
       {&CheckedPair::program, &CheckedPair::index, &CheckedPair::records, &CheckedPair::cities}) {
    CheckedPair other = pair;
    ++(other.*change).changedNs;  // rewritten in place, size and modification time kept
    EXPECT_FALSE(cache.Knows(other));
  }
  // Written a moment ago: a write in the same clock tick would not show.
  const CheckedPair fresh = Pair(INT64_MAX / 2);
  cache.Remember(fresh);
  EXPECT_FALSE(cache.Knows(fresh));
  // The oldest are forgotten.
  for (int i = 1; i <= static_cast<int>(CheckedFiles::kMaxPairs); ++i) cache.Remember(Pair(i));
  EXPECT_FALSE(cache.Knows(pair));
  EXPECT_TRUE(cache.Knows(Pair(1)));
  // A damaged cache knows nothing and is written anew.
  dir.Write("cache/checked-data-files", "garbage\n");
  EXPECT_FALSE(cache.Knows(Pair(1)));
  cache.Remember(pair);
  EXPECT_TRUE(cache.Knows(pair));
  // A line with a number too many or too few is not one the program wrote.
  std::ifstream in(dir.File("cache/checked-data-files"));
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string kept = text.substr(0, text.size() - 1);
  for (const std::string& changed : {kept + " 7\n", kept.substr(0, kept.rfind(' ')) + "\n"}) {
    dir.Write("cache/checked-data-files", changed);
    EXPECT_FALSE(cache.Knows(pair)) << changed;
  }
  // A cache folder that cannot be made.
  dir.Write("file", "");
  const CheckedFiles unusable(dir.File("file/checked-data-files"));
  unusable.Remember(pair);
  EXPECT_FALSE(unusable.Knows(pair));
}

TEST(CheckedFiles, TheLoaderChecksAPairOnceAndTrustsItWhileItIsUnchanged) {
  test::TempDir dir;
  test::PatchedFiles files = test::Patchable(test::SmallNetwork());
  dir.Write(kIndexFileName, files.index);
  dir.Write(kRecordFileName, files.records);
  // An hour old, so that the rewrite below shows in the modification time even within one
  // tick of the file-system clock (the settling time is left out to keep the test short).
  const timespec hourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, dir.File(kRecordFileName).c_str(), hourAgo, 0), 0);
  const CheckedFiles cache(dir.File("checked"), 0);
  TimetableData first;
  ASSERT_EQ(LoadTimetable(first, dir.path(), cache), kLoadComplete);
  FileIdentity index, records;
  ASSERT_TRUE(IdentityOfPath(dir.File(kIndexFileName), index));
  ASSERT_TRUE(IdentityOfPath(dir.File(kRecordFileName), records));
  CheckedPair pair;
  ASSERT_TRUE(CheckedFiles::ThisProgram(index, records, {}, pair));
  EXPECT_TRUE(cache.Knows(pair));

  // Damaged in place: another identity, so checked again and refused.
  const int call = test::CallRow(first, u"T109", u"上海");
  files.Patch(StopTable, call, stop_record::kTrain, "0001");
  dir.Write(kRecordFileName, files.records);
  TimetableData damaged;
  EXPECT_EQ(LoadTimetable(damaged, dir.path(), cache), kLoadFailed);
  EXPECT_EQ(damaged.loadError.file, kRecordFileName);
  EXPECT_NE(damaged.loadError.message.find("call " + std::to_string(call) + " is not a call of"),
            std::string::npos)
      << damaged.loadError.Text();
}

}  // namespace
}  // namespace tavra
