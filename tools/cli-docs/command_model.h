#pragma once
// A program's command line as --help describes it, taken from its CLI11 app: the source of
// the man pages and shell completions, so that they say what the program accepts.
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace tavra::docs {

struct OptionModel {
  std::vector<std::string> names;    // "-h", "--help"; long names last
  std::string value;                 // "DIR"; empty for a flag
  std::vector<std::string> choices;  // the words the value may be, when it is one of a set
  std::string help;
};

struct ArgumentModel {
  std::string name;  // "FROM"
  std::string help;
};

struct CommandModel {
  std::string name;
  std::string help;
  std::vector<ArgumentModel> arguments;  // each one required, in order
  std::vector<OptionModel> options;
};

struct ProgramModel {
  std::string name;
  std::string description;
  std::vector<OptionModel> options;  // the program's own, given before any command
  std::vector<CommandModel> commands;
  bool optionsAfterCommand = false;  // the program's options may also follow a command
  bool commandsChain = false;        // several commands may follow one another
};

ProgramModel DescribeProgram(CLI::App& app);

// Whether a value or argument named so is a folder ("DIR", "DATA_DIR").
bool NamesFolder(const std::string& name);

}  // namespace tavra::docs
