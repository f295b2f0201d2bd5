/*
 * Turns connections journeys into one calendar event per leg. Each journey is walked leg by leg
 * with a running minute count from the first departure, adding each ride's length and the wait
 * after it, so a leg's date is `day` plus the whole days elapsed. RideEvent builds the event from
 * the leg's trimmed texts. Its description is then prefixed with the journey and leg numbers, and
 * its uid derives from the day, the journey's key and the leg index.
 */
#include "connections_calendar.h"

#include <string>

#include "data/record_fields.h"
#include "platform/utf8.h"
#include "ride_event.h"

namespace tavra::cli {

std::vector<CalendarEvent> JourneyEvents(const std::vector<Journey>& journeys,
                                         std::chrono::year_month_day day) {
  std::vector<CalendarEvent> events;
  for (size_t n = 0; n < journeys.size(); ++n) {
    const Journey& j = journeys[n];
    const JourneyPlan& p = j.plan;
    // The journey's own identity (its departure and trains) keeps the uids of a leg that
    // two journeys share apart, and the same journey's the same when imported again.
    std::string journeyKey = std::to_string(p.depart);
    for (const ResultRow& r : j.rows) journeyKey += " " + Utf16ToUtf8(Trim(r.trainText));
    int board = p.depart;  // minutes after midnight of the first day
    for (size_t leg = 0; leg < j.rows.size(); ++leg) {
      const ResultRow& r = j.rows[leg];
      const int minutes = p.rides[leg].arrive - p.rides[leg].depart;
      LineFacts line;
      line.train = Trim(r.trainText);
      line.from = Trim(r.fromName);
      line.to = Trim(r.toName);
      line.depart = Trim(r.departText);
      line.classText = Trim(r.classText);
      line.duration = Trim(r.durationText);
      line.prices = {Trim(r.hardSeat),   Trim(r.softSeat),    Trim(r.secondClass),
                     Trim(r.firstClass), Trim(r.hardSleeper), Trim(r.softSleeper)};
      line.km = p.rides[leg].km;
      // For example board 1380 (23:00) and a 120-minute ride give depart 1380, arrive 60, days 1,
      // on the first day. Board 1500 gives depart 60 on the next day.
      line.departMinute = board % 1440;
      line.arriveMinute = (board + minutes) % 1440;
      line.days = (board % 1440 + minutes) / 1440;
      CalendarEvent e =
          RideEvent(line, std::chrono::sys_days(day) + std::chrono::days(board / 1440));
      std::string where = "journey " + std::to_string(n + 1) + ", leg " + std::to_string(leg + 1) +
                          " of " + std::to_string(j.rows.size());
      // waits[leg - 1] is the change between the previous leg and this one.
      if (leg > 0) where += ", " + std::to_string(p.waits[leg - 1]) + " min change";
      e.description = where + "; " + e.description;
      e.uid = CalendarUid(day, journeyKey + "/" + std::to_string(leg));
      events.push_back(std::move(e));
      // The last leg has no wait after it, so the index is checked against waits' size.
      board += minutes + (leg < p.waits.size() ? p.waits[leg] : 0);
    }
  }
  return events;
}

}  // namespace tavra::cli
