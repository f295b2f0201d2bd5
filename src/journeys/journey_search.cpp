// Round k finds the earliest arrivals with k trains. Round 1 rides only the trains leaving
// at the departure being searched: what later departures reach is already known. Later
// rounds board at the stations the round before reached earlier than ever, after the
// minimum change there or at another station of its city, and scan each route once from
// the first such stop, boarding the earliest of its trains on any day.
#include "journeys/journey_search.h"

#include <algorithm>
#include <climits>
#include <functional>

#include "journeys/call_times.h"

namespace tavra {
namespace {

constexpr int kNever = INT_MAX / 2;  // room to add a change time without overflow

}  // namespace

JourneySearch::JourneySearch(const JourneyNetwork& network)
    : net_(network),
      stations_(static_cast<size_t>(network.StationCount())),
      isImproved_(stations_, 0),
      isMarked_(stations_, 0),
      readyBefore_(stations_, 0),
      routeFirst_(static_cast<size_t>(network.RouteCount()), INT_MAX),
      routeLast_(static_cast<size_t>(network.RouteCount()), -1) {}

int JourneySearch::Prepare(std::span<const int> origins, std::span<const int> targets,
                           std::span<const int> barred, const JourneyOptions& options) {
  options_ = &options;
  role_.assign(stations_, kChange);
  for (int s : barred) role_[static_cast<size_t>(s)] = kBarred;
  for (int s : targets) role_[static_cast<size_t>(s)] = kTarget;
  routeAdmitted_.assign(static_cast<size_t>(net_.RouteCount()), 0);
  for (int r = 0; r < net_.RouteCount(); ++r) {
    const JourneyNetwork::Route& route = net_.RouteAt(r);
    for (int t = route.firstTrip; t < route.firstTrip + route.tripCount; ++t)
      if (options.classes.Admits(net_.ClassOf(t))) routeAdmitted_[static_cast<size_t>(r)] = 1;
  }

  // Every boarding at a departure station, latest first.
  departures_.clear();
  std::vector<JourneyNetwork::RouteStop> boarded;
  for (int origin : origins)
    for (const JourneyNetwork::RouteStop& stop : net_.StopsAt(origin)) {
      const JourneyNetwork::Route& route = net_.RouteAt(stop.route);
      const size_t before = departures_.size();
      for (int trip = route.firstTrip; trip < route.firstTrip + route.tripCount; ++trip) {
        const int depart = net_.Depart(net_.Slot(trip, stop.index));
        if (depart < 0) break;  // no train of the route leaves here
        const int clock = depart % kDayMinutes;
        if (options.classes.Admits(net_.ClassOf(trip)) && options.departWindow.Admits(clock))
          departures_.push_back({clock, trip, stop.index, -(depart / kDayMinutes)});
      }
      if (departures_.size() > before) boarded.push_back(stop);
    }
  std::sort(departures_.begin(), departures_.end(),
            [](const Departure& a, const Departure& b) { return a.time > b.time; });

  targets_.assign(targets.begin(), targets.end());
  Bound(targets);
  BoundRoutes();
  return CountTrains(boarded);
}

std::vector<JourneyPlan> JourneySearch::Run(int maxChanges) {
  rounds_ = maxChanges + 1;
  const size_t labels = static_cast<size_t>(rounds_ + 1) * stations_;
  arrive_.assign(labels, kNever);
  ready_.assign(labels, kNever);
  origin_.resize(labels);
  parent_.resize(labels);
  readyFrom_.resize(labels);
  bestTarget_.assign(static_cast<size_t>(rounds_) + 2, kNever);
  const std::vector<Departure>& departures = departures_;

  std::vector<JourneyPlan> found;
  for (size_t i = 0; i < departures.size();) {
    const int time = departures[i].time;
    roundTarget_ = -1;
    for (; i < departures.size() && departures[i].time == time; ++i)
      ScanTrip(departures[i].trip, departures[i].index, departures[i].shift);
    for (int round = 1;; ++round) {
      if (roundTarget_ >= 0) found.push_back(Trace(round, roundTarget_, time));
      EndRound(round);
      if (round == rounds_ || !Transfer(round + 1)) break;
      roundTarget_ = -1;
      for (int route : routes_) {
        ScanRoute(route, routeFirst_[static_cast<size_t>(route)],
                  routeLast_[static_cast<size_t>(route)], round + 1);
        routeFirst_[static_cast<size_t>(route)] = INT_MAX;
        routeLast_[static_cast<size_t>(route)] = -1;
      }
      routes_.clear();
      for (int station : marked_) isMarked_[static_cast<size_t>(station)] = 0;
      marked_.clear();
    }
    for (int s : improved_) isImproved_[static_cast<size_t>(s)] = 0;
    improved_.clear();
    for (int s : marked_) isMarked_[static_cast<size_t>(s)] = 0;
    marked_.clear();
  }
  // A journey beaten on a later day is beaten by one found here a day later: a journey
  // found here beats or equals any other of that day.
  std::vector<JourneyPlan> kept;
  for (const JourneyPlan& j : found)
    if (std::none_of(found.begin(), found.end(), [&](const JourneyPlan& b) {
          return b.Arrival() + kDayMinutes <= j.Arrival() && b.Changes() <= j.Changes();
        }))
      kept.push_back(j);
  return kept;
}

void JourneySearch::Bound(std::span<const int> targets) {
  // Backwards from the targets over the shortest hops between stations; within a city for
  // nothing.
  bound_.assign(stations_, kNever);
  using Item = std::pair<int, int>;  // minutes, station
  std::vector<Item> heap;
  auto reach = [&](int station, int minutes) {
    int& b = bound_[static_cast<size_t>(station)];
    if (minutes >= b) return;
    b = minutes;
    heap.push_back({minutes, station});
    std::push_heap(heap.begin(), heap.end(), std::greater<>());
  };
  for (int t : targets) reach(t, 0);
  while (!heap.empty()) {
    std::pop_heap(heap.begin(), heap.end(), std::greater<>());
    const auto [minutes, station] = heap.back();
    heap.pop_back();
    if (minutes > bound_[static_cast<size_t>(station)]) continue;
    for (int other : net_.CityStations(net_.CityOf(station))) reach(other, minutes);
    for (const JourneyNetwork::Link& link : net_.LinksInto(station))
      reach(link.station, minutes + link.minutes);
  }
}

int JourneySearch::CountTrains(std::span<const JourneyNetwork::RouteStop> boarded) {
  // Breadth first from the targets: boarding needs n trains where a route leaving there
  // reaches a station that needs n - 1 after leaving the train (a target: 0). Trains run
  // every day, so any such chain is a journey. Each route is walked back once in all,
  // from the latest stop it was reached at; levels up to the rounds the search will run
  // are enough.
  boardTrains_.assign(stations_, kNever);
  changeTrains_.assign(stations_, kNever);
  walked_.assign(static_cast<size_t>(net_.RouteCount()), -1);
  isBoarded_.assign(static_cast<size_t>(net_.RouteStopCount()), 0);
  for (const JourneyNetwork::RouteStop& stop : boarded)
    isBoarded_[static_cast<size_t>(net_.RouteAt(stop.route).firstStop + stop.index)] = 1;
  std::vector<int> reached(targets_.begin(), targets_.end()), next;  // left there at level - 1
  int fewest = kNever;
  for (int level = 1; level <= kMaxChanges + 1 && !reached.empty(); ++level) {
    next.clear();
    for (int station : reached)
      for (const JourneyNetwork::RouteStop& stop : net_.StopsAt(station)) {
        const JourneyNetwork::Route& route = net_.RouteAt(stop.route);
        int& walked = walked_[static_cast<size_t>(stop.route)];
        if (stop.index <= walked || !routeAdmitted_[static_cast<size_t>(stop.route)] ||
            net_.Arrive(net_.Slot(route.firstTrip, stop.index)) < 0)
          continue;
        for (int i = stop.index - 1; i >= std::max(walked, 0); --i) {
          if (net_.Depart(net_.Slot(route.firstTrip, i)) < 0) continue;
          if (isBoarded_[static_cast<size_t>(route.firstStop + i)])
            fewest = std::min(fewest, level);
          const int from = net_.StopStation(route, i);
          int& board = boardTrains_[static_cast<size_t>(from)];
          if (role_[static_cast<size_t>(from)] != kChange || board <= level) continue;
          board = level;
          for (int other : net_.CityStations(net_.CityOf(from))) {
            int& change = changeTrains_[static_cast<size_t>(other)];
            if (role_[static_cast<size_t>(other)] != kChange || change <= level) continue;
            change = level;
            next.push_back(other);
          }
        }
        walked = stop.index;
      }
    if (fewest <= level && level >= std::max(options_->maxChanges, fewest - 1)) break;
    reached.swap(next);
  }
  return fewest >= kNever ? -1 : fewest;
}

void JourneySearch::BoundRoutes() {
  // From the last stop back: ride on, or leave for a target or a change there.
  onward_.resize(static_cast<size_t>(net_.RouteStopCount()));
  const int change = std::min(options_->minChange, options_->minChangeCity);
  for (int r = 0; r < net_.RouteCount(); ++r) {
    const JourneyNetwork::Route& route = net_.RouteAt(r);
    int next = kNever;
    for (int i = route.stopCount - 1; i >= 0; --i) {
      int& onward = onward_[static_cast<size_t>(route.firstStop + i)];
      onward = next;
      if (i == 0) break;
      const int station = net_.StopStation(route, i);
      const Role role = role_[static_cast<size_t>(station)];
      int after = next;
      if (role == kTarget)
        after = 0;
      else if (role == kChange)
        after = std::min(after, change + bound_[static_cast<size_t>(station)]);
      next = std::min(kNever, net_.Hop(route, i - 1) + after);
    }
  }
}

void JourneySearch::Alight(int round, int station, int time, const Parent& parent) {
  const Role role = role_[static_cast<size_t>(station)];
  if (role == kBarred) return;
  const size_t at = At(round, station);
  if (role == kTarget) {
    if (time >= bestTarget_[static_cast<size_t>(round)]) return;
    for (int r = round; r <= rounds_; ++r)
      bestTarget_[static_cast<size_t>(r)] = std::min(bestTarget_[static_cast<size_t>(r)], time);
  } else {
    // Worth keeping only if a further train could still beat the best arrival so far.
    const int change = std::min(options_->minChange, options_->minChangeCity);
    if (round + changeTrains_[static_cast<size_t>(station)] > rounds_ || time >= arrive_[at] ||
        time + change + bound_[static_cast<size_t>(station)] >=
            bestTarget_[static_cast<size_t>(round) + 1])
      return;
  }
  arrive_[at] = time;
  origin_[at] = static_cast<int8_t>(round);
  parent_[at] = parent;
  if (role == kTarget) {
    roundTarget_ = station;
  } else if (!isImproved_[static_cast<size_t>(station)]) {
    isImproved_[static_cast<size_t>(station)] = 1;
    improved_.push_back(station);
  }
}

void JourneySearch::ScanTrip(int trip, int board, int shift) {
  const JourneyNetwork::Route& route = net_.RouteAt(net_.RouteOf(trip));
  for (int i = board + 1; i < route.stopCount; ++i) {
    const int arrive = net_.Arrive(net_.Slot(trip, i));
    if (arrive >= 0)
      Alight(1, net_.StopStation(route, i), arrive + shift * kDayMinutes,
             {trip, static_cast<int16_t>(board), static_cast<int16_t>(i), shift});
  }
}

void JourneySearch::ScanRoute(int routeNumber, int first, int last, int round) {
  const JourneyNetwork::Route& route = net_.RouteAt(routeNumber);
  const int64_t dayOfTimes = static_cast<int64_t>(route.timeCount) * kDayMinutes;
  auto key = [&](int trip, int shift) { return net_.TimeSum(trip) + dayOfTimes * shift; };
  const int best = bestTarget_[static_cast<size_t>(round)];
  int trip = -1, shift = 0, board = -1;
  for (int i = first; i < route.stopCount && (trip >= 0 || i <= last); ++i) {
    const int station = net_.StopStation(route, i);
    if (trip >= 0) {
      const size_t slot = net_.Slot(trip, i);
      const int arrive = net_.Arrive(slot);
      if (arrive >= 0)
        Alight(round, station, arrive + shift * kDayMinutes,
               {trip, static_cast<int16_t>(board), static_cast<int16_t>(i), shift});
      // Nothing this train reaches from here on can arrive before the best arrival.
      const int here = (arrive >= 0 ? arrive : net_.Depart(slot)) + shift * kDayMinutes;
      if (here + Onward(route, i) >= best) trip = -1;
    }
    // Boarding only where this round may board anew: a station's earlier readiness came
    // from a later departure, whose journeys are known already.
    if (!isMarked_[static_cast<size_t>(station)]) continue;
    const int ready = ready_[At(round, station)];
    if (net_.Depart(net_.Slot(route.firstTrip, i)) < 0) continue;
    const int current = trip >= 0 ? net_.Depart(net_.Slot(trip, i)) + shift * kDayMinutes : kNever;
    if (ready > current) continue;
    const Boarding next = Earliest(route, i, ready);
    if (next.trip >= 0 && next.time + Onward(route, i) < best &&
        (next.time < current || (next.time == current && next.trip != trip &&
                                 key(next.trip, next.shift) < key(trip, shift)))) {
      trip = next.trip;
      shift = next.shift;
      board = i;
    }
  }
}

JourneySearch::Boarding JourneySearch::Earliest(const JourneyNetwork::Route& route, int index,
                                                int ready) const {
  // The first train on the clock from `ready` on, round past midnight to the next day.
  const int clock = ready % kDayMinutes;
  if (route.tripCount == 1) {  // most routes: no order to search
    if (!options_->classes.Admits(net_.ClassOf(route.firstTrip))) return {};
    const int depart = net_.Depart(net_.Slot(route.firstTrip, index));
    Boarding b;
    b.trip = route.firstTrip;
    b.time = ready + (depart % kDayMinutes - clock + kDayMinutes) % kDayMinutes;
    b.shift = (b.time - depart) / kDayMinutes;
    return b;
  }
  const std::span<const JourneyNetwork::Leaving> leaving = net_.LeavingAt(route, index);
  const auto from =
      std::lower_bound(leaving.begin(), leaving.end(), clock,
                       [](const JourneyNetwork::Leaving& l, int c) { return l.clock < c; });
  const size_t start = static_cast<size_t>(from - leaving.begin());
  for (size_t k = 0; k < leaving.size(); ++k) {
    const size_t at = start + k < leaving.size() ? start + k : start + k - leaving.size();
    const JourneyNetwork::Leaving& l = leaving[at];
    if (!options_->classes.Admits(net_.ClassOf(l.trip))) continue;
    Boarding b;
    b.trip = l.trip;
    b.time = ready - clock + l.clock + (start + k < leaving.size() ? 0 : kDayMinutes);
    b.shift = (b.time - net_.Depart(net_.Slot(l.trip, index))) / kDayMinutes;
    return b;
  }
  return {};
}

void JourneySearch::EndRound(int round) {
  // What round `round` reached counts for the later rounds too.
  for (int s : improved_) {
    const int time = arrive_[At(round, s)];
    for (int r = round + 1; r <= rounds_; ++r) {
      const size_t at = At(r, s);
      if (arrive_[at] <= time) break;
      arrive_[at] = time;
      origin_[at] = static_cast<int8_t>(round);
    }
  }
}

bool JourneySearch::Transfer(int round) {
  const int limit = bestTarget_[static_cast<size_t>(round)];
  for (int from : improved_) {
    isImproved_[static_cast<size_t>(from)] = 0;
    const int time = arrive_[At(round - 1, from)];
    for (int to : net_.CityStations(net_.CityOf(from))) {
      if (role_[static_cast<size_t>(to)] != kChange) continue;
      const int ready = time + (to == from ? options_->minChange : options_->minChangeCity);
      const size_t at = At(round, to);
      if (round - 1 + boardTrains_[static_cast<size_t>(to)] > rounds_ ||
          ready + bound_[static_cast<size_t>(to)] >= limit || ready >= ready_[at])
        continue;
      if (!isMarked_[static_cast<size_t>(to)]) {
        isMarked_[static_cast<size_t>(to)] = 1;
        marked_.push_back(to);
        readyBefore_[static_cast<size_t>(to)] = ready_[at];
      }
      ready_[at] = ready;
      readyFrom_[at] = from;
    }
  }
  improved_.clear();
  auto scan = [&](int route, int index) {
    int& first = routeFirst_[static_cast<size_t>(route)];
    if (first == INT_MAX) routes_.push_back(route);
    first = std::min(first, index);
    int& last = routeLast_[static_cast<size_t>(route)];
    last = std::max(last, index);
  };
  // A route is worth scanning from a station only for a train it could not be boarded for
  // before (one leaving before the station's earlier readiness) and that could arrive
  // before the best arrival: the trains leaving in between, on the clock.
  for (int station : marked_) {
    const int ready = ready_[At(round, station)];
    const int until =
        std::min({readyBefore_[static_cast<size_t>(station)], ready + kDayMinutes, limit});
    const std::span<const JourneyNetwork::Departure> leaving = net_.DeparturesAt(station);
    const int clock = ready % kDayMinutes;
    const size_t start = static_cast<size_t>(
        std::lower_bound(leaving.begin(), leaving.end(), clock,
                         [](const JourneyNetwork::Departure& d, int c) { return d.clock < c; }) -
        leaving.begin());
    for (size_t k = 0; k < leaving.size(); ++k) {
      const bool wrapped = start + k >= leaving.size();
      const JourneyNetwork::Departure& d =
          leaving[wrapped ? start + k - leaving.size() : start + k];
      const int time = ready + d.clock - clock + (wrapped ? kDayMinutes : 0);
      if (time >= until) break;
      if (options_->classes.Admits(net_.ClassOf(d.trip)) &&
          time + Onward(net_.RouteAt(d.route), d.index) < limit)
        scan(d.route, d.index);
    }
  }
  return !routes_.empty();
}

JourneyPlan JourneySearch::Trace(int round, int target, int depart) const {
  JourneyPlan plan;
  std::vector<int> boarded, left;  // the rides' times with their days
  for (int station = target, r = round;;) {
    const int made = origin_[At(r, station)];
    const Parent& p = parent_[At(made, station)];
    const JourneyNetwork::Route& route = net_.RouteAt(net_.RouteOf(p.trip));
    const size_t board = net_.Slot(p.trip, p.board), alight = net_.Slot(p.trip, p.alight);
    Ride& ride = plan.rides.emplace_back();
    ride.boardCall = net_.CallRow(board);
    ride.alightCall = net_.CallRow(alight);
    ride.boardStation = net_.StopStation(route, p.board);
    ride.alightStation = station;
    ride.depart = net_.Depart(board);
    ride.arrive = net_.Arrive(alight);
    ride.km = net_.Km(alight) - net_.Km(board);
    boarded.push_back(ride.depart + p.shift * kDayMinutes);
    left.push_back(ride.arrive + p.shift * kDayMinutes);
    if (made == 1) break;
    station = readyFrom_[At(made, ride.boardStation)];
    r = made - 1;
  }
  std::reverse(plan.rides.begin(), plan.rides.end());
  std::reverse(boarded.begin(), boarded.end());
  std::reverse(left.begin(), left.end());
  for (size_t i = 0; i + 1 < plan.rides.size(); ++i) plan.waits.push_back(boarded[i + 1] - left[i]);
  for (const Ride& ride : plan.rides) plan.km += ride.km;
  plan.depart = depart;
  plan.minutes = left.back() - depart;
  return plan;
}

}  // namespace tavra
