// between's transfer offer on the terminal, and the transfers command.
#include <cstdio>
#include <iostream>

#include "app/transfer_choice.h"
#include "cli_command_runs.h"
#include "cli_commands.h"
#include "data/lookup.h"
#include "data/record_fields.h"
#include "list_json.h"
#include "list_output.h"
#include "platform/utf8.h"
#include "station_argument.h"
#include "steady_output.h"

namespace tavra::cli {

// The presets decide how the core's transfer question is answered: 0 and quiet when it must not be
// asked, 1 when --transfer names a station, -1 otherwise. The callback runs only when the core
// offers a transfer.
void CliSession::PrepareTransfer(const Command& command, std::u16string_view station,
                                 bool sameStation) {
  transferGiven_ = !station.empty();
  transferStation_ = Utf16ToUtf8(station);
  // The question is asked only where a change can follow it: not to decline it unasked
  // (--no-transfer), not between a station and itself.
  const bool unasked = command.Has("--no-transfer") || sameStation;
  messages_.presetAnswer = unasked ? 0 : transferGiven_ ? 1 : -1;
  messages_.presetQuiet = unasked;
  // This reset means FinishTransfer reads NotOffered, and not an earlier query's outcome, when no
  // offer is made this time.
  core().m_transferOutcome = QueryCore::TransferOutcome::NotOffered;
  core().EnableTransferOffer([this](QueryCore& core) {
    // Without --transfer the user chooses on the terminal. With it, the given station is tried
    // once and no one is asked.
    if (!transferGiven_) return RunTerminalTransferDialog();
    TransferChoice dialog(core);
    dialog.OnInitDialog();
    dialog.m_strTransfer = Utf8ToUtf16(transferStation_);
    if (dialog.OnOK()) return true;
    std::fprintf(stderr,
                 "tavra-cli: --transfer %s: a change is made between the two stations, "
                 "not at either of them\n",
                 EchoText(transferStation_).c_str());
    // The refusal is printed first, then the dialog is cancelled, so the offer ends as declined.
    dialog.OnCancel();
    return false;
  });
}

// The presets are cleared so that later messages are asked normally again. The outcome changes the
// status only when --transfer was given. StationNotFound and Cancelled turn a success into 1 but
// keep an existing failure: 0 becomes 1, while 2 stays 2.
int CliSession::FinishTransfer(int queryStatus) {
  messages_.presetAnswer = -1;
  messages_.presetQuiet = false;
  if (!transferGiven_) return queryStatus;
  const std::string station = EchoText(transferStation_);
  switch (core().m_transferOutcome) {
    case QueryCore::TransferOutcome::Listed:
      return queryStatus;
    case QueryCore::TransferOutcome::StationNotFound:
      // After the station box's own message, which names the arrival station.
      std::fprintf(stderr, "tavra-cli: --transfer %s: no station of that name to change at\n",
                   station.c_str());
      return queryStatus == 0 ? 1 : queryStatus;
    case QueryCore::TransferOutcome::Cancelled:
      return queryStatus == 0 ? 1 : queryStatus;
    case QueryCore::TransferOutcome::NotOffered:
      // The offer was never made but the list has rows: direct trains answered, so the given
      // station went unused. This is only warned about, and the status is kept.
      if (queryStatus == 0 && core().m_list.RowCount() > 0)
        std::fprintf(stderr, "tavra-cli: --transfer %s not used: there are direct trains\n",
                     station.c_str());
      return queryStatus;
  }
  return queryStatus;
}

// The transfer dialog on the terminal: the candidates, then a station typed until one is
// accepted; an empty line or the end of input cancels.
bool CliSession::RunTerminalTransferDialog() {
  TransferChoice dialog(core());
  dialog.OnInitDialog();
  // The candidates and the prompt go to stderr, so standard output carries only the answer.
  PrintLines(stderr, dialog.m_list, WholeList(dialog.m_list), PrintStyle{});
  for (;;) {
    std::fprintf(stderr, "中转站 (请选择中转站; empty line: 放弃): ");
    std::string line;
    // Held output is let out before getline blocks, so the list and the prompt are visible while
    // the program waits.
    LetOutputOut();
    if (!std::getline(std::cin, line) || line.empty()) {
      dialog.OnCancel();
      return false;
    }
    dialog.m_strTransfer = Utf8ToUtf16(line);
    // A refused station loops back to the prompt; only an empty line or the end of input leaves.
    if (dialog.OnOK()) return true;
  }
}

int CliSession::Transfers(const Command& command) {
  std::u16string from, to;
  // The || chain stops at the first failure, so a bad first station leaves the second unresolved.
  // ResolveStationArgument has already listed the stations that ambiguous initials match.
  if (!ResolveStationArgument(data_, command.args[0], from) ||
      !ResolveStationArgument(data_, command.args[1], to) ||
      !core().FindTransferStationsBetween(from, to)) {
    if (core().Damage().Found()) return kDamagedData;
    // ExplainUnknownStation speaks only for a text that is neither a name nor the initials of one,
    // so it can be called for every argument.
    for (const std::string& typed : command.args) ExplainUnknownStation(data_, typed);
    return 1;
  }
  TransferChoice dialog(core());
  dialog.OnInitDialog();
  const SortListModel& list = dialog.m_list;
  if (json_.Active()) {
    nlohmann::ordered_json stations = nlohmann::ordered_json::array();
    for (int r = 0; r < list.RowCount(); ++r) {
      // The cells are read by position: 0 the station, 1 the whole distance, 2 and 3 the distance
      // of each leg, 4 and 5 the trains on each leg.
      const CellTexts t = list.Row(r).texts;
      nlohmann::ordered_json station = nlohmann::ordered_json::object();
      station["station"] = Utf16ToUtf8(Trim(t[0]));
      station["km"] = NumberJson(t[1]);
      station["kmFirstLeg"] = NumberJson(t[2]);
      station["kmSecondLeg"] = NumberJson(t[3]);
      station["trainsFirstLeg"] = NumberJson(t[4]);
      station["trainsSecondLeg"] = NumberJson(t[5]);
      stations.push_back(std::move(station));
    }
    json_.Add(command, {{"stations", std::move(stations)}, {"count", list.RowCount()}});
  } else {
    const std::string note = PrintLines(stdout, list, WholeList(list), StyleFor(options_, stdout));
    if (!note.empty()) std::printf("%s\n", note.c_str());
  }
  // Marks this list as one whose lines a following stops command refuses.
  ListNotForStops("transfers");
  return 0;
}

int RunTransfers(CliSession& session, const Command& command) {
  return session.Transfers(command);
}

}  // namespace tavra::cli
