/*
 * Turns a CLI11 app into the model that the man pages and completions are built from.
 * DescribeProgram takes the app's own options through DescribeOptions, then each subcommand that
 * has a group, collecting that subcommand's options and its positional arguments. Options and
 * subcommands with an empty group are skipped, so the model holds only what --help lists.
 * SplitTypeName separates a value's display name from a braced set of allowed words.
 */
#include "command_model.h"

#include <CLI/CLI.hpp>

namespace tavra::docs {

namespace {

// "FORMAT:{table,tsv,json,jsonl}" -> "FORMAT" and the words between the braces.
void SplitTypeName(const std::string& typeName, OptionModel& option) {
  // Without a colon, substr(0, npos) keeps the whole type name as the value, so "DIR" gives value
  // "DIR" and no choices.
  const size_t colon = typeName.find(':');
  option.value = typeName.substr(0, colon);
  if (colon == std::string::npos) return;
  const std::string set = typeName.substr(colon + 1);
  if (set.size() < 2 || set.front() != '{' || set.back() != '}') return;
  std::string word;
  // The appended comma flushes the last word, and empty words are dropped. For example,
  // "{table,,tsv}" is read as "table,,tsv," and yields only "table" and "tsv".
  for (char c : set.substr(1, set.size() - 2) + ",") {
    if (c != ',') {
      word += c;
    } else if (!word.empty()) {
      option.choices.push_back(word);
      word.clear();
    }
  }
}

// The options and arguments --help shows (an option in no group is hidden there).
void DescribeOptions(CLI::App& app, std::vector<OptionModel>& options,
                     std::vector<ArgumentModel>* arguments) {
  for (CLI::Option* o : app.get_options()) {
    if (o->get_group().empty()) continue;
    if (o->get_positional()) {
      if (arguments) arguments->push_back({o->get_name(), o->get_description()});
      continue;
    }
    OptionModel option;
    for (const std::string& s : o->get_snames()) option.names.push_back("-" + s);
    for (const std::string& l : o->get_lnames()) option.names.push_back("--" + l);
    // A maximum type size of 0 means the option takes no value, so `value` stays empty and the
    // model treats it as a flag.
    if (o->get_type_size_max() > 0) SplitTypeName(o->get_type_name(), option);
    option.help = o->get_description();
    options.push_back(std::move(option));
  }
}

}  // namespace

ProgramModel DescribeProgram(CLI::App& app) {
  ProgramModel program;
  program.name = app.get_name();
  program.description = app.get_description();
  DescribeOptions(app, program.options, nullptr);
  // Any required-subcommand maximum other than exactly one counts as chaining, including 0, which
  // CLI11 uses for no limit.
  program.commandsChain = app.get_require_subcommand_max() != 1;
  for (CLI::App* sub : app.get_subcommands([](CLI::App* s) { return !s->get_group().empty(); })) {
    CommandModel command{sub->get_name(), sub->get_description(), {}, {}};
    DescribeOptions(*sub, command.options, &command.arguments);
    // One subcommand with fallthrough is enough to let the program's options follow every command.
    program.optionsAfterCommand = program.optionsAfterCommand || sub->get_fallthrough();
    program.commands.push_back(std::move(command));
  }
  return program;
}

bool NamesFolder(const std::string& name) {
  // Matches by suffix: "DATA_DIR" and "DIR" match, while "DI" fails the size check.
  return name.size() >= 3 && name.compare(name.size() - 3, 3, "DIR") == 0;
}

}  // namespace tavra::docs
