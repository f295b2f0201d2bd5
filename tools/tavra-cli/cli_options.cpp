/*
 * Turns tavra-cli's arguments into an Options value with CLI11. ParseOptions declares the global
 * options, then registers one subcommand per CommandTable entry through AddCommand. Each
 * subcommand's callback appends a Command to options.commands as soon as that appearance is
 * parsed, so commands keep their order and a repeated command yields two entries. After parsing,
 * the format and colour words become enums, and --format, --date and the commands given are
 * checked against each other. CommandUsage builds the per-command help text placed in the footer.
 */
#include "cli_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>

#include "ics_writer.h"
#include "list_choice.h"
#include "platform/command_line.h"
#include "platform/utf8.h"

namespace tavra::cli {

// Linear search of the table: the first entry whose name matches exactly wins, and nullptr means
// no such command.
const CommandEntry* FindCommand(const std::string& name) {
  for (const CommandEntry& entry : CommandTable())
    if (name == entry.name) return &entry;
  return nullptr;
}

namespace {

// The command as it is being parsed; a command given twice fills it twice.
struct Pending {
  // Sized to the entry's arguments before CLI11 binds each element, so it must not be resized
  // afterwards.
  std::vector<std::string> args;
  // Keyed by long option name; a second value for the same option in one appearance overwrites the
  // first.
  std::map<std::string, std::string> options;
};

// `withOptions` false leaves out the command's own options: CLI11 makes each at some cost,
// and every start would pay for the options of commands it is not given.
void AddCommand(CLI::App& app, const CommandEntry& entry, Options& options, bool withOptions) {
  CLI::App* sub = app.add_subcommand(entry.name, entry.help);
  // Shared because the option functions and the callback all outlive this call and must fill one
  // Pending.
  auto pending = std::make_shared<Pending>();
  pending->args.resize(entry.args.size());
  for (size_t i = 0; i < entry.args.size(); ++i)
    sub->add_option(entry.args[i], pending->args[i])->required();
  if (withOptions)
    for (const CommandEntry::Option& o : entry.options) {
      // Copied so each lambda captures its own string, not the entry's pointer.
      const std::string name = o.name;
      if (o.value)
        sub->add_option_function<std::string>(
               name, [pending, name](const std::string& v) { pending->options[name] = v; }, o.help)
            ->type_name(o.value);
      else
        sub->add_flag_function(
            name, [pending, name](std::int64_t) { pending->options[name] = ""; }, o.help);
    }
  sub->fallthrough();         // global options may follow the command
  sub->immediate_callback();  // one Command per appearance, in order
  // The name is copied into the capture; `options` is captured by reference and must outlive the
  // parse.
  sub->callback([pending, &options, name = std::string(entry.name)] {
    // Arguments are copied, because their storage stays bound to CLI11, and options are moved.
    options.commands.push_back({name, pending->args, std::move(pending->options)});
    // Clearing after the move makes the next appearance of the same command start with no options.
    pending->options.clear();
  });
}

// Every command with its arguments and options, one a line, for the program's help.
std::string CommandUsage() {
  // The options of the lists are said once, after the commands that take them.
  const std::vector<CommandEntry::Option> listOptions = ListOptions();
  // For example {"--limit", "N"} gives " [--limit N]", and a flag {"--city", nullptr} gives "
  // [--city]".
  auto words = [](const CommandEntry::Option& o) {
    return std::string(" [") + o.name + (o.value ? std::string(" ") + o.value : "") + "]";
  };
  std::string usage = "Commands:";
  for (const CommandEntry& entry : CommandTable()) {
    usage += std::string("\n  ") + entry.name;
    for (const char* arg : entry.args) usage += std::string(" ") + arg;
    // Only a command that takes all of them (connections takes some) says [LIST OPTIONS].
    auto isListOption = [&](const CommandEntry::Option& o) {
      return std::any_of(
          listOptions.begin(), listOptions.end(),
          [&](const CommandEntry::Option& l) { return std::string(l.name) == o.name; });
    };
    // This assumes an entry lists each option only once. If ListOptions() were empty, the count 0
    // would equal the size 0 and every command would show [LIST OPTIONS].
    const bool lists = static_cast<size_t>(std::count_if(entry.options.begin(), entry.options.end(),
                                                         isListOption)) == listOptions.size();
    for (const CommandEntry::Option& o : entry.options)
      if (!lists || !isListOption(o)) usage += words(o);
    if (lists) usage += " [LIST OPTIONS]";
  }
  usage += "\nLIST OPTIONS choose and order the lines printed:";
  for (const CommandEntry::Option& o : listOptions) usage += words(o);
  return usage;
}

}  // namespace

// On success the parsed commands are left in `options.commands`, in the order given.
int ParseOptions(const std::vector<std::string>& args, Options& options,
                 const DescribeCommandLine& describe) {
  CLI::App app(
      "The timetable queries in a terminal. Several commands may follow one another "
      "and share one query, e.g. tavra-cli between 北京 上海 version.",
      "tavra-cli");
  app.footer(CommandUsage() +
             "\n\nRun tavra-cli COMMAND --help for a command's arguments.\n"
             "Exit status: 0 success, 1 an input problem, 2 a missing or damaged data file.");
  app.allow_extras();  // leftover words are reported as unknown commands or options
  AddVersionFlag(app);
  app.add_option("--data-dir", options.dataDir,
                 "the folder of tavra.dll and tavra.sdf "
                 "(default: beside the program)")
      ->type_name("DIR");
  app.add_option("--update-server", options.updateServer,
                 "update-check: the update server's address, http://host[:port][/prefix] "
                 "(default: the setting, else the publisher's server)")
      ->type_name("URL");
  // Parsed as a word and mapped to Format only after the parse succeeds.
  std::string format = "table";
  app.add_option("--format", format,
                 "table (aligned, for people), tsv (the list's texts exactly), csv (RFC 4180 "
                 "with a header), json (one document), jsonl (one per command) or ics (a "
                 "calendar of between, train and connections, with --date)")
      ->type_name("FORMAT")
      ->check(CLI::IsMember({"table", "tsv", "csv", "json", "jsonl", "ics"}));
  app.add_flag("--header", options.header, "tsv: a first line of column names");
  app.add_flag("--wide", options.wide,
               "table on a terminal: every column (otherwise those that fit its width)");
  std::string colour = "auto";
  app.add_option("--color", colour,
                 "colour the table: auto (on a terminal, unless NO_COLOR is set or TERM is "
                 "dumb), always or never")
      ->type_name("WHEN")
      ->check(CLI::IsMember({"auto", "always", "never"}));
  app.add_option("--date", options.date, "ics: the day the trains leave, YYYY-MM-DD (Beijing time)")
      ->type_name("YYYY-MM-DD");
  // A command's options are made only where it is named (or for the man page).
  for (const CommandEntry& entry : CommandTable())
    AddCommand(app, entry, options,
               describe || std::find(args.begin(), args.end(), entry.name) != args.end());
  // Returns before parsing, so `options` keeps its defaults.
  if (describe) {
    describe(app);
    return 0;
  }

  // A non-negative status from the parse (help, version or an error) ends the run with that
  // status.
  if (int status = ParseCommandLine(app, args); status >= 0) return status;
  // The IsMember check has already limited the word to the six names, so Table is reached only by
  // "table".
  options.format = format == "tsv"     ? Format::Tsv
                   : format == "csv"   ? Format::Csv
                   : format == "json"  ? Format::Json
                   : format == "jsonl" ? Format::Jsonl
                   : format == "ics"   ? Format::Ics
                                       : Format::Table;
  options.colour = colour == "always"  ? ColourChoice::Always
                   : colour == "never" ? ColourChoice::Never
                                       : ColourChoice::Auto;
  // The date's spelling is checked first, so a malformed date is reported as such before its
  // pairing with --format.
  if (!options.date.empty() && !ParseDate(options.date))
    return UsageError(app, "--date " + EchoText(options.date) +
                               ": a day of the calendar is written YYYY-MM-DD, e.g. 2025-05-01");
  // Both sides must agree: ics with no date reports the first message, and a date without ics
  // reports the second.
  if ((options.format == Format::Ics) != !options.date.empty())
    return UsageError(app, options.date.empty()
                               ? "--format ics needs --date YYYY-MM-DD, the day the trains leave"
                               : "--date is used by --format ics only");
  if (options.commands.empty()) return UsageError(app, "no command given");
  // The first command that cannot give calendar events is reported, and nothing runs.
  for (const Command& command : options.commands)
    if (options.format == Format::Ics && command.name != "between" && command.name != "train" &&
        command.name != "connections")
      return UsageError(app,
                        "--format ics is a calendar of the trains of between, train and "
                        "connections; " +
                            command.name + " has none");
  // -1 tells the caller to run the commands.
  return -1;
}

}  // namespace tavra::cli
