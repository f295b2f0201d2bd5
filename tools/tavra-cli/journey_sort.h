#pragma once
// connections --sort: the order the journeys are printed in.
#include <string>
#include <vector>

#include "journeys/journey.h"

namespace tavra::cli {

enum class JourneySortKey { None, Depart, Arrive, Duration, Changes, Price };

struct JourneySort {
  JourneySortKey key = JourneySortKey::None;
  bool descending = false;
};

// "depart", "arrive", "duration", "changes" or "price", "-" before it for descending; a
// key not known is said on stderr, as the lists' --sort says it, and false returned.
bool ReadJourneySort(const std::string& text, JourneySort& sort);

// Orders `journeys` by the key (arrive: the arrival counted from the departure day; price:
// the lowest fare); equal ones keep their order, and those without a price stay last in
// either direction.
void SortJourneys(std::vector<Journey>& journeys, const JourneySort& sort);

}  // namespace tavra::cli
