#pragma once
// A journey of one train or of several with changes between them, and what a search asks
// for.
#include <string>
#include <vector>

#include "data/record_damage.h"
#include "results/result_row.h"
#include "results/train_filter.h"

namespace tavra {

inline constexpr int kMaxChanges = 8;  // the most changes a search may be asked for

struct JourneyOptions {
  int maxChanges = 3;          // 0 to kMaxChanges; when none is found, up to kMaxChanges
  int minChange = 20;          // minutes to change at the same station
  int minChangeCity = 60;      // minutes to change between two stations of one city
  bool wholeCities = false;    // board at any station of FROM's city, alight at any of TO's
  ClassFilter classes{};       // the trains that may be used
  ClockWindow departWindow{};  // the clock times the first train may be boarded at
  int maxWait = -1;            // journeys with a longer wait are dropped; -1: none are
};

// One ride on one train, from a call with a departure to a later call with an arrival.
struct Ride {
  int boardCall = -1;  // StopTable rows
  int alightCall = -1;
  int boardStation = -1;  // station numbers
  int alightStation = -1;
  int depart = 0;  // minutes from midnight of the train's first day
  int arrive = 0;
  int km = 0;
};

// The times and rides of a journey, as the search finds them.
struct JourneyPlan {
  std::vector<Ride> rides;
  std::vector<int> waits;  // waits[i]: minutes at the change after rides[i]
  int depart = 0;          // clock minutes 0..1439 of the first boarding
  int minutes = 0;         // from the first boarding to the last arrival
  int km = 0;

  int Changes() const { return static_cast<int>(rides.size()) - 1; }
  int Arrival() const { return depart + minutes; }  // on the departure day's clock
  int LongestWait() const;
};

// Price texts of a whole journey per seat and berth class: the sum of its legs' prices,
// "－" where a leg does not carry the class; and the lowest fare it can be done at, each
// leg in the cheapest class it carries.
struct JourneyPrices {
  std::u16string hardSeat, softSeat, secondClass, firstClass, hardSleeper, softSleeper;
  std::u16string lowest;
};

// A plan with the list's line for each leg.
struct Journey {
  JourneyPlan plan;
  std::vector<ResultRow> rows;
  JourneyPrices prices;
};

enum class JourneyError {
  None,
  UnknownFrom,
  UnknownTo,
  SameStation,
  SameCity,
  BadOption,
};

struct JourneyResult {
  std::vector<JourneyPlan> journeys;
  JourneyError error = JourneyError::None;
  RecordDamage damage;  // a damaged field of the timetable; then no journeys
  // The search went past the changes asked for because none were enough; the journeys
  // then need `changesNeeded` (-1 when even kMaxChanges found none).
  bool widened = false;
  int changesNeeded = -1;
};

}  // namespace tavra
