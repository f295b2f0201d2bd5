// The command lines of the three programs: help, version, formats, misspellings, usage errors.
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cli_options.h"
#include "support/test_support.h"

namespace tavra {
namespace {

// Reports whether part occurs anywhere in text; an empty part always counts as found, since find
// of an empty string returns 0.
bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// For each program, --help and -h must both exit 0 with the usage on stdout and nothing on stderr,
// each command's --help must name the program and the command, and --version must exit 0.
TEST(CommandLine, HelpOnEveryProgramAndCommandOnStdout) {
  std::vector<std::pair<std::string, std::vector<std::string>>> programs = {
      {"tavra-cli", {}}, {"tavra-data", {"build", "dump", "check", "generate"}}};
  // The commands of tavra-cli come from cli::CommandTable, so a command added to that table is
  // covered here without editing the list.
  for (const cli::CommandEntry& entry : cli::CommandTable())
    programs[0].second.push_back(entry.name);
  for (const auto& [program, commands] : programs) {
    for (const char* help : {"--help", "-h"}) {
      test::CliRun r = test::RunProgram(program, {help});
      EXPECT_EQ(r.status, 0) << program;
      EXPECT_TRUE(Has(r.out, "Usage: " + program)) << r.out;
      EXPECT_EQ(r.err, "");
    }
    for (const std::string& command : commands) {
      test::CliRun r = test::RunProgram(program, {command, "--help"});
      EXPECT_EQ(r.status, 0) << program << " " << command;
      EXPECT_TRUE(Has(r.out, "Usage: " + program + " " + command)) << r.out;
    }
    test::CliRun r = test::RunProgram(program, {"--version"});
    EXPECT_EQ(r.status, 0);
    // rfind with position 0 only matches at the start, so this checks that the output begins with
    // the program name, a space and kProgramVersion; anything may follow.
    EXPECT_EQ(r.out.rfind(program + " " + kProgramVersion, 0), 0u) << r.out;
  }
}

// The first run fixes the expected JSON, and every other placing and spelling of --format must
// give byte-identical stdout, so global options are read wherever they stand and in either the
// "--format json" or the "--format=json" form.
TEST(CommandLine, GlobalOptionsAnywhereAndEitherSpelling) {
  const test::CliRun expected = test::RunCli({"--format", "json", "stations", "bj", "version"});
  ASSERT_EQ(expected.status, 0) << expected.err;
  // The JSON output is an array with one object per command run, each echoing the command and its
  // arguments; only this prefix is pinned.
  ASSERT_TRUE(Has(expected.out,
                  "[{\"command\":\"stations\",\"arguments\":{\"text\":\"bj\"},\"stations\":["));
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"--format=json", "stations", "bj", "version"},
                                             {"stations", "bj", "--format", "json", "version"},
                                             {"stations", "bj", "version", "--format=json"}}) {
    test::CliRun r = test::RunCli(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expected.out);
  }
  // A command given twice runs twice, each with its own argument.
  test::CliRun r = test::RunCli({"--format", "tsv", "stations", "bjx", "stations", "shh"});
  // In tsv, stations prints one name per line, and the two runs appear in the order the commands
  // were given.
  EXPECT_EQ(r.out, "北京西\n上海虹桥\n") << r.out;
}

// Each case must exit 1, print nothing on stdout and have its text somewhere on stderr.
TEST(CommandLine, UsageErrorsSayWhatWasWrongAndExitOne) {
  struct Case {
    std::string program;
    std::vector<std::string> args;
    std::string said;
  };
  const std::vector<Case> cases = {
      {"tavra-data", {"bulid", "a", "b"}, "unknown command 'bulid'; did you mean 'build'?"},
      {"tavra-cli", {"versoin"}, "unknown command 'versoin'; did you mean 'version'?"},
      {"tavra-cli", {"--fromat", "json", "version"}, "unknown option '--fromat'; did you mean"},
      {"tavra-cli", {"frobnicate"}, "unknown command 'frobnicate'\n"},
      {"tavra-cli", {}, "no command given"},
      {"tavra-cli", {"between", "北京"}, "between needs 2 arguments: FROM TO"},
      {"tavra-cli", {"--format", "xml", "version"}, "xml not in {table,tsv,csv,json,jsonl,ics}"},
      {"tavra-cli", {"--format", "ics", "train", "G1"}, "--format ics needs --date YYYY-MM-DD"},
      {"tavra-cli", {"--date", "2025-02-29", "--format=ics", "train", "G1"}, "--date 2025-02-29:"},
      {"tavra-cli", {"--date", "2025-05-01", "train", "G1"}, "--date is used by --format ics"},
      {"tavra-cli", {"--format=ics", "--date=2025-05-01", "version"}, "version has none"},
      {"tavra-cli", {"--color", "sometimes", "version"}, "sometimes not in {auto,always,never}"},
      {"tavra-cli", {"train", "G1", "--sort", "speed"}, "--sort speed: the keys are depart,"},
      {"tavra-cli", {"station", "上海", "--classes", "G,X"}, "--classes G,X: \"X\" is no class"},
      {"tavra-cli", {"between", "北京", "上海", "--depart-after", "8"}, "--depart-after 8: a time"},
      {"tavra-cli", {"train", "G1", "--columns", "train,\x1b"}, "\"\\x1b\" is no column"},
      {"tavra-cli", {"--sort", "price", "train", "G1"}, "unknown option '--sort'"},
      {"tavra-data", {"generate", "x", "--stations", "-3"}, "--stations"},
      {"tavra-data", {"generate", "x", "--stations", "0"}, "--stations: Value 0 not in range"},
      {"tavra-data", {"generate", "x", "--trains", "10", "--calls", "3"}, "make 20 to 990 calls"},
      {"tavra-data", {"generate", "x", "--seed", "-1"}, "--seed"},
      {"tavra-data", {"check"}, "check needs 1 argument: DATA_DIR"},
      {"tavra-data", {}, "no command given"},
  };
  for (const Case& c : cases) {
    test::CliRun r = test::RunProgram(c.program, c.args);
    EXPECT_EQ(r.status, 1) << c.said;
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(Has(r.err, c.said)) << r.err;
  }
  // "stasion" is one substitution from "station" and two from "stations", so the nearer name wins;
  // "ab" is one insertion from "abc" and two substitutions from "cd".
  EXPECT_EQ(ClosestName("stasion", {"station", "stations", "stops"}), "station");
  EXPECT_EQ(ClosestName("ab", {"cd", "abc"}), "abc");
  EXPECT_EQ(ClosestName("x", {"y"}), "");  // one step is more than half of one letter
}

// Skipped when the desktop program was not built; otherwise --help works without a display, a
// plain start fails with status 1 pointing to tavra-cli, and an unknown option fails with status
// 1.
TEST(CommandLine, DesktopHelpAndNoDisplay) {
  if (!std::filesystem::exists(std::string(TAVRA_BUILD_DIR) + "/tavra"))
    GTEST_SKIP() << "built without the desktop program";
  // Passed as a command prefix to RunProgram, this unsets every variable that could point the
  // program at a display.
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM";
  test::CliRun r = test::RunProgram("tavra", {"--help"}, noDisplay);
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(Has(r.out, "--data-dir")) << r.out;
  r = test::RunProgram("tavra", {}, noDisplay);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Has(r.err, "no display")) << r.err;
  EXPECT_TRUE(Has(r.err, "tavra-cli")) << r.err;
  // The offscreen platform makes a display available, so the failure here comes from option
  // parsing alone.
  r = test::RunProgram("tavra", {"--no-such-option"}, "QT_QPA_PLATFORM=offscreen");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Has(r.err, "unknown option '--no-such-option'")) << r.err;
}

}  // namespace
}  // namespace tavra

namespace tavra {
namespace {

// A build into a folder whose parent does not exist yet succeeds and passes check; a missing
// source folder gives a single error and creates no output.
TEST(DataToolErrors, MissingFoldersAreSaidAsSuch) {
  test::TempDir tmp;
  const std::string out = tmp.File("new/deeper");  // made with its parent
  test::CliRun r = test::RunProgram("tavra-data", {"build", TAVRA_SAMPLE_SOURCE, out});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(out + "/tavra.dll"));
  r = test::RunProgram("tavra-data", {"check", out});
  EXPECT_EQ(r.status, 0) << r.out;

  r = test::RunProgram("tavra-data", {"build", tmp.File("nonexistent"), tmp.File("out2")});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Has(r.err, tmp.File("nonexistent") + ": the source folder does not exist")) << r.err;
  EXPECT_TRUE(Has(r.err, "1 error;")) << r.err;  // not one per missing file
  EXPECT_FALSE(std::filesystem::exists(tmp.File("out2")));

  r = test::RunProgram("tavra-data", {"check", tmp.File("nonexistent")});
  // check on a missing folder exits 2, not the status 1 of a usage error, and names the folder.
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(Has(r.err, tmp.File("nonexistent"))) << r.err;
}

}  // namespace
}  // namespace tavra
