// cli_docs PAGES_DIR OUT_DIR: writes the man pages and the bash, zsh and fish completions of
// tavra-cli and tavra-data from the command lines the programs parse, so that they always
// say what --help says. PAGES_DIR holds the hand-written pages (NAME.1) the commands and
// options are filled into; OUT_DIR receives NAME.1, bash/NAME, zsh/_NAME and fish/NAME.fish.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli_options.h"
#include "completions.h"
#include "man_page.h"
#include "tavra-data/data_tool.h"

namespace {

using tavra::docs::ProgramModel;

bool Write(const std::filesystem::path& path, const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  if (!out) std::fprintf(stderr, "cli_docs: cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}

bool WriteDocs(const ProgramModel& program, const std::filesystem::path& pages,
               const std::filesystem::path& out) {
  std::ifstream in(pages / (program.name + ".1"), std::ios::binary);
  std::stringstream page;
  page << in.rdbuf();
  const std::string man = tavra::docs::FillManPage(page.str(), program);
  if (man.empty()) {
    std::fprintf(stderr, "cli_docs: %s lacks the commands' or the options' place\n",
                 (pages / (program.name + ".1")).c_str());
    return false;
  }
  return Write(out / (program.name + ".1"), man) &&
         Write(out / "bash" / program.name, tavra::docs::BashCompletion(program)) &&
         Write(out / "zsh" / ("_" + program.name), tavra::docs::ZshCompletion(program)) &&
         Write(out / "fish" / (program.name + ".fish"), tavra::docs::FishCompletion(program));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: cli_docs PAGES_DIR OUT_DIR\n");
    return 1;
  }
  ProgramModel cli, data;
  tavra::cli::Options options;
  tavra::cli::ParseOptions({}, options,
                           [&](CLI::App& app) { cli = tavra::docs::DescribeProgram(app); });
  tavra::RunDataTool({}, [&](CLI::App& app) { data = tavra::docs::DescribeProgram(app); });
  return WriteDocs(cli, argv[1], argv[2]) && WriteDocs(data, argv[1], argv[2]) ? 0 : 1;
}
