/*
 * Builds a calendar event for a ride from its LineFacts and a departure day. The summary names the
 * train and the stations, and the description gives the class, distance, running time and the
 * prices carried. The end day is the start day plus the line's days. The uid is hashed by
 * CalendarUid from the summary and the departure text.
 */
#include "ride_event.h"

#include <cstdint>
#include <cstdio>

#include "platform/utf8.h"

namespace tavra::cli {

CalendarEvent RideEvent(const LineFacts& line, std::chrono::year_month_day day) {
  // The result list's names of the price columns, in the order of LineFacts::prices.
  static constexpr std::u16string_view kPriceNames[] = {u"硬座", u"软座",       u"二等",
                                                        u"一等", u"硬卧上中下", u"软卧上/下"};
  CalendarEvent e;
  const std::string train = Utf16ToUtf8(line.train), from = Utf16ToUtf8(line.from),
                    to = Utf16ToUtf8(line.to);
  e.summary = train + " " + from + "→" + to;
  e.location = from;
  e.description = Utf16ToUtf8(line.classText) + ", " + std::to_string(line.km) + " km, " +
                  Utf16ToUtf8(line.duration);
  // The prices, each after its column's name; a class not carried is left out.
  std::string prices;
  // A price is kept when it reads as an amount or holds a slash (berth prices), so "－" and blanks
  // are dropped.
  for (size_t p = 0; p < line.prices.size(); ++p)
    if (PriceAmount(line.prices[p]) || line.prices[p].find(u'/') != std::u16string_view::npos)
      prices += (prices.empty() ? "" : ", ") + Utf16ToUtf8(kPriceNames[p]) + " " +
                Utf16ToUtf8(line.prices[p]);
  if (!prices.empty()) e.description += "; " + prices;
  e.startDay = day;
  e.startMinute = line.departMinute;
  // A 22:10 departure with days 1 ends on the next day at the arrival's clock time.
  e.endDay = std::chrono::sys_days(day) + std::chrono::days(line.days);
  e.endMinute = line.arriveMinute;
  // The departure time goes into the key, so two rides of the same train between the same stations
  // on one day get different uids.
  e.uid = CalendarUid(day, e.summary + Utf16ToUtf8(line.depart));
  return e;
}

std::string CalendarUid(std::chrono::year_month_day day, std::string_view key) {
  // These are the 64-bit FNV-1a offset basis and prime.
  uint64_t hash = 14695981039346656037u;  // FNV-1a
  for (char c : key) hash = (hash ^ static_cast<uint8_t>(c)) * 1099511628211u;
  char uid[64];
  // The uid is the day as YYYYMMDD, a dash and the hash as 16 hex digits.
  std::snprintf(uid, sizeof uid, "%04d%02u%02u-%016llx@tavra-cli", static_cast<int>(day.year()),
                static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()),
                static_cast<unsigned long long>(hash));
  return uid;
}

}  // namespace tavra::cli
