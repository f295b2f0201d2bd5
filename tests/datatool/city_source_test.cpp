// cities.tsv as a publisher writes it, and the city file as `check` sees it.
#include <gtest/gtest.h>

#include <filesystem>

#include "datatool/checker.h"
#include "datatool/compiler.h"
#include "format/city_file.h"
#include "support/test_support.h"

namespace tavra::datatool {
namespace {

test::Source WithCities(const std::string& cities) {
  test::Source s = test::SmallNetwork();
  s.extra.push_back({"cities.tsv", cities});
  return s;
}

TEST(CitySource, EveryMistakeIsNamedWithItsLineAndColumn) {
  test::Source s = WithCities(
      "city\tstations\n"
      "北京\t北京,北京西\n"
      "华北\t天津,北京西,,廊坊\n"
      "北京\t上海\n"
      "济南\t济南, 济南\n"
      "\t上海\n");
  std::vector<SourceFile> files = {{"version.txt", s.version},
                                   {"stations.tsv", s.stations},
                                   {"trains.tsv", s.trains},
                                   {"stops.tsv", s.stops},
                                   s.extra[0]};
  TimetableSource source;
  std::vector<SourceError> errors;
  ParseSource(files, source, errors);
  std::vector<std::string> texts;
  for (const auto& e : errors) texts.push_back(e.Text());
  const std::vector<std::string> expected = {
      "cities.tsv:3:2: an empty station name in \"天津,北京西,,廊坊\"",
      "cities.tsv:6:1: city name \"\" has 0 characters",
      "cities.tsv:3:2: station \"北京西\" is already in city \"北京\" (line 2)",
      "cities.tsv:3:2: station \"廊坊\" is not in stations.tsv",
      "cities.tsv:4:1: city \"北京\" is listed twice (line 2)",
      "cities.tsv:6:2: station \"上海\" is already in city \"北京\" (line 4)",
      "cities.tsv:4:2: the city is named like station \"北京\", which must then be its first",
      "cities.tsv:5:2: station \"济南\" is listed twice in this city",
  };
  ASSERT_EQ(texts.size(), expected.size()) << ::testing::PrintToString(texts);
  for (const std::string& want : expected)
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [&](const std::string& t) { return t.starts_with(want); }))
        << want << "\nnot among\n"
        << ::testing::PrintToString(texts);
}

TEST(CitySource, CheckRefusesADamagedOrForeignCityFile) {
  const DataFiles good = test::Compile(WithCities("city\tstations\n北京\t北京,北京西,天津\n"));
  ASSERT_TRUE(good.cities);
  const size_t firstStation = city_file::kHeaderSize + city_file::kCityWidth;
  const DataFiles otherVersion = [] {
    test::Source s = WithCities("city\tstations\n北京\t北京,北京西,天津\n");
    s.version = "20240102\n";
    return test::Compile(s);
  }();
  struct Case {
    const char* what;
    std::string bytes;
    const char* problem;
  } cases[] = {
      {"a station row beyond the table",
       good.cities->substr(0, firstStation) + std::string("\x09\x00", 2) +
           good.cities->substr(firstStation + 2),
       "tavra.cty: city 1 \"北京\": station row 9 is beyond StationTable (5 rows)"},
      {"a station twice",
       good.cities->substr(0, firstStation + 2) + good.cities->substr(firstStation, 2) +
           good.cities->substr(firstStation + 4),
       "is already in this city"},
      {"cut short", good.cities->substr(0, good.cities->size() - 1),
       "tavra.cty: is 45 bytes long; its header's counts make 46"},
      {"another timetable's", *otherVersion.cities,
       "tavra.cty: was built for data version 20240102, not 20240101"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    dir.WriteData(good);
    dir.Write(kCityFileName, c.bytes);
    const std::vector<std::string> problems = CheckDataDirectory(dir.path());
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
  }

  // A build without cities.tsv takes away the city file an earlier build left.
  test::TempDir dir;
  dir.WriteData(good);
  DataFiles without = good;
  without.cities.reset();
  dir.WriteData(without);
  EXPECT_FALSE(std::filesystem::exists(dir.File(kCityFileName)));
  EXPECT_TRUE(CheckDataDirectory(dir.path()).empty());
}

}  // namespace
}  // namespace tavra::datatool
