#pragma once
// The options of the list commands (between, train, station) that choose what is printed:
// which trains (--classes, --depart-after/--depart-before, --arrive-after/--arrive-before),
// in which order (--sort) and with which columns (--columns). They change what is printed
// only, never what the query found.
#include <span>
#include <string>
#include <vector>

#include "cli_options.h"
#include "list_lines.h"
#include "results/sort_list_model.h"
#include "results/train_filter.h"

namespace tavra::cli {

enum class SortKey { None, Depart, Arrive, Duration, Km, Train, Price };

struct ListChoice {
  ClassFilter classes;
  ClockWindow depart, arrive;
  SortKey sort = SortKey::None;
  bool descending = false;
  std::vector<int> columns;  // the list's columns to print, in order; empty: every one shown
  // Lines may be left out.
  bool Narrows() const { return !classes.AdmitsAll() || !depart.Open() || !arrive.Open(); }
  bool Active() const { return Narrows() || sort != SortKey::None; }
};

// --sort's value: one of `keys` (its index into `key`), "-" before it for descending. A key
// not known is said on stderr with the keys there are, and false returned.
bool ReadSortKey(const std::string& text, std::span<const char* const> keys, int& key,
                 bool& descending);

// The command-table entries of these options, for each list command.
std::vector<CommandEntry::Option> ListOptions();

// Reads the list options of `command` (names of --columns against the columns of `list`).
// A problem is said on stderr, with what was given, and false returned (exit status 1).
bool ReadListChoice(const Command& command, const SortListModel& list, ListChoice& choice);

// The lines `choice` keeps, in the order it asks: by the key, equal ones in the list's
// order; lines without a price last in either direction of a price sort.
std::vector<int> PickLines(const std::vector<LineFacts>& lines, const ListChoice& choice);

}  // namespace tavra::cli
