/*
 * Finds the journeys with the planner, then prices each ride through a query core of its own, so a
 * journey's rows and fares are built the same way as the other lists. The first overload makes a
 * network and search for one call. The second reuses a search for many requests on one timetable.
 */
#include "app/journey_rows.h"

#include "app/query_core.h"
#include "journeys/journey_planner.h"
#include "journeys/journey_prices.h"

namespace tavra {

JourneyAnswer FindJourneys(const TimetableData& data, std::u16string_view from,
                           std::u16string_view to, const JourneyOptions& options) {
  // Both the network and the search are local, so nothing carries over between calls. Repeated
  // requests belong with the other overload.
  const JourneyNetwork network(data);
  JourneySearch search(network);
  return FindJourneys(data, search, from, to, options);
}

JourneyAnswer FindJourneys(const TimetableData& data, JourneySearch& search,
                           std::u16string_view from, std::u16string_view to,
                           const JourneyOptions& options) {
  JourneyResult found = PlanJourneys(data, search, from, to, options);
  JourneyAnswer answer;
  answer.error = found.error;
  answer.damage = std::move(found.damage);
  answer.widened = found.widened;
  answer.changesNeeded = found.changesNeeded;
  // On a planning error, or damage met while planning, the answer keeps the reason and stays
  // empty, and no pricing is done.
  if (found.error != JourneyError::None || answer.damage.Found()) return answer;
  // A core of its own, so the caller's list and current line stay as they are.
  QueryCore core(data);
  answer.journeys = PriceJourneys(found.journeys, [&](const Ride& ride) {
    return core.BuildRideRow(ride.boardCall, ride.alightCall);
  });
  // Damage met while building rows is stored here. All journeys are then dropped, since a fare
  // from a damaged record cannot be trusted.
  answer.damage = core.Damage();
  if (answer.damage.Found()) answer.journeys.clear();
  return answer;
}

}  // namespace tavra
