/*
 * Checks a journey request against the network's stations and cities, then asks the JourneySearch
 * for the fewest trains any journey needs. It then runs the search at the changes asked for, or at
 * that fewest when more are needed, and drops journeys over the longest wait before sorting them.
 */
#include "journeys/journey_planner.h"

#include <algorithm>
#include <tuple>

#include "data/lookup.h"
#include "journeys/call_times.h"

namespace tavra {

// A journey of one ride has no waits, so its longest wait counts as 0.
int JourneyPlan::LongestWait() const {
  return waits.empty() ? 0 : *std::max_element(waits.begin(), waits.end());
}

bool OptionsValid(const JourneyOptions& o) {
  // A change time must fit within one day: 0 to 1439 minutes.
  auto minutes = [](int m) { return m >= 0 && m < kDayMinutes; };
  return o.maxChanges >= 0 && o.maxChanges <= kMaxChanges && minutes(o.minChange) &&
         minutes(o.minChangeCity) && o.maxWait >= -1;
}

// Plans equal in departure, changes and minutes compare as neither before the other, so std::sort
// may list them in any order.
bool JourneyBefore(const JourneyPlan& a, const JourneyPlan& b) {
  return std::make_tuple(a.depart, a.Changes(), a.minutes) <
         std::make_tuple(b.depart, b.Changes(), b.minutes);
}

JourneyResult PlanJourneys(const TimetableData& data, JourneySearch& search,
                           std::u16string_view fromName, std::u16string_view toName,
                           const JourneyOptions& options) {
  JourneyResult result;
  const JourneyNetwork& net = search.network();
  // A name found in the data but beyond the network's stations counts as unknown, so CityOf is
  // only ever called in range.
  const int from = FindStationRow(data, fromName), to = FindStationRow(data, toName);
  if (!OptionsValid(options))
    result.error = JourneyError::BadOption;
  else if (from < 0 || from >= net.StationCount())
    result.error = JourneyError::UnknownFrom;
  else if (to < 0 || to >= net.StationCount())
    result.error = JourneyError::UnknownTo;
  else if (from == to)
    result.error = JourneyError::SameStation;
  else if (net.CityOf(from) == net.CityOf(to))
    result.error = JourneyError::SameCity;
  if (result.error != JourneyError::None) return result;
  // The request is checked first; only a valid one reports the timetable's damage, and then with
  // no journeys.
  if (net.damage().Found()) {
    result.damage = net.damage();
    return result;
  }

  const std::span<const int> fromCity = net.CityStations(net.CityOf(from));
  const std::span<const int> toCity = net.CityStations(net.CityOf(to));
  // Both whole cities are barred as change points even when only one station of each is used as
  // origin or target.
  std::vector<int> barred(fromCity.begin(), fromCity.end());
  barred.insert(barred.end(), toCity.begin(), toCity.end());
  const std::vector<int> origins = options.wholeCities
                                       ? std::vector<int>(fromCity.begin(), fromCity.end())
                                       : std::vector<int>{from};
  const std::vector<int> targets =
      options.wholeCities ? std::vector<int>(toCity.begin(), toCity.end()) : std::vector<int>{to};

  // When the changes asked for are not enough, the journeys with the fewest that are:
  // those with more may arrive earlier, but the traveller asked for few changes.
  const int fewest = search.Prepare(origins, targets, barred, options);
  std::vector<JourneyPlan> found;
  // The comparisons treat Prepare's value as a count of trains, one more than the changes. For
  // example, 3 with maxChanges 1 runs the search at 2 changes and sets changesNeeded to 2. Below
  // zero, or above kMaxChanges + 1, nothing is searched; widened is set only if a wider search was
  // possible.
  if (fewest < 0 || fewest - 1 > kMaxChanges) {
    result.widened = options.maxChanges < kMaxChanges;
  } else if (fewest - 1 <= options.maxChanges) {
    found = search.Run(options.maxChanges);
  } else {
    result.widened = true;
    result.changesNeeded = fewest - 1;
    found = search.Run(fewest - 1);
  }
  // The wait filter runs after the search, so a widened search can still end with no journeys
  // left.
  if (options.maxWait >= 0)
    std::erase_if(found, [&](const JourneyPlan& p) { return p.LongestWait() > options.maxWait; });
  std::sort(found.begin(), found.end(), JourneyBefore);
  result.journeys = std::move(found);
  return result;
}

}  // namespace tavra
