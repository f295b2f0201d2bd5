// tavra-cli's stops, transfers and between --transfer, end to end on the sample timetable.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "support/test_support.h"

namespace tavra {
namespace {

using test::Lines;

// Splits a tab-separated line into its fields. getline yields nothing after a final tab, so a
// trailing empty field is added back. For example, "a\tb\t" gives "a", "b" and "", while an empty
// line gives no fields at all.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string f; std::getline(in, f, '\t');) fields.push_back(f);
  if (!line.empty() && line.back() == '\t') fields.emplace_back();
  return fields;
}

// Prepends the global option so every run prints tab-separated text. args is taken by value, so
// the insert leaves the caller's vector alone.
test::CliRun Tsv(std::vector<std::string> args) {
  args.insert(args.begin(), {"--format", "tsv"});
  return test::RunCli(args);
}

// The sample's two busiest stations have no direct train between them.
constexpr const char* kFrom = "上海虹桥";
constexpr const char* kTo = "广州南";

TEST(CliStops, StopListOfAResultLine) {
  const test::CliRun list = Tsv({"between", "北京", "上海"});
  const test::CliRun r = Tsv({"between", "北京", "上海", "stops", "2"});
  ASSERT_EQ(r.status, 0) << r.err;
  // A stops run prints the whole result list again before the stop list, so the stop block starts
  // at index n.
  const auto lines = Lines(r.out), listLines = Lines(list.out);
  const size_t n = listLines.size();  // the list and its count come first
  ASSERT_GT(lines.size(), n + 3);
  // Field 0 of the second printed line is the train number as printed. It carries padding; the
  // JSON check further down shows a space on each side.
  const std::string train = Fields(listLines[1])[0];
  // The whole-journey distance in the header must equal the km column (field 5) of the terminus
  // row.
  EXPECT_EQ(lines[n], "车次:" + train + " 全程:" + Fields(lines.back())[5] + "km");
  EXPECT_EQ(lines[n + 1].rfind("历时:", 0), 0u);
  EXPECT_NE(lines[n + 1].find("km/h"), std::string::npos);
  const auto first = Fields(lines[n + 2]), last = Fields(lines.back());
  ASSERT_EQ(first.size(), 7u) << lines[n + 2];
  EXPECT_EQ(first[0], " 1");
  EXPECT_EQ(first[2], "");  // no arrival and no speed at the origin
  EXPECT_EQ(first[6], "");
  EXPECT_EQ(last[3], "");  // no departure at the terminus
  // Stops are numbered from 1 with a leading space. The last number is the count of rows after the
  // two header lines. For example, with n + 2 + 12 lines the last row starts " 12".
  EXPECT_EQ(last[0], " " + std::to_string(lines.size() - n - 2));

  const test::CliRun json =
      test::RunCli({"--format", "json", "between", "北京", "上海", "stops", "2"});
  ASSERT_EQ(json.status, 0);
  const auto stops = nlohmann::json::parse(json.out).at(1);
  // TSV pads the train number with one space on each side; the JSON value has no padding.
  EXPECT_EQ(" " + stops["train"].get<std::string>() + " ", train);
  EXPECT_EQ(stops["count"], lines.size() - n - 2);
  EXPECT_EQ(stops["stops"][0]["onJourney"], true);  // boards at the origin
  EXPECT_TRUE(stops["stops"][0]["arrive"].is_null());
  // The km of the last stop is the journey's total distance.
  EXPECT_EQ(stops["stops"].back()["km"], stops["km"]);

  // stops N opens the N-th line printed, after the options chose and sorted the lines.
  const test::CliRun sorted = Tsv({"between", "北京", "上海", "--sort", "-depart", "stops", "1"});
  // The stop block still starts at n, because sorting reorders the lines without changing how many
  // there are.
  ASSERT_EQ(sorted.status, 0) << sorted.err;
  const auto sortedLines = Lines(sorted.out);
  EXPECT_EQ(sortedLines[n],
            "车次:" + Fields(sortedLines[0])[0] + " 全程:" + Fields(sortedLines.back())[5] + "km");
  // Sorting by descending departure must put a different train first than the default order. This
  // holds only if the sample's first default line is not also the latest departure.
  EXPECT_NE(Fields(sortedLines[0])[0], Fields(listLines[0])[0]);
}

TEST(CliStops, BadLinesAndNoQuerySayWhyAndExitWithOne) {
  const test::CliRun list = Tsv({"between", "北京", "上海"});
  // The list ends with a count line, so this is the number of result lines.
  const size_t lines = Lines(list.out).size() - 1;
  // The cases are zero, a negative, one past the end, a non-number, a fraction, empty text, and a
  // 40-digit number too large for any integer type.
  for (const std::string& line :
       {std::string("0"), std::string("-1"), std::to_string(lines + 1), std::string("x"),
        std::string("1.5"), std::string(""), std::string(40, '9')}) {
    const test::CliRun r = Tsv({"between", "北京", "上海", "stops", line});
    EXPECT_EQ(r.status, 1) << line;
    // The query's list is still printed in full before the bad stop line is refused.
    EXPECT_EQ(r.out, list.out) << line;
    EXPECT_NE(r.err.find("a result line is a number from 1 to " + std::to_string(lines)),
              std::string::npos)
        << line << r.err;
  }
  // stops with no query before it has nothing to open, so nothing reaches standard output.
  const test::CliRun r = Tsv({"stops", "1"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("give a query before it"), std::string::npos);
}

TEST(CliTransfers, CandidatesAndBothLegs) {
  const char* const from = "石家庄";  // no direct train to 上海虹桥 either
  const char* const to = "上海虹桥";
  test::CliRun r = Tsv({"transfers", from, to});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto candidates = Lines(r.out);
  ASSERT_FALSE(candidates.empty());
  for (const auto& line : candidates) {
    const auto f = Fields(line);
    ASSERT_EQ(f.size(), 6u) << line;
    // In each candidate row, the second field must equal the sum of the third and fourth.
    EXPECT_EQ(std::stoi(f[1]), std::stoi(f[2]) + std::stoi(f[3])) << line;
    EXPECT_GE(std::stoi(f[4]), 1);
    // The last two columns of each candidate are at least 1.
    EXPECT_GE(std::stoi(f[5]), 1);
  }
  // A change lists the trains of both legs, the second in red; the count is theirs. (A
  // pooled city station lists only its own trains, so one with trains on both legs.)
  auto count = [](const test::CliRun& run) { return Lines(run.out).size() - 1; };
  std::string station;
  size_t firstLeg = 0, secondLeg = 0;
  for (const auto& line : candidates) {
    // The leading padding character is dropped from the station field before it is used as a
    // station name.
    station = Fields(line)[0].substr(1);
    firstLeg = count(Tsv({"between", from, station}));
    secondLeg = count(Tsv({"between", station, to}));
    // The loop stops at the first candidate with direct trains on both legs; a pooled city station
    // may have trains on only one.
    if (firstLeg > 0 && secondLeg > 0) break;
  }
  ASSERT_GT(firstLeg, 0u);
  ASSERT_GT(secondLeg, 0u);
  r = Tsv({"between", from, to, "--transfer", station});
  ASSERT_EQ(r.status, 0) << r.err;
  // The transfer list holds exactly the lines of both legs, and its total line is their sum.
  EXPECT_EQ(count(r), firstLeg + secondLeg);
  EXPECT_EQ(Lines(r.out).back(), "共:" + std::to_string(firstLeg + secondLeg));
  // The question is still written to standard error, followed by the "y" that the flag supplies as
  // its answer.
  EXPECT_EQ(r.err, "两站之间无直达车，是否要进行中转站选择? [y/N] y\n");
  r = test::RunCli({"--format", "json", "between", from, to, "--transfer", station});
  const auto listed = nlohmann::json::parse(r.out).at(0);
  EXPECT_EQ(listed["transfer"], station);
  // The last line belongs to the second leg and departs from the change station.
  EXPECT_EQ(listed["lines"].back()["mark"], "secondLeg");
  EXPECT_EQ(listed["lines"].back()["from"], station);
  // And its lines open their stop lists.
  EXPECT_EQ(Tsv({"between", from, to, "--transfer", station, "stops",
                 std::to_string(firstLeg + secondLeg)})
                .status,
            0);

  // With a direct train the flag changes nothing, and says so.
  r = Tsv({"between", "北京", "上海", "--transfer", station});
  // With direct trains, --transfer leaves standard output identical to a plain query and only
  // warns on standard error.
  EXPECT_EQ(r.out, Tsv({"between", "北京", "上海"}).out);
  EXPECT_EQ(r.err, "tavra-cli: --transfer " + station + " not used: there are direct trains\n");
}

TEST(CliTransfers, RefusedOrUnknownStationsAndNoAnswer) {
  // Each case gives the extra flags, the expected exit status and the exact standard error.
  struct Case {
    std::vector<std::string> flags;
    int status;
    std::string err;
  };
  const std::string question = "两站之间无直达车，是否要进行中转站选择? [y/N] ";
  const std::string noDirect =
      "tavra-cli: no train runs from 上海虹桥 to 广州南 without a change\n";
  const std::string notAnEnd =
      ": a change is made between the two stations, not at either of them\n";
  // The cases are: either end offered as the change station, an unknown station, --no-transfer
  // (the question is skipped), and no flag at all. With no flag and no terminal, the question
  // defaults to N.
  for (const Case& c :
       {Case{{"--transfer", kTo},
             1,
             question + "y\n请重新输入中转站\ntavra-cli: --transfer 广州南" + notAnEnd},
        Case{{"--transfer", kFrom},
             1,
             question + "y\n请重新输入中转站\ntavra-cli: --transfer 上海虹桥" + notAnEnd},
        Case{{"--transfer", "火星"},
             1,
             question + "y\n无此到站！\ntavra-cli: --transfer 火星: no station of that name to "
                        "change at\n"},
        Case{{"--no-transfer"}, 0, noDirect},         // not asked
        Case{{}, 0, question + "N\n" + noDirect}}) {  // no terminal: No
    std::vector<std::string> args = {"between", kFrom, kTo};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    const test::CliRun r = Tsv(args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(r.err, c.err);
    // Every one of these cases prints only an empty total.
    EXPECT_EQ(r.out, "共:0\n");
  }
  // Refused before any query: no change station, two answers, a station twice.
  for (const auto& flags :
       std::vector<std::vector<std::string>>{{"--transfer"},
                                             {"--transfer", ""},
                                             {"--transfer", " "},
                                             {"--transfer", "北京", "--no-transfer"}}) {
    std::vector<std::string> args = {"between", kFrom, kTo};
    args.insert(args.end(), flags.begin(), flags.end());
    const test::CliRun r = Tsv(args);
    EXPECT_EQ(r.status, 1) << flags.size();
    EXPECT_EQ(r.out, "");
    // Each refusal names an option in its message.
    EXPECT_NE(r.err.find("--"), std::string::npos) << r.err;
  }
  // The same station at both ends is never offered a change.
  EXPECT_EQ(Tsv({"between", "北京", "北京"}).err,
            "tavra-cli: 北京 is both the departure and the arrival station\n");
  // transfers with an unknown departure station fails with exit status 1. The message starts with
  // the Chinese notice and then names the text it could not resolve.
  const test::CliRun r = Tsv({"transfers", "火星", kTo});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("无此发站！\ntavra-cli: \"火星\" is neither", 0), 0u) << r.err;
}

// tavra-cli on a terminal that the user types `input` into; what the terminal shows.
std::string OnTerminal(const std::vector<std::string>& args, const std::string& input) {
  // argv goes straight to execv, so arguments need no shell quoting.
  std::vector<std::string> argv = {std::string(TAVRA_BUILD_DIR) + "/tavra-cli", "--format", "tsv"};
  argv.insert(argv.end(), args.begin(), args.end());
  int master = -1;
  // forkpty gives the child a pseudo-terminal as its standard streams, so the CLI sees a terminal
  // and asks its questions interactively.
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid == 0) {
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    execv(raw[0], raw.data());
    // _exit, not exit, ends a child whose exec failed, so the parent's atexit and test-framework
    // state is not run twice. Status 127 is the usual "could not run" code.
    _exit(127);
  }
  // All input is written up front. The terminal buffers it and the program reads it a line at a
  // time as it asks.
  EXPECT_EQ(write(master, input.data(), input.size()), static_cast<ssize_t>(input.size()));
  std::string out;
  char buf[4096];
  // Reading continues until the child closes the terminal; on Linux the master then reports EOF or
  // EIO. The captured text includes the echoed input.
  for (ssize_t n; (n = read(master, buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  // Waiting reaps the child so it does not linger after the test.
  waitpid(pid, nullptr, 0);
  close(master);
  return out;
}

TEST(CliTransfers, AskedOnATerminal) {
  // Yes, then the destination (refused), then a change station.
  const std::string shown = OnTerminal({"between", "石家庄", "上海虹桥"}, "y\n上海虹桥\n南京\n");
  // "中转到达" appears in the candidate listing printed after the "y".
  EXPECT_NE(shown.find("中转到达"), std::string::npos) << shown;  // the candidates
  EXPECT_NE(shown.find("请重新输入中转站"), std::string::npos) << shown;
  const size_t firstLeg = Lines(Tsv({"between", "石家庄", "南京"}).out).size() - 1;
  const size_t secondLeg = Lines(Tsv({"between", "南京", "上海虹桥"}).out).size() - 1;
  // The total after choosing 南京 must equal the two legs counted by separate queries.
  EXPECT_NE(shown.find("共:" + std::to_string(firstLeg + secondLeg)), std::string::npos) << shown;
  // An empty line cancels.
  EXPECT_NE(OnTerminal({"between", "石家庄", "上海虹桥"}, "y\n\n").find("共:0"), std::string::npos);
}

TEST(CliHelp, UsageOfEveryCommandOnStandardOutput) {
  for (const char* flag : {"--help", "-h"}) {
    const test::CliRun r = test::RunCli({flag});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    for (const char* command :
         {"between FROM TO [--city] [--transfer STATION] [--no-transfer] [LIST OPTIONS]",
          "train NUMBER [LIST OPTIONS]", "station NAME", "stations TEXT", "stops LINE",
          "transfers FROM TO", "version", "[--sort KEY] [--columns LIST]"})
      EXPECT_NE(r.out.find(command), std::string::npos) << command;
  }
  // An unknown command prints nothing to standard output and fails with status 1.
  const test::CliRun r = test::RunCli({"frobnicate"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("unknown command 'frobnicate'"), std::string::npos);
}

}  // namespace
}  // namespace tavra
