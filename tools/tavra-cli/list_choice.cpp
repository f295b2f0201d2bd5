/*
 * Reads the list commands' filtering, sorting and column options and applies them to a list's
 * lines. ReadListChoice checks the options in a fixed order and fills a ListChoice, stopping at
 * the first bad value, which Refuse reports on stderr. PickLines then filters LineFacts by class
 * and by the clock windows, stable-sorts what is left and returns the kept lines' numbers.
 */
#include "list_choice.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/record_fields.h"
#include "list_columns.h"
#include "platform/utf8.h"
#include "results/list_compare.h"

namespace tavra::cli {
namespace {

// Order must match SortKey after None, because ReadSort adds one to the index found here.
constexpr const char* kSortKeys[] = {"depart", "arrive", "duration", "km", "train", "price"};

// Always returns false, so callers can report and fail in one return statement.
bool Refuse(const std::string& option, const std::string& value, const std::string& why) {
  std::fprintf(stderr, "tavra-cli: %s %s: %s\n", option.c_str(), EchoText(value).c_str(),
               why.c_str());
  return false;
}

bool ReadClock(const Command& command, const char* option, int& minutes) {
  // An absent option leaves minutes as it was, normally the open end of the window.
  if (!command.Has(option)) return true;
  const std::string& text = command.options.at(option);
  const std::optional<int> clock = ParseClockText(text);
  if (!clock) return Refuse(option, text, "a time of day is HH:MM, from 00:00 to 23:59");
  minutes = *clock;
  return true;
}

bool ReadSort(const std::string& text, ListChoice& choice) {
  int key = 0;
  if (!ReadSortKey(text, kSortKeys, key, choice.descending)) return false;
  choice.sort = static_cast<SortKey>(key + 1);
  return true;
}

// Fills choice.columns with indexes into list.Columns(), in the order typed. A repeated name is
// added twice.
bool ReadColumns(const std::string& text, const SortListModel& list, ListChoice& choice) {
  std::string known;
  for (const ListColumn& c : list.Columns())
    if (c.width > 0) known += (known.empty() ? "" : ",") + ColumnKey(c.name);
  for (const std::string& item : [&] {
         std::vector<std::string> items;
         // Splits at every comma, keeping empty items. Traced: "train,depart" gives "train" and
         // "depart". "train," adds an empty item, and empty text gives one empty item; either is
         // then refused as no column.
         for (size_t at = 0; at <= text.size();) {
           const size_t comma = std::min(text.find(',', at), text.size());
           items.push_back(text.substr(at, comma - at));
           at = comma + 1;
         }
         return items;
       }()) {
    const std::u16string name(Trim(Utf8ToUtf16(item)));
    int found = -1;
    for (size_t c = 0; c < list.Columns().size() && found < 0; ++c)
      if (list.Columns()[c].width > 0 && (list.Columns()[c].name == name ||
                                          ColumnKey(list.Columns()[c].name) == Utf16ToUtf8(name)))
        found = static_cast<int>(c);
    if (found < 0)
      return Refuse("--columns", text,
                    "\"" + EchoText(Utf16ToUtf8(name)) + "\" is no column; the columns are " +
                        known + " (or their names as the table shows them)");
    choice.columns.push_back(found);
  }
  return true;
}

}  // namespace

bool ReadSortKey(const std::string& text, std::span<const char* const> keys, int& key,
                 bool& descending) {
  std::string_view name = text;
  // A leading dash sets descending. Text of "-" alone leaves an empty name that matches no key and
  // is refused.
  descending = !name.empty() && name.front() == '-';
  if (descending) name.remove_prefix(1);
  std::string known;
  for (size_t k = 0; k < keys.size(); ++k) {
    if (name == keys[k]) {
      key = static_cast<int>(k);
      return true;
    }
    // Builds the key list for the message: for five keys it reads "depart, arrive, duration,
    // changes and price".
    known += std::string(k == 0 ? "" : k + 1 == keys.size() ? " and " : ", ") + keys[k];
  }
  return Refuse("--sort", text, "the keys are " + known + "; -KEY sorts descending");
}

std::vector<CommandEntry::Option> ListOptions() {
  // Each entry gives the option, its value placeholder and its help text. All of them here take a
  // value, so ArgumentsJson reports them as strings, not flags.
  return {
      {"--classes", "LIST",
       "only these classes of train, by the number's first letter: G,D,C,Z,T,K and other; "
       "-G all but G"},
      {"--depart-after", "HH:MM", "only lines leaving at or after HH:MM"},
      {"--depart-before", "HH:MM", "only lines leaving at or before HH:MM"},
      {"--arrive-after", "HH:MM", "only lines arriving at or after HH:MM"},
      {"--arrive-before", "HH:MM", "only lines arriving at or before HH:MM"},
      {"--sort", "KEY",
       "order the lines by depart, arrive, duration, km, train or price (the lowest); -KEY "
       "descending"},
      {"--columns", "LIST",
       "table, tsv, csv: these columns, in this order (train,depart,arrive,secondClass,...)"},
  };
}

bool ReadListChoice(const Command& command, const SortListModel& list, ListChoice& choice) {
  if (command.Has("--classes")) {
    const std::string& text = command.options.at("--classes");
    std::string problem;
    std::optional<ClassFilter> classes = ClassFilter::Parse(text, problem);
    if (!classes)
      return Refuse("--classes", text,
                    "\"" + EchoText(problem) +
                        "\" is no class; the classes are G, D, C, Z, T, K and other, -X leaves "
                        "one out");
    choice.classes = *classes;
  }
  // The && chain stops at the first failing option, so at most one problem is reported per run.
  // Options later in the chain are then left unread.
  return ReadClock(command, "--depart-after", choice.depart.after) &&
         ReadClock(command, "--depart-before", choice.depart.before) &&
         ReadClock(command, "--arrive-after", choice.arrive.after) &&
         ReadClock(command, "--arrive-before", choice.arrive.before) &&
         (!command.Has("--sort") || ReadSort(command.options.at("--sort"), choice)) &&
         (!command.Has("--columns") || ReadColumns(command.options.at("--columns"), list, choice));
}

std::vector<int> PickLines(const std::vector<LineFacts>& lines, const ListChoice& choice) {
  std::vector<const LineFacts*> kept;
  for (const LineFacts& l : lines)
    if (choice.classes.AdmitsNumber(l.train) && choice.depart.Admits(l.departMinute) &&
        choice.arrive.Admits(l.arriveMinute))
      kept.push_back(&l);
  // The key's order; a descending sort turns it round, but a line without a price stays last.
  auto before = [&](const LineFacts& a, const LineFacts& b) {
    switch (choice.sort) {
      case SortKey::Depart:
        return a.departMinute < b.departMinute;
      case SortKey::Arrive:
        // Arrival is counted from the departure day. A line leaving at 23:00 (1380) that runs 120
        // minutes arrives at 1500 and so sorts after one arriving at 01:00 the same day.
        return a.departMinute + a.minutes < b.departMinute + b.minutes;
      case SortKey::Duration:
        return a.minutes < b.minutes;
      case SortKey::Km:
        return a.km < b.km;
      case SortKey::Train:
        return CompareListText(a.train, b.train) < 0;  // G2, G11, G101
      case SortKey::Price:
        return a.lowestPrice.value_or(0) < b.lowestPrice.value_or(0);
      case SortKey::None:
        break;
    }
    return false;
  };
  if (choice.sort != SortKey::None)
    std::stable_sort(kept.begin(), kept.end(), [&](const LineFacts* a, const LineFacts* b) {
      // Lines without a price stay last whatever the direction. When both lack a price,
      // value_or(0) makes them equal, so they keep their order.
      if (choice.sort == SortKey::Price && a->lowestPrice.has_value() != b->lowestPrice.has_value())
        return a->lowestPrice.has_value();
      return choice.descending ? before(*b, *a) : before(*a, *b);
    });
  std::vector<int> picked;
  // The result holds the lines' own numbers, not positions in `lines`.
  for (const LineFacts* l : kept) picked.push_back(l->line);
  return picked;
}

}  // namespace tavra::cli
