// Which stations make one city: by the city file when the data have one, by the names
// without it, and a city file that does not belong to the data refused at load.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/checked_files.h"
#include "data/loader.h"
#include "data/lookup.h"
#include "datatool/generator.h"
#include "format/city_file.h"
#include "journeys/station_cities.h"
#include "results/row_texts.h"
#include "support/test_support.h"

namespace tavra::test {
namespace {

TEST(CityGroups, ByTheCityFileOrElseByTheNames) {
  // SmallNetwork: 北京, 北京西, 上海, 天津, 济南.
  auto byName = Load(SmallNetwork());
  ASSERT_FALSE(byName->Cities().fromFile);
  const StationCities names(*byName);
  auto row = [&](const TimetableData& data, std::u16string_view name) {
    return FindStationRow(data, name);
  };
  const int beijing = row(*byName, u"北京"), west = row(*byName, u"北京西");
  EXPECT_EQ(names.CityOf(west), names.CityOf(beijing));
  EXPECT_NE(names.CityOf(row(*byName, u"天津")), names.CityOf(beijing));
  EXPECT_EQ(names.StationsOfCity(west),
            (std::vector<int>{std::min(beijing, west), std::max(beijing, west)}));
  EXPECT_EQ(names.StationsOfCity(row(*byName, u"上海")), std::vector<int>{row(*byName, u"上海")});
  EXPECT_EQ(names.CityOf(5), -1);
  EXPECT_TRUE(names.StationsOfCity(-1).empty());

  // With a city file its groups alone count: 北京西 is no longer 北京's.
  Source source = SmallNetwork();
  source.extra.push_back({"cities.tsv", "city\tstations\n京津\t天津,北京\n"});
  auto byFile = Load(source);
  ASSERT_TRUE(byFile->Cities().fromFile);
  const StationCities file(*byFile);
  EXPECT_EQ(file.CityOf(row(*byFile, u"北京")), file.CityOf(row(*byFile, u"天津")));
  EXPECT_NE(file.CityOf(row(*byFile, u"北京西")), file.CityOf(row(*byFile, u"北京")));
  EXPECT_EQ(file.StationsOfCity(row(*byFile, u"天津")).size(), 2u);
}

// The rule by the names on thousands of names alike (many share their first characters),
// against a plain binary search for each shorter name.
TEST(CityGroups, TheRuleByTheNamesOnManyNames) {
  datatool::DataFiles files;
  std::vector<datatool::SourceError> errors;
  ASSERT_TRUE(
      datatool::CompileSource(datatool::GenerateTimetable({4000, 20, 200, 3}), files, errors));
  TimetableData data;
  ASSERT_EQ(LoadTimetableFromBytes(data, files.index, files.records), kLoadComplete);
  const StationCities cities(data);
  int pooled = 0;
  for (int s = 0; s < data.Table(StationTable).size(); ++s) {
    const std::u16string name = StationName(data, DecimalText(s));
    int city = s;
    if (name.size() > 1 && std::u16string_view(u"东南西北").find(name.back()) != name.npos &&
        FindStationRow(data, name.substr(0, name.size() - 1)) >= 0)
      city = FindStationRow(data, name.substr(0, name.size() - 1));
    pooled += city != s;
    ASSERT_EQ(cities.CityOf(s), city) << U8(name);
  }
  EXPECT_GT(pooled, 100);

  // Thirty-seven names between 北京 and 北京西 in name order.
  Source source = SmallNetwork();
  for (std::u16string_view c :
       {u"安", u"白", u"北", u"城", u"大", u"东", u"丰", u"港", u"古", u"海", u"河", u"湖", u"花",
        u"江", u"金", u"开", u"口", u"兰", u"林", u"龙", u"马", u"门", u"南", u"宁", u"平", u"桥",
        u"青", u"沙", u"山", u"石", u"水", u"台", u"塘", u"天", u"湾", u"王", u"文"})
    source.stations += "北京" + U8(c) + "\tBJ\n";
  auto many = Load(source);
  const StationCities manyCities(*many);
  EXPECT_EQ(manyCities.CityOf(FindStationRow(*many, u"北京西")), FindStationRow(*many, u"北京"));
  EXPECT_EQ(manyCities.StationsOfCity(FindStationRow(*many, u"北京")).size(), 5u);  // 东南西北
}

TEST(CityGroups, ACityFileOfOtherDataIsRefusedWithStatusTwo) {
  Source source = SmallNetwork();
  source.extra.push_back({"cities.tsv", "city\tstations\n北京\t北京,北京西\n"});
  const datatool::DataFiles files = Compile(source);
  Source renamed = source;
  renamed.stations.replace(renamed.stations.find("济南"), 6, "泉城");
  renamed.stops.replace(renamed.stops.find("济南"), 6, "泉城");
  const std::string foreign = *Compile(renamed).cities;
  std::string badMagic = *files.cities;
  badMagic[0] = 'X';

  for (const auto& [bytes, message] :
       {std::pair{foreign, "was built for other station names"},
        {badMagic, "does not begin with \"TVCT\": it is not a city file"},
        {std::string(city_file::kMaxFileSize + 1, ' '), "at most 140000 are allowed"}}) {
    SCOPED_TRACE(message);
    TempDir dir;
    dir.WriteData(files);
    dir.Write(kCityFileName, bytes);
    TimetableData data;
    EXPECT_EQ(LoadTimetable(data, dir.path()), kLoadFailed);
    EXPECT_EQ(data.loadError.file, kCityFileName);
    EXPECT_NE(data.loadError.message.find(message), std::string::npos) << data.loadError.Text();
  }

  // A city file that passed with these data is trusted while its identity holds and read
  // when first asked for; another one in its place is checked and refused.
  TempDir dir;
  dir.WriteData(files);
  const CheckedFiles cache(dir.File("checked"), 0);
  for (int start = 0; start < 2; ++start) {
    TimetableData data;
    ASSERT_EQ(LoadTimetable(data, dir.path(), cache), kLoadComplete);
    EXPECT_EQ(data.cityFileBytes.empty(), start == 0);
    EXPECT_TRUE(data.Cities().fromFile);
    EXPECT_EQ(data.Cities().names, std::vector<std::u16string>{u"北京"});
  }
  // A new file, not a rewrite in place: the two have the same size and may be written within
  // one tick of the file-system clock.
  dir.Write("foreign.cty", foreign);
  std::filesystem::rename(dir.File("foreign.cty"), dir.File(kCityFileName));
  TimetableData replaced;
  EXPECT_EQ(LoadTimetable(replaced, dir.path(), cache), kLoadFailed);
  EXPECT_EQ(replaced.loadError.file, kCityFileName);

  const CliRun run = RunCli({"--data-dir", dir.path(), "between", "--city", "北京", "上海"});
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(run.out.empty());
  EXPECT_TRUE(run.err.starts_with("tavra.cty: was built for other station names")) << run.err;
}

}  // namespace
}  // namespace tavra::test
