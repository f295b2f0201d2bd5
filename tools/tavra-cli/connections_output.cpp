/*
 * Prints the journeys found by connections as tsv, csv, an aligned table or JSON. The tsv and csv
 * forms share LegRecords: one record per leg, with the columns of its whole journey repeated on
 * each. The table lists the legs and, for journeys of more than one leg, a 全程 summary line. It
 * sizes columns by display width and lets FitColumns choose which fit the width. JourneysJson
 * nests each journey's legs inside it. The small helpers trim and convert the UTF-16 texts of the
 * result rows.
 */
#include "connections_output.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "csv_writer.h"
#include "data/record_fields.h"
#include "journeys/journey_texts.h"
#include "list_columns.h"
#include "list_json.h"
#include "platform/utf8.h"
#include "table_fit.h"
#include "text_width.h"

namespace tavra::cli {
namespace {

// tsv columns: the leg (journey number, train, from, depart, to, arrive, km, running time
// hh:mm, wait before it in minutes, empty for the first, and its prices as the lists show
// them), then the whole journey it belongs to.
constexpr const char* kJourneyTsvColumns[] = {"journey",
                                              "train",
                                              "from",
                                              "depart",
                                              "to",
                                              "arrive",
                                              "km",
                                              "duration",
                                              "wait",
                                              "hard_seat",
                                              "soft_seat",
                                              "second_class",
                                              "first_class",
                                              "hard_sleeper",
                                              "soft_sleeper",
                                              "journey_depart",
                                              "journey_arrive",
                                              "journey_days",
                                              "journey_minutes",
                                              "journey_km",
                                              "journey_changes",
                                              "journey_waits",
                                              "journey_lowest",
                                              "journey_hard_seat",
                                              "journey_soft_seat",
                                              "journey_second_class",
                                              "journey_first_class",
                                              "journey_hard_sleeper",
                                              "journey_soft_sleeper"};

std::string U8(std::u16string_view text) {
  return Utf16ToUtf8(Trim(text));
}

std::string Clock(int minutes) {
  return Utf16ToUtf8(JourneyClock(minutes));
}

// The order matches the price columns, hard seat through soft sleeper.
std::vector<std::string> Prices(const ResultRow& r) {
  return {U8(r.hardSeat),   U8(r.softSeat),    U8(r.secondClass),
          U8(r.firstClass), U8(r.hardSleeper), U8(r.softSleeper)};
}
std::vector<std::string> Prices(const JourneyPrices& p) {
  return {U8(p.hardSeat),   U8(p.softSeat),    U8(p.secondClass),
          U8(p.firstClass), U8(p.hardSleeper), U8(p.softSleeper)};
}

// Comma-separated minutes, e.g. waits {12, 35} give "12,35"; a journey with no waits gives "".
std::string Waits(const JourneyPlan& p) {
  std::string text;
  for (size_t i = 0; i < p.waits.size(); ++i) text += (i ? "," : "") + std::to_string(p.waits[i]);
  return text;
}

std::string ArrivalText(const JourneyPlan& p) {
  return Utf16ToUtf8(JourneyArrivalText(p));
}

// Works for any type with the six price members, here both ResultRow and JourneyPrices.
template <typename Texts>
nlohmann::ordered_json JsonPrices(const Texts& p) {
  nlohmann::ordered_json prices;
  prices["hardSeat"] = PriceJson(p.hardSeat);
  prices["softSeat"] = PriceJson(p.softSeat);
  prices["secondClass"] = PriceJson(p.secondClass);
  prices["firstClass"] = PriceJson(p.firstClass);
  prices["hardSleeper"] = PriceJson(p.hardSleeper);
  prices["softSleeper"] = PriceJson(p.softSleeper);
  return prices;
}

// One record per leg in the columns of kJourneyTsvColumns.
std::vector<std::vector<std::string>> LegRecords(const std::vector<Journey>& journeys) {
  std::vector<std::vector<std::string>> records;
  for (size_t n = 0; n < journeys.size(); ++n) {
    const Journey& j = journeys[n];
    const JourneyPlan& p = j.plan;
    // Built once per journey, in the order journey_depart to journey_soft_sleeper (8 cells plus 6
    // prices). The days column is the arrival's whole days, e.g. arrival 1530 gives 1.
    std::vector<std::string> whole = {Clock(p.depart),
                                      Clock(p.Arrival()),
                                      std::to_string(p.Arrival() / 1440),
                                      std::to_string(p.minutes),
                                      std::to_string(p.km),
                                      std::to_string(p.Changes()),
                                      Waits(p),
                                      U8(j.prices.lowest)};
    for (std::string& price : Prices(j.prices)) whole.push_back(std::move(price));
    for (size_t leg = 0; leg < j.rows.size(); ++leg) {
      const ResultRow& r = j.rows[leg];
      // Nine leg cells plus six prices make the first fifteen columns; the first leg's wait is
      // empty.
      std::vector<std::string> cells = {
          std::to_string(n + 1), U8(r.trainText),    U8(r.fromName),
          U8(r.departText),      U8(r.toName),       U8(r.arriveText),
          U8(r.distanceText),    U8(r.durationText), leg ? std::to_string(p.waits[leg - 1]) : ""};
      for (std::string& price : Prices(r)) cells.push_back(std::move(price));
      // Copied, not moved, because each leg of the journey repeats the same cells.
      cells.insert(cells.end(), whole.begin(), whole.end());
      records.push_back(std::move(cells));
    }
  }
  return records;
}

// Cells are joined as they are, with no quoting or escaping of the gap.
void PrintLine(std::FILE* out, const std::vector<std::string>& cells, const char* gap) {
  std::string line;
  for (size_t k = 0; k < cells.size(); ++k) line += (k ? gap : "") + cells[k];
  std::fprintf(out, "%s\n", line.c_str());
}

}  // namespace

void PrintJourneyTsv(std::FILE* out, const std::vector<Journey>& journeys, bool header) {
  if (header) PrintLine(out, {std::begin(kJourneyTsvColumns), std::end(kJourneyTsvColumns)}, "\t");
  for (const std::vector<std::string>& cells : LegRecords(journeys)) PrintLine(out, cells, "\t");
  // The closing count is of journeys, not of the leg lines above it.
  std::fprintf(out, "共:%zu\n", journeys.size());
}

void PrintJourneyCsv(std::FILE* out, const std::vector<Journey>& journeys) {
  // The tsv's names in the lists' csv spelling: hard_seat as hardSeat.
  std::vector<std::string> names;
  // An underscore is dropped and the next letter upper-cased, e.g. "journey_hard_seat" becomes
  // "journeyHardSeat". Reading name[++i] relies on no name ending in an underscore.
  for (std::string_view name : kJourneyTsvColumns) {
    std::string key;
    for (size_t i = 0; i < name.size(); ++i)
      key += name[i] != '_' ? name[i] : static_cast<char>(std::toupper(name[++i]));
    names.push_back(std::move(key));
  }
  // Unlike tsv, csv always has its header line.
  std::fputs(CsvRecord(names).c_str(), out);
  for (const std::vector<std::string>& cells : LegRecords(journeys))
    std::fputs(CsvRecord(cells).c_str(), out);
}

void PrintJourneyTable(std::FILE* out, const std::vector<Journey>& journeys, int width) {
  // The journey's own columns stay whatever the width; the others are the lists' and
  // are kept as the lists keep theirs.
  const std::vector<std::u16string> names = {
      u"序号", u"车次", u"发站", u"发时", u"到站", u"到时", u"里程",       u"历时",     u"等候",
      u"换乘", u"最低", u"硬座", u"软座", u"二等", u"一等", u"硬卧上中下", u"软卧上/下"};
  // Indexes of 序号, 等候, 换乘 and 最低 in `names`.
  constexpr size_t kOwn[] = {0, 8, 9, 10};
  std::vector<std::vector<std::string>> lines(1);
  for (const std::u16string& name : names) lines[0].push_back(Utf16ToUtf8(name));
  for (size_t n = 0; n < journeys.size(); ++n) {
    const Journey& j = journeys[n];
    const JourneyPlan& p = j.plan;
    // A direct journey gets its plan's arrival text, 0 changes and its lowest fare on its only
    // line, and no summary line.
    const bool direct = j.rows.size() == 1;
    for (size_t leg = 0; leg < j.rows.size(); ++leg) {
      const ResultRow& r = j.rows[leg];
      // Eleven cells plus six prices give one cell per name; the summary line matches it, so every
      // line indexes `widths` the same way.
      std::vector<std::string> cells = {std::to_string(n + 1),
                                        U8(r.trainText),
                                        U8(r.fromName),
                                        U8(r.departText),
                                        U8(r.toName),
                                        direct ? ArrivalText(p) : U8(r.arriveText),
                                        U8(r.distanceText),
                                        U8(r.durationText),
                                        leg ? std::to_string(p.waits[leg - 1]) : "",
                                        direct ? "0" : "",
                                        direct ? U8(j.prices.lowest) : ""};
      for (std::string& price : Prices(r)) cells.push_back(std::move(price));
      lines.push_back(std::move(cells));
    }
    if (direct) continue;
    std::vector<std::string> whole = {"",
                                      "全程",
                                      U8(j.rows.front().fromName),
                                      Clock(p.depart),
                                      U8(j.rows.back().toName),
                                      ArrivalText(p),
                                      std::to_string(p.km),
                                      U8(JourneyDurationText(p.minutes)),
                                      "",
                                      std::to_string(p.Changes()),
                                      U8(j.prices.lowest)};
    for (std::string& price : Prices(j.prices)) whole.push_back(std::move(price));
    lines.push_back(std::move(whole));
  }

  // Widths come from DisplayWidth, so wide characters count as they appear on a terminal.
  std::vector<int> widths(names.size(), 0);
  for (const auto& cells : lines)
    for (size_t k = 0; k < cells.size(); ++k)
      widths[k] = std::max(widths[k], DisplayWidth(Utf8ToUtf16(cells[k])));
  // The journey's own columns always show; the others by the lists' priorities, and not
  // when empty on every line.
  std::vector<FitColumn> fits(names.size());
  for (size_t k = 0; k < names.size(); ++k) {
    fits[k].width = widths[k];
    const bool own = std::find(std::begin(kOwn), std::end(kOwn), k) != std::end(kOwn);
    fits[k].priority = own ? 0 : ColumnPriority(names[k]);
    // Own columns are never empty. The others are empty only when every line after the header is
    // "" or "－", and the scan stops at the first other value. With no journeys, every other column
    // counts as empty.
    fits[k].empty = !own;
    for (size_t r = 1; r < lines.size() && fits[k].empty; ++r)
      fits[k].empty = lines[r][k].empty() || lines[r][k] == "－";
  }
  const std::vector<size_t> shown = FitColumns(fits, width).shown;
  for (const auto& cells : lines) {
    std::string line;
    for (size_t i = 0; i < shown.size(); ++i) {
      const size_t k = shown[i];
      if (i) line += "  ";
      line += cells[k];
      // Only columns before the last are padded to their width.
      if (i + 1 < shown.size())
        line.append(static_cast<size_t>(widths[k] - DisplayWidth(Utf8ToUtf16(cells[k]))), ' ');
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    std::fprintf(out, "%s\n", line.c_str());
  }
  std::fprintf(out, "共:%zu\n", journeys.size());
}

// `omitted` is the number of journeys cut off by --limit, and `maxChanges` is the change count
// reported for the search.
nlohmann::ordered_json JourneysJson(const std::vector<Journey>& journeys, int maxChanges,
                                    size_t omitted) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Journey& j : journeys) {
    const JourneyPlan& p = j.plan;
    nlohmann::ordered_json journey;
    journey["depart"] = Clock(p.depart);
    journey["arrive"] = Clock(p.Arrival());
    // Whole days after the first departure day, e.g. arrival 1530 gives 1.
    journey["days"] = p.Arrival() / 1440;
    journey["minutes"] = p.minutes;
    journey["km"] = p.km;
    journey["changes"] = p.Changes();
    journey["waits"] = p.waits;
    journey["lowestFare"] = PriceJson(j.prices.lowest);
    journey["prices"] = JsonPrices(j.prices);
    nlohmann::ordered_json legs = nlohmann::ordered_json::array();
    for (size_t leg = 0; leg < j.rows.size(); ++leg) {
      const ResultRow& r = j.rows[leg];
      const Ride& ride = p.rides[leg];
      nlohmann::ordered_json l;
      l["train"] = U8(r.trainText);
      l["from"] = U8(r.fromName);
      l["to"] = U8(r.toName);
      l["depart"] = U8(r.departText);
      l["arrive"] = U8(r.arriveText);
      l["km"] = ride.km;
      // A leg's minutes come from its ride's departure and arrival minutes, not from its text.
      l["minutes"] = ride.arrive - ride.depart;
      l["class"] = U8(r.classText);
      l["prices"] = JsonPrices(r);
      legs.push_back(std::move(l));
    }
    journey["legs"] = std::move(legs);
    list.push_back(std::move(journey));
  }
  nlohmann::ordered_json result;
  result["journeys"] = std::move(list);
  result["count"] = journeys.size();
  result["omitted"] = omitted;
  result["maxChanges"] = maxChanges;
  return result;
}

}  // namespace tavra::cli
