#pragma once
// Journeys priced by the query core's row builder, so their lines and prices are the lists'.
#include <string_view>
#include <vector>

#include "data/record_damage.h"
#include "data/timetable_data.h"
#include "journeys/journey.h"
#include "journeys/journey_search.h"

namespace tavra {

// Priced journeys from `from` to `to`; `error` tells why there are none when a request
// cannot be searched.
struct JourneyAnswer {
  std::vector<Journey> journeys;
  JourneyError error = JourneyError::None;
  // A damaged field of the timetable, or met while pricing: then there are no journeys,
  // since none can be trusted.
  RecordDamage damage;
  bool widened = false;  // see JourneyResult
  int changesNeeded = -1;
};

// Reads the timetable for the search first: for one request.
JourneyAnswer FindJourneys(const TimetableData& data, std::u16string_view from,
                           std::u16string_view to, const JourneyOptions& options);
// Over a search made before, for many requests on one timetable.
JourneyAnswer FindJourneys(const TimetableData& data, JourneySearch& search,
                           std::u16string_view from, std::u16string_view to,
                           const JourneyOptions& options);

}  // namespace tavra
