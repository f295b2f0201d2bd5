// connections FROM TO: the journeys between two stations with up to eight changes.
#include <charconv>
#include <cstdio>

#include "app/journey_rows.h"
#include "app/query_core.h"
#include "city_query.h"
#include "cli_command_runs.h"
#include "cli_output.h"
#include "connections_calendar.h"
#include "connections_output.h"
#include "data/lookup.h"
#include "journey_sort.h"
#include "platform/utf8.h"
#include "resources/fixed_texts.h"
#include "station_argument.h"
#include "table_fit.h"

namespace tavra::cli {
namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "tavra-cli: connections: %s\n", message.c_str());
  return 1;
}

// The whole text as a number from `low` to `high`.
bool ReadNumber(const std::string& text, int low, int high, int& value) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && p == end && value >= low && value <= high;
}

// The options into `o`; false (the user told why) when one is not understood.
bool ReadOptions(const Command& command, JourneyOptions& o, int& limit, JourneySort& sort) {
  std::optional<int> after, before;
  for (const auto& [name, value] : command.options) {
    auto number = [&](int low, int high, int& into, const char* what) {
      if (ReadNumber(value, low, high, into)) return true;
      Fail(name + " needs " + what + ", not \"" + EchoText(value) + "\"");
      return false;
    };
    auto clock = [&](std::optional<int>& into) {
      into = ParseClockText(value);
      if (!into) Fail(name + " needs a time HH:MM, not \"" + EchoText(value) + "\"");
      return into.has_value();
    };
    bool ok = true;
    if (name == "--max-changes")
      ok = number(0, kMaxChanges, o.maxChanges, "a number of changes from 0 to 8");
    else if (name == "--min-change")
      ok = number(0, 1439, o.minChange, "a number of minutes from 0 to 1439");
    else if (name == "--min-change-city")
      ok = number(0, 1439, o.minChangeCity, "a number of minutes from 0 to 1439");
    else if (name == "--max-wait")
      ok = number(0, 1 << 20, o.maxWait, "a number of minutes, 0 or more");
    else if (name == "--limit")
      ok = number(0, 1 << 30, limit, "a number of journeys, 0 or more");
    else if (name == "--city")
      o.wholeCities = true;
    else if (name == "--sort")
      ok = ReadJourneySort(value, sort);
    else if (name == "--depart-after")
      ok = clock(after);
    else if (name == "--depart-before")
      ok = clock(before);
    else if (name == "--classes") {
      std::string problem;
      std::optional<ClassFilter> classes = ClassFilter::Parse(value, problem);
      if (classes)
        o.classes = *classes;
      else
        ok = !Fail("--classes: \"" + EchoText(problem) +
                   "\" is no train class; give G, D, C, Z, T, K or other, separated by commas "
                   "(-G: every class but G)");
    }
    // --include-direct: direct trains are always among the journeys now.
    if (!ok) return false;
  }
  o.departWindow = {after.value_or(-1), before.value_or(-1)};
  return true;
}

// When the stations named have no journey but their cities have (北京 → 上海 on G trains
// leave from 北京南 and reach 上海虹桥): "; --city finds N", else "".
std::string CityHint(const TimetableData& data, std::u16string_view from, std::u16string_view to,
                     JourneyOptions options) {
  if (options.wholeCities) return "";
  options.wholeCities = true;
  const JourneyAnswer cities = FindJourneys(data, from, to, options);
  if (cities.journeys.empty() || cities.damage.Found()) return "";
  const size_t n = cities.journeys.size();
  return "; --city finds " + std::to_string(n) + (n == 1 ? " journey" : " journeys") +
         " from any station of the two cities";
}

}  // namespace

int RunConnectionsCommand(CliSession& session, const Command& command) {
  const TimetableData& data = session.data();
  UserMessages& messages = session.messages();
  JourneyOptions options;
  int limit = -1;
  JourneySort sort;
  if (!ReadOptions(command, options, limit, sort)) return 1;
  std::u16string from, to;
  if (!ResolveStationArgument(data, command.args[0], from) ||
      !ResolveStationArgument(data, command.args[1], to))
    return 1;
  // With --city a city's name serves as well as one of its stations', as for between.
  for (std::u16string* name : {&from, &to}) {
    const std::vector<std::u16string> city = CityStations(data, *name);
    if (options.wholeCities && FindStationRow(data, *name) < 0 && !city.empty())
      *name = city.front();
  }
  // `stops` after this command has no list line to show: the journeys are not the list.
  session.core().m_list.DeleteAllRows();
  JourneyAnswer answer = FindJourneys(data, from, to, options);
  switch (answer.error) {
    case JourneyError::None:
      break;
    // The station boxes' own messages.
    case JourneyError::UnknownFrom:
      messages.AppMessage(u"无此发站！");
      return 1;
    case JourneyError::UnknownTo:
      messages.AppMessage(u"无此到站！");
      return 1;
    case JourneyError::SameStation:
      return Fail("FROM and TO are the same station");
    case JourneyError::SameCity:
      return Fail("FROM and TO are stations of one city; journeys between cities are planned");
    case JourneyError::BadOption:
      return Fail("the request cannot be searched");
  }
  if (answer.damage.Found()) {
    messages.Message(DamagedDataMessage(answer.damage), texts::kCaption);
    return kDamagedData;
  }
  int changes = options.maxChanges;
  if (answer.widened && answer.changesNeeded >= 0) {
    std::fprintf(stderr,
                 "tavra-cli: connections: no journey with at most %d change%s; these need %d\n",
                 changes, changes == 1 ? "" : "s", answer.changesNeeded);
    changes = answer.changesNeeded;
  } else if (answer.journeys.empty()) {
    changes = answer.widened ? kMaxChanges : changes;
    std::fprintf(stderr, "tavra-cli: connections: no journey with at most %d change%s%s\n", changes,
                 changes == 1 ? "" : "s", CityHint(data, from, to, options).c_str());
  }
  // The order asked for first, so that --limit keeps the first journeys of that order.
  SortJourneys(answer.journeys, sort);
  const size_t found = answer.journeys.size();
  if (limit >= 0 && found > static_cast<size_t>(limit))
    answer.journeys.resize(static_cast<size_t>(limit));
  const Options& global = session.options();
  if (session.json().Active())
    session.json().Add(command,
                       JourneysJson(answer.journeys, changes, found - answer.journeys.size()));
  else if (global.format == Format::Ics)
    session.AddCalendarEvents(JourneyEvents(answer.journeys, *ParseDate(global.date)));
  else if (global.format == Format::Csv)
    PrintJourneyCsv(stdout, answer.journeys);
  else if (global.format == Format::Tsv)
    PrintJourneyTsv(stdout, answer.journeys, global.header);
  else
    PrintJourneyTable(stdout, answer.journeys, global.wide ? 0 : TerminalWidth(1));
  return 0;
}

}  // namespace tavra::cli
