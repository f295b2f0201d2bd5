#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "data/loader.h"
#include "platform/utf8.h"
#include "support/test_support.h"
#include "text_width.h"

namespace tavra {
namespace {

using test::Lines;

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    fields.push_back(line.substr(start, tab - start));
  fields.push_back(line.substr(start));
  return fields;
}

// Terminal columns of the part of `line` before `text`.
int ColumnOf(const std::string& line, const std::string& text) {
  const size_t at = line.find(text);
  EXPECT_NE(at, std::string::npos) << text << " in " << line;
  return cli::DisplayWidth(Utf8ToUtf16(line.substr(0, at)));
}

// tavra-cli's standard output when it is a terminal.
std::string RunOnTerminal(const std::vector<std::string>& args, bool noColour, int width = 80,
                          const char* term = "xterm") {
  std::vector<std::string> argv = {std::string(TAVRA_BUILD_DIR) + "/tavra-cli"};
  argv.insert(argv.end(), args.begin(), args.end());
  int master = -1;
  winsize size{};
  size.ws_row = 50;
  size.ws_col = static_cast<unsigned short>(width);
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid == 0) {
    if (noColour)
      setenv("NO_COLOR", "1", 1);
    else
      unsetenv("NO_COLOR");
    setenv("TERM", term, 1);
    unsetenv("COLUMNS");
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    execv(raw[0], raw.data());
    _exit(127);
  }
  std::string out;
  char buf[4096];
  for (ssize_t n; (n = read(master, buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  int status = 0;
  waitpid(pid, &status, 0);
  close(master);
  return out;
}

class CliQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    auto files = test::Compile(test::SmallNetwork());
    dir_.Write(kIndexFileName, files.index);
    dir_.Write(kRecordFileName, files.records);
  }
  test::CliRun Run(std::vector<std::string> args, const std::string& format = "tsv") {
    args.insert(args.begin(), {"--data-dir", dir_.path(), "--format", format});
    return test::RunCli(args);
  }
  test::TempDir dir_;
};

// A table cell is written and measured in one pass: the same bytes and width as writing and
// measuring it apart, for every kind of character a cell may hold.
TEST(TextWidth, CellsWrittenAndMeasuredAtOnceMatchTheTwoApart) {
  const std::u16string cells[] = {u"",
                                  u"G1 08:00",
                                  u"北京南",
                                  u"é\u00A0x",
                                  u"\x01\x7F",
                                  u"\U0001F600",
                                  std::u16string(1, u'\xD800'),
                                  u"a\xDC00"
                                  u"b",
                                  u"\u0301\uFF21\u3000"};
  for (const std::u16string& text : cells) {
    std::string apart = "[";
    AppendUtf8(apart, text);
    std::string once(1 + 3 * text.size(), '\0');
    once[0] = '[';
    int width = 0;
    once.resize(
        static_cast<size_t>(cli::WriteMeasured(once.data() + 1, text, width) - once.data()));
    EXPECT_EQ(width, cli::DisplayWidth(text)) << apart;
    EXPECT_EQ(once, apart);
  }
}

TEST_F(CliQueries, TsvLinesAreTheListTextsThenTheCount) {
  test::CliRun r = Run({"between", "北京", "上海"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 2u);
  auto f = Fields(lines[0]);
  ASSERT_EQ(f.size(), 15u);   // the hidden sort column is not shown
  EXPECT_EQ(f[0], " T109 ");  // blanks as the list holds them
  EXPECT_EQ(f[1], "北京");
  EXPECT_EQ(f[2], "20:00");
  EXPECT_EQ(f[3], "上海");
  EXPECT_EQ(f[4], "10:30");
  EXPECT_EQ(f[5], "北京-上海");
  EXPECT_EQ(f[7], "1463");
  EXPECT_EQ(f[8], "14:30");
  EXPECT_EQ(lines[1], "共:1");

  r = Run({"between", "", "上海"});  // every train arriving, from its origin
  lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(Fields(lines[0])[1] + Fields(lines[1])[1], "北京北京西");  // by arrival call order
  EXPECT_EQ(lines[2], "共:2");

  r = Run({"train", "k4", "station", "天津"});  // queries one after another
  lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(Fields(lines[0])[0], " K1/K4");
  EXPECT_EQ(lines[1], "共:1");
  EXPECT_EQ(lines[4], "共:2");  // 1461 ends at 天津 (listed from 北京), T109 leaves for 上海
}

TEST_F(CliQueries, JsonCarriesTypedValuesMarksAndCount) {
  test::CliRun r = Run({"station", "天津", "version"}, "json");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto doc = nlohmann::json::parse(r.out);  // one document for the whole run
  ASSERT_TRUE(doc.is_array());
  ASSERT_EQ(doc.size(), 2u);
  const auto& list = doc[0];
  EXPECT_EQ(list["command"], "station");
  EXPECT_EQ(list["arguments"], (nlohmann::json{{"name", "天津"}}));
  EXPECT_EQ(list["count"], 2);
  EXPECT_EQ(list["omitted"], 0);
  ASSERT_EQ(list["lines"].size(), 2u);
  // 1461 ends at 天津 (blue in the list); T109 leaves it for 上海, overnight.
  std::map<std::string, nlohmann::json> lines;
  for (const auto& line : list["lines"]) lines[line["train"]] = line;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines["1461"]["mark"], "ends");
  EXPECT_EQ(lines["1461"]["classCode"], "3");
  EXPECT_EQ(lines["1461"]["km"], 137);
  EXPECT_EQ(lines["1461"]["minutes"], 100);
  const auto& t109 = lines["T109"];
  EXPECT_TRUE(t109["mark"].is_null());
  EXPECT_EQ(t109["from"], "天津");
  EXPECT_EQ(t109["origin"], "北京");
  EXPECT_EQ(t109["terminus"], "上海");
  EXPECT_EQ(t109["depart"], "21:25");
  EXPECT_EQ(t109["arrive"], "10:30");
  EXPECT_EQ(t109["days"], 1);
  EXPECT_EQ(t109["minutes"], 13 * 60 + 5);
  EXPECT_TRUE(t109["prices"]["hardSeat"].is_number()) << t109;
  EXPECT_TRUE(t109["prices"]["secondClass"].is_null()) << t109;
  EXPECT_TRUE(t109["prices"]["hardSleeper"].is_array()) << t109;
  EXPECT_EQ(doc[1], (nlohmann::json{{"command", "version"},
                                    {"arguments", nlohmann::json::object()},
                                    {"version", 20240101}}));
  // jsonl: the same results, one document a line.
  r = Run({"station", "天津", "version"}, "jsonl");
  const auto jsonLines = Lines(r.out);
  ASSERT_EQ(jsonLines.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(jsonLines[0]), doc[0]);
  EXPECT_EQ(nlohmann::json::parse(jsonLines[1]), doc[1]);
}

TEST_F(CliQueries, TableAlignsWideCharactersAndColoursOnlyATerminal) {
  test::CliRun r = Run({"between", "北京", "上海"}, "table");
  auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(ColumnOf(lines[0], "发站"), ColumnOf(lines[1], "北京"));
  EXPECT_EQ(ColumnOf(lines[0], "到站"), ColumnOf(lines[1], "上海"));
  EXPECT_EQ(ColumnOf(lines[0], "历时"), ColumnOf(lines[1], "14:30"));
  EXPECT_EQ(lines[1].rfind("T109 ", 0), 0u);  // no blanks around cells for people
  EXPECT_EQ(lines[2], "共:1");
  EXPECT_EQ(r.out.find("\x1b["), std::string::npos);  // not a terminal

  const std::vector<std::string> args = {"--data-dir", dir_.path(), "between", "北京", "上海"};
  const std::string coloured = RunOnTerminal(args, false);
  EXPECT_NE(coloured.find("\x1b[31mT109"), std::string::npos) << coloured;  // boards at the origin
  EXPECT_EQ(RunOnTerminal(args, true).find("\x1b["), std::string::npos);
  EXPECT_EQ(RunOnTerminal(args, false, 80, "dumb").find("\x1b["), std::string::npos);
  std::vector<std::string> never = args, always = {"--color=always", "between", "北京", "上海"};
  never.push_back("--color=never");
  EXPECT_EQ(RunOnTerminal(never, false).find("\x1b["), std::string::npos);
  EXPECT_NE(Run(always, "table").out.find("\x1b[31mT109"), std::string::npos);
}

TEST_F(CliQueries, InputProblemsExitWithOneAndSayWhy) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  for (const Case& c :
       {Case{{"between", "", ""}, "发站或到站信息为空，请输入发站或到站\n"},
        Case{{"between", "北", "上海"},  // the query ignores it; the terminal says why
             "tavra-cli: \"北\" is neither a station name (names have two characters or more) "
             "nor the spelling initials of a station\n"},
        Case{{"station", "  "}, "车站信息为空，请输入车站\n"},
        Case{{"train", "Z99"}, "无此车次，请核对后重新输入要查询的车次\n"},
        Case{{"train", std::string(1000, 'x')}, "车次信息输入有误，请核对后重新输入要查询的车次\n"},
        Case{{"between", "南极", "上海"},  // the specified message, then what was tried
             "无此发站！\ntavra-cli: \"南极\" is neither a station name nor the spelling "
             "initials of one (tavra-cli stations TEXT lists the stations for the start of "
             "either)\n"}}) {
    test::CliRun r = Run(c.args);
    EXPECT_EQ(r.status, 1) << c.args[0] << " " << c.args[1];
    EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << c.args[0] << " " << c.args[1] << ": " << r.err;
    EXPECT_EQ(r.out, "") << c.args[0] << " " << c.args[1];
  }
  // What the user typed comes back escaped and cut.
  test::CliRun r = Run({"between", "\xFF\x1b[2J", std::string(3000, '\x80')});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("\"\\xff\\x1b[2J\""), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("\\x80…\""), std::string::npos) << r.err;
  EXPECT_LT(r.err.size(), 1000u);
  // No direct train is an answer, not a problem; the change is declined without a terminal.
  r = Run({"between", "天津", "北京西"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "共:0\n");
  EXPECT_EQ(r.err,
            "两站之间无直达车，是否要进行中转站选择? [y/N] N\n"
            "tavra-cli: no train runs from 天津 to 北京西 without a change\n");
  // A later command does not run after a failed one.
  r = Run({"train", "Z99", "version"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(Run({"between", "北京"}).status, 1);  // a missing argument is a usage error
}

// On the sample timetable beside the program.
TEST(CliOnSample, QueriesEndToEnd) {
  test::CliRun r = test::RunCli({"--format", "tsv", "between", "北京", "上海"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto lines = Lines(r.out);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.back(), "共:" + std::to_string(lines.size() - 1));
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    auto f = Fields(lines[i]);
    ASSERT_EQ(f.size(), 15u) << lines[i];
    EXPECT_EQ(f[1], "北京");
    EXPECT_EQ(f[3], "上海");
  }

  // The first of those trains, typed in lower case, is found from origin to terminus.
  const auto first = Fields(lines[0]);
  std::string typed = first[0].substr(1, first[0].find(' ', 1) - 1);  // the run number
  for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  r = test::RunCli({"--format", "tsv", "train", typed});
  ASSERT_EQ(r.status, 0) << r.err;
  bool listed = false;
  for (const auto& line : Lines(r.out))
    listed |= Fields(line).size() == 15 && Fields(line)[5] == first[5];
  EXPECT_TRUE(listed) << typed << "\n" << r.out;

  r = test::RunCli({"--format", "json", "station", "北京"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"count\":"), std::string::npos);
  r = test::RunCli({"station", "北京"});  // the table for people
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("车次", 0), 0u);
}

// A table on a terminal keeps to its width: the columns a reader needs first always, then
// the prices some line has, then distance, class and ends while they fit; a column empty on
// every line never; one last line says what was hidden. --wide and piped output show every
// column.
TEST(CliOnSample, TableFitsTheTerminalWidth) {
  auto lines = [](const std::string& out) {
    std::vector<std::string> clean;
    for (std::string line : Lines(out)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      clean.push_back(line);
    }
    return clean;
  };
  auto widest = [&](const std::string& out) {
    int w = 0;
    for (const std::string& line : lines(out))
      w = std::max(w, cli::DisplayWidth(Utf8ToUtf16(line)));
    return w;
  };
  auto has = [](const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
  };
  for (int width : {60, 80}) {  // G1 carries second and first class only
    const auto out = lines(RunOnTerminal({"train", "G1"}, true, width));
    ASSERT_EQ(out.size(), 4u) << width;
    EXPECT_LE(widest(RunOnTerminal({"train", "G1"}, true, width)), width);
    for (const char* needed : {"车次", "发站", "发时", "到站", "到时", "历时", "二等", "一等"})
      EXPECT_TRUE(has(out[0], needed)) << width << ": " << out[0];
    EXPECT_TRUE(has(out[1], "553") && has(out[1], "933")) << out[1];
    EXPECT_FALSE(has(out[0], "硬座")) << out[0];
    EXPECT_EQ(out[2], "共:1");
    EXPECT_EQ(out[3].rfind("--wide shows ", 0), 0u) << out[3];
    EXPECT_TRUE(has(out[3], "empty")) << out[3];
  }
  const std::vector<std::string> args = {"between", "北京南", "上海虹桥"};
  const std::string piped = test::RunCli(args).out;
  const int full = widest(piped);
  std::vector<size_t> headerSizes;
  for (int width : {80, 120, 200}) {
    const std::string out = RunOnTerminal(args, true, width);
    EXPECT_LE(widest(out), width) << width << "\n" << out;
    std::stringstream names(lines(out).at(0));
    size_t count = 0;
    for (std::string name; names >> name;) ++count;
    headerSizes.push_back(count);
    EXPECT_EQ(lines(out).size(), Lines(piped).size() + 1);
    EXPECT_EQ(has(lines(out).back(), "始发-终到"), width == 80) << lines(out).back();
  }
  EXPECT_LT(headerSizes[0], headerSizes[1]);  // more room, more columns
  std::vector<std::string> wide = args;
  wide.insert(wide.begin(), "--wide");
  EXPECT_EQ(widest(RunOnTerminal(wide, true, 80)), full);
  EXPECT_EQ(lines(RunOnTerminal(wide, true, 80)).size(), Lines(piped).size());
}

}  // namespace
}  // namespace tavra

namespace tavra {
namespace {

// --classes, --depart-after and --sort choose and order the lines printed, never the query's
// lines: the count is of the lines printed, json says how many were left out.
TEST(CliOnSample, FiltersAndSortChooseWhatIsPrinted) {
  const std::vector<std::string> options = {"--classes", "G",      "--depart-after",
                                            "08:00",     "--sort", "price"};
  for (const std::vector<std::string>& query :
       {std::vector<std::string>{"between", "北京南", "上海虹桥"}, {"station", "上海虹桥"}}) {
    std::vector<std::string> args = {"--format", "tsv"};
    args.insert(args.end(), query.begin(), query.end());
    const auto all = Lines(test::RunCli(args).out);
    args.insert(args.end(), options.begin(), options.end());
    const test::CliRun r = test::RunCli(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    size_t kept = 0;
    for (size_t i = 0; i + 1 < all.size(); ++i)
      kept += Fields(all[i])[0].find_first_not_of(' ') == Fields(all[i])[0].find('G') &&
              Fields(all[i])[2] >= "08:00";
    ASSERT_GT(kept, 1u);
    ASSERT_LT(kept, all.size() - 1);
    EXPECT_EQ(lines.size(), kept + 1);
    EXPECT_EQ(lines.back(), "共:" + std::to_string(kept));
    double cheapest = 0;
    bool priceless = false;  // a line without a price comes last
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
      const auto f = Fields(lines[i]);
      EXPECT_EQ(f[0].find('G'), f[0].find_first_not_of(' ')) << lines[i];
      EXPECT_GE(f[2], "08:00") << lines[i];
      double lowest = -1;
      for (size_t c = 9; c < 15; ++c) {
        std::stringstream prices(f[c]);
        for (std::string p; std::getline(prices, p, '/');)
          if (!p.empty() && std::isdigit(static_cast<unsigned char>(p[0])))
            lowest = lowest < 0 ? std::stod(p) : std::min(lowest, std::stod(p));
      }
      if (lowest < 0) {
        priceless = true;
        continue;
      }
      EXPECT_FALSE(priceless) << lines[i];
      EXPECT_GE(lowest, cheapest) << lines[i];
      cheapest = lowest;
    }
    args[1] = "json";
    const auto doc = nlohmann::json::parse(test::RunCli(args).out).at(0);
    EXPECT_EQ(doc["count"], kept);
    EXPECT_EQ(doc["omitted"], all.size() - 1 - kept);
  }
}

}  // namespace
}  // namespace tavra
