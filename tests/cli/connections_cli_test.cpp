// tavra-cli connections on the sample timetable.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "journey_sort.h"
#include "support/test_support.h"

namespace tavra {
namespace {

// Splits text into lines and each line into tab-separated cells; getline drops an empty last
// field, so a trailing tab adds an empty cell: "a\t" gives {"a", ""} and "a\t\tb" gives {"a", "",
// "b"}.
std::vector<std::vector<std::string>> TsvLines(const std::string& text) {
  std::vector<std::vector<std::string>> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells;
    std::stringstream fields(line);
    for (std::string cell; std::getline(fields, cell, '\t');) cells.push_back(cell);
    if (!line.empty() && line.back() == '\t') cells.emplace_back();
    lines.push_back(cells);
  }
  return lines;
}

// Strips spaces only, not tabs, from both ends: "  G1 " gives "G1", and an all-space or empty text
// gives "".
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// Reads a time "H:MM" or longer: hours are everything before the last three characters and minutes
// the last two, so "08:00" gives 480 and "25:30" gives 1530; the text must have a colon and
// two-digit minutes.
int Minutes(const std::string& hhmm) {
  return std::stoi(hhmm.substr(0, hhmm.size() - 3)) * 60 + std::stoi(hhmm.substr(hhmm.size() - 2));
}

// Each leg is its train's line in the station-to-station list, prices and running time
// included, and a journey's minutes are its legs' and its waits.
TEST(CliConnections, LegsAreTheListsLines) {
  // --header puts column names on the first line; the legs follow, and the last line is the total.
  const test::CliRun run =
      test::RunCli({"--format", "tsv", "--header", "connections", "天津", "乌鲁木齐"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = TsvLines(run.out);
  ASSERT_GE(lines.size(), 4u);
  // Every row, header included, has 29 columns.
  ASSERT_EQ(lines[0].size(), 29u);
  EXPECT_EQ(lines[0][0], "journey");
  // Both loops run to lines.size() - 1, so this total line, which begins with "共:", is never read
  // as a leg.
  EXPECT_EQ(lines.back()[0].rfind("共:", 0), 0u);
  std::map<std::string, int> sums;  // journey → its legs' minutes and waits
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    const auto& leg = lines[i];
    ASSERT_EQ(leg.size(), 29u) << i;
    // Column 0 names the journey, column 7 is the leg's running time and column 8 a wait in
    // minutes, which is empty and then counts as 0.
    sums[leg[0]] += Minutes(leg[7]) + (leg[8].empty() ? 0 : std::stoi(leg[8]));
  }
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    // Only the last leg of each journey is compared: a row is skipped while the next row belongs
    // to the same journey, and i + 2 keeps that look-ahead off the total line; column 18 holds the
    // journey's minutes.
    if (i + 2 < lines.size() && lines[i + 1][0] == lines[i][0]) continue;
    EXPECT_EQ(sums[lines[i][0]], std::stoi(lines[i][18])) << "journey " << lines[i][0];
  }

  // The first and last legs are looked up in the station-to-station list between their own
  // stations (columns 2 and 4).
  for (size_t i : {size_t{1}, lines.size() - 2}) {
    const auto& leg = lines[i];
    const test::CliRun list = test::RunCli({"--format", "tsv", "between", leg[2], leg[4]});
    bool found = false;
    for (const auto& row : TsvLines(list.out))
      if (row.size() > 13 && Trimmed(row[0]) == leg[1] && row[2] == leg[3]) {
        found = true;
        EXPECT_EQ(row[8], leg[7]);    // running time
        EXPECT_EQ(row[9], leg[9]);    // hard seat
        EXPECT_EQ(row[13], leg[13]);  // hard sleepers
      }
    EXPECT_TRUE(found) << leg[1] << " " << leg[2] << "-" << leg[4] << "\n" << list.out;
  }
}

TEST(CliConnections, JsonJourneys) {
  const test::CliRun run = test::RunCli(
      {"--format", "json", "connections", "北京", "上海", "--include-direct", "--limit", "40"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto doc = nlohmann::json::parse(run.out);
  const auto& journeys = doc.at(0).at("journeys");
  ASSERT_FALSE(journeys.empty());
  EXPECT_LE(journeys.size(), 40u);
  bool direct = false, changing = false;
  for (const auto& j : journeys) {
    const int changes = j.at("changes");
    (changes ? changing : direct) = true;
    EXPECT_EQ(j.at("legs").size(), static_cast<size_t>(changes) + 1);
    EXPECT_EQ(j.at("waits").size(), static_cast<size_t>(changes));
    EXPECT_TRUE(j.at("lowestFare").is_number());
    EXPECT_EQ(j.at("depart").get<std::string>().size(), 5u);
    // days counts whole days past the departure day: departing 22:00 (1320 minutes) with 180
    // minutes of travel gives 1500 / 1440 = 1.
    EXPECT_EQ(j.at("days"), (Minutes(j.at("depart")) + j.at("minutes").get<int>()) / 1440);
    for (const auto& leg : j.at("legs")) {
      EXPECT_TRUE(leg.at("km").is_number());
      EXPECT_TRUE(leg.at("prices").contains("secondClass"));
    }
  }
  EXPECT_TRUE(direct && changing);  // direct trains and changes ranked together
}

// Each bad request must exit 1 with empty stdout and exactly one line on stderr.
TEST(CliConnections, BadRequestsSayWhyAndPrintNothing) {
  auto run = [](std::vector<std::string> args) {
    args.insert(args.begin(), "connections");
    return test::RunCli(args);
  };
  // The first 15 bytes are the five three-byte UTF-8 characters of the message, so the text after
  // them is free.
  EXPECT_EQ(run({"天律", "郑州"}).err.substr(0, 15), "无此发站！");
  for (const std::vector<std::string>& args : {std::vector<std::string>{"天津", "郑洲"},
                                               {"天津", "天津"},
                                               {"天津西", "天津"},
                                               {"天津", "郑州", "--max-changes", "9"},
                                               {"天津", "郑州", "--depart-after", "25:00"},
                                               {"天津", "郑州", "--depart-before", "7"},
                                               {"天津", "郑州", "--classes", "G,X"},
                                               {"天津", "郑州", "--min-change", "1440"},
                                               {"天津", "郑州", "--limit", "x"},
                                               {"天津", "郑州", "--sort", "fare"}}) {
    const test::CliRun r = run(args);
    EXPECT_EQ(r.status, 1) << args.back();
    EXPECT_EQ(r.out, "") << args.back();
    EXPECT_EQ(test::Lines(r.err).size(), 1u) << r.err;
  }
  // The class that is not known is quoted in the message.
  EXPECT_NE(run({"天津", "郑州", "--classes", "G,X"}).err.find("\"X\""), std::string::npos);
  EXPECT_NE(run({"天津", "郑州", "--sort", "fare"}).err.find("changes and price"),
            std::string::npos);
}

// --sort orders the journeys the filters keep, before --limit takes the first; the stations
// named having none while their cities have some, the message points to --city.
TEST(CliConnections, SortedFilteredAndLimited) {
  // Runs connections in JSON and returns the first array element, the object of the one command
  // run.
  auto journeys = [](std::vector<std::string> args) {
    args.insert(args.begin(), {"--format", "json", "connections"});
    const test::CliRun run = test::RunCli(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return nlohmann::json::parse(run.out).at(0);
  };
  const auto cheap = journeys({"北京", "上海", "--city", "--classes", "G", "--depart-after",
                               "08:00", "--sort", "price"})
                         .at("journeys");
  ASSERT_GT(cheap.size(), 3u);
  for (size_t i = 0; i < cheap.size(); ++i) {
    EXPECT_GE(Minutes(cheap[i].at("depart")), 8 * 60);
    for (const auto& leg : cheap[i].at("legs"))
      EXPECT_EQ(leg.at("train").get<std::string>()[0], 'G');
    if (i > 0) {
      // --sort price orders by lowestFare ascending, and all the filters are applied before it.
      EXPECT_LE(cheap[i - 1].at("lowestFare").get<double>(),
                cheap[i].at("lowestFare").get<double>());
    }
  }
  const auto all = journeys({"天津", "乌鲁木齐"}).at("journeys");
  // A leading "-" reverses the key, so the longest journeys come first and --limit keeps two of
  // them.
  const auto longest = journeys({"天津", "乌鲁木齐", "--sort", "-duration", "--limit", "2"});
  std::vector<int> minutes;
  for (const auto& j : all) minutes.push_back(j.at("minutes"));
  // Sorting through reverse iterators leaves minutes in descending order, so minutes[0] and
  // minutes[1] are the two longest.
  std::sort(minutes.rbegin(), minutes.rend());
  ASSERT_EQ(longest.at("journeys").size(), 2u);
  EXPECT_EQ(longest.at("journeys")[0].at("minutes"), minutes[0]);
  EXPECT_EQ(longest.at("journeys")[1].at("minutes"), minutes[1]);
  // omitted counts the journeys that --limit dropped.
  EXPECT_EQ(longest.at("omitted"), all.size() - 2);

  const test::CliRun stations =
      test::RunCli({"connections", "北京", "上海", "--classes", "G", "--depart-after", "08:00"});
  EXPECT_NE(stations.err.find("; --city finds"), std::string::npos) << stations.err;
}

// With --max-changes 0 and no direct journey, the search is widened to the fewest changes that
// give one, and stderr says how many.
TEST(CliConnections, TooFewChangesWidensTheSearchAndSaysSo) {
  const test::CliRun run =
      test::RunCli({"--format", "jsonl", "connections", "杨村", "乌鲁木齐", "--max-changes", "0"});
  ASSERT_EQ(run.status, 0) << run.err;
  // jsonl writes one object per line without an enclosing array; with one command run, the whole
  // output parses as one object.
  const auto doc = nlohmann::json::parse(run.out);
  const int needed = doc.at("maxChanges");
  EXPECT_EQ(run.err, "tavra-cli: connections: no journey with at most 0 changes; these need " +
                         std::to_string(needed) + "\n");
  // Every journey returned needs exactly that number of changes, none fewer.
  for (const auto& j : doc.at("journeys")) EXPECT_EQ(j.at("changes"), needed);
  // stops after connections has no list line to show.
  const test::CliRun stops = test::RunCli({"connections", "天津", "郑州", "stops", "1"});
  EXPECT_EQ(stops.status, 1);
  EXPECT_NE(stops.err.find("have no stop list"), std::string::npos) << stops.err;
}

// A journey some leg of which has no fare ("－", or none made) is never the cheapest nor the
// dearest: it stays last either way, in its own order.
TEST(ConnectionsSort, JourneysWithoutAPriceStayLastEitherWay) {
  // "－" and the empty text have no price, and " 80" with its leading space counts as 80; each
  // journey's depart is set to its index, so the order after sorting can be read back.
  const std::vector<std::u16string> lowest = {u"120.5", u"－", u" 80", u"", u"95"};
  std::vector<Journey> journeys(lowest.size());
  for (size_t i = 0; i < lowest.size(); ++i) {
    journeys[i].plan.depart = static_cast<int>(i);
    journeys[i].prices.lowest = lowest[i];
  }
  auto order = [&](const std::string& key) {
    cli::JourneySort sort;
    // ReadJourneySort must accept both "price" and "-price".
    EXPECT_TRUE(cli::ReadJourneySort(key, sort));
    std::vector<Journey> sorted = journeys;
    cli::SortJourneys(sorted, sort);
    std::vector<int> departs;
    for (const Journey& j : sorted) departs.push_back(j.plan.depart);
    return departs;
  };
  // Ascending: 80 (2), 95 (4), 120.5 (0); descending: 120.5, 95, 80; in both, the journeys without
  // a price, 1 and 3, follow in their input order.
  EXPECT_EQ(order("price"), (std::vector<int>{2, 4, 0, 1, 3}));
  EXPECT_EQ(order("-price"), (std::vector<int>{0, 4, 2, 1, 3}));
}

}  // namespace
}  // namespace tavra
