#pragma once
// The journeys between two sets of stations over a JourneyNetwork: a round-based search over
// a range of departures (every train runs every day, so a journey's departure is a clock
// time). The departures of a day are taken latest first, and what each round reached is
// kept from one departure to the next, so a journey is found only where it arrives earlier
// than every journey departing later that day with no more changes. Those found are then
// held against the same journeys a day later: one that arrives no later with no more
// changes beats a journey of the day before it. Before any of that, a lower bound on the
// minutes and on the trains from each station to the destination lets the search drop what
// cannot arrive in time.
#include <climits>
#include <cstdint>
#include <span>
#include <vector>

#include "journeys/journey.h"
#include "journeys/journey_network.h"

namespace tavra {

class JourneySearch {
 public:
  explicit JourneySearch(const JourneyNetwork& network);
  const JourneyNetwork& network() const { return net_; }

  // Sets up a search for journeys from a station of `origins` to one of `targets` that
  // change under `options` and never at a station of `barred`. Returns the fewest trains
  // such a journey takes (trains run every day, so it exists), or -1 when there is none.
  int Prepare(std::span<const int> origins, std::span<const int> targets,
              std::span<const int> barred, const JourneyOptions& options);

  // Every journey so prepared with at most `maxChanges` changes that no other beats: none
  // departs no earlier, arrives no later and changes no more often, one of the three
  // strictly, on the same day or whole days later. Of journeys alike in all three, one.
  // Unsorted.
  std::vector<JourneyPlan> Run(int maxChanges);

 private:
  struct Parent {
    int trip;
    int16_t board, alight;  // route stop indices
    int shift;              // the days the trip was shifted by
  };
  enum Role : uint8_t { kChange, kTarget, kBarred };

  size_t At(int round, int station) const {
    return static_cast<size_t>(round) * stations_ + static_cast<size_t>(station);
  }
  void Bound(std::span<const int> targets);
  void BoundRoutes();
  int CountTrains(std::span<const JourneyNetwork::RouteStop> boarded);
  int Onward(const JourneyNetwork::Route& route, int index) const {
    return onward_[static_cast<size_t>(route.firstStop + index)];
  }
  void Alight(int round, int station, int time, const Parent& parent);
  void ScanTrip(int trip, int board, int shift);
  void ScanRoute(int route, int first, int last, int round);
  // The earliest train of `route` that may be boarded at stop `index` from `ready` on, on
  // whichever day: its trip, days shifted and departure; trip -1 when none may be.
  struct Boarding {
    int trip = -1, shift = 0, time = INT_MAX / 2;
  };
  Boarding Earliest(const JourneyNetwork::Route& route, int index, int ready) const;
  bool Transfer(int round);
  void EndRound(int round);
  JourneyPlan Trace(int round, int target, int depart) const;

  const JourneyNetwork& net_;
  const JourneyOptions* options_ = nullptr;
  size_t stations_;
  int rounds_ = 0;
  std::vector<Role> role_;
  // By station: fewer minutes than any ride from there to a target takes, changes and
  // waits not counted; what cannot arrive before the best arrival so far is dropped.
  std::vector<int> bound_;
  // By route stop: likewise from leaving it on a train of the route, which is less than the
  // station's bound by as much as the route heads elsewhere.
  std::vector<int> onward_;
  // By station: the fewest trains to a target when boarding there, and when arriving there
  // (a change first, maybe to another station of its city).
  std::vector<int> boardTrains_, changeTrains_;
  std::vector<uint8_t> routeAdmitted_;  // by route: some of its trains may be used
  std::vector<int> targets_;
  std::vector<int> walked_;         // by route: counting trains, walked back from here
  std::vector<uint8_t> isBoarded_;  // by route stop: a first train may be boarded there
  struct Departure {
    int time, trip, index, shift;
  };
  std::vector<Departure> departures_;
  std::vector<int> arrive_;     // by round and station: the earliest arrival with that many trains
  std::vector<int8_t> origin_;  // the round an arrival was made in (it counts for later ones)
  std::vector<Parent> parent_;
  std::vector<int> ready_;       // by round and station: when a train may be boarded for that round
  std::vector<int> readyFrom_;   // the station left to get there
  std::vector<int> bestTarget_;  // by round: the earliest arrival at a target so far
  std::vector<int> improved_;    // stations reached earlier in this round
  std::vector<uint8_t> isImproved_;
  std::vector<int> marked_;  // stations where the next round may board
  std::vector<uint8_t> isMarked_;
  std::vector<int> readyBefore_;  // by marked station: its readiness before this round
  std::vector<int> routeFirst_;   // per route: the first stop to board at, INT_MAX: none
  std::vector<int> routeLast_;    // and the last
  std::vector<int> routes_;
  int roundTarget_ = -1;  // the target reached earlier in this round
};

}  // namespace tavra
