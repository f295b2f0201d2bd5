/*
 * Emits a fish completion script. It first writes P_arguments, which maps each command to one
 * "dir" or "-" word per argument, and P_takes_value, which lists every option name that takes a
 * value. The kEngine functions follow, then the prefix and the CHAIN and AFTER tests are
 * substituted. Finally come the `complete` lines, whose conditions call those functions:
 * P_wants_command offers commands, P_wants_folder offers folders, P_global gates the program's
 * options and P_in gates a command's options.
 */
#include "completions.h"

namespace tavra::docs {

namespace {

// The walk of the bash and zsh completions, as fish functions named for the program (P):
// P_state prints the command the cursor is in and how many of its arguments are given; the
// conditions of the completions below ask it. Expects P_arguments and P_takes_value.
constexpr const char* kEngine = R"(function P_state
    set -l command
    set -l given 0
    set -l pending 0
    for word in (commandline -opc)[2..-1]
        if test $pending = 1
            set pending 0
            continue
        end
        switch $word
            case '-*=*'
            case '-*'
                P_takes_value $word; and set pending 1
            case '*'
                if P_arguments $word >/dev/null; and begin
                        test -z "$command"; or begin
                            test CHAIN = 1; and test $given -ge (count (string split -n ' ' -- (P_arguments $command)))
                        end
                    end
                    set command $word
                    set given 0
                else
                    set given (math $given + 1)
                end
        end
    end
    echo "$command" $given
end
function P_wants_command
    set -l state (string split ' ' -- (P_state))
    test -z "$state[1]"; and return 0
    test CHAIN = 1; and test $state[2] -ge (count (string split -n ' ' -- (P_arguments $state[1])))
end
function P_wants_folder
    set -l state (string split ' ' -- (P_state))
    test -n "$state[1]"; or return 1
    set -l kinds (string split -n ' ' -- (P_arguments $state[1]))
    set -l next (math $state[2] + 1)
    test $next -le (count $kinds); and test "$kinds[$next]" = dir
end
function P_global
    test AFTER = 1; and return 0
    set -l state (string split ' ' -- (P_state))
    test -z "$state[1]"
end
function P_in
    set -l state (string split ' ' -- (P_state))
    test "$state[1]" = "$argv[1]"
end
)";

// Fish escapes by backslash inside single quotes, unlike Quoted's '\'' form, so "it's" becomes
// 'it\'s' and a backslash is doubled.
std::string FishQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\\' || c == '\'') out += '\\';
    out += c;
  }
  return out + "'";
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search resumes past the inserted text, so a replacement that contains `from` is never
  // replaced again.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::string Completion(const std::string& program, const std::string& condition,
                       const OptionModel& option) {
  std::string line = "complete -c " + program + " -n " + FishQuoted(condition);
  for (const std::string& n : option.names)
    line += n.rfind("--", 0) == 0 ? " -l " + n.substr(2) : " -s " + n.substr(1);
  if (!option.value.empty()) {
    const std::string words = ValueWords(option);
    // -x makes the option require a value and offer no files. Folders are added only for "dir",
    // choices are added as words, and "-" offers nothing.
    line += " -x";
    if (words == "dir")
      line += " -a '(__fish_complete_directories)'";
    else if (words != "-")
      line += " -a " + FishQuoted(words);
  }
  return line + " -d " + FishQuoted(option.help) + "\n";
}

}  // namespace

std::string FishCompletion(const ProgramModel& program) {
  // The function prefix is "__" plus the program name with dashes as underscores, so "tavra-cli"
  // becomes "__tavra_cli". This keeps the helpers apart from other scripts' functions.
  std::string p = "__";
  for (char c : program.name) p += c == '-' ? '_' : c;
  std::string out = "# fish completion for " + program.name +
                    ", written at build time from its command line (tools/cli-docs)\n";
  std::string arguments, takesValue;
  auto addValues = [&takesValue](const std::vector<OptionModel>& list) {
    for (const OptionModel& o : list)
      if (!o.value.empty())
        for (const std::string& n : o.names) takesValue += " " + n;
  };
  addValues(program.options);
  for (const CommandModel& c : program.commands) {
    // A command with arguments FROM and DATA_DIR adds "case NAME" followed by "echo - dir".
    // P_state counts those words to know when a command's arguments are all given.
    arguments += "        case " + c.name + "\n            echo " + ArgumentWords(c) + "\n";
    addValues(c.options);
  }
  out += "function P_arguments\n    switch $argv[1]\n" + arguments +
         "        case '*'\n            return 1\n    end\nend\n"
         "function P_takes_value\n    contains -- $argv[1]" +
         takesValue + "\nend\n" + kEngine;
  // "CHAIN = 1" becomes "1 = 1" (always true) or "0 = 1" (always false), so the fish tests read
  // the flag without a variable; AFTER works the same way. The prefix is replaced first, and
  // neither marker contains "P_".
  out = ReplaceAll(ReplaceAll(ReplaceAll(out, "P_", p + "_"), "CHAIN = 1",
                              program.commandsChain ? "1 = 1" : "0 = 1"),
                   "AFTER = 1", program.optionsAfterCommand ? "1 = 1" : "0 = 1");
  // -f turns off fish's default file completion for the program, so folders appear only through
  // the wants_folder line and the value completions.
  out += "complete -c " + program.name + " -f\n";
  for (const CommandModel& c : program.commands)
    out += "complete -c " + program.name + " -n " + p + "_wants_command -a " + c.name + " -d " +
           FishQuoted(c.help) + "\n";
  out += "complete -c " + program.name + " -n " + p +
         "_wants_folder -a '(__fish_complete_directories)'\n";
  // The program's options are offered before any command, or anywhere when optionsAfterCommand is
  // set, as P_global decides.
  for (const OptionModel& o : program.options) out += Completion(program.name, p + "_global", o);
  for (const CommandModel& c : program.commands)
    for (const OptionModel& o : c.options) out += Completion(program.name, p + "_in " + c.name, o);
  return out;
}

}  // namespace tavra::docs
