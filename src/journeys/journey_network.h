#pragma once
// The timetable laid out for the journey search, read once: trains with the same calls
// grouped into routes, each train's times as small integers in one array, the route stops
// of each station, and the cities as small numbers. A search then walks flat arrays.
#include <cstdint>
#include <span>
#include <vector>

#include "data/record_damage.h"
#include "data/timetable_data.h"
#include "results/train_filter.h"

namespace tavra {

// Items grouped by a number (a station, a city) in one array, each group's together.
template <typename T>
class Grouped {
 public:
  std::span<const T> Of(int group) const {
    const auto g = static_cast<size_t>(group);
    return {items_.data() + first_[g], first_[g + 1] - first_[g]};
  }
  std::span<T> Of(int group) {
    const auto g = static_cast<size_t>(group);
    return {items_.data() + first_[g], first_[g + 1] - first_[g]};
  }
  // Fills `groups` groups from `each(put)`, which calls put(group, item) for every item; it
  // is run twice, to count and to place, and must put the same both times.
  template <typename Each>
  void Fill(size_t groups, const Each& each) {
    first_.assign(groups + 1, 0);
    each([&](int group, const T&) { ++first_[static_cast<size_t>(group) + 1]; });
    for (size_t g = 1; g <= groups; ++g) first_[g] += first_[g - 1];
    items_.resize(first_.back());
    std::vector<size_t> next(first_.begin(), first_.end() - 1);
    each([&](int group, const T& item) { items_[next[static_cast<size_t>(group)]++] = item; });
  }

 private:
  std::vector<size_t> first_;  // by group, and one more for the end
  std::vector<T> items_;
};

class JourneyNetwork {
 public:
  // Reads every train's calls, each field checked. The first damaged field ends the
  // reading: no journey over such a timetable is offered, since any train could make
  // another journey better.
  explicit JourneyNetwork(const TimetableData& data);

  const RecordDamage& damage() const { return damage_; }
  int StationCount() const { return static_cast<int>(city_.size()); }
  // Cities as numbers 0..CityCount()-1.
  int CityOf(int station) const { return city_[static_cast<size_t>(station)]; }
  std::span<const int> CityStations(int city) const { return cityStations_.Of(city); }

  // A route: trains calling at the same stations, each call with the same kind of times,
  // none of which overtakes another on any day, so the earliest one boarded at a stop is
  // the earliest at every later stop.
  struct Route {
    int firstStop;  // into the route stops
    int stopCount;
    int firstTrip;  // its trains are trips firstTrip..firstTrip+tripCount-1
    int tripCount;
    int timeCount;  // the times each of its trips has
  };
  struct RouteStop {
    int route;
    int index;  // the stop's place in the route
  };
  const Route& RouteAt(int route) const { return routes_[static_cast<size_t>(route)]; }
  int RouteCount() const { return static_cast<int>(routes_.size()); }
  int RouteStopCount() const { return static_cast<int>(stopStation_.size()); }
  int StopStation(const Route& r, int index) const {
    return stopStation_[static_cast<size_t>(r.firstStop + index)];
  }
  // The stations trains come to `station` from directly, each with the fewest minutes any
  // train takes from there.
  struct Link {
    int station;
    int minutes;
  };
  std::span<const Link> LinksInto(int station) const { return links_.Of(station); }
  // The fewest minutes any train of the route takes from stop `index` to the next.
  int Hop(const Route& r, int index) const {
    return hop_[static_cast<size_t>(r.firstStop + index)];
  }
  // The route stops at a station, each a place where a train may be boarded or left.
  std::span<const RouteStop> StopsAt(int station) const { return stationStops_.Of(station); }

  // A trip's call at stop `index` of its route: the slot of its times, StopTable row and
  // distance. Times count minutes from midnight of the train's first day; -1: none.
  size_t Slot(int trip, int index) const {
    return tripSlot_[static_cast<size_t>(trip)] + static_cast<size_t>(index);
  }
  int Arrive(size_t slot) const { return arrive_[slot]; }
  int Depart(size_t slot) const { return depart_[slot]; }
  int CallRow(size_t slot) const { return callRow_[slot]; }
  int Km(size_t slot) const { return km_[slot]; }
  ClassLetter ClassOf(int trip) const { return tripClass_[static_cast<size_t>(trip)]; }
  int RouteOf(int trip) const { return tripRoute_[static_cast<size_t>(trip)]; }
  // The sum of a trip's times: of two trips boarded at one minute, the one with the smaller
  // sum (shifted by the same days) is the one that is nowhere later.
  int64_t TimeSum(int trip) const { return timeSum_[static_cast<size_t>(trip)]; }

  // The trips of a route in the order they leave a stop on the clock; of trips leaving at
  // one minute, the one nowhere later first.
  struct Leaving {
    int clock;
    int trip;
  };
  std::span<const Leaving> LeavingAt(const Route& r, int index) const {
    const size_t count = static_cast<size_t>(r.tripCount);
    return {leaving_.data() + tripSlot_[static_cast<size_t>(r.firstTrip)] +
                static_cast<size_t>(index) * count,
            count};
  }

  // Every train leaving a station, in the order of the clock.
  struct Departure {
    int clock;
    int route, index, trip;
  };
  std::span<const Departure> DeparturesAt(int station) const { return departures_.Of(station); }

  struct Call;    // a call as read from the timetable
  struct Trains;  // every train's calls as read

 private:
  void ReadCities(const TimetableData& data);
  void Lay(const Trains& trains);
  void AddRoute(const Trains& trains, const std::vector<size_t>& members);

  RecordDamage damage_;
  std::vector<int> city_;
  Grouped<int> cityStations_;

  std::vector<Route> routes_;
  std::vector<int> stopStation_;
  std::vector<int> hop_;
  Grouped<Link> links_;  // by station, and the same below
  Grouped<RouteStop> stationStops_;

  std::vector<size_t> tripSlot_;
  std::vector<ClassLetter> tripClass_;
  std::vector<int> tripRoute_;
  std::vector<int64_t> timeSum_;
  std::vector<int16_t> arrive_, depart_;
  std::vector<int> callRow_, km_;
  std::vector<Leaving> leaving_;  // by route, stop after stop
  Grouped<Departure> departures_;
};

}  // namespace tavra
