/*
 * Turns the terminal program's lists and commands into nlohmann ordered JSON for scripts. Text
 * fields are converted from UTF-16 and trimmed where they hold numbers. Prices, counts and
 * versions become JSON numbers when their text parses, and null or the original text otherwise.
 * ArgumentsJson looks up the command's table entry to name positional arguments and to tell flags
 * from valued options.
 */
#include "list_json.h"

#include <cctype>
#include <charconv>

#include "app/stop_list.h"
#include "data/record_fields.h"
#include "platform/utf8.h"
#include "results/row_texts.h"

namespace tavra::cli {
namespace {

nlohmann::ordered_json Amount(std::u16string_view text) {
  const std::optional<double> amount = PriceAmount(text);
  // Text that PriceAmount cannot read becomes null rather than a string, so scripts see a number
  // or null.
  if (!amount) return nullptr;
  // Whole amounts as integers: 553, not 553.0.
  if (*amount == static_cast<double>(static_cast<long long>(*amount)))
    return static_cast<long long>(*amount);
  return *amount;
}

std::string Utf8(std::u16string_view text) {
  return Utf16ToUtf8(text);
}

}  // namespace

nlohmann::ordered_json ArgumentsJson(const Command& command) {
  nlohmann::ordered_json arguments = nlohmann::ordered_json::object();
  if (const CommandEntry* entry = FindCommand(command.name))
    for (size_t i = 0; i < entry->args.size() && i < command.args.size(); ++i) {
      std::string name = entry->args[i];
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      arguments[name] = command.args[i];
    }
  for (const auto& [option, value] : command.options) {
    std::string name;
    bool upper = false;
    // Drops the leading dashes and turns each later dash into an upper-case next letter:
    // --depart-after becomes departAfter.
    for (char c : option.substr(2)) {
      if (c == '-') {
        upper = true;
        continue;
      }
      name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      upper = false;
    }
    const CommandEntry* entry = FindCommand(command.name);
    bool flag = false;
    if (entry)
      for (const CommandEntry::Option& o : entry->options)
        flag = flag || (o.name == option && !o.value);
    arguments[name] = flag ? nlohmann::ordered_json(true) : nlohmann::ordered_json(value);
  }
  return arguments;
}

nlohmann::ordered_json PriceJson(std::u16string_view text) {
  text = Trim(text);
  // Slash-separated prices become an array in the same order. Traced: "100/90/80" gives [100, 90,
  // 80], and an empty or unreadable part becomes null in its place.
  if (text.find(u'/') == std::u16string_view::npos) return Amount(text);
  nlohmann::ordered_json prices = nlohmann::ordered_json::array();
  for (size_t at = 0; at <= text.size();) {
    const size_t slash = std::min(text.find(u'/', at), text.size());
    prices.push_back(Amount(text.substr(at, slash - at)));
    at = slash + 1;
  }
  return prices;
}

nlohmann::ordered_json NumberJson(std::u16string_view text) {
  text = Trim(text);
  if (text.empty()) return nullptr;
  for (char16_t c : text)
    if (c < u'0' || c > u'9' || text.size() > 9) return Utf8(text);
  return ParseLeadingInt(text);
}

nlohmann::ordered_json IntegerJson(std::u16string_view text) {
  const std::string digits = Utf16ToUtf8(Trim(text));
  long long value = 0;
  const char* end = digits.data() + digits.size();
  // The whole trimmed text must parse, so 12a stays the string "12a". Empty text stays an empty
  // string.
  if (auto [p, ec] = std::from_chars(digits.data(), end, value);
      ec == std::errc() && p == end && !digits.empty())
    return value;
  return digits;
}

nlohmann::ordered_json LineJson(const LineFacts& line) {
  static constexpr const char* kPriceKeys[] = {"hardSeat",   "softSeat",    "secondClass",
                                               "firstClass", "hardSleeper", "softSleeper"};
  nlohmann::ordered_json prices = nlohmann::ordered_json::object();
  // kPriceKeys has six entries in the order of the result list's price columns, and line.prices is
  // indexed into it position by position.
  for (size_t p = 0; p < line.prices.size(); ++p) prices[kPriceKeys[p]] = PriceJson(line.prices[p]);
  static constexpr const char* kMarks[] = {nullptr, "starts", "ends", "secondLeg"};
  // The mark's first value maps to null, so lines with no mark get a JSON null.
  const char* mark = kMarks[static_cast<size_t>(line.mark)];
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["train"] = Utf8(line.train);
  json["from"] = Utf8(line.from);
  json["to"] = Utf8(line.to);
  json["depart"] = Utf8(line.depart);
  json["arrive"] = Utf8(line.arrive);
  json["days"] = line.days;
  json["minutes"] = line.minutes;
  json["km"] = line.km;
  json["classCode"] = line.classCode.empty() ? nlohmann::ordered_json()
                                             : nlohmann::ordered_json(Utf8(line.classCode));
  json["class"] = Utf8(line.classText);
  json["origin"] = Utf8(line.origin);
  json["terminus"] = Utf8(line.terminus);
  json["prices"] = std::move(prices);
  json["mark"] = mark ? nlohmann::ordered_json(mark) : nlohmann::ordered_json();
  return json;
}

// The stop list for scripts: the train, its whole run and one object per stop.
nlohmann::ordered_json StopListJson(const HandOver& h, const SortListModel& list) {
  // The highlights' size bounds the loop, and the same index is used into m_stopLines.
  const std::vector<bool> journey = StopListHighlights(h);
  nlohmann::ordered_json stops = nlohmann::ordered_json::array();
  for (size_t i = 0; i < journey.size(); ++i) {
    const StopLine& s = h.m_stopLines[i];
    // Stops with no arrival or departure time, such as the first or last stop, get null instead of
    // an empty string.
    auto clock = [](std::u16string_view text) {
      return text.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(Utf16ToUtf8(text));
    };
    nlohmann::ordered_json stop = nlohmann::ordered_json::object();
    // Stops are numbered from 1, as in the printed list.
    stop["stop"] = static_cast<int>(i) + 1;
    stop["station"] = Utf16ToUtf8(Trim(s.station));
    stop["arrive"] = clock(s.arrival);
    stop["depart"] = clock(s.departure);
    stop["day"] = ParseLeadingInt(s.rawDay);
    stop["km"] = NumberJson(s.km);
    stop["speed"] = NumberJson(s.speed);
    stop["onJourney"] = static_cast<bool>(journey[i]);
    stops.push_back(std::move(stop));
  }
  // The whole run: from the first stop's departure to the last stop's arrival.
  int minutes = 0;
  if (!h.m_stopLines.empty()) {
    StopInfo first, last;
    first.depart = h.m_stopLines.front().rawDeparture;
    first.day = h.m_stopLines.front().rawDay;
    last.arrive = h.m_stopLines.back().rawArrival;
    last.depart = h.m_stopLines.back().rawDeparture;
    last.day = h.m_stopLines.back().rawDay;
    // RunningMinutes is given only the first stop's departure and the last stop's arrival, each
    // with its day, so the run spans days. It stays 0 for an empty stop list.
    minutes = RunningMinutes(first, last);
  }
  nlohmann::ordered_json result = nlohmann::ordered_json::object();
  result["train"] = Utf16ToUtf8(Trim(h.m_strDetailTrainNo));
  result["km"] = NumberJson(h.m_strTotalKm);
  result["minutes"] = minutes;
  result["speed"] = NumberJson(h.m_strAvgSpeed);
  result["stops"] = std::move(stops);
  // count is the list's row count, not the number of stop objects built above.
  result["count"] = list.RowCount();
  return result;
}

}  // namespace tavra::cli
