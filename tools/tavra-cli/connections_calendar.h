#pragma once
// connections --format ics: each leg of each journey an event of the calendar.
#include <chrono>
#include <vector>

#include "ics_writer.h"
#include "journeys/journey.h"

namespace tavra::cli {

// The legs of `journeys` when the first train leaves on `day`: a leg boarded after that
// day's midnight on the day it is boarded, each named as the lists' rides are, its
// description saying which journey (as numbered in the table) and which leg it is.
std::vector<CalendarEvent> JourneyEvents(const std::vector<Journey>& journeys,
                                         std::chrono::year_month_day day);

}  // namespace tavra::cli
