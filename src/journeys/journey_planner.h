#pragma once
// Journeys between two named stations: the request checked, the search run and widened
// when the changes asked for are not enough, the journeys filtered and sorted.
#include <string_view>

#include "data/timetable_data.h"
#include "journeys/journey.h"
#include "journeys/journey_search.h"

namespace tavra {

// Every option within its range: changes 0 to kMaxChanges, change times 0 to 1439 minutes.
bool OptionsValid(const JourneyOptions& options);

// The journeys from station `from` to station `to` (names) worth offering, sorted by
// departure, then changes. A journey boards first at `from` and leaves its last train at
// `to` (with options.wholeCities at any station of their cities) and changes at no station
// of either city. When no journey has at most options.maxChanges changes, the fewest
// changes up to kMaxChanges that give one are taken (result.widened). Journeys with a wait
// longer than options.maxWait are then left out.
JourneyResult PlanJourneys(const TimetableData& data, JourneySearch& search,
                           std::u16string_view from, std::u16string_view to,
                           const JourneyOptions& options);

// The order journeys are listed in: by departure, then changes, then arrival.
bool JourneyBefore(const JourneyPlan& a, const JourneyPlan& b);

}  // namespace tavra
