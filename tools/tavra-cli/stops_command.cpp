// stops LINE: the stop list of a line of the list the query before it printed.
#include <cstdio>

#include "app/stop_list.h"
#include "cli_command_runs.h"
#include "cli_commands.h"
#include "cli_output.h"
#include "list_json.h"
#include "list_output.h"
#include "platform/utf8.h"

namespace tavra::cli {
// The checks run in order: a list that has no stop lists, then a query that printed nothing, then
// the line number itself. Only after all three pass is a train looked up. The result is 0 on
// success, 1 for a refused argument, or kDamagedData when the lookup hit damaged data.
int CliSession::Stops(const Command& command) {
  const std::string text = EchoText(command.args[0]);
  if (!stopsRefusal_.empty()) {
    std::fprintf(stderr,
                 "stops %s: the lines of %s have no stop list here; stops follows between, "
                 "train or station\n",
                 text.c_str(), stopsRefusal_.c_str());
    return 1;
  }
  const int lines = static_cast<int>(printed_.size());
  // listed_ tells apart a query that ran and printed no line from no query at all, so each case
  // gets its own message.
  if (lines == 0 && listed_) {
    std::fprintf(stderr, "stops %s: the query before it printed no line\n", text.c_str());
    return 1;
  }
  if (lines == 0) {
    std::fprintf(stderr,
                 "stops %s: no result line to show; give a query before it, e.g. "
                 "tavra-cli between 北京 上海 stops 1\n",
                 text.c_str());
    return 1;
  }
  // A line number is 1 to the number of lines printed, in digits only.
  int line = 0;
  bool number = !command.args[0].empty() && command.args[0].size() <= 9;
  for (char c : command.args[0]) number = number && c >= '0' && c <= '9';
  if (number) line = std::stoi(command.args[0]);
  if (!number || line < 1 || line > lines) {
    std::fprintf(stderr, "stops %s: a result line is a number from 1 to %d\n", text.c_str(), lines);
    return 1;
  }
  if (!core().OnResultClick(printed_[static_cast<size_t>(line - 1)])) {
    if (core().Damage().Found()) return kDamagedData;
    std::fprintf(stderr, "stops %s: no train behind this line\n", text.c_str());
    return 1;
  }
  const HandOver& h = *core().m_pApp;
  SortListModel list;
  FillStopList(h, list);
  // In JSON mode the stop list joins the collected document and nothing is printed here.
  if (json_.Active()) {
    json_.Add(command, StopListJson(h, list));
    return 0;
  }
  // The two labels are free text, for people and for tsv's documented layout.
  if (options_.format == Format::Table || options_.format == Format::Tsv)
    std::printf("%s\n%s\n", Utf16ToUtf8(StopListTrainLabel(h)).c_str(),
                Utf16ToUtf8(StopListTimeLabel(h)).c_str());
  PrintStyle style = StyleFor(options_, stdout);
  // PrintLines returns a note about the list, which is printed on its own line only when it is not
  // empty.
  const std::string note = PrintLines(stdout, list, WholeList(list), style);
  if (!note.empty()) std::printf("%s\n", note.c_str());
  return 0;
}

int RunStops(CliSession& session, const Command& command) {
  return session.Stops(command);
}

}  // namespace tavra::cli
