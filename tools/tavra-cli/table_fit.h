#pragma once
// Which columns of a table fit a terminal of a given width.
#include <string>
#include <vector>

namespace tavra::cli {

struct FitColumn {
  int width = 0;       // terminal columns its widest cell (or its name) needs
  int priority = 0;    // 0: always shown; then lower numbers get room first
  bool empty = false;  // no printed line has anything in it
};

struct ColumnFit {
  std::vector<size_t> shown;      // in the table's order
  std::vector<size_t> emptyOnes;  // hidden: nothing in them
  std::vector<size_t> noRoom;     // hidden: the terminal is too narrow
};

// The columns to show of a table whose neighbouring columns are two blanks apart: those of
// priority 0, then the others that are not empty, by priority (equal ones from the left),
// each while it fits. `terminalWidth` <= 0 keeps every column.
ColumnFit FitColumns(const std::vector<FitColumn>& columns, int terminalWidth);

// The width of the terminal `fd` is, or 0 when it is none. On a terminal COLUMNS, when set
// to a number, says the width instead, as it does for other programs.
int TerminalWidth(int fd);

}  // namespace tavra::cli
