// Cities on tavra-cli's command line: between --city, and the hint when a pair has no train.
#include "city_query.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/loader.h"
#include "format/record_layouts.h"
#include "resources/fixed_texts.h"
#include "support/test_support.h"

namespace tavra {
namespace {

using Names = std::vector<std::u16string>;

// Returns true when `name` appears anywhere in `names`, so the checks below do not depend on the
// order of a city's stations.
bool Has(const Names& names, std::u16string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Loads the sample timetable from the build directory, then checks that the library's city lookup
// and query agree with what tavra-cli prints.
TEST(Cities, EveryPairOfStationsInDepartureOrder) {
  TimetableData data;
  ASSERT_EQ(LoadTimetable(data, TAVRA_BUILD_DIR), kLoadComplete);
  ASSERT_TRUE(data.Cities().fromFile);  // the sample's cities.tsv
  const Names beijing = cli::CityStations(data, u"北京");
  for (std::u16string_view name : {u"北京", u"北京南", u"北京西", u"北京朝阳", u"北京丰台"})
    EXPECT_TRUE(Has(beijing, name)) << test::U8(name);
  // Naming one station of a city gives the same station list as naming the city.
  EXPECT_EQ(cli::CityStations(data, u"北京南"), beijing);         // the city of a station in it
  EXPECT_TRUE(Has(cli::CityStations(data, u"杭州"), u"杭州东"));  // a city, not a station
  EXPECT_TRUE(cli::CityStations(data, u"南极").empty());

  const Names shanghai = cli::CityStations(data, u"上海");
  ASSERT_TRUE(Has(shanghai, u"上海虹桥"));
  SortListModel list;
  list.SetColumnSpec(texts::kResultColumns);
  cli::QueryCities(data, beijing, shanghai, list);
  // Sums the trains of every pairing of a 北京 station with a 上海 station; the city query's row count
  // must equal this sum.
  int expected = 0;
  for (const auto& a : beijing)
    for (const auto& b : shanghai) expected += cli::TrainsBetween(data, a, b);
  // The sum must exceed the one pair 北京南–上海虹桥, so pooling adds trains that the plain query would
  // miss.
  EXPECT_GT(expected, cli::TrainsBetween(data, u"北京南", u"上海虹桥"));
  EXPECT_EQ(list.RowCount(), expected);
  // Each row's sort key must be no greater than the next one's, so the rows come in ascending
  // order.
  for (int r = 1; r < list.RowCount(); ++r)
    ASSERT_LE(list.Row(r - 1).texts[texts::kSortKeyColumn],
              list.Row(r).texts[texts::kSortKeyColumn]);

  test::CliRun r = test::RunCli({"--format", "tsv", "between", "--city", "北京", "上海"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The CLI's count line must match the same summed count.
  EXPECT_NE(r.out.find("共:" + std::to_string(expected) + "\n"), std::string::npos);
  const auto lines = test::Lines(r.out);
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("\t北京南\t") != line.npos && line.find("\t上海虹桥\t") != line.npos;
  }));
  r = test::RunCli({"--format", "tsv", "between", "--city", "上海", "杭州"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("共:0\n"), std::string::npos) << r.out;
  // An unknown city exits with status 1 and names the unknown city on stderr.
  r = test::RunCli({"between", "--city", "南极", "天津"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("南极"), std::string::npos);

  // No train between the two, but between other stations of their cities: said on stderr.
  ASSERT_EQ(cli::TrainsBetween(data, u"天津", u"北京西"), 0);
  r = test::RunCli({"--format", "tsv", "between", "天津", "北京西"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "共:0\n");
  EXPECT_NE(r.err.find(" trains; try --city\n"), std::string::npos) << r.err;
}

TEST(Cities, ADamagedFieldLeavesNoLineOfTheCities) {
  test::PatchedFiles files = test::Patchable(test::SmallNetwork());
  // The row is looked up in a separately loaded sound copy, so it names the call that is then
  // patched.
  const int call = test::CallRow(*test::Load(test::SmallNetwork()), u"T109", u"北京");
  files.Patch(StopTable, call, stop_record::kDepart, "20A0");
  TimetableData data;
  ASSERT_EQ(LoadTimetableFromBytes(data, files.index, files.records, WholeCheck::kSkip),
            kLoadComplete);
  SortListModel list;
  list.SetColumnSpec(texts::kResultColumns);
  // The returned damage must name the patched row, and no row reaches the list.
  const RecordDamage damage = cli::QueryCities(data, {u"北京"}, {u"上海"}, list);
  EXPECT_EQ(damage.row, call);
  EXPECT_EQ(list.RowCount(), 0);
}

}  // namespace
}  // namespace tavra
