/*
 * Turns a station text typed on the command line into a station name. An exact name is taken as it
 * is, and spelling initials are resolved through MatchStationsByKey. Initials that fit several
 * stations print a ranked list and fail. CallCount serves as both the existence test and the
 * busyness measure. The Explain functions print to stderr and return whether they said anything.
 */
#include "station_argument.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "data/lookup.h"
#include "data/record_fields.h"
#include "data/text_compare.h"
#include "platform/user_messages.h"  // ChoiceList
#include "platform/utf8.h"
#include "text_width.h"

namespace tavra::cli {
namespace {

constexpr size_t kListedAtMost = 20;

// The number of calls at the station named `text`, or -1 when there is no such station.
int CallCount(const TimetableData& data, std::u16string_view text) {
  // An empty text or one longer than five units is not looked up and counts as no station.
  if (text.empty() || text.size() > 5) return -1;
  std::u16string name(text);
  RowRange calls;
  if (!FindStation(data, name, calls)) return -1;
  // calls.first to calls.last is inclusive, and a reversed range gives 0: the station exists but
  // no train calls there.
  return std::max(0, calls.last - calls.first + 1);
}

bool IsStationName(const TimetableData& data, std::u16string_view text) {
  return CallCount(data, text) >= 0;
}

std::string Echo(std::u16string_view text) {
  return EchoText(Utf16ToUtf8(text));
}

// The stations whose whole spelling key is `typed`, letters in either case.
std::set<std::u16string> WholeKeyStations(const TimetableData& data, std::u16string_view typed) {
  std::set<std::u16string> names;
  const RecordTable& keys = data.Table(StationKeyTable);
  for (int r = 0; r < keys.size(); ++r) {
    const std::u16string_view record = keys.Record(r);
    // The stored key is trimmed and compared ignoring case.
    if (EqualNoCase(Trim(Field(record, station_key_record::kKey)), typed))
      names.insert(StationName(data, Field(record, station_key_record::kStation)));
  }
  return names;
}

}  // namespace

std::vector<StationCount> StationsFor(const TimetableData& data, std::u16string_view typedText) {
  const std::u16string_view typed = Trim(typedText);
  std::vector<StationCount> found;
  ChoiceList offered;
  MatchStationsByKey(data, typed, offered);
  // Key matches come first, in MatchStationsByKey's order. Stations whose names start with the
  // text follow, skipping any already listed. A blank text gets the key matches only.
  for (const std::u16string& name : offered.items) found.push_back({name, CallCount(data, name)});
  if (typed.empty()) return found;
  const RecordTable& stations = data.Table(StationTable);
  for (int r = 0; r < stations.size(); ++r) {
    const std::u16string_view name = TrimRight(Field(stations.Record(r), station_record::kName));
    // A name shorter than the text gives only its own text from substr, which cannot equal the
    // longer text.
    if (name.substr(0, typed.size()) != typed ||
        std::any_of(found.begin(), found.end(),
                    [&](const StationCount& s) { return s.name == name; }))
      continue;
    found.push_back({std::u16string(name), CallCount(data, name)});
  }
  return found;
}

bool ResolveStationArgument(const TimetableData& data, std::string_view typed,
                            std::u16string& station) {
  station = std::u16string(Trim(Utf8ToUtf16(typed)));
  // An empty text or an exact name is returned as is; the callers decide what empty means.
  if (station.empty() || IsStationName(data, station)) return true;
  ChoiceList offered;
  MatchStationsByKey(data, station, offered);
  // One match replaces the text. No match leaves the text as typed and still succeeds, so the
  // query reports the unknown station later.
  if (offered.items.size() == 1) station = offered.items[0];
  if (offered.items.size() <= 1) return true;
  // The station meant is usually the one the initials spell whole, or the busiest.
  const std::set<std::u16string> whole = WholeKeyStations(data, station);
  std::vector<StationCount> matches;
  for (const std::u16string& name : offered.items) matches.push_back({name, CallCount(data, name)});
  // Stations the initials spell whole come first, then those with more calls; stable_sort keeps
  // the offered order among equals.
  std::stable_sort(matches.begin(), matches.end(),
                   [&](const StationCount& a, const StationCount& b) {
                     const bool wa = whole.count(a.name) != 0, wb = whole.count(b.name) != 0;
                     return wa != wb ? wa : a.calls > b.calls;
                   });
  std::fprintf(stderr,
               "tavra-cli: \"%s\" is the spelling initials of %zu stations; give one of them "
               "(those it spells whole first, busiest first):\n",
               Echo(station).c_str(), matches.size());
  // At most 20 stations are listed, and an ellipsis follows when there are more.
  const size_t listed = std::min(matches.size(), kListedAtMost);
  // Names are padded to the widest display width and counts to the most digits, so the columns
  // line up.
  int width = 0, digits = 1;
  for (size_t i = 0; i < listed; ++i) {
    width = std::max(width, DisplayWidth(matches[i].name));
    digits = std::max(digits, static_cast<int>(std::to_string(matches[i].calls).size()));
  }
  for (size_t i = 0; i < listed; ++i)
    std::fprintf(stderr, "  %s%*s  %*d train%s\n", Utf16ToUtf8(matches[i].name).c_str(),
                 width - DisplayWidth(matches[i].name), "", digits, matches[i].calls,
                 matches[i].calls == 1 ? "" : "s");
  if (matches.size() > kListedAtMost) std::fprintf(stderr, "  …\n");
  // Failing after the list lets the caller stop with status 1.
  return false;
}

void ExplainUnknownStation(const TimetableData& data, std::string_view given) {
  const std::u16string converted = Utf8ToUtf16(given);
  const std::u16string_view typed = Trim(converted);
  // A blank text or a real name says nothing, and neither do initials that match some station.
  if (typed.empty() || IsStationName(data, typed)) return;
  ChoiceList offered;
  MatchStationsByKey(data, typed, offered);
  if (!offered.items.empty()) return;
  std::fprintf(stderr,
               "tavra-cli: \"%s\" is neither a station name nor the spelling initials of one "
               "(tavra-cli stations TEXT lists the stations for the start of either)\n",
               EchoText(given).c_str());
}

bool ExplainEmptyAnswer(const TimetableData& data, std::u16string_view from,
                        std::u16string_view to) {
  if (!from.empty() && from == to) {
    std::fprintf(stderr, "tavra-cli: %s is both the departure and the arrival station\n",
                 Echo(from).c_str());
    return true;
  }
  bool said = false;
  for (std::u16string_view station : {from, to})
    if (!station.empty() && CallCount(data, station) == 0) {
      std::fprintf(stderr, "tavra-cli: no train calls at %s\n", Echo(station).c_str());
      said = true;
    }
  return said;
}

bool ExplainTooShort(std::u16string_view station) {
  // Exactly one UTF-16 unit counts as too short.
  if (station.size() != 1) return false;
  std::fprintf(stderr,
               "tavra-cli: \"%s\" is neither a station name (names have two characters or "
               "more) nor the spelling initials of a station\n",
               Echo(station).c_str());
  return true;
}

}  // namespace tavra::cli
