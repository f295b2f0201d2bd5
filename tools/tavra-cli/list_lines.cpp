/*
 * Turns each line of a result list into LineFacts: its trimmed texts, prices with the cheapest
 * amount, clock minutes and km. ReadLines first indexes the query's ResultRows by their five
 * identifying texts, then walks the list in order and hands each line at most one matching row. A
 * matched line takes its running time, origin, terminus and class code from that row. An unmatched
 * line parses its running time and ends from the list's own texts. The colour of a line's first
 * cell decides its LineMark.
 */
#include "list_lines.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <unordered_map>

#include "data/lookup.h"
#include "data/record_fields.h"
#include "platform/utf8.h"

namespace tavra::cli {
namespace {

// The list's columns, as the query core declares them.
enum Column : size_t {
  kTrain,
  kFrom,
  kDepart,
  kTo,
  kArrive,
  kOriginTerminus,
  kClass,
  kKm,
  kDuration,
  kHardSeat
};

// "HH:MM" (hours of any length) in minutes; 0 for anything else.
int ClockMinutes(std::u16string_view text) {
  // Without a colon the text is no clock time and counts as 0; otherwise the hours before the
  // colon are scaled by 60 and the minutes after it are added.
  const size_t colon = text.find(u':');
  if (colon == std::u16string_view::npos) return 0;
  return ParseLeadingInt(text.substr(0, colon)) * 60 + ParseLeadingInt(text.substr(colon + 1));
}

// The texts that tell one line from another: its train, stations and times.
std::u16string LineKey(std::u16string_view train, std::u16string_view from,
                       std::u16string_view depart, std::u16string_view to,
                       std::u16string_view arrive) {
  std::u16string key;
  // Every part is followed by a tab, so ("G1", "AB") and ("G", "1AB") give different keys.
  for (std::u16string_view part : {train, from, depart, to, arrive}) (key += part) += u'\t';
  return key;
}

}  // namespace

// A non-ASCII unit, such as the full-width "－", refuses the text at once.
std::optional<double> PriceAmount(std::u16string_view text) {
  std::string digits;
  for (char16_t c : text) {
    if (c > 0x7F) return std::nullopt;
    digits += static_cast<char>(c);
  }
  // Only a text that starts with a digit and does not end in '.' is read: ".5", "-3" and "105."
  // give nothing.
  if (digits.empty() || digits.front() < '0' || digits.front() > '9' || digits.back() == '.')
    return std::nullopt;
  double value = 0;
  const char* end = digits.data() + digits.size();
  auto [p, ec] = std::from_chars(digits.data(), end, value, std::chars_format::fixed);
  // from_chars must use up every character, so "12a" gives nothing while "105.5" gives 105.5.
  if (ec != std::errc() || p != end) return std::nullopt;
  return value;
}

std::vector<LineFacts> ReadLines(const TimetableData& data, const SortListModel& list,
                                 const std::vector<const ResultRow*>& rows,
                                 std::u16string_view changeAt) {
  // The rows by their texts; a row serves one line, so two lines of the same texts (the same
  // ride listed twice) take a row each.
  std::unordered_map<std::u16string, std::vector<const ResultRow*>> byKey;
  // Rows go in back to front, so each vector's back() is the earliest row; popping from the back
  // hands duplicates out in their original order.
  for (auto r = rows.rbegin(); r != rows.rend(); ++r)
    byKey[LineKey((*r)->trainText, (*r)->fromName, (*r)->departText, (*r)->toName,
                  (*r)->arriveText)]
        .push_back(*r);
  std::vector<LineFacts> lines(static_cast<size_t>(list.RowCount()));
  for (int l = 0; l < list.RowCount(); ++l) {
    const ListRow row = list.Row(l);
    const CellTexts t = row.texts;
    LineFacts& f = lines[static_cast<size_t>(l)];
    f.line = l;
    f.train = Trim(t[kTrain]);
    f.from = Trim(t[kFrom]);
    f.depart = Trim(t[kDepart]);
    f.to = Trim(t[kTo]);
    f.arrive = Trim(t[kArrive]);
    f.classText = Trim(t[kClass]);
    f.duration = Trim(t[kDuration]);
    // lowestPrice is kept across all six price columns, seeded by the first amount found, and
    // stays empty when no column parses.
    for (size_t p = 0; p < f.prices.size(); ++p) {
      f.prices[p] = Trim(t[kHardSeat + p]);
      // A berth price "a/b/c" offers its cheapest berth.
      for (size_t at = 0; at <= f.prices[p].size();) {
        // With no further slash, find gives npos and is clamped to the end; at then passes size
        // and the loop stops.
        const size_t slash = std::min(f.prices[p].find(u'/', at), f.prices[p].size());
        if (auto amount = PriceAmount(f.prices[p].substr(at, slash - at)))
          f.lowestPrice = std::min(f.lowestPrice.value_or(*amount), *amount);
        at = slash + 1;
      }
    }
    f.departMinute = ClockMinutes(f.depart);
    f.arriveMinute = ClockMinutes(f.arrive);
    f.km = ParseLeadingInt(Trim(t[kKm]));

    const ResultRow* found = nullptr;
    // The key uses the untrimmed list texts, which must equal the row's texts exactly.
    auto match = byKey.find(LineKey(t[kTrain], t[kFrom], t[kDepart], t[kTo], t[kArrive]));
    if (match != byKey.end() && !match->second.empty()) {
      found = match->second.back();
      match->second.pop_back();
    }
    if (found) {
      f.minutes = found->minutes;
      f.origin = found->originName;
      f.terminus = found->terminalName;
      // The class code is read from the train table record whose index is the row's trainRow.
      f.classCode = Field(GetRecord(data, TrainTable, ParseLeadingInt(found->trainRow)),
                          train_record::kClass);
    } else {
      // Without a row, the running time comes from the duration text, and "A-B" splits at its
      // first dash into origin "A" and terminus "B"; with no dash, the whole text is the origin
      // and the terminus is empty.
      f.minutes = ClockMinutes(f.duration);
      const std::u16string_view ends = Trim(t[kOriginTerminus]);
      const size_t dash = ends.find(u'-');
      f.origin = ends.substr(0, dash);
      f.terminus = dash == std::u16string_view::npos ? u"" : ends.substr(dash + 1);
    }
    // A 22:00 departure (1320) with 300 minutes of running gives 1620 / 1440 = 1, an arrival on
    // the next day.
    f.days = (f.departMinute + f.minutes) / 1440;

    // A row without colours counts as black and so gets no mark; red is a second leg only when a
    // change station is given and this line departs from it.
    const Color colour = row.textColors.empty() ? kBlack : row.textColors[0];
    f.mark = colour == kBlue                           ? LineMark::Ends
             : colour != kRed                          ? LineMark::None
             : !changeAt.empty() && f.from == changeAt ? LineMark::SecondLeg
                                                       : LineMark::Starts;
  }
  return lines;
}

}  // namespace tavra::cli
