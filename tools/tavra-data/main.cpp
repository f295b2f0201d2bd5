// tavra-data: the data publisher's tool. Compiles readable sources into the two data
// files, dumps data files back into sources, checks data files, and generates synthetic
// timetables. Its main() is in tavra_data_main.cpp, so that the man page and completion
// generator can walk this command line too.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/loader.h"
#include "datatool/checker.h"
#include "datatool/compiler.h"
#include "datatool/dumper.h"
#include "datatool/generator.h"
#include "datatool/source_reader.h"
#include "datatool/source_rules.h"
#include "format/record_layouts.h"
#include "platform/command_line.h"
#include "platform/utf8.h"
#include "tavra-data/data_tool.h"

using namespace tavra;
using namespace tavra::datatool;

namespace {

// Each error goes to stderr, followed by the count, for example "1 error; nothing was written".
// The result is always 1, an input problem, so callers can return it directly.
int PrintErrors(const std::vector<SourceError>& errors) {
  for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.Text().c_str());
  std::fprintf(stderr, "%zu error%s; nothing was written\n", errors.size(),
               errors.size() == 1 ? "" : "s");
  return 1;
}

int Build(const std::string& source, const std::string& out) {
  std::vector<SourceError> errors;
  if (!BuildTimetable(source, out, errors)) return PrintErrors(errors);
  return 0;
}

int Dump(const std::string& dataDir, const std::string& out) {
  TimetableData data;
  // Any load result other than kLoadComplete counts as a missing or damaged data file and gives 2,
  // with the loader's own text.
  if (LoadTimetable(data, dataDir) != kLoadComplete) {
    std::fprintf(stderr, "%s\n", data.loadError.Text().c_str());
    return 2;
  }
  TimetableSource source;
  std::vector<SourceError> errors;
  // Errors in dumping or in writing the sources count as input problems and give 1.
  if (!DumpTimetable(data, source, errors)) return PrintErrors(errors);
  std::string error;
  if (!WriteSource(source, out, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}

int Check(const std::string& dataDir) {
  std::error_code ec;
  // The error_code form does not throw, so a missing or unreadable folder gives false and status
  // 2.
  if (!std::filesystem::is_directory(dataDir, ec)) {
    std::fprintf(stderr, "tavra-data: the data folder %s does not exist\n",
                 EchoText(dataDir).c_str());
    return 2;
  }
  std::vector<std::string> problems = CheckDataDirectory(dataDir);
  // Problems go to standard output, one per line, followed by their count. Any problem makes the
  // status 2.
  for (const auto& p : problems) std::printf("%s\n", p.c_str());
  if (problems.empty()) {
    std::printf("ok\n");
    return 0;
  }
  std::printf("%zu problem%s\n", problems.size(), problems.size() == 1 ? "" : "s");
  return 2;
}

int Generate(const std::string& out, const GeneratorSize& size) {
  TimetableSource source = GenerateTimetable(size);
  std::vector<SourceError> errors;
  // The generated source is validated before anything is written, so a failure leaves the output
  // folder untouched.
  ValidateSource(source, errors);
  if (!errors.empty()) return PrintErrors(errors);
  std::string error;
  if (!WriteSource(source, out, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

// Each command's callback runs during parsing and only stores the work in run. That lets the
// --calls check, which depends on --trains, come after parsing and before anything is built.
int tavra::RunDataTool(const std::vector<std::string>& args, const DescribeCommandLine& describe) {
  CLI::App app(
      "The data publisher's tool: builds the data files from readable sources, "
      "dumps them back and checks them.",
      "tavra-data");
  app.footer(
      "Run tavra-data COMMAND --help for a command's arguments.\n"
      "Exit status: 0 success, 1 an input problem, 2 a missing or damaged data file.");
  // Leftover words stay for ParseCommandLine to report.
  app.allow_extras();  // leftover words are reported as unknown commands or options
  // At most one command is accepted. None at all is caught below, when run is still empty.
  app.require_subcommand(0, 1);
  AddVersionFlag(app);
  // Each command sets `run` when it is given; positional names double as the help's words.
  std::function<int()> run;
  std::string source, dataDir, out;

  CLI::App* build = app.add_subcommand(
      "build", "sources -> tavra.dll + tavra.sdf (+ tavra.cty when the source has cities.tsv)");
  build->add_option("SOURCE_DIR", source, "the readable sources")->required();
  build->add_option("OUT_DIR", out, "where the data files go (made when missing)")->required();
  // The lambdas capture this function's locals by reference; that is sound because run() is called
  // before the function returns.
  build->callback([&] { run = [&] { return Build(source, out); }; });

  CLI::App* dump = app.add_subcommand(
      "dump", "data files -> sources (a build of the dump gives the same bytes)");
  dump->add_option("DATA_DIR", dataDir, "the folder of tavra.dll and tavra.sdf")->required();
  dump->add_option("OUT_DIR", out, "where the sources go")->required();
  dump->callback([&] { run = [&] { return Dump(dataDir, out); }; });

  CLI::App* check = app.add_subcommand("check", "every invariant the program relies on");
  check->add_option("DATA_DIR", dataDir, "the folder of tavra.dll and tavra.sdf")->required();
  check->callback([&] { run = [&] { return Check(dataDir); }; });

  GeneratorSize size;
  CLI::App* generate = app.add_subcommand(
      "generate", "a synthetic timetable source (by default as large as the format allows)");
  generate->add_option("OUT_DIR", out, "where the sources go")->required();
  generate
      ->add_option("--stations", size.stations,
                   "stations, 2 to " + std::to_string(kMaxStations) + " (default " +
                       std::to_string(size.stations) + ")")
      ->type_name("N")
      ->check(CLI::Range(2, kMaxStations));
  generate
      ->add_option("--trains", size.trains,
                   "trains, 1 to " + std::to_string(kMaxTrains) + " (default " +
                       std::to_string(size.trains) + ")")
      ->type_name("N")
      ->check(CLI::Range(1, kMaxTrains));
  // The option is kept so that the --calls check runs only when --calls was given.
  CLI::Option* calls =
      generate
          ->add_option("--calls", size.calls,
                       "calls (a train's stops) in all, 2 to 99 per train and at most " +
                           std::to_string(kMaxCalls) + " (default: as many as that allows, up to " +
                           std::to_string(size.calls) + ")")
          ->type_name("N");
  generate
      ->add_option("--seed", size.seed,
                   "the seed of the random choices: the same seed and sizes give the same "
                   "timetable; 0 to 4294967295 (default " +
                       std::to_string(size.seed) + ")")
      ->type_name("N");
  generate->callback([&] { run = [&] { return Generate(out, size); }; });

  // With describe, the command line is handed over unparsed, for the man page and completion
  // generator.
  if (describe) {
    describe(app);
    return 0;
  }
  // A status of 0 or more ends the run at parsing, for example after help or a usage error. A
  // negative status means go on.
  if (int status = ParseCommandLine(app, args); status >= 0) return status;
  if (!run) return UsageError(app, "no command given");
  if (calls->count() > 0) {
    // The allowed range follows from 2 to 99 calls per train, capped at kMaxCalls in all. With
    // --trains 3 that is 6 to 297, when kMaxCalls is at least 297.
    const int fewest = 2 * size.trains, most = std::min(99 * size.trains, kMaxCalls);
    if (size.calls < fewest || size.calls > most)
      return UsageError(
          app, "--calls " + std::to_string(size.calls) + ": " + std::to_string(size.trains) +
                   " trains make " + std::to_string(fewest) + " to " + std::to_string(most) +
                   " calls (2 to 99 each, at most " + std::to_string(kMaxCalls) + " in all)");
  }
  return run();
}
