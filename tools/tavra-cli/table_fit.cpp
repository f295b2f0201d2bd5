/*
 * FitColumns chooses which columns of a table fit within a width: it gives room first to the
 * columns that are always shown, then to the others in priority order. TerminalWidth supplies that
 * width from COLUMNS or from the terminal itself.
 */
#include "table_fit.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace tavra::cli {

ColumnFit FitColumns(const std::vector<FitColumn>& columns, int terminalWidth) {
  ColumnFit fit;
  std::vector<size_t> order;  // the columns that may go, in the order they are given room
  // Each shown column adds its width plus 2, so starting at -2 cancels the blanks before the first
  // one. Columns of width 5 and 3 give -2+7+5 = 10 = 5+2+3.
  int used = -2;              // the first column has no blanks before it
  for (size_t k = 0; k < columns.size(); ++k) {
    if (terminalWidth > 0 && columns[k].priority > 0) {
      (columns[k].empty ? fit.emptyOnes : order).push_back(k);
      continue;
    }
    fit.shown.push_back(k);
    used += columns[k].width + 2;
  }
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return columns[a].priority < columns[b].priority; });
  for (size_t k : order) {
    // With 10 used on an 80-column terminal, a column of width 70 needs 82 and goes to noRoom. The
    // loop goes on, so a narrower column later may still fit.
    if (used + 2 + columns[k].width > terminalWidth) {
      fit.noRoom.push_back(k);
      continue;
    }
    fit.shown.push_back(k);
    used += columns[k].width + 2;
  }
  std::sort(fit.shown.begin(), fit.shown.end());
  std::sort(fit.noRoom.begin(), fit.noRoom.end());
  return fit;
}

int TerminalWidth(int fd) {
  if (!isatty(fd)) return 0;
  // COLUMNS counts only when the whole text is a positive number; "80x" or "0" falls through to
  // ioctl.
  if (const char* columns = std::getenv("COLUMNS")) {
    int width = 0;
    const char* end = columns + std::strlen(columns);
    if (auto [p, ec] = std::from_chars(columns, end, width);
        ec == std::errc() && p == end && width > 0)
      return width;
  }
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

}  // namespace tavra::cli
