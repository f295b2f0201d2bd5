#pragma once
// What only two calls of one train together show: each field may hold a valid value and
// the pair still be impossible (a distance that shrinks, an arrival before the departure).
// A query checks each ride it shows, and the whole-file rules check each step of each run.
#include "data/parsed_records.h"
#include "data/record_damage.h"

namespace tavra {

// Minutes from the boarding call's departure to the alighting call's arrival, across
// midnight and days. A call that arrives before midnight and leaves after it carries the
// day of its departure, so its day number is one too many for the arrival.
int RunningMinutes(const StopInfo& boarding, const StopInfo& alighting);

// Notes in `damage` the first field that makes the ride from `from` to `to` impossible: a
// time missing where the train is boarded or left, a distance or fare distance smaller
// than where it is boarded, an arrival before the departure. Returns the ride's running
// minutes (RunningMinutes), which the check works out anyway.
int CheckRide(const StopInfo& from, const StopInfo& to, RecordDamage& damage);

}  // namespace tavra
