#include "data/ride_rules.h"

#include <cstdint>

#include "data/field_rules.h"
#include "data/record_fields.h"
#include "data/text_compare.h"

namespace tavra {
namespace {

int Hours(std::u16string_view hhmm) {
  return ReadInt(hhmm, time_field::kHour);
}
int Minutes(std::u16string_view hhmm) {
  return ReadInt(hhmm, time_field::kMinute);
}

// Four digits as one number, for comparing times; false for any other text.
bool PackedDigits(std::u16string_view text, uint64_t& packed) {
  if (text.size() != 4) return false;
  packed = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return false;
    packed = packed << 16 | c;
  }
  return true;
}

// The arrival text orders after the departure text, letters compared regardless of case.
// Times of four digits, as every checked call has, compare as one number.
bool ArrivesAfterDeparting(std::u16string_view arrive, std::u16string_view depart) {
  uint64_t a, d;
  if (PackedDigits(arrive, a) && PackedDigits(depart, d)) return a > d;
  return CompareNoCase(arrive, depart) > 0;
}

}  // namespace

int RunningMinutes(const StopInfo& boarding, const StopInfo& alighting) {
  const int back =
      alighting.depart != u"    " && ArrivesAfterDeparting(alighting.arrive, alighting.depart) ? 1
                                                                                               : 0;
  const int days = ParseLeadingInt(alighting.day) - ParseLeadingInt(boarding.day) - back;
  return (days * 24 + Hours(alighting.arrive) - Hours(boarding.depart)) * 60 +
         Minutes(alighting.arrive) - Minutes(boarding.depart);
}

int CheckRide(const StopInfo& from, const StopInfo& to, RecordDamage& damage) {
  using namespace stop_record;
  if (!IsClockTime(from.depart))
    damage.Note(StopTable, from.row, kDepart, from.depart, "is no time where the train is boarded");
  if (!IsClockTime(to.arrive))
    damage.Note(StopTable, to.row, kArrive, to.arrive, "is no time where the train is left");
  if (to.km < from.km)
    damage.Note(StopTable, to.row, kKm, ZeroPadded(to.km, static_cast<int>(kKm.len)),
                "is less than the distance where the train is boarded");
  const int minutes = RunningMinutes(from, to);
  if (minutes < 0)
    damage.Note(StopTable, to.row, kDay, to.day, "puts the arrival before the departure");
  // Fare distances exist only where both calls have a fare-distance row.
  if (IsNone5(from.fareRow) || IsNone5(to.fareRow)) return minutes;
  const RecordField& fareKm = fare_distance_record::kKm;
  for (size_t i = 0; i < from.fareKm.size(); ++i)
    if (to.fareKm[i] < from.fareKm[i])
      damage.Note(FareDistanceTable, ParseLeadingInt(to.fareRow), fareKm.At(i),
                  ZeroPadded(to.fareKm[i], static_cast<int>(fareKm.len)),
                  "is less than the fare distance where the train is boarded");
  return minutes;
}

}  // namespace tavra
