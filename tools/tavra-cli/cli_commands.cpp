#include "cli_commands.h"

#include "data/loader.h"
#include "list_choice.h"
#include "list_json.h"
#include "list_output.h"
#include "platform/data_folders.h"
#include "platform/program_dir.h"
#include "platform/utf8.h"
#include "ride_event.h"
#include "steady_output.h"

namespace tavra::cli {
bool LoadForCli(TimetableData& data, const Options& options) {
  DataFolderChoice where = ChooseDataFolder(options.dataDir, {kIndexFileName, kRecordFileName});
  // Nothing runs while a terminal command waits for its timetable, so the load runs on
  // this thread: a loader thread would only be started to be joined.
  // Mapped, as a command answers once: what it prints is held until the record file is seen
  // unchanged. A run made again after a change reads the files whole.
  const auto refusal = [&where](const LoadError& error) {
    return EchoText(error.Text(), 400) + " (" + EchoText(where.PlacesText(), 400) + ")";
  };
  const RecordBytes bytes = RunningAgain() ? RecordBytes::kCopied : RecordBytes::kMapped;
  if (LoadTimetable(data, where.folder, bytes) == kLoadComplete &&
      (!data.mappedRecords ||
       HoldOutputWhileSteady(
           data, {JoinPath(where.folder, kIndexFileName), JoinPath(where.folder, kRecordFileName)},
           refusal({kRecordFileName, "changed while being read"})) ||
       LoadTimetable(data, where.folder) == kLoadComplete))
    return true;
  std::fprintf(stderr, "%s\n", refusal(data.loadError).c_str());
  return false;
}

CliSession::CliSession(const TimetableData& data, const Options& options)
    : data_(data), options_(options), json_(options.format) {}

bool CliSession::Colour() const {
  return ColourWanted(stdout, options_.colour);
}

int CliSession::Query(std::u16string_view mode, const Command& command, const ListChoice& choice) {
  controls_.mode = mode;
  const int said = messages_.messageCount;
  // A query that stops before its count label stopped on its input, and says why.
  if (!core().OnQuery()) {
    printed_.clear();
    listed_ = false;
    if (core().Damage().Found()) return kDamagedData;
    if (messages_.messageCount == said)
      std::fprintf(stderr, "tavra-cli: the query did not run on what was given\n");
    return 1;
  }
  std::vector<const ResultRow*> rows;
  for (int32_t r = 0; r < core().RowCount(); ++r) rows.push_back(&core().Row(r));
  const bool changed = core().m_transferOutcome == QueryCore::TransferOutcome::Listed;
  PrintResultList(command, choice, core().m_list, rows,
                  changed ? std::u16string_view(core().m_pApp->m_strTransferName) : u"", true);
  return 0;
}

void CliSession::PrintResultList(const Command& command, const ListChoice& choice,
                                 const SortListModel& list,
                                 const std::vector<const ResultRow*>& rows,
                                 std::u16string_view changeAt, bool stopsReach) {
  const Format format = options_.format;
  LinePick pick = WholeList(list);
  std::vector<LineFacts> lines;
  // The lines' values are read only where something needs them.
  if (choice.Active() || json_.Active() || format == Format::Ics) {
    lines = ReadLines(data_, list, rows, changeAt);
    pick.lines = PickLines(lines, choice);
  }
  if (!choice.columns.empty()) pick.columns = choice.columns;
  printed_ = stopsReach ? pick.lines : std::vector<int>();
  listed_ = true;
  stopsRefusal_.clear();
  const int count = static_cast<int>(pick.lines.size());
  const int omitted = list.RowCount() - count;

  if (json_.Active()) {
    nlohmann::ordered_json result = nlohmann::ordered_json::object(),
                           printed = nlohmann::ordered_json::array();
    for (int l : pick.lines) printed.push_back(LineJson(lines[static_cast<size_t>(l)]));
    result["lines"] = std::move(printed);
    result["count"] = count;
    result["omitted"] = omitted;
    if (command.name == "between")
      result["transfer"] = changeAt.empty() ? nlohmann::ordered_json()
                                            : nlohmann::ordered_json(Utf16ToUtf8(changeAt));
    json_.Add(command, std::move(result));
    return;
  }
  if (format == Format::Ics) {
    const auto day = *ParseDate(options_.date);
    for (int l : pick.lines) events_.push_back(RideEvent(lines[static_cast<size_t>(l)], day));
    return;
  }
  const std::string note = PrintLines(stdout, list, pick, StyleFor(options_, stdout));
  if (format != Format::Csv) {
    const std::string label = "共:" + std::to_string(count);
    if (format == Format::Table && omitted > 0)
      std::printf("%s (of %d)\n", label.c_str(), list.RowCount());
    else
      std::printf("%s\n", label.c_str());
  }
  if (!note.empty()) std::printf("%s\n", note.c_str());
}

void CliSession::Finish() {
  json_.Finish();
  if (options_.format == Format::Ics)
    std::fputs(CalendarText(events_, CalendarStampNow()).c_str(), stdout);
}

int CliSession::Run(const Command& command) {
  const CommandEntry* entry = FindCommand(command.name);
  commandName_ = command.name;
  // The journeys' legs are no lines of the query core's list.
  if (command.name == "connections") ListNotForStops(command.name);
  return entry ? entry->run(*this, command) : 1;
}

}  // namespace tavra::cli
