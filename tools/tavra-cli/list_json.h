#pragma once
// The pieces of tavra-cli's json results (docs/json.md): a command's arguments, a result
// line, a price.
#include <nlohmann/json.hpp>
#include <string_view>

#include "app/hand_over.h"
#include "cli_options.h"
#include "list_lines.h"
#include "results/sort_list_model.h"

namespace tavra::cli {

// The arguments of `command` as given: each by its lower-case name ("from"), each option
// by its name in camel case ("departAfter"), a flag as true.
nlohmann::ordered_json ArgumentsJson(const Command& command);

// A result line: train, from, to, depart, arrive, days, minutes, km, classCode, class,
// origin, terminus, prices, mark.
nlohmann::ordered_json LineJson(const LineFacts& line);

// A stop list (its labels' values and one object per stop) from the hand-over block and
// the list filled from it.
nlohmann::ordered_json StopListJson(const HandOver& handOver, const SortListModel& list);

// A price text: a number; null for "－"; berth prices "a/b/c" an array of them.
nlohmann::ordered_json PriceJson(std::u16string_view text);

// A text of digits as a number; anything else as the text (trimmed), null when empty.
nlohmann::ordered_json NumberJson(std::u16string_view text);
// A whole number that may have a sign ("-5", the data version) as a number; anything else
// as the text.
nlohmann::ordered_json IntegerJson(std::u16string_view text);

}  // namespace tavra::cli
