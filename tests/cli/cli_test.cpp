/*
 * Runs the tavra-cli binary through the shell and captures its exit status, standard output and
 * standard error via files in a temporary directory. Most tests run against a small network
 * compiled by the fixture into its own data directory; one runs against the sample timetable
 * installed beside the program. The tests pin down answers in TSV and JSON, usage errors that exit
 * 1, output that cannot be written exiting 1, and missing, truncated or field-damaged data exiting
 * 2 with the file, table, row and field named.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "data/loader.h"
#include "format/record_layouts.h"
#include "support/test_support.h"

namespace tavra {
namespace {

// status is -1 when the shell did not exit normally, for example when it was killed by a signal.
struct CliRun {
  int status;
  std::string out;
  std::string err;
};

// Wraps the argument in single quotes and turns each embedded quote into '\'' (close, escaped
// quote, reopen). For example, it's becomes 'it'\''s'.
std::string Quote(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

CliRun Cli(const std::vector<std::string>& args) {
  test::TempDir tmp;
  std::string command = std::string(TAVRA_BUILD_DIR) + "/tavra-cli";
  for (const auto& a : args) command += " " + Quote(a);
  // Standard input comes from /dev/null, so a prompt can never wait for input.
  command += " >" + tmp.File("out") + " 2>" + tmp.File("err") + " </dev/null";
  int raw = std::system(command.c_str());
  auto slurp = [](const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  // std::system returns a wait status, so the exit code is only taken when WIFEXITED holds.
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(tmp.File("out")), slurp(tmp.File("err"))};
}

class CliOnSmallNetwork : public ::testing::Test {
 protected:
  // Each test gets a fresh data directory holding the compiled small network.
  void SetUp() override {
    auto files = test::Compile(test::SmallNetwork());
    dir_.WriteData(files);
  }
  test::TempDir dir_;
};

TEST_F(CliOnSmallNetwork, StationsAndVersionInEachFormat) {
  CliRun r = Cli({"--data-dir", dir_.path(), "stations", "bj"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "北京\n北京西\n");
  r = Cli({"--data-dir", dir_.path(), "stations", "北"});  // names starting with the text
  EXPECT_EQ(r.out, "北京\n北京西\n");
  r = Cli({"--data-dir", dir_.path(), "--format", "json", "stations", "b"});
  EXPECT_EQ(r.out,
            "[{\"command\":\"stations\",\"arguments\":{\"text\":\"b\"},\"stations\":[{\"name\":"
            "\"北京\",\"trains\":2},{\"name\":\"北京西\",\"trains\":1}],\"count\":2}]\n");
  // One run can answer several commands; version and stations print one after the other.
  r = Cli({"--format", "tsv", "--data-dir", dir_.path(), "version", "stations", "s"});
  EXPECT_EQ(r.out, "20240101\n上海\n");
  r = Cli({"--data-dir", dir_.path(), "--format", "json", "version"});
  EXPECT_EQ(r.out, "[{\"command\":\"version\",\"arguments\":{},\"version\":20240101}]\n");
}

// A text that matches nothing is said to, once, and echoed harmless: control characters
// escaped, bytes that are not UTF-8 as \xNN, a long text cut.
TEST_F(CliOnSmallNetwork, StationsThatMatchNothingSayWhatWasTried) {
  // The inputs include empty text, digits, a match-less name, a very long text, invalid UTF-8,
  // bracket text and a terminal escape sequence.
  for (std::string typed : std::vector<std::string>{"", "1", "南", std::string(100000, 'x'),
                                                    "\xFF\xFE", "[[", "\x1b[2J"}) {
    CliRun r = Cli({"--data-dir", dir_.path(), "stations", typed});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    // Exactly one line of explanation is written, however odd the input.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    // No raw escape byte reaches the terminal.
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
    EXPECT_LT(r.err.size(), 400u);
  }
  // Non-UTF-8 bytes and control characters are echoed as lowercase \xNN.
  EXPECT_NE(Cli({"--data-dir", dir_.path(), "stations", "\xFF\x1b"}).err.find("\\xff\\x1b"),
            std::string::npos);
}

TEST(Cli, UsageErrorsExitWithOne) {
  EXPECT_EQ(Cli({}).status, 1);
  EXPECT_EQ(Cli({"--format", "xml", "version"}).status, 1);
  CliRun r = Cli({"stations"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("stations needs 1 argument"), std::string::npos);
  EXPECT_EQ(Cli({"frobnicate"}).status, 1);
}

TEST(Cli, AnAnswerThatCannotBeWrittenOutIsNoSuccess) {
  const std::string command =
      std::string(TAVRA_BUILD_DIR) + "/tavra-cli station 上海虹桥 >/dev/full 2>/dev/null";
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 1);
}

TEST(Cli, MissingOrDamagedDataExitWithTwoAndNameTheFile) {
  test::TempDir empty;
  CliRun r = Cli({"--data-dir", empty.path(), "version"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("tavra.dll: cannot be opened"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");

  auto files = test::Compile(test::SmallNetwork());
  empty.Write(kIndexFileName, files.index);
  // The record file is cut to 100 bytes while the index stays intact.
  empty.Write(kRecordFileName, files.records.substr(0, 100));
  r = Cli({"--data-dir", empty.path(), "stations", "b"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("tavra.sdf: is 100 bytes long"), std::string::npos) << r.err;

  // A damaged field: the files are refused before any answer, with the table, the row and
  // the field named; `tavra-data check` says the same and exits 2.
  test::PatchedFiles patched = test::Patchable(test::SmallNetwork());
  const int call = test::CallRow(*test::Load(test::SmallNetwork()), u"T109", u"北京");
  // The departure time of train T109's call at 北京 is overwritten with text that is not HHMM.
  patched.Patch(StopTable, call, stop_record::kDepart, "20A0");
  empty.Write(kRecordFileName, patched.records);
  r = Cli({"--data-dir", empty.path(), "between", "北京", "上海"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("tavra.sdf: StopTable row " + std::to_string(call) +
                       ": departure \"20A0\" is not a time HHMM"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.out, "");
  // The data tool reports the same damage and also exits 2.
  const test::CliRun check = test::RunProgram("tavra-data", {"check", empty.path()});
  EXPECT_EQ(check.status, 2);
  EXPECT_NE(check.out.find("departure \"20A0\""), std::string::npos) << check.out;
}

TEST(Cli, SampleTimetableBesideTheProgram) {
  // Without --data-dir, the CLI finds the sample timetable installed beside it.
  CliRun r = Cli({"version"});
  EXPECT_EQ(r.status, 0) << r.err;
  std::ifstream version(std::string(TAVRA_SAMPLE_SOURCE) + "/version.txt");
  std::string expected;
  // The expected version is the first line of the sample's version.txt.
  std::getline(version, expected);
  EXPECT_EQ(r.out, expected + "\n");
  r = Cli({"stations", "bj"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("北京\n"), std::string::npos);
}

}  // namespace
}  // namespace tavra
