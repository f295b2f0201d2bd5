// The journey planner on small drawn timetables, rule by rule, and against a plain
// per-departure search on generated timetables. Every journey found is checked against the
// calls it rides, and every search is compared with the plain one.
#include "journeys/journey_search.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>

#include "app/journey_rows.h"
#include "data/loader.h"
#include "data/lookup.h"
#include "data/record_fields.h"
#include "datatool/generator.h"
#include "journeys/call_times.h"
#include "journeys/journey_planner.h"
#include "platform/utf8.h"
#include "support/plain_journeys.h"
#include "support/test_support.h"

namespace tavra {
namespace {

using test::PlainJourney;
using test::PlainJourneys;

std::string Name(const TimetableData& data, int station) {
  return test::U8(StationName(data, ZeroPadded(station, 4)));
}

std::string Clock(int m) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", m / 60 % 24, m % 60);
  return buf;
}

// Fails the test unless `plan` is a journey the timetable runs: each ride on one train
// from a call with a departure to a later call of it with an arrival, at the times those
// calls give; each change after the minimum, within one city, outside both ends' cities.
void ExpectReal(const TimetableData& data, const PlainJourneys& plain, int from, int to,
                const JourneyOptions& o, const JourneyPlan& plan) {
  ASSERT_FALSE(plan.rides.empty());
  ASSERT_EQ(plan.waits.size(), plan.rides.size() - 1);
  auto sameCity = [&](int a, int b) { return plain.CityOf(a) == plain.CityOf(b); };
  int minutes = 0, km = 0;
  for (size_t i = 0; i < plan.rides.size(); ++i) {
    const Ride& r = plan.rides[i];
    const StopInfo b = ParseStopRecord(data, GetRecord(data, StopTable, r.boardCall));
    const StopInfo a = ParseStopRecord(data, GetRecord(data, StopTable, r.alightCall));
    int bArrive, bDepart, aArrive, aDepart;
    PlainJourneys::CallMinutes(b, bArrive, bDepart);
    PlainJourneys::CallMinutes(a, aArrive, aDepart);
    EXPECT_EQ(b.train, a.train);
    EXPECT_LT(ParseLeadingInt(b.seq), ParseLeadingInt(a.seq));
    EXPECT_EQ(ParseLeadingInt(b.station), r.boardStation);
    EXPECT_EQ(ParseLeadingInt(a.station), r.alightStation);
    EXPECT_TRUE(o.classes.AdmitsNumber(TrainNumberText(data, b.train)));
    ASSERT_GE(bDepart, 0);
    ASSERT_GE(aArrive, bDepart);
    EXPECT_EQ(r.depart, bDepart);
    EXPECT_EQ(r.arrive, aArrive);
    EXPECT_EQ(r.km, a.km - b.km);
    minutes += aArrive - bDepart;
    km += r.km;
    if (i == 0) {
      EXPECT_TRUE(o.wholeCities ? sameCity(r.boardStation, from) : r.boardStation == from);
      EXPECT_EQ(plan.depart, bDepart % kDayMinutes);
      continue;
    }
    const Ride& before = plan.rides[i - 1];
    const int x = before.alightStation, y = r.boardStation;
    EXPECT_TRUE(sameCity(x, y));
    EXPECT_FALSE(sameCity(x, from) || sameCity(x, to)) << Name(data, x);
    const int minimum = x == y ? o.minChange : o.minChangeCity;
    EXPECT_EQ(plan.waits[i - 1], WaitMinutes(before.arrive, r.depart, minimum));
    minutes += plan.waits[i - 1];
  }
  const int last = plan.rides.back().alightStation;
  EXPECT_TRUE(o.wholeCities ? sameCity(last, to) : last == to);
  EXPECT_EQ(plan.minutes, minutes);
  EXPECT_EQ(plan.km, km);
}

// The planner's journeys, each checked against the timetable and all of them against the
// plain search's; described one a line: "21:00 +360: A1 天津-徐州, 30, B1 徐州-蚌埠".
struct Planned {
  JourneyResult result;
  std::string text;
};
Planned Plan(const TimetableData& data, const char* from, const char* to,
             const JourneyOptions& o = {}) {
  const JourneyNetwork network(data);
  JourneySearch search(network);
  Planned p{PlanJourneys(data, search, Utf8ToUtf16(from), Utf8ToUtf16(to), o), ""};
  EXPECT_EQ(p.result.error, JourneyError::None);
  const PlainJourneys plain(data);
  const int a = FindStationRow(data, Utf8ToUtf16(from)), b = FindStationRow(data, Utf8ToUtf16(to));
  JourneyOptions asked = o;
  if (p.result.widened) asked.maxChanges = std::max(0, p.result.changesNeeded);
  std::vector<PlainJourney> mine;
  std::ostringstream out;
  for (const JourneyPlan& plan : p.result.journeys) {
    ExpectReal(data, plain, a, b, o, plan);
    mine.push_back({plan.depart, plan.minutes, plan.Changes()});
    out << Clock(plan.depart) << " +" << plan.minutes << ":";
    for (size_t i = 0; i < plan.rides.size(); ++i) {
      const Ride& r = plan.rides[i];
      const std::u16string_view call = data.Table(StopTable).Record(r.boardCall);
      if (i) out << ", " << plan.waits[i - 1] << ",";
      out << " " << test::U8(TrainNumberText(data, Field(call, stop_record::kTrain))) << " "
          << Name(data, r.boardStation) << "-" << Name(data, r.alightStation);
    }
    out << "\n";
  }
  std::sort(mine.begin(), mine.end());
  EXPECT_EQ(mine, plain.Search(a, b, asked)) << from << "-" << to;
  p.text = out.str();
  return p;
}

// A timetable of the given calls ("train station arrive depart day km", blank-separated,
// "-" for no time); every train is a 普快 with hard seats and hard sleepers.
std::unique_ptr<TimetableData> Timetable(const std::string& calls) {
  test::Source s;
  s.stations = "name\tkey\n";
  for (const char* name : {"天津", "徐州", "蚌埠", "郑州", "郑州东", "北京", "上海", "南京", "西安",
                           "无锡", "常州", "兰州", "济南", "合肥", "杭州"})
    s.stations += std::string(name) + "\tX\n";
  s.trains = "train\tclass\tseats\taircon\tfares\n";
  s.stops = "train\tstation\tarrive\tdepart\tday\tkm\n";
  std::set<std::string> trains;
  std::istringstream in(calls);
  for (std::string train, station, arrive, depart, day, km;
       in >> train >> station >> arrive >> depart >> day >> km;) {
    if (trains.insert(train).second) s.trains += train + "\t3\t1010\t1\t1,50,0\n";
    s.stops += train + "\t" + station + "\t" + (arrive == "-" ? "" : arrive) + "\t" +
               (depart == "-" ? "" : depart) + "\t" + day + "\t" + km + "\n";
  }
  return test::Load(s);
}

TEST(JourneyPlanner, TwoChangesAcrossMidnightAtACallThatCarriesItsDepartureDay) {
  //   天津 21:00 ──A1──▶ 23:10 徐州 23:40 ──B1──▶ 23:58 蚌埠 00:04 (day digit 1) ──▶ 01:30 南京
  //   蚌埠 00:36 ──C1──▶ 03:00 上海
  // B1 is left at 蚌埠 at 23:58 of its first day: 18 minutes, as its list line says.
  auto data = Timetable(
      "A1 天津 - 2100 0 0   A1 徐州 2310 - 0 600 "
      "B1 徐州 - 2340 0 0   B1 蚌埠 2358 0004 1 90   B1 南京 0130 - 1 350 "
      "C1 蚌埠 - 0036 0 0   C1 上海 0300 - 0 500");
  const Planned p = Plan(*data, "天津", "上海");
  EXPECT_EQ(p.text, "21:00 +360: A1 天津-徐州, 30, B1 徐州-蚌埠, 38, C1 蚌埠-上海\n");
  const JourneyAnswer priced = FindJourneys(*data, u"天津", u"上海", {});
  ASSERT_EQ(priced.journeys.size(), 1u);
  EXPECT_EQ(priced.journeys[0].rows[1].durationText, u"00:18");
  EXPECT_EQ(priced.journeys[0].plan.Arrival(), 1440 + 180);
}

TEST(JourneyPlanner, MinimumChangeTimesAtOneStationAndWithinACity) {
  //   天津 08:00 ──A1──▶ 10:00 郑州
  //   郑州东 11:00 ──B1──▶ 13:00 西安     60 minutes across the city: just enough
  //   郑州东 10:59 ──B2──▶ 12:30 西安     one minute short
  //   郑州   10:19 ──B3──▶ 11:40 西安     one minute short of 20 at the same station
  //   郑州   10:20 ──B4──▶ 13:30 西安     exactly 20
  auto data = Timetable(
      "A1 天津 - 0800 0 0   A1 郑州 1000 - 0 700 "
      "B1 郑州东 - 1100 0 0   B1 西安 1300 - 0 500 "
      "B2 郑州东 - 1059 0 0   B2 西安 1230 - 0 500 "
      "B3 郑州 - 1019 0 0   B3 西安 1140 - 0 500 "
      "B4 郑州 - 1020 0 0   B4 西安 1330 - 0 500");
  EXPECT_EQ(Plan(*data, "天津", "西安").text, "08:00 +300: A1 天津-郑州, 60, B1 郑州东-西安\n");
  EXPECT_EQ(Plan(*data, "天津", "西安", {.minChangeCity = 61}).text,
            "08:00 +330: A1 天津-郑州, 20, B4 郑州-西安\n");
  // A change is never made in an end's city: from 郑州 nothing leaves 郑州东.
  EXPECT_EQ(Plan(*data, "天津", "郑州东").result.journeys.size(), 0u);
}

TEST(JourneyPlanner, ADirectTrainStaysBesideAFasterJourneyWithAChange) {
  //   北京 21:21 ──D1──▶ 06:46 南京 ──▶ 09:21 上海
  //   南京 07:12 ──G1──▶ 09:15 上海
  auto data = Timetable(
      "D1 北京 - 2121 0 0   D1 南京 0646 0652 1 1162   D1 上海 0921 - 1 1463 "
      "G1 南京 - 0712 0 0   G1 上海 0915 - 0 301");
  EXPECT_EQ(Plan(*data, "北京", "上海").text,
            "21:21 +720: D1 北京-上海\n"
            "21:21 +714: D1 北京-南京, 26, G1 南京-上海\n");
  // Without changes only the direct train.
  EXPECT_EQ(Plan(*data, "北京", "上海", {.maxChanges = 0}).text, "21:21 +720: D1 北京-上海\n");
}

TEST(JourneyPlanner, TheNextMorningsTrainBeatsALateDeparture) {
  //   上海 23:47 ──K1──▶ 01:50 无锡      上海 05:53 ──G2──▶ 06:43 无锡
  //   无锡 07:04 ──G1──▶ 07:12 兰州
  // The 23:47 waits till the morning for the train the 05:53 catches.
  auto data = Timetable(
      "K1 上海 - 2347 0 0   K1 无锡 0150 - 1 126 "
      "G2 上海 - 0553 0 0   G2 无锡 0643 - 0 126 "
      "G1 无锡 - 0704 0 0   G1 兰州 0712 - 0 13");
  EXPECT_EQ(Plan(*data, "上海", "兰州").text, "05:53 +79: G2 上海-无锡, 21, G1 无锡-兰州\n");
}

TEST(JourneyPlanner, APairThatNeedsSixChangesWidensTheSearch) {
  // Seven trains one after another, each leaving 90 minutes after the last arrives.
  std::string calls;
  const char* const chain[] = {"北京", "天津", "济南", "徐州", "合肥", "南京", "杭州", "上海"};
  for (int i = 0; i < 7; ++i) {
    char line[128];
    std::snprintf(line, sizeof line, "T%d %s - %02d00 0 0   T%d %s %02d30 - 0 100 ", i + 1,
                  chain[i], 6 + 2 * i, i + 1, chain[i + 1], 6 + 2 * i);
    calls += line;
  }
  auto data = Timetable(calls);
  const Planned p = Plan(*data, "北京", "上海");  // three changes asked for
  EXPECT_TRUE(p.result.widened);
  EXPECT_EQ(p.result.changesNeeded, 6);
  ASSERT_EQ(p.result.journeys.size(), 1u);
  EXPECT_EQ(p.result.journeys[0].Changes(), 6);
  EXPECT_EQ(p.result.journeys[0].minutes, 12 * 60 + 30);
  EXPECT_EQ(Plan(*data, "北京", "上海", {.maxChanges = 6}).text, p.text);
  EXPECT_FALSE(Plan(*data, "北京", "上海", {.maxChanges = 6}).result.widened);
}

TEST(JourneyPlanner, AClassFilterForcesAChange) {
  //   北京 08:00 ──G1──▶ 13:00 上海        北京 07:00 ──K1──▶ 12:00 南京 12:30 ──K2──▶ 16:00 上海
  auto data = Timetable(
      "G1 北京 - 0800 0 0   G1 上海 1300 - 0 1318 "
      "K1 北京 - 0700 0 0   K1 南京 1200 - 0 1023   K2 南京 - 1230 0 0   K2 上海 1600 - 0 301");
  EXPECT_EQ(Plan(*data, "北京", "上海").text, "08:00 +300: G1 北京-上海\n");
  std::string problem;
  const JourneyOptions noG{.classes = *ClassFilter::Parse("-G", problem)};
  EXPECT_EQ(Plan(*data, "北京", "上海", noG).text, "07:00 +540: K1 北京-南京, 30, K2 南京-上海\n");
  // The time window limits the first boarding: K1 alone leaves before 07:30.
  EXPECT_EQ(Plan(*data, "北京", "上海", {.departWindow = {-1, 450}}).text,
            "07:00 +540: K1 北京-南京, 30, K2 南京-上海\n");
}

TEST(JourneyPlanner, BadRequests) {
  auto data = Timetable("G1 北京 - 0800 0 0   G1 上海 1300 - 0 1318");
  const JourneyNetwork network(*data);
  JourneySearch search(network);
  auto error = [&](const char16_t* from, const char16_t* to, const JourneyOptions& o) {
    return PlanJourneys(*data, search, from, to, o).error;
  };
  EXPECT_EQ(error(u"北平", u"上海", {}), JourneyError::UnknownFrom);
  EXPECT_EQ(error(u"北京", u"沪", {}), JourneyError::UnknownTo);
  EXPECT_EQ(error(u"北京", u"北京", {}), JourneyError::SameStation);
  EXPECT_EQ(error(u"郑州", u"郑州东", {}), JourneyError::SameCity);
  EXPECT_EQ(error(u"北京", u"上海", {.maxChanges = 9}), JourneyError::BadOption);
  EXPECT_EQ(error(u"北京", u"上海", {.minChange = 1440}), JourneyError::BadOption);
}

// Beside each train, two with the same calls: one leaving with it and slower everywhere
// after (both boarded at one minute), one leaving ten minutes later at twice the speed
// (it overtakes). Times in minutes from the first midnight, written back as the lists
// read them.
void AddLookAlikes(datatool::TimetableSource& src) {
  auto read = [](const std::string& hhmm) {
    return hhmm.empty() ? -1 : std::stoi(hhmm.substr(0, 2)) * 60 + std::stoi(hhmm.substr(2));
  };
  auto text = [](int minutes) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d%02d", minutes / 60 % 24, minutes % 60);
    return std::string(buf);
  };
  const size_t trains = src.trains.size();
  for (size_t t = 0; t < trains; ++t) {
    const datatool::SourceTrain train = src.trains[t];
    std::vector<datatool::SourceStop> stops;
    for (const datatool::SourceStop& s : src.stops)
      if (s.train == train.number) stops.push_back(s);
    for (int variant = 0; variant < 2; ++variant) {
      datatool::SourceTrain copy = train;
      const char lead = train.number[0];
      copy.number = (lead >= 'A' && lead <= 'Z' ? std::string(1, lead) : "5") +
                    std::to_string(9000 + 2 * t + static_cast<size_t>(variant));
      copy.numbers.clear();
      src.trains.push_back(copy);
      int start = -1;
      for (size_t k = 0; k < stops.size(); ++k) {
        datatool::SourceStop s = stops[k];
        const int a = read(s.arrive), d = read(s.depart);
        int arrive = a < 0 ? -1 : (d >= 0 && a > d && s.day > 0 ? s.day - 1 : s.day) * 1440 + a;
        int depart = d < 0 ? -1 : s.day * 1440 + d;
        if (k == 0) start = depart;
        for (int* m : {&arrive, &depart})
          if (*m >= 0) *m = variant == 0 ? *m + (k ? 9 : 0) : start + 10 + (*m - start) / 2;
        s.train = copy.number;
        s.run.clear();
        s.arrive = arrive < 0 ? "" : text(arrive);
        s.depart = depart < 0 ? "" : text(depart);
        s.day = (depart >= 0 ? depart : arrive) / 1440;
        src.stops.push_back(s);
      }
    }
  }
}

// Asks the planner and the plain search for `pairs` random pairs of stations of `data`
// under varied options; returns the journeys found.
int CompareWithPlainSearch(const TimetableData& data, std::mt19937& random, int pairs) {
  const JourneyNetwork network(data);
  EXPECT_FALSE(network.damage().Found()) << network.damage().Text();
  JourneySearch search(network);
  const PlainJourneys plain(data);
  const int stations = data.Table(StationTable).size();
  std::string problem;
  const ClassFilter noK = *ClassFilter::Parse("-K", problem);
  int journeys = 0;
  for (int n = 0; n < pairs; ++n) {
    const int a = static_cast<int>(random() % static_cast<unsigned>(stations));
    const int b = static_cast<int>(random() % static_cast<unsigned>(stations));
    if (plain.CityOf(a) == plain.CityOf(b)) continue;
    JourneyOptions o;
    o.maxChanges = n % 4;
    o.wholeCities = n % 3 == 0;
    o.minChange = 10 + n % 3 * 15;
    if (n % 5 == 0) o.classes = noK;
    if (n % 7 == 0) o.departWindow = {1200, 360};  // through midnight
    const JourneyResult r = PlanJourneys(data, search, StationName(data, ZeroPadded(a, 4)),
                                         StationName(data, ZeroPadded(b, 4)), o);
    JourneyOptions asked = o;
    if (r.widened) asked.maxChanges = r.changesNeeded < 0 ? kMaxChanges : r.changesNeeded;
    std::vector<PlainJourney> mine;
    for (const JourneyPlan& p : r.journeys) {
      ExpectReal(data, plain, a, b, o, p);
      mine.push_back({p.depart, p.minutes, p.Changes()});
    }
    std::sort(mine.begin(), mine.end());
    EXPECT_EQ(mine, plain.Search(a, b, asked)) << "pair " << a << "-" << b;
    journeys += static_cast<int>(mine.size());
  }
  return journeys;
}

// On generated timetables, with trains over several days, trains alike in their calls and
// stations grouped into cities, and on the sample with its city file, the planner finds the
// same journeys as the plain search, pair after pair.
TEST(JourneyPlanner, AgreesWithAPlainSearch) {
  std::mt19937 random(28);
  int journeys = 0;
  for (uint32_t seed : {3u, 11u}) {
    SCOPED_TRACE("generated, seed " + std::to_string(seed));
    datatool::TimetableSource source =
        datatool::GenerateTimetable({.stations = 90, .trains = 160, .calls = 1600, .seed = seed});
    if (seed == 3) AddLookAlikes(source);
    datatool::DataFiles files;
    std::vector<datatool::SourceError> errors;
    ASSERT_TRUE(datatool::CompileSource(source, files, errors))
        << (errors.empty() ? "" : errors[0].message);
    TimetableData data;
    ASSERT_EQ(LoadTimetableFromBytes(data, files.index, files.records), kLoadComplete);
    journeys += CompareWithPlainSearch(data, random, 60);
  }
  EXPECT_GT(journeys, 200);  // the timetables really connect their stations

  SCOPED_TRACE("sample");
  TimetableData sample;
  ASSERT_EQ(LoadTimetable(sample, TAVRA_BUILD_DIR), kLoadComplete);
  ASSERT_TRUE(sample.Cities().fromFile);
  EXPECT_GT(CompareWithPlainSearch(sample, random, 16), 0);
}

}  // namespace
}  // namespace tavra
