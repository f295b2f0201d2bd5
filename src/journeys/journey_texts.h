#pragma once
// The times of a whole journey as the terminal and the journeys window show them.
#include <string>

#include "journeys/journey.h"

namespace tavra {

// "HH:MM" of a time in minutes from a midnight, whole days left out.
std::u16string JourneyClock(int minutes);
// The arrival's clock time, with "+N" when it is N days after the departure's day.
std::u16string JourneyArrivalText(const JourneyPlan& plan);
// "hh:mm" of a duration, every hour counted ("101:30" for more than four days; the lists'
// running times keep two digits of the hours).
std::u16string JourneyDurationText(int minutes);

}  // namespace tavra
