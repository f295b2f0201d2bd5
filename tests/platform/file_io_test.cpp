// A file read while something rewrites it is read once more, and refused when it keeps
// changing; a file over its size limit is refused before a byte of it is read. A mapped file
// cut short reads zeros past its end instead of ending the program, and says so.
#include "platform/file_io.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/test_support.h"

namespace tavra {
namespace {

TEST(ReadSteadily, AFileChangedWhileReadIsReadAgainAndThenRefused) {
  test::TempDir dir;
  const std::string path = dir.File("data");
  dir.Write("data", "AAAA");
  // The first reading sees the writer's change and is done again on the new bytes.
  int readings = 0;
  std::string seen, error;
  auto rewriteOnce = [&](FileReader& reader, std::string& readError) {
    if (!reader.ReadAll(seen, readError)) return false;
    if (++readings == 1) dir.Write("data", "BBBBB");
    return true;
  };
  ASSERT_TRUE(ReadSteadily(path, 100, rewriteOnce, error)) << error;
  EXPECT_EQ(readings, 2);
  EXPECT_EQ(seen, "BBBBB");

  // A writer that never stops: refused after the second reading.
  readings = 0;
  auto rewriteAlways = [&](FileReader& reader, std::string& readError) {
    ++readings;
    const bool ok = reader.ReadAll(seen, readError);
    dir.Write("data", std::string(static_cast<size_t>(readings), 'C'));
    return ok;
  };
  EXPECT_FALSE(ReadSteadily(path, 100, rewriteAlways, error));
  EXPECT_EQ(readings, 2);
  EXPECT_EQ(error, "changed while being read");

  // Over the limit: nothing read.
  dir.Write("data", std::string(101, 'D'));
  readings = 0;
  EXPECT_FALSE(ReadSteadily(path, 100, rewriteAlways, error));
  EXPECT_EQ(readings, 0);
  EXPECT_EQ(error, "is 101 bytes long; at most 100 are allowed");
  std::string whole;
  FileIdentity identity;
  ASSERT_TRUE(ReadWholeFileSteadily(path, 101, whole, error, &identity)) << error;
  EXPECT_EQ(whole.size(), 101u);
  EXPECT_EQ(identity.size, 101);
}

TEST(FileReaderMap, AFileCutShortWhileMappedReadsZerosAndIsSeenCut) {
  test::TempDir dir;
  const std::string path = dir.File("data");
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  dir.Write("data", std::string(3 * page, 'A'));
  FileReader reader;
  std::string error;
  ASSERT_TRUE(reader.Open(path, error)) << error;
  const volatile unsigned char* bytes = reader.Map(error);
  ASSERT_NE(bytes, nullptr) << error;
  EXPECT_EQ(bytes[2 * page + 7], 'A');
  EXPECT_TRUE(reader.Unchanged());
  EXPECT_FALSE(reader.Cut());

  ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(page)), 0);
  EXPECT_EQ(bytes[page - 1], 'A');
  EXPECT_EQ(bytes[2 * page + 8], 0);  // past the new end: SIGBUS without the guard
  EXPECT_TRUE(reader.Cut());
  EXPECT_FALSE(reader.Unchanged());

  dir.Write("empty", "");
  ASSERT_TRUE(reader.Open(dir.File("empty"), error)) << error;
  EXPECT_EQ(reader.Map(error), nullptr);
  EXPECT_EQ(error, "is empty");
}

}  // namespace
}  // namespace tavra
