// The queries of the main dialog as commands: between, train, station.
#include <cstdio>

#include "city_query.h"
#include "cli_command_runs.h"
#include "data/record_fields.h"
#include "list_choice.h"
#include "list_output.h"
#include "platform/utf8.h"
#include "resources/fixed_texts.h"
#include "station_argument.h"

namespace tavra::cli {
namespace {

// An empty result list, for the names of its columns.
const SortListModel& ResultColumns() {
  // The list is built once on first use and holds the column spec and no rows.
  static const SortListModel list = [] {
    SortListModel columns;
    columns.SetColumnSpec(texts::kResultColumns);
    return columns;
  }();
  return list;
}

// When two stations have no train between them but other stations of their cities do,
// the pair with the most: "; 北京西 → 拉萨 has 1 train; try --city".
std::string CitySuggestion(const TimetableData& data, const std::u16string& from,
                           const std::u16string& to) {
  // A missing station gives no suggestion.
  if (from.empty() || to.empty()) return "";
  std::u16string bestFrom, bestTo;
  int best = 0;
  // Every pairing of the two cities' stations is tried, except a station with itself and the asked
  // pair itself. Only a strictly higher count replaces the best, so among equals the first pair
  // found is kept.
  for (const std::u16string& a : CityStations(data, from))
    for (const std::u16string& b : CityStations(data, to)) {
      if (a == b || (a == from && b == to)) continue;
      if (int n = TrainsBetween(data, a, b); n > best) {
        best = n;
        bestFrom = a;
        bestTo = b;
      }
    }
  // With no other pair served, the message ends with no suggestion.
  if (best == 0) return "";
  return "; " + Utf16ToUtf8(bestFrom) + " → " + Utf16ToUtf8(bestTo) + " has " +
         std::to_string(best) + (best == 1 ? " train" : " trains") + "; try --city";
}

// Says why a query found no line: its stations, or no direct train.
void ExplainNoLine(const TimetableData& data, const std::u16string& from,
                   const std::u16string& to) {
  // If the stations themselves explain the empty answer, that message stands alone.
  if (ExplainEmptyAnswer(data, from, to)) return;
  if (from.empty() || to.empty()) return;
  std::fprintf(stderr, "tavra-cli: no train runs from %s to %s without a change%s\n",
               EchoText(Utf16ToUtf8(from)).c_str(), EchoText(Utf16ToUtf8(to)).c_str(),
               CitySuggestion(data, from, to).c_str());
}

}  // namespace

int RunBetween(CliSession& session, const Command& command) {
  ListChoice choice;
  if (!ReadListChoice(command, ResultColumns(), choice)) return 1;
  if (command.Has("--transfer") && command.Has("--no-transfer")) {
    std::fprintf(stderr, "tavra-cli: between takes one of --transfer STATION and --no-transfer\n");
    return 1;
  }
  if (command.Has("--city")) return RunBetweenCities(session, command, choice);
  std::u16string from, to, change;
  if (command.Has("--transfer")) {
    // A blank station is refused here because ResolveStationArgument accepts empty text as
    // resolved.
    if (Trim(Utf8ToUtf16(command.options.at("--transfer"))).empty()) {
      std::fprintf(stderr,
                   "tavra-cli: --transfer needs the station to change at (a name, or its "
                   "spelling initials)\n");
      return 1;
    }
    if (!ResolveStationArgument(session.data(), command.options.at("--transfer"), change)) return 1;
  }
  // The first two arguments are taken as the departure and the arrival.
  if (!ResolveStationArgument(session.data(), command.args[0], from) ||
      !ResolveStationArgument(session.data(), command.args[1], to))
    return 1;
  // The query ignores a one-character station; say so rather than stop silently.
  if (ExplainTooShort(from) || ExplainTooShort(to)) return 1;
  // Typed into the two station boxes, then the query button.
  ChoiceList offered;
  // The departure is set and its edit handler run before the arrival's, in the order a user fills
  // the boxes; the offered choices are not used.
  session.controls().from = from;
  session.core().OnFromEditChange(offered);
  session.controls().to = to;
  session.core().OnToEditChange(offered);
  // PrepareTransfer is told whether both stations are the same.
  session.PrepareTransfer(command, change, !from.empty() && from == to);
  const int queryStatus = session.Query(texts::kModeStationToStation, command, choice);
  // Status 1 is followed by a note for each typed argument that is neither a name nor spelling
  // initials.
  if (queryStatus == 1)
    for (const std::string& typed : command.args) ExplainUnknownStation(session.data(), typed);
  // FinishTransfer takes the query's status and may change it; the no-line note is printed only on
  // success with an empty list.
  const int status = session.FinishTransfer(queryStatus);
  if (status == 0 && session.core().m_list.RowCount() == 0) ExplainNoLine(session.data(), from, to);
  return status;
}

int RunTrain(CliSession& session, const Command& command) {
  ListChoice choice;
  if (!ReadListChoice(command, ResultColumns(), choice)) return 1;
  session.controls().trainNo = Utf8ToUtf16(command.args[0]);
  const int status = session.Query(texts::kModeTrainNumber, command, choice);
  // After the query's own message, what was tried.
  if (status == 1 && !Trim(session.controls().trainNo).empty())
    std::fprintf(stderr,
                 "tavra-cli: train %s: a number is looked up whole (G1, K4, 1461), and one of "
                 "one to four digits also as the digits after a letter (1 finds G1, K1/K4)\n",
                 EchoText(command.args[0]).c_str());
  return status;
}

int RunStation(CliSession& session, const Command& command) {
  ListChoice choice;
  if (!ReadListChoice(command, ResultColumns(), choice)) return 1;
  std::u16string station;
  if (!ResolveStationArgument(session.data(), command.args[0], station)) return 1;
  if (ExplainTooShort(station)) return 1;
  ChoiceList offered;
  session.controls().station = station;
  // The station edit handler runs before the query, as when a user types into the box.
  session.core().OnStationEditChange(offered);
  const int status = session.Query(texts::kModeStation, command, choice);
  if (status == 1) ExplainUnknownStation(session.data(), command.args[0]);
  // A successful but empty query gets the general message only when ExplainEmptyAnswer printed
  // nothing.
  if (status == 0 && session.core().m_list.RowCount() == 0 &&
      !ExplainEmptyAnswer(session.data(), station, u""))
    std::fprintf(stderr, "tavra-cli: no train leaves or ends at %s\n",
                 EchoText(Utf16ToUtf8(station)).c_str());
  return status;
}

}  // namespace tavra::cli
