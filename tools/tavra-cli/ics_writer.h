#pragma once
// A calendar file (RFC 5545) of train rides that a traveller imports: one event per ride,
// in Beijing time (the time zone Asia/Shanghai, described in the file itself).
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavra::cli {

// "YYYY-MM-DD" as a day of the calendar; nothing for any other text or a day that does not
// exist (2025-02-29).
std::optional<std::chrono::year_month_day> ParseDate(std::string_view text);

struct CalendarEvent {
  std::string uid;  // the same ride on the same day gives the same uid
  std::string summary, location, description;
  std::chrono::year_month_day startDay, endDay;
  int startMinute = 0, endMinute = 0;  // after the day's midnight, Beijing time
};

// The calendar of `events`. `stamp` is the moment it is made, UTC, as YYYYMMDDTHHMMSSZ.
// Lines end in CRLF and are folded after 75 bytes, never within a character.
std::string CalendarText(const std::vector<CalendarEvent>& events, std::string_view stamp);

// The moment now, UTC, as CalendarText wants it.
std::string CalendarStampNow();

}  // namespace tavra::cli
