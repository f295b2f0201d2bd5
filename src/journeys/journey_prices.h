#pragma once
// The list's lines of a journey's legs and the journey's prices.
#include <functional>
#include <vector>

#include "journeys/journey.h"

namespace tavra {

// The result line of one ride, priced, as the lists build it.
using RideRowBuilder = std::function<ResultRow(const Ride& ride)>;

// Each plan with its legs' lines and its summed prices.
std::vector<Journey> PriceJourneys(const std::vector<JourneyPlan>& plans,
                                   const RideRowBuilder& build);

// The sum of the legs' prices for each class every leg carries, "－" for the others, and
// the lowest fare: each leg in the cheapest class it carries ("－" when a leg carries none).
JourneyPrices SumPrices(const std::vector<ResultRow>& legs);

}  // namespace tavra
