// The commands of tavra-cli. Adding one: write its function, `int RunName(CliSession&,
// const Command&)`, in a file of its own (declared in cli_command_runs.h), and add one
// entry below: name, one line of help, the arguments it needs, its options ({"--name",
// "VALUE", "help"}, or nullptr as VALUE for a flag) and the function. The command line,
// --help and the dispatch all come from this table.
#include "cli_command_runs.h"
#include "cli_options.h"
#include "list_choice.h"

namespace tavra::cli {
namespace {

// `options`, then the options that choose the lines and columns of a list.
std::vector<CommandEntry::Option> WithListOptions(std::vector<CommandEntry::Option> options) {
  for (CommandEntry::Option& o : ListOptions()) options.push_back(o);
  return options;
}

}  // namespace

const std::vector<CommandEntry>& CommandTable() {
  static const std::vector<CommandEntry> table = {
      {"between",
       "station to station; FROM or TO may be \"\" (all departures from FROM / all arrivals "
       "at TO)",
       {"FROM", "TO"},
       WithListOptions(
           {{"--city", nullptr,
             "every train between any stations of the two cities; FROM and TO may name a city "
             "or a station of one (cities from the data's city file, else a name and the name "
             "followed by 东, 南, 西 or 北)"},
            {"--transfer", "STATION",
             "without a direct train: both legs of a change at STATION (otherwise the change "
             "is asked for on a terminal and declined without one)"},
            {"--no-transfer", nullptr, "without a direct train: decline the change, unasked"}}),
       RunBetween},
      {"train", "train-number query", {"NUMBER"}, WithListOptions({}), RunTrain},
      {"station",
       "station query (departures and terminating arrivals)",
       {"NAME"},
       WithListOptions({}),
       RunStation},
      {"stations",
       "stations offered for typed spelling initials, then those whose name starts with TEXT",
       {"TEXT"},
       {},
       RunStations},
      {"stops",
       "stop list of line LINE (1-based, as printed) of the query before it, e.g. tavra-cli "
       "between 北京 上海 stops 3",
       {"LINE"},
       {},
       RunStops},
      {"transfers", "transfer candidates between two stations", {"FROM", "TO"}, {}, RunTransfers},
      {"connections",
       "journeys with up to K changes that connect two stations, direct trains among them "
       "(none with K: the fewest changes up to 8 that give one)",
       {"FROM", "TO"},
       {{"--max-changes", "K", "at most K changes, 0 to 8 (default 3)"},
        {"--city", nullptr,
         "from any station of FROM's city to any of TO's; FROM and TO may name a city"},
        {"--depart-after", "HH:MM", "the first train leaves at HH:MM or later"},
        {"--depart-before", "HH:MM", "the first train leaves at HH:MM or earlier"},
        {"--classes", "LIST",
         "only trains of these classes: G, D, C, Z, T, K, other (-G: all but G)"},
        {"--min-change", "M", "minutes to change at one station (default 20)"},
        {"--min-change-city", "M", "minutes to change between stations of a city (default 60)"},
        {"--max-wait", "M", "leave out the journeys found with a wait longer than M minutes"},
        {"--sort", "KEY",
         "order the journeys by depart, arrive, duration, changes or price (the lowest fare); "
         "-KEY descending"},
        {"--limit", "N", "at most N journeys (the first of --sort's order)"},
        {"--include-direct", nullptr, "accepted for old scripts: direct trains are always listed"}},
       RunConnectionsCommand},
      {"update-check",
       "ask the update server for a newer timetable (exit 3 when the exchange fails)",
       {},
       {},
       RunUpdateCheck},
      {"version", "data version", {}, {}, RunVersion},
  };
  return table;
}

}  // namespace tavra::cli
