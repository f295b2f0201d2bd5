// Lines whose prices are recalled within a list against the same lines priced one by one.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "app/query_core.h"
#include "data/loader.h"
#include "data/record_fields.h"
#include "datatool/generator.h"
#include "platform/utf8.h"
#include "resources/fixed_texts.h"
#include "results/row_builder.h"
#include "support/test_support.h"

namespace tavra {
namespace {

// Everything pricing leaves in a line.
std::vector<std::u16string> Priced(const ResultRow& r) {
  std::vector<std::u16string> p = {r.hardSeat,          r.softSeat,         r.firstClass,
                                   r.secondClass,       r.hardSleeper,      r.hardSleeperUpper,
                                   r.hardSleeperMiddle, r.hardSleeperLower, r.softSleeper,
                                   r.softSleeperUpper,  r.softSleeperLower};
  for (int32_t km : r.segmentKm) p.push_back(Utf8ToUtf16(std::to_string(km)));
  return p;
}

// Every station's departures to their trains' termini, as a station's list is made: in one
// list with a memo, and each line alone. Returns how many lines were recalled.
size_t ExpectRecalledAsPriced(const TimetableData& data) {
  FareState listed(data), alone(data);
  FareMemo memo;
  SortListModel list;
  list.SetColumnSpec(texts::kResultColumns);
  std::deque<ResultRow> rows;  // the memo reads the lines where they stand
  ResultRow single;
  size_t recalled = 0;
  for (int s = 0; s < data.Table(StationTable).size(); ++s) {
    const std::u16string_view station = data.Table(StationTable).Record(s);
    const int first = ReadInt(station, station_record::kFirstCall);
    const int last = ReadInt(station, station_record::kLastCall);
    memo.Clear();
    rows.clear();
    list.DeleteAllRows();
    for (int c = first; c <= last; ++c) {
      RecordDamage damage;
      TrainInfo train;
      const StopInfo from = ReadStop(data, c, damage);
      ReadTrain(data, ParseLeadingInt(from.train), train, damage);
      if (IsNone5(train[TrainInfo::TerminalCall])) continue;
      const StopInfo to = ReadStop(data, ParseLeadingInt(train[TrainInfo::TerminalCall]), damage);
      if (to.row == from.row) continue;
      listed.m_fromStop = alone.m_fromStop = from;
      listed.m_toStop = alone.m_toStop = to;
      rows.emplace_back();
      BuildResultRow(listed, rows.back(), list, {}, rows.size() > 1 ? &memo : nullptr);
      BuildResultRow(alone, single, list, {});
      EXPECT_EQ(Priced(rows.back()), Priced(single)) << "station row " << s << ", call " << c;
    }
    recalled += memo.Recalled();
  }
  return recalled;
}

// The sample's real plans, rates and fixed fares, and a generated timetable's random ones:
// a recalled line reads exactly as the line priced anew, and most of a station's lines are
// recalled on the sample (its trains run in timetables to few termini).
TEST(FareMemo, RecalledLinesReadAsPricedOnes) {
  TimetableData sample;
  ASSERT_EQ(LoadTimetable(sample, TAVRA_BUILD_DIR), kLoadComplete);
  EXPECT_GT(ExpectRecalledAsPriced(sample), 5000u);

  TimetableData generated;
  datatool::DataFiles files;
  std::vector<datatool::SourceError> errors;
  ASSERT_TRUE(datatool::CompileSource(
      datatool::GenerateTimetable({.stations = 40, .trains = 300, .calls = 6000, .seed = 3}), files,
      errors));
  ASSERT_EQ(LoadTimetableFromBytes(generated, files.index, files.records), kLoadComplete);
  ExpectRecalledAsPriced(generated);
}

// The lines of the trains from 北京 to 上海, through the query core.
struct BetweenQuery {
  explicit BetweenQuery(const TimetableData& data) : core(data, controls, messages) {
    controls.from = u"北京";
    controls.to = u"上海";
    core.SearchStationToStation();
  }
  PlainQueryControls controls;
  test::RecordingMessages messages;
  QueryCore core;
};

// Two trains of one plan over one stretch, one with its own percentages: the second is
// priced for itself although everything else about the line is the same.
TEST(FareMemo, TrainsWithTheirOwnRatesArePricedApart) {
  test::Source s;
  s.stations = "name\tkey\n北京\tBJ\n上海\tSH\n";
  s.trains =
      "train\tclass\tseats\taircon\tfares\n"
      "K1\tA\t1011\t1\t1,0,0\nK3\tA\t1011\t1\t1,0,0\nK5\tA\t1011\t1\t1,0,0\n";
  s.stops = "train\tstation\tarrive\tdepart\tday\tkm\n";
  for (const char* train : {"K1", "K3", "K5"})
    s.stops += std::string(train) + "\t北京\t\t0800\t0\t0\n" + train + "\t上海\t1800\t\t0\t1463\n";
  s.extra = {
      {"rates.tsv", "train\tcommon\thard_seat\tsoft_seat\tberth\textra\nK3\t50\t0\t0\t0\t0\n"}};
  const auto data = test::Load(s);
  BetweenQuery query(*data);
  QueryCore& core = query.core;
  ASSERT_EQ(core.RowCount(), 3);
  auto hardSeat = [&](std::u16string_view train) {
    for (int r = 0; r < core.RowCount(); ++r)
      if (Trim(core.Row(r).trainText) == train) return core.Row(r).hardSeat;
    return std::u16string(u"(none)");
  };
  EXPECT_EQ(hardSeat(u"K1"), hardSeat(u"K5"));
  EXPECT_NE(hardSeat(u"K1"), hardSeat(u"K3"));
  EXPECT_EQ(hardSeat(u"K3"), core.BuildRideRow(test::CallRow(*data, u"K3", u"北京"),
                                               test::CallRow(*data, u"K3", u"上海"))
                                 .hardSeat);
}

// A list longer than the rows made in advance moves them as it grows; lines recalled after
// that read the moved rows, not the freed ones (AddressSanitizer would see those).
TEST(FareMemo, ListsLongerThanTheRowsMadeInAdvance) {
  test::Source s;
  s.stations = "name\tkey\n北京\tBJ\n上海\tSH\n";
  s.trains = "train\tclass\tseats\taircon\tfares\n";
  s.stops = "train\tstation\tarrive\tdepart\tday\tkm\n";
  const int trains = QueryCore::kInitialRows + 100;
  for (int t = 0; t < trains; ++t) {
    const std::string number = "K" + std::to_string(t + 1);
    s.trains += number + "\tA\t1011\t1\t1,0,0\n";
    s.stops += number + "\t北京\t\t0800\t0\t0\n" + number + "\t上海\t1800\t\t0\t1463\n";
  }
  const auto data = test::Load(s);
  BetweenQuery query(*data);
  const QueryCore& core = query.core;
  ASSERT_EQ(core.RowCount(), trains);
  const ResultRow& first = core.Row(0);
  for (int r = 1; r < trains; ++r) EXPECT_EQ(Priced(core.Row(r)), Priced(first)) << r;
  EXPECT_NE(first.hardSeat, u"");
}

}  // namespace
}  // namespace tavra
