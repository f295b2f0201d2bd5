#pragma once
// Running tavra-cli's commands on loaded tables. The commands of one command line share
// one query core, so a later command can work on the list an earlier query left.
#include <optional>
#include <string>
#include <vector>

#include "app/query_controls.h"
#include "app/query_core.h"
#include "cli_options.h"
#include "cli_output.h"
#include "data/timetable_data.h"
#include "ics_writer.h"

namespace tavra::cli {

struct ListChoice;  // list_choice.h

// The exit status of a missing or damaged data file.
inline constexpr int kDamagedData = 2;

class CliSession {
 public:
  CliSession(const TimetableData& data, const Options& options);
  // Runs `command` through its entry in the command table. Exit status: 0 success, 1 an
  // input problem, 2 (kDamagedData) a damaged field met on the way.
  int Run(const Command& command);

  // Presses the query button in `mode` on the texts set in controls(); prints the list as
  // `command` and `choice` ask when the query got as far as its count label. 1 when it
  // stopped on its input, 2 when it met a damaged field.
  int Query(std::u16string_view mode, const Command& command, const ListChoice& choice);
  // Prints a result list (the result columns) of `command` in the run's format, the lines
  // and columns `choice` picks. `rows`: the rows the list was built from; `changeAt`: the
  // change station of a listed change. `stopsReach`: stops N after it opens line N.
  void PrintResultList(const Command& command, const ListChoice& choice, const SortListModel& list,
                       const std::vector<const ResultRow*>& rows, std::u16string_view changeAt,
                       bool stopsReach);
  // After a list that stops cannot open (connections, transfers, between --city): stops
  // says so instead of opening a line of an earlier list.
  void ListNotForStops(const std::string& what) { stopsRefusal_ = what; }
  // ics: rides for the calendar printed after the commands.
  void AddCalendarEvents(std::vector<CalendarEvent> events) {
    events_.insert(events_.end(), events.begin(), events.end());
  }
  // Prints what the run gathered (the json document, the calendar); once, after the
  // commands, even a failed one.
  void Finish();
  const TimetableData& data() const { return data_; }
  const Options& options() const { return options_; }
  // Built on first use: the commands that only read the tables (version, stations) do not
  // pay for the query core's store of rows made in advance.
  QueryCore& core() {
    if (!core_) core_.emplace(data_, controls_, messages_);
    return *core_;
  }
  PlainQueryControls& controls() { return controls_; }
  TerminalMessages& messages() { return messages_; }
  // json and jsonl: each command adds its result here instead of printing it.
  JsonOutput& json() { return json_; }
  // The name of the command running, for its json result.
  const std::string& commandName() const { return commandName_; }
  // Colours on standard output, as --color says.
  bool Colour() const;

  // Stop lists and transfers (stops_command.cpp, transfers_command.cpp).
  int Stops(const Command& command);
  int Transfers(const Command& command);
  // How between's transfer offer is answered: by --transfer (`station`, resolved), by
  // --no-transfer, or by the user; never asked between a station and itself.
  void PrepareTransfer(const Command& command, std::u16string_view station, bool sameStation);
  // The status of between: the query's, or 1 when the change --transfer asked for was not
  // made (said why). Says when --transfer was not needed. A flag's answer is not kept for
  // a later question.
  int FinishTransfer(int queryStatus);

 private:
  bool RunTerminalTransferDialog();
  std::string transferStation_;
  bool transferGiven_ = false;
  // The core's list lines, in the order the last query printed them: stops N opens the
  // N-th. Empty with stopsRefusal_ set when the last list was another's.
  std::vector<int> printed_;
  bool listed_ = false;  // a query printed its list (perhaps of no line)
  std::string stopsRefusal_;
  std::vector<CalendarEvent> events_;  // ics: the run's rides

  const TimetableData& data_;
  const Options& options_;
  TerminalMessages messages_;
  PlainQueryControls controls_;
  std::optional<QueryCore> core_;
  JsonOutput json_;
  std::string commandName_;
};

// Loads the tables for the options' data folder; on failure prints which file is wrong
// and returns false (exit status 2).
bool LoadForCli(TimetableData& data, const Options& options);

}  // namespace tavra::cli
