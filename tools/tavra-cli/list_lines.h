#pragma once
// The lines of a result list as the filters, the sort and the machine formats read them:
// numbers as numbers, the arrival's day, the class code, and why a line is coloured.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "data/timetable_data.h"
#include "results/result_row.h"
#include "results/sort_list_model.h"

namespace tavra::cli {

// What a line's colour says: the train starts where the traveller boards (red), it ends at
// the station asked for (blue, the station query), or the line is the second leg of a
// change (red).
enum class LineMark { None, Starts, Ends, SecondLeg };

struct LineFacts {
  int line = 0;  // in the list
  // The list's texts, trimmed.
  std::u16string_view train, from, depart, to, arrive, classText, duration;
  // Hard seat, soft seat, second class, first class, hard sleeper, soft sleeper.
  std::array<std::u16string_view, 6> prices;
  std::u16string_view classCode;  // empty when the line's row is not known
  std::u16string_view origin, terminus;
  int departMinute = 0, arriveMinute = 0;  // clock times, minutes after midnight
  int minutes = 0;                         // running time
  int days = 0;                            // of the arrival, after the departure's day
  int km = 0;
  std::optional<double> lowestPrice;  // the cheapest seat or berth the line offers
  LineMark mark = LineMark::None;
};

// The lines of `list` (the result columns), each matched by its texts with the row a query
// built it from, among `rows`. A line without its row (one copied from another list) takes
// its running time from its text and has no class code. `changeAt`: the change station of
// a listed change, whose lines after it are the second leg.
std::vector<LineFacts> ReadLines(const TimetableData& data, const SortListModel& list,
                                 const std::vector<const ResultRow*>& rows,
                                 std::u16string_view changeAt);

// A price text as an amount ("553", "105.5"); nothing for "－" or anything else.
std::optional<double> PriceAmount(std::u16string_view text);

}  // namespace tavra::cli
