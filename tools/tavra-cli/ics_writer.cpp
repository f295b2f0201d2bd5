/*
 * Builds the text of an RFC 5545 calendar from CalendarEvent values and parses the dates the user
 * types for them. CalendarText writes a fixed header with a +0800 time zone block, then one VEVENT
 * per event. Every line goes through AddLine, which adds CRLF and folds long lines. Free text goes
 * through EscapeText first. CalendarStampNow supplies the UTC stamp that CalendarText puts into
 * each event.
 */
#include "ics_writer.h"

#include <cstdio>
#include <ctime>

namespace tavra::cli {
namespace {

// A text value with its backslashes, semicolons, commas and line breaks escaped.
std::string EscapeText(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    if (c == '\\' || c == ';' || c == ',') out += '\\';
    // Carriage returns are dropped, so a CRLF in the text ends up as a single escaped \n.
    if (c != '\r') out += c;
  }
  return out;
}

// A content line, folded: a line break and a blank after at most 75 bytes, and never
// inside a UTF-8 sequence (its continuation bytes are 10xxxxxx).
void AddLine(std::string& out, std::string_view line) {
  // An 80-byte line is written as 75 bytes, CRLF and a blank, then the remaining 5 bytes; the
  // later pieces may hold 74 bytes each.
  size_t limit = 75;
  while (line.size() > limit) {
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    if (cut == 0) cut = limit;  // not UTF-8 after all: cut where the limit is
    out.append(line.substr(0, cut));
    out += "\r\n ";
    line.remove_prefix(cut);
    limit = 74;  // the blank that starts a folded line counts
  }
  out.append(line);
  out += "\r\n";
}

std::string LocalTime(const std::chrono::year_month_day& day, int minute) {
  char text[32];
  // Day 2025-03-09 with minute 615 gives 20250309T101500, because 615 / 60 = 10 hours and 615 % 60
  // = 15 minutes.
  std::snprintf(text, sizeof text, "%04d%02u%02uT%02d%02d00", static_cast<int>(day.year()),
                static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()), minute / 60,
                minute % 60);
  return text;
}

}  // namespace

std::optional<std::chrono::year_month_day> ParseDate(std::string_view text) {
  // The dashes must sit at positions 4 and 7, and every other byte must be a digit, so 2025-3-09
  // and signs are refused.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  int parts[3] = {0, 0, 0};
  // part moves to the next field at each dash, so the digits before, between and after the dashes
  // fill year, month and day.
  for (size_t i = 0, part = 0; i < text.size(); ++i) {
    if (i == 4 || i == 7) {
      ++part;
    } else if (text[i] >= '0' && text[i] <= '9') {
      parts[part] = parts[part] * 10 + (text[i] - '0');
    } else {
      return std::nullopt;
    }
  }
  const std::chrono::year_month_day day{std::chrono::year{parts[0]},
                                        std::chrono::month{static_cast<unsigned>(parts[1])},
                                        std::chrono::day{static_cast<unsigned>(parts[2])}};
  // year_month_day accepts any numbers; ok() rejects days that do not exist, such as 2025-02-29 or
  // month 13.
  if (!day.ok()) return std::nullopt;
  return day;
}

std::string CalendarText(const std::vector<CalendarEvent>& events, std::string_view stamp) {
  std::string out;
  // The time zone is written as a single STANDARD rule at +0800 with no daylight saving, so the
  // events' TZID=Asia/Shanghai times convert without the reader's own zone data.
  for (const char* line :
       {"BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Tavra//tavra-cli//ZH", "CALSCALE:GREGORIAN",
        "METHOD:PUBLISH", "BEGIN:VTIMEZONE", "TZID:Asia/Shanghai", "BEGIN:STANDARD",
        "DTSTART:19700101T000000", "TZOFFSETFROM:+0800", "TZOFFSETTO:+0800", "TZNAME:CST",
        "END:STANDARD", "END:VTIMEZONE"})
    AddLine(out, line);
  for (const CalendarEvent& e : events) {
    AddLine(out, "BEGIN:VEVENT");
    AddLine(out, "UID:" + EscapeText(e.uid));
    // The stamp is inserted unescaped; it must already be in the YYYYMMDDTHHMMSSZ form.
    AddLine(out, "DTSTAMP:" + std::string(stamp));
    AddLine(out, "DTSTART;TZID=Asia/Shanghai:" + LocalTime(e.startDay, e.startMinute));
    AddLine(out, "DTEND;TZID=Asia/Shanghai:" + LocalTime(e.endDay, e.endMinute));
    AddLine(out, "SUMMARY:" + EscapeText(e.summary));
    // Empty location and description are left out entirely rather than written as empty
    // properties.
    if (!e.location.empty()) AddLine(out, "LOCATION:" + EscapeText(e.location));
    if (!e.description.empty()) AddLine(out, "DESCRIPTION:" + EscapeText(e.description));
    AddLine(out, "END:VEVENT");
  }
  AddLine(out, "END:VCALENDAR");
  return out;
}

std::string CalendarStampNow() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  // gmtime_r fills the caller's struct, so the stamp is always in UTC with a trailing Z, whatever
  // the local zone.
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

}  // namespace tavra::cli
