/*
 * Writes a bash completion script from a program model. The script defines a function named after
 * the program, which fills three associative arrays: argument words by command, options by command
 * with "-" for the program's own, and value words by option name. It also sets the `chain` and
 * `after` flags, then runs the fixed engine that reads them. A `complete -F` line registers the
 * function for the program.
 */
#include "completions.h"

namespace tavra::docs {

namespace {

// Reads the line up to the cursor (so that "--format=" is one word), finds the command the
// cursor is in and how many of its arguments are given, and offers what may come next.
// Expects: arguments (command -> one word per argument), options (command -> its options;
// "-" the program's), values (option -> what its value is), chain and after (0 or 1).
constexpr const char* kEngine =
    R"(  local line=${COMP_LINE:0:COMP_POINT} word command= pending= reply= i
  local -a words kinds
  local -i given=0
  read -ra words <<<"$line"
  if [[ ${#words[@]} -eq 0 || $line == *[[:space:]] ]]; then words+=(""); fi
  local cur=${words[-1]}
  for ((i = 1; i < ${#words[@]} - 1; i++)); do
    word=${words[i]}
    if [[ -n $pending ]]; then
      pending=
      continue
    fi
    case $word in
      -*=*) ;;
      -*) if [[ -n ${values[$word]+x} ]]; then pending=$word; fi ;;
      *)
        kinds=()
        if [[ -n $command ]]; then read -ra kinds <<<"${arguments[$command]}"; fi
        if [[ -n ${arguments[$word]+x} ]] &&
          [[ -z $command || ($chain == 1 && $given -ge ${#kinds[@]}) ]]; then
          command=$word
          given=0
        else
          given+=1
        fi ;;
    esac
  done
  kinds=()
  if [[ -n $command ]]; then read -ra kinds <<<"${arguments[$command]}"; fi
  if [[ -n $pending ]]; then
    reply=${values[$pending]}
  elif [[ $cur == -*=* ]]; then
    reply=${values[${cur%%=*}]--}
    cur=${cur#*=}
  elif [[ $cur == -* ]]; then
    if [[ -z $command || $after == 1 ]]; then reply=${options[-]}; fi
    if [[ -n $command ]]; then reply+=" ${options[$command]}"; fi
  elif [[ -n $command && $given -lt ${#kinds[@]} ]]; then
    reply=${kinds[given]}
  elif [[ -z $command || $chain == 1 ]]; then
    reply=${!arguments[*]}
  fi
  case $reply in
    dir)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -d -- "$cur") ;;
    - | "") COMPREPLY=() ;;
    *) mapfile -t COMPREPLY < <(compgen -W "$reply" -- "$cur" | sort -u) ;;
  esac
)";

std::string Entry(const std::string& key, const std::string& value) {
  // One array element; Quoted makes the value a single shell word.
  return "[" + key + "]=" + Quoted(value);
}

// Every name of every option, space-separated, so short and long forms are both offered.
std::string OptionNames(const std::vector<OptionModel>& options) {
  std::string names;
  for (const OptionModel& o : options)
    for (const std::string& n : o.names) names += (names.empty() ? "" : " ") + n;
  return names;
}

}  // namespace

std::string BashCompletion(const ProgramModel& program) {
  // "tavra-data" gives the function "_tavra_data".
  std::string function = "_";
  for (char c : program.name) function += c == '-' ? '_' : c;
  // `options` starts with the program's own entry. `arguments` and `values` get a space before
  // each entry, and substr(1) removes the first one.
  std::string arguments, options = Entry("-", OptionNames(program.options)), values;
  auto addValues = [&values](const std::vector<OptionModel>& list) {
    // Only options that take a value get entries, one under each of their names, so the engine
    // treats every spelling alike.
    for (const OptionModel& o : list)
      if (!o.value.empty())
        for (const std::string& n : o.names) values += " " + Entry(n, ValueWords(o));
  };
  addValues(program.options);
  for (const CommandModel& c : program.commands) {
    arguments += " " + Entry(c.name, ArgumentWords(c));
    options += " " + Entry(c.name, OptionNames(c.options));
    addValues(c.options);
  }
  return "# bash completion for " + program.name +
         ", written at build time from its command line (tools/cli-docs)\n" + function +
         "() {\n  local -A arguments=(" + arguments.substr(1) + ")\n  local -A options=(" +
         options + ")\n  local -A values=(" + (values.empty() ? "" : values.substr(1)) +
         ")\n  local chain=" + (program.commandsChain ? "1" : "0") +
         " after=" + (program.optionsAfterCommand ? "1" : "0") + "\n" + kEngine +
         "}\ncomplete -F " + function + " " + program.name + "\n";
}

}  // namespace tavra::docs
