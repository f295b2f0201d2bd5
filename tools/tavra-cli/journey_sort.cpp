/*
 * Turns the connections --sort text into a key and a direction, and reorders the found journeys by
 * them. ReadJourneySort leaves the parsing and the error message to ReadSortKey, which is shared
 * with the lists' --sort. SortJourneys stable-sorts pairs of parsed lowest fare and journey
 * pointer, then moves the journeys into their new order.
 */
#include "journey_sort.h"

#include <algorithm>
#include <optional>

#include "data/record_fields.h"
#include "list_choice.h"
#include "list_lines.h"

namespace tavra::cli {

bool ReadJourneySort(const std::string& text, JourneySort& sort) {
  static constexpr const char* kKeys[] = {"depart", "arrive", "duration", "changes", "price"};
  int key = 0;
  if (!ReadSortKey(text, kKeys, key, sort.descending)) return false;
  // kKeys follows JourneySortKey after None, so index 0 (depart) becomes Depart. A key added to
  // one list needs the same place in the other.
  sort.key = static_cast<JourneySortKey>(key + 1);
  return true;
}

void SortJourneys(std::vector<Journey>& journeys, const JourneySort& sort) {
  if (sort.key == JourneySortKey::None) return;
  // The fares read once, not at every comparison.
  std::vector<std::pair<std::optional<double>, Journey*>> keyed;
  // Each fare text is trimmed and parsed once here. An unparsable fare gives no value, which marks
  // the journey as unpriced.
  for (Journey& j : journeys) keyed.emplace_back(PriceAmount(Trim(j.prices.lowest)), &j);
  auto value = [&](const std::pair<std::optional<double>, Journey*>& k) -> double {
    const JourneyPlan& p = k.second->plan;
    switch (sort.key) {
      case JourneySortKey::Depart:
        return p.depart;
      case JourneySortKey::Arrive:
        return p.Arrival();
      case JourneySortKey::Duration:
        return p.minutes;
      case JourneySortKey::Changes:
        return p.Changes();
      case JourneySortKey::Price:
        return k.first.value_or(0);
      case JourneySortKey::None:
        break;
    }
    return 0;
  };
  std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
    // A priced journey always precedes an unpriced one, whatever the direction. With -price, fares
    // 553 and 300 come in that order and an unpriced journey after both.
    if (sort.key == JourneySortKey::Price && a.first.has_value() != b.first.has_value())
      return a.first.has_value();
    return sort.descending ? value(b) < value(a) : value(a) < value(b);
  });
  std::vector<Journey> sorted;
  sorted.reserve(journeys.size());
  // Each pointer refers to a different journey in the original vector, so each journey is moved
  // out once before the vector is replaced.
  for (auto& k : keyed) sorted.push_back(std::move(*k.second));
  journeys = std::move(sorted);
}

}  // namespace tavra::cli
