// Trains are read along their runs (TrainTable → TrainStopTable → StopTable) with every
// field checked, then grouped by their calls; a group is split where two trains would
// overtake one another on some day, so that within a route the earliest train boarded is
// the earliest everywhere after.
#include "journeys/journey_network.h"

#include <algorithm>
#include <climits>
#include <compare>
#include <unordered_map>

#include "data/checked_record.h"
#include "data/parsed_records.h"
#include "journeys/call_times.h"
#include "journeys/station_cities.h"

namespace tavra {

struct JourneyNetwork::Call {
  int station;
  int row;
  int km;
  CallTimes times;
  // The call as a route knows it: its station and which times it has.
  int Kind() const { return station * 4 + (times.arrive >= 0 ? 2 : 0) + (times.depart >= 0); }
};

// Every train's calls, one after another.
struct JourneyNetwork::Trains {
  std::vector<Call> calls;
  std::vector<size_t> first;  // by train: its first call; one more for the end
  std::vector<ClassLetter> classes;
  std::span<const Call> Of(size_t train) const {
    return {calls.data() + first[train], first[train + 1] - first[train]};
  }
};

namespace {

using Call = JourneyNetwork::Call;
using Trains = JourneyNetwork::Trains;

int FloorDiv(int a, int b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// True when, whatever whole days `b` is shifted by, it is nowhere earlier than `a` or
// nowhere later: the differences of their times leave no whole day strictly between the
// smallest and the largest.
bool NeverOvertake(std::span<const Call> a, std::span<const Call> b) {
  int lo = INT_MAX, hi = INT_MIN;
  for (size_t i = 0; i < a.size(); ++i)
    for (const auto& [x, y] : {std::pair{a[i].times.arrive, b[i].times.arrive},
                               std::pair{a[i].times.depart, b[i].times.depart}})
      if (x >= 0) {
        lo = std::min(lo, y - x);
        hi = std::max(hi, y - x);
      }
  return lo > hi || (FloorDiv(lo, kDayMinutes) + 1) * kDayMinutes >= hi;
}

// Reads every train's calls; false at the first damaged field, noted in `damage`.
bool ReadTrains(const TimetableData& data, Trains& trains, RecordDamage& damage) {
  const int count = data.Table(TrainTable).size();
  trains.calls.reserve(static_cast<size_t>(std::max(0, data.Table(StopTable).size())));
  trains.first.push_back(0);
  for (int t = 0; t < count; ++t) {
    const CheckedRecord train(data, TrainTable, t, damage);
    int first = 0, last = -1;
    train.Range(train_record::kFirstRun, train_record::kLastRun, TrainStopTable, first, last);
    trains.classes.push_back(ClassOfNumber(train.Text(train_record::kNumber)));
    int latest = INT_MIN;  // the train's latest time so far: its times never run backwards
    for (int r = first; r <= last && !damage.Found(); ++r) {
      const int row = ReadRunCall(data, r, damage);
      if (damage.Found()) break;
      const CheckedRecord stop(data, StopTable, row, damage);
      const int station = ParseLeadingInt(stop.Row(stop_record::kStation, StationTable));
      const int km = stop.Number(stop_record::kKm);
      const CallTimes times = ReadCallTimes(stop);
      if (damage.Found()) break;
      if (times.arrive >= 0 && times.arrive < latest)
        damage.Note(StopTable, row, stop_record::kDay, stop.Text(stop_record::kDay),
                    "puts the call before the train's call before it");
      if (times.depart >= 0 && times.depart < std::max(latest, times.arrive))
        damage.Note(StopTable, row, stop_record::kDepart, stop.Text(stop_record::kDepart),
                    "is before the arrival at the same call");
      latest = std::max({latest, times.arrive, times.depart});
      trains.calls.push_back({station, row, km, times});
    }
    if (damage.Found()) return false;
    trains.first.push_back(trains.calls.size());
  }
  return true;
}

}  // namespace

JourneyNetwork::JourneyNetwork(const TimetableData& data) {
  ReadCities(data);
  Trains trains;
  if (!ReadTrains(data, trains, damage_)) trains = Trains{{}, {0}, {}};
  Lay(trains);
}

void JourneyNetwork::ReadCities(const TimetableData& data) {
  const int count = std::max(0, data.Table(StationTable).size());
  StationCities cities(data);
  std::unordered_map<int, int> number;  // a city as StationCities tells it → its number here
  city_.resize(static_cast<size_t>(count));
  for (int s = 0; s < count; ++s)
    city_[static_cast<size_t>(s)] =
        number.emplace(cities.CityOf(s), static_cast<int>(number.size())).first->second;
  cityStations_.Fill(number.size(), [&](const auto& put) {
    for (int s = 0; s < count; ++s) put(city_[static_cast<size_t>(s)], s);
  });
}

void JourneyNetwork::Lay(const Trains& trains) {
  // The trains of two calls or more, those with the same calls next to one another.
  std::vector<size_t> order;
  for (size_t t = 0; t + 1 < trains.first.size(); ++t)
    if (trains.Of(t).size() >= 2) order.push_back(t);
  auto samePattern = [&](size_t a, size_t b) {
    return std::equal(trains.Of(a).begin(), trains.Of(a).end(), trains.Of(b).begin(),
                      trains.Of(b).end(),
                      [](const Call& x, const Call& y) { return x.Kind() == y.Kind(); });
  };
  // Sorted by a hash of the calls first: only trains alike in it are compared in full.
  std::vector<uint64_t> hash(trains.classes.size());
  for (size_t t : order) {
    uint64_t h = 1469598103934665603u;
    for (const Call& c : trains.Of(t)) h = (h ^ static_cast<uint64_t>(c.Kind())) * 1099511628211u;
    hash[t] = h;
  }
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (hash[a] != hash[b]) return hash[a] < hash[b];
    const std::span<const Call> x = trains.Of(a), y = trains.Of(b);
    const auto order = std::lexicographical_compare_three_way(
        x.begin(), x.end(), y.begin(), y.end(),
        [](const Call& p, const Call& q) { return p.Kind() <=> q.Kind(); });
    return order != 0 ? order < 0 : a < b;
  });

  const size_t calls = trains.calls.size();
  for (auto* v : {&arrive_, &depart_}) v->reserve(calls);
  for (auto* v : {&callRow_, &km_, &stopStation_, &hop_}) v->reserve(calls);
  leaving_.reserve(calls);
  std::vector<std::vector<size_t>> routes;  // of one pattern: trips that never overtake
  for (size_t g = 0; g < order.size();) {
    size_t end = g + 1;
    while (end < order.size() && samePattern(order[g], order[end])) ++end;
    routes.clear();
    for (size_t k = g; k < end; ++k) {
      const size_t t = order[k];
      auto fits = [&](const std::vector<size_t>& route) {
        return std::all_of(route.begin(), route.end(), [&](size_t other) {
          return NeverOvertake(trains.Of(other), trains.Of(t));
        });
      };
      const auto route = std::find_if(routes.begin(), routes.end(), fits);
      if (route == routes.end())
        routes.push_back({t});
      else
        route->push_back(t);
    }
    for (const std::vector<size_t>& members : routes) AddRoute(trains, members);
    g = end;
  }

  // The links between stations: of each pair of stations one after the other, the fewest
  // minutes; gathered by the later station, then kept once per earlier one.
  const size_t stations = city_.size();
  Grouped<Link> all;
  all.Fill(stations, [&](const auto& put) {
    for (const Route& r : routes_)
      for (int i = 1; i < r.stopCount; ++i)
        put(StopStation(r, i), Link{StopStation(r, i - 1), Hop(r, i - 1)});
  });
  std::vector<int> fewest(stations, INT_MAX);  // from a station, to the one being gathered
  links_.Fill(stations, [&](const auto& put) {
    for (size_t s = 0; s < stations; ++s) {
      const std::span<const Link> into = all.Of(static_cast<int>(s));
      for (const Link& l : into) {
        int& m = fewest[static_cast<size_t>(l.station)];
        m = std::min(m, l.minutes);
      }
      for (const Link& l : into) {
        int& m = fewest[static_cast<size_t>(l.station)];
        if (m == INT_MAX) continue;  // put already
        put(static_cast<int>(s), Link{l.station, m});
        m = INT_MAX;
      }
    }
  });

  // The route stops and the departures of each station; the departures in the order of
  // the clock.
  stationStops_.Fill(stations, [&](const auto& put) {
    for (size_t r = 0; r < routes_.size(); ++r)
      for (int i = 0; i < routes_[r].stopCount; ++i)
        put(StopStation(routes_[r], i), RouteStop{static_cast<int>(r), i});
  });
  departures_.Fill(stations, [&](const auto& put) {
    for (size_t r = 0; r < routes_.size(); ++r)
      for (int i = 0; i < routes_[r].stopCount; ++i) {
        if (depart_[Slot(routes_[r].firstTrip, i)] < 0) continue;
        for (const Leaving& l : LeavingAt(routes_[r], i))
          put(StopStation(routes_[r], i), Departure{l.clock, static_cast<int>(r), i, l.trip});
      }
  });
  for (size_t s = 0; s < stations; ++s) {
    const std::span<Departure> leaving = departures_.Of(static_cast<int>(s));
    std::sort(leaving.begin(), leaving.end(), [](const Departure& a, const Departure& b) {
      return a.clock != b.clock ? a.clock < b.clock : a.trip < b.trip;
    });
  }
}

void JourneyNetwork::AddRoute(const Trains& trains, const std::vector<size_t>& members) {
  const std::span<const Call> model = trains.Of(members.front());
  Route r;
  r.firstStop = static_cast<int>(stopStation_.size());
  r.stopCount = static_cast<int>(model.size());
  r.firstTrip = static_cast<int>(tripSlot_.size());
  r.tripCount = static_cast<int>(members.size());
  r.timeCount = 0;
  for (size_t i = 0; i < model.size(); ++i) {
    stopStation_.push_back(model[i].station);
    r.timeCount += (model[i].times.arrive >= 0) + (model[i].times.depart >= 0);
    // From leaving a stop to reaching the next, each time where the call has it, else its
    // other one; the fewest minutes of any of the route's trains.
    int hop = INT_MAX;
    for (size_t member : members) {
      if (i + 1 == model.size()) break;
      const CallTimes& a = trains.Of(member)[i].times;
      const CallTimes& b = trains.Of(member)[i + 1].times;
      const int leave = a.depart >= 0 ? a.depart : a.arrive;
      const int reach = b.arrive >= 0 ? b.arrive : b.depart;
      hop = std::min(hop, leave < 0 || reach < 0 ? 0 : std::max(0, reach - leave));
    }
    hop_.push_back(hop == INT_MAX ? 0 : hop);
  }
  for (size_t member : members) {
    tripSlot_.push_back(arrive_.size());
    tripClass_.push_back(trains.classes[member]);
    tripRoute_.push_back(static_cast<int>(routes_.size()));
    int64_t sum = 0;
    for (const Call& c : trains.Of(member)) {
      arrive_.push_back(static_cast<int16_t>(c.times.arrive));
      depart_.push_back(static_cast<int16_t>(c.times.depart));
      callRow_.push_back(c.row);
      km_.push_back(c.km);
      sum += std::max(0, c.times.arrive) + std::max(0, c.times.depart);
    }
    timeSum_.push_back(sum);
  }
  for (int i = 0; i < r.stopCount; ++i) {
    // Of two trips boarded at one minute, the one whose times less this stop's leave the
    // smaller sum is nowhere later.
    auto tie = [&](int trip) {
      return timeSum_[static_cast<size_t>(trip)] -
             static_cast<int64_t>(r.timeCount) * depart_[Slot(trip, i)];
    };
    const size_t first = leaving_.size();
    for (int t = r.firstTrip; t < r.firstTrip + r.tripCount; ++t)
      leaving_.push_back({std::max(0, static_cast<int>(depart_[Slot(t, i)])) % kDayMinutes, t});
    if (r.tripCount > 1)
      std::sort(leaving_.begin() + static_cast<std::ptrdiff_t>(first), leaving_.end(),
                [&](const Leaving& a, const Leaving& b) {
                  return a.clock != b.clock ? a.clock < b.clock : tie(a.trip) < tie(b.trip);
                });
  }
  routes_.push_back(r);
}

}  // namespace tavra
