#pragma once
// A train ride as an event of the calendar that --format ics prints: the lists' lines and
// the journeys' legs alike.
#include <chrono>
#include <string_view>

#include "ics_writer.h"
#include "list_lines.h"

namespace tavra::cli {

// The line's train from its station at its time on `day`, arriving `line.days` later; the
// summary names the train and the stations, the description the class, distance, running
// time and the prices carried.
CalendarEvent RideEvent(const LineFacts& line, std::chrono::year_month_day day);

// A uid for an event on `day` told apart by `key`: the same key on the same day gives the
// same uid, so a calendar imported again replaces its events instead of doubling them.
std::string CalendarUid(std::chrono::year_month_day day, std::string_view key);

}  // namespace tavra::cli
