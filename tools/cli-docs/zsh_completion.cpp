/*
 * Emits a #compdef script for zsh. It declares arrays of "name:help" entries: options_ holds the
 * program's own, and one options_COMMAND holds each command's. It also declares `names` (the
 * commands, described), the associative arrays `arguments` (argument kinds) and `values` (what
 * completes each value-taking option name), and the chain and after flags. It ends with kEngine,
 * which reads all of these.
 */
#include "completions.h"

namespace tavra::docs {

namespace {

// The same walk as the bash completion's, on zsh's words: finds the command the cursor is
// in and how many of its arguments are given, and offers what may come next, described.
// Expects: arguments (command -> one word per argument), names (the commands) and options_COMMAND
// ("name:help" each; options_ the program's), values, chain and after.
constexpr const char* kEngine = R"(local word command= pending= offer= var i
local -a kinds opts
integer given=0
for ((i = 2; i < CURRENT; i++)); do
  word=${words[i]}
  if [[ -n $pending ]]; then
    pending=
    continue
  fi
  case $word in
    -*=*) ;;
    -*) (( ${+values[$word]} )) && pending=$word ;;
    *)
      kinds=()
      [[ -n $command ]] && kinds=(${=arguments[$command]})
      if (( ${+arguments[$word]} )) && [[ -z $command || ($chain == 1 && $given -ge ${#kinds}) ]]; then
        command=$word
        given=0
      else
        given+=1
      fi ;;
  esac
done
kinds=()
[[ -n $command ]] && kinds=(${=arguments[$command]})
local cur=${words[CURRENT]}
if [[ -n $pending ]]; then
  offer=${values[$pending]}
elif [[ $cur == -*=* ]]; then
  offer=${values[${cur%%=*}]:--}
  compset -P '*='
elif [[ $cur == -* ]]; then
  [[ -z $command || $after == 1 ]] && opts=($options_)
  if [[ -n $command ]]; then
    var=options_${command//-/_}
    opts+=(${(P)var})
  fi
  _describe -t options option opts
  return
elif [[ -n $command && $given -lt ${#kinds} ]]; then
  offer=${kinds[given + 1]}
elif [[ -z $command || $chain == 1 ]]; then
  _describe -t commands command names
  return
fi
case $offer in
  dir) _files -/ ;;
  - | '') _message 'text' ;;
  *) compadd -- ${=offer} ;;
esac
)";

// _describe splits an entry at its first unescaped colon, so a colon in the name is escaped before
// the help is joined. The whole entry is then single-quoted.
std::string Described(const std::string& name, const std::string& help) {
  std::string escaped;
  for (char c : name) escaped += c == ':' ? std::string("\\:") : std::string(1, c);
  return Quoted(escaped + ":" + help);
}

// Each name gets its own entry with the same help, so "-h" and "--help" are offered separately.
std::string OptionArray(const std::string& name, const std::vector<OptionModel>& options) {
  std::string out = "local -a " + name + "=(";
  for (const OptionModel& o : options)
    for (const std::string& n : o.names) out += "\n  " + Described(n, o.help);
  return out + ")\n";
}

}  // namespace

std::string ZshCompletion(const ProgramModel& program) {
  std::string out = "#compdef " + program.name + "\n# zsh completion for " + program.name +
                    ", written at build time from its command line (tools/cli-docs)\n";
  std::string arguments, commands, values;
  auto addValues = [&values](const std::vector<OptionModel>& list) {
    for (const OptionModel& o : list)
      if (!o.value.empty())
        for (const std::string& n : o.names) values += " " + n + " " + Quoted(ValueWords(o));
  };
  addValues(program.options);
  out += OptionArray("options_", program.options);
  for (const CommandModel& c : program.commands) {
    // Each entry starts with a space, which substr(1) drops before the list is written into the
    // `arguments=(...)` declaration.
    arguments += " " + c.name + " " + Quoted(ArgumentWords(c));
    commands += "\n  " + Described(c.name, c.help);
    std::string var = "options_";
    // Dashes become underscores to form a valid variable name. This matches the engine's
    // options_${command//-/_} lookup.
    for (char ch : c.name) var += ch == '-' ? '_' : ch;
    out += OptionArray(var, c.options);
    addValues(c.options);
  }
  out += "local -a names=(" + commands + ")\nlocal -A arguments=(" + arguments.substr(1) +
         ")\nlocal -A values=(" + (values.empty() ? "" : values.substr(1)) +
         ")\nlocal chain=" + (program.commandsChain ? "1" : "0") +
         " after=" + (program.optionsAfterCommand ? "1" : "0") + "\n" + kEngine;
  return out;
}

}  // namespace tavra::docs
