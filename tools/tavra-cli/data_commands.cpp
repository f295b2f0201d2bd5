// Commands that read the tables directly: stations, version.
#include <algorithm>
#include <cctype>

#include "cli_command_runs.h"
#include "csv_writer.h"
#include "data/lookup.h"
#include "list_json.h"
#include "platform/utf8.h"
#include "station_argument.h"

namespace tavra::cli {
// Prints the stations that StationsFor matches with the typed text. The result goes to the
// session's JSON when that is active, else to CSV or to plain text. A match of none is an error.
int RunStations(CliSession& session, const Command& command) {
  const std::string& typed = command.args[0];
  const std::vector<StationCount> stations = StationsFor(session.data(), Utf8ToUtf16(typed));
  if (stations.empty()) {
    // The syllable hint is added only when every typed character is an ASCII letter, since only
    // then could the text have been meant as initials. Empty text never gets it.
    const bool letters = !typed.empty() && std::all_of(typed.begin(), typed.end(), [](char c) {
      return std::isalpha(static_cast<unsigned char>(c)) != 0;
    });
    std::fprintf(
        stderr, "tavra-cli: no station's spelling initials or name start with \"%s\"%s\n",
        EchoText(typed).c_str(),
        letters ? " (the initials are the first letter of each syllable: bj for 北京)" : "");
    // Exit status 1 with nothing on stdout, so scripts can tell an empty match from a listing.
    return 1;
  }
  if (session.json().Active()) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const StationCount& s : stations)
      list.push_back({{"name", Utf16ToUtf8(s.name)}, {"trains", s.calls}});
    // In JSON mode nothing is printed here: the object is handed to the session's collector under
    // this command.
    session.json().Add(command, {{"stations", std::move(list)}, {"count", stations.size()}});
  } else if (session.options().format == Format::Csv) {
    std::fputs(CsvRecord({"name", "trains"}).c_str(), stdout);
    for (const StationCount& s : stations)
      std::fputs(CsvRecord({Utf16ToUtf8(s.name), std::to_string(s.calls)}).c_str(), stdout);
  } else {
    // Plain output is one name per line, without the train counts, so it can be piped straight
    // into other commands.
    for (const StationCount& s : stations) std::printf("%s\n", Utf16ToUtf8(s.name).c_str());
  }
  return 0;
}

int RunVersion(CliSession& session, const Command& command) {
  const std::u16string& version = session.data().DataVersionText;
  // IntegerJson makes the version a JSON number when its trimmed text is all digits, and leaves it
  // a string otherwise.
  if (session.json().Active())
    session.json().Add(command, {{"version", IntegerJson(version)}});
  else if (session.options().format == Format::Csv)
    std::fputs((CsvRecord({"version"}) + CsvRecord({Utf16ToUtf8(version)})).c_str(), stdout);
  else
    std::printf("%s\n", Utf16ToUtf8(version).c_str());
  return 0;
}

}  // namespace tavra::cli
