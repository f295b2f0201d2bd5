#pragma once
// A list on the terminal: an aligned table for people, tab-separated lines or csv for
// scripts. The json of each list is its command's (list_json.h).
#include <cstdio>
#include <string>
#include <vector>

#include "cli_options.h"
#include "results/sort_list_model.h"

namespace tavra::cli {

// Colours for `out` as `choice` says; auto: a terminal, unless NO_COLOR is set (to anything
// but nothing) or TERM is dumb.
bool ColourWanted(std::FILE* out, ColourChoice choice);

// Which lines of a list are printed, in which order, with which of its columns.
struct LinePick {
  std::vector<int> lines;
  std::vector<int> columns;
};
// Every line in the list's order, with its visible columns (a width of 0 hides one).
LinePick WholeList(const SortListModel& list);

struct PrintStyle {
  Format format = Format::Table;
  bool colour = false;
  bool header = false;  // tsv: the column names first
  bool wide = false;    // table: every column, whatever the terminal's width
};
// The style `options` ask for on `out`.
PrintStyle StyleFor(const Options& options, std::FILE* out);

// Prints the picked lines. table: cells without their surrounding blanks, aligned; on a
// terminal (unless `wide`) without the columns empty on every line and those that do not
// fit. tsv: the texts exactly as the list holds them. csv: a header of English column
// names, then the trimmed texts. Returns, for a table that left columns out, the line that
// says which (for the caller to print after the count), else "".
std::string PrintLines(std::FILE* out, const SortListModel& list, const LinePick& pick,
                       const PrintStyle& style);

}  // namespace tavra::cli
