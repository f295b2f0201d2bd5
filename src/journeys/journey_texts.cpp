/*
 * Formats a journey's clock times, arrival and duration as UTF-16 text; the digits are built in
 * ASCII and then widened one char to one char16_t.
 */
#include "journeys/journey_texts.h"

#include <cstdio>

#include "journeys/call_times.h"

namespace tavra {
namespace {

std::u16string Ascii(const char* text) {
  return std::u16string(text, text + std::char_traits<char>::length(text));
}

}  // namespace

std::u16string JourneyClock(int minutes) {
  char text[8];
  // The hour is taken modulo 24, so whole days drop out: 1530 minutes gives 25 hours, shown as
  // "01:30".
  std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60 % 24, minutes % 60);
  return Ascii(text);
}

std::u16string JourneyArrivalText(const JourneyPlan& plan) {
  // Counts whole days from the departure day's midnight; the "+N" suffix is added only when N is
  // positive.
  const int days = plan.Arrival() / kDayMinutes;
  std::u16string text = JourneyClock(plan.Arrival());
  if (days > 0) text += u"+" + Ascii(std::to_string(days).c_str());
  return text;
}

std::u16string JourneyDurationText(int minutes) {
  char text[24];
  // Hours are not wrapped, and the larger buffer leaves room for more than two hour digits.
  std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
  return Ascii(text);
}

}  // namespace tavra
