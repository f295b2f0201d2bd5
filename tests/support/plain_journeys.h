#pragma once
// The journeys between two stations found the plain way, for the tests and the benchmarks
// to hold the planner against: every departure searched on its own, round by round, over
// calls read straight from the tables, then every journey compared with every other.
#include <vector>

#include "data/parsed_records.h"
#include "data/timetable_data.h"
#include "journeys/journey.h"

namespace tavra::test {

struct PlainJourney {
  int depart;   // clock minutes of the first boarding
  int minutes;  // to the last arrival
  int changes;
  auto operator<=>(const PlainJourney&) const = default;
};

class PlainJourneys {
 public:
  explicit PlainJourneys(const TimetableData& data);
  // The journeys worth offering from station `from` to station `to` (numbers) with at most
  // options.maxChanges changes, sorted; options.maxWait is not applied.
  std::vector<PlainJourney> Search(int from, int to, const JourneyOptions& options) const;
  int CityOf(int station) const { return city_[static_cast<size_t>(station)]; }

  // A call's times in minutes from midnight of its train's first day (-1: none), read from
  // its texts: day digit × 1440 + HHMM, an arrival before midnight at a call left after it
  // a day before its departure's digit.
  static void CallMinutes(const StopInfo& call, int& arrive, int& depart);

 private:
  struct Call {
    int station, arrive, depart;  // minutes from the train's first midnight, -1: none
  };
  struct Train {
    std::vector<Call> calls;
    ClassLetter cls;
  };
  struct At {
    int train, call;
  };
  std::vector<Train> trains_;
  std::vector<std::vector<At>> callsAt_;  // by station
  std::vector<int> city_;
  std::vector<std::vector<int>> sameCity_;  // by station: the stations of its city
};

}  // namespace tavra::test
