/*
 * Gives a slow but direct answer to search queries, to test the planner against. The constructor
 * groups stop records into per-train call lists ordered by sequence, indexes each station's calls
 * and records each station's city members. Search takes each admissible departure from the origin,
 * or from its city, on its own. It then relaxes round by round, one more train per round, and
 * records a journey whenever the target is reached earlier. Journeys beaten by another are
 * dropped, and the rest are sorted and deduplicated.
 */
#include "support/plain_journeys.h"

#include <algorithm>
#include <climits>
#include <map>

#include "data/lookup.h"
#include "data/parsed_records.h"
#include "data/record_fields.h"
#include "journeys/station_cities.h"

namespace tavra::test {
namespace {

// Marks "not reached". Because `best` starts at this value, a `from` entry equal to it never
// passes the `>= best` test, so unreached stations are skipped.
constexpr int kNone = INT_MAX / 2;

// Only exactly four digits with hour < 24 and minute < 60 give minutes; "2120" gives 1280, and
// "2460" or "930" give -1.
int Hhmm(std::u16string_view t) {
  if (t.size() != 4 || t.find_first_not_of(u"0123456789") != std::u16string_view::npos) return -1;
  const int h = ParseLeadingInt(t.substr(0, 2)), m = ParseLeadingInt(t.substr(2, 2));
  return h < 24 && m < 60 ? h * 60 + m : -1;
}

// J2 beats J1 when, shifted by the fewest whole days that make it depart no earlier, it
// arrives no later with no more changes, and is not the same in all three.
bool Beats(const PlainJourney& b, const PlainJourney& a) {
  // Example: a departs at 1380 and takes 600 minutes (arrives 1980); b departs at 60 and takes
  // 300. b is shifted to 1500 and arrives at 1800, so with no more changes b beats a.
  const int shift = b.depart >= a.depart ? 0 : 1440;
  const int bDepart = b.depart + shift, bArrive = b.depart + b.minutes + shift;
  const int aArrive = a.depart + a.minutes;
  return bDepart >= a.depart && bArrive <= aArrive && b.changes <= a.changes &&
         (bDepart > a.depart || bArrive < aArrive || b.changes < a.changes);
}

}  // namespace

// The raw HHMM values are compared. A day-1 call arriving 2355 and leaving 0005 gets a > d, so its
// arrival is 1435 and its departure 1445. Jinan in SmallNetwork (0330, 0340, day 1) gives 1650 and
// 1660.
void PlainJourneys::CallMinutes(const StopInfo& s, int& arrive, int& depart) {
  const int day = ParseLeadingInt(s.day), a = Hhmm(s.arrive), d = Hhmm(s.depart);
  depart = d >= 0 ? day * 1440 + d : -1;
  arrive = a >= 0 ? (d >= 0 && a > d && day > 0 ? day - 1 : day) * 1440 + a : -1;
}

PlainJourneys::PlainJourneys(const TimetableData& data) {
  // The map orders trains by row, so `trains_` indices follow ascending train row.
  std::map<int, std::vector<std::pair<int, Call>>> byTrain;  // by train row: (seq, call)
  std::map<int, ClassLetter> classes;
  for (int row = 0; row < data.Table(StopTable).size(); ++row) {
    const StopInfo s = ParseStopRecord(data, GetRecord(data, StopTable, row));
    Call c{ParseLeadingInt(s.station), -1, -1};
    CallMinutes(s, c.arrive, c.depart);
    const int train = ParseLeadingInt(s.train);
    byTrain[train].push_back({ParseLeadingInt(s.seq), c});
    classes[train] = ClassOfNumber(TrainNumberText(data, s.train));
  }
  StationCities cities(data);
  const int stations = data.Table(StationTable).size();
  std::map<int, std::vector<int>> members;
  for (int s = 0; s < stations; ++s) {
    city_.push_back(cities.CityOf(s));
    members[city_.back()].push_back(s);
  }
  // Each station's list includes the station itself, which is why Search tells a same-station
  // change from a city walk by q == p.
  for (int s = 0; s < stations; ++s) sameCity_.push_back(members[city_[static_cast<size_t>(s)]]);
  callsAt_.resize(static_cast<size_t>(stations));
  for (auto& [row, calls] : byTrain) {
    // The stable sort keeps stop-table order among equal sequence numbers.
    std::stable_sort(calls.begin(), calls.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    Train& t = trains_.emplace_back();
    t.cls = classes[row];
    for (const auto& [seq, call] : calls) {
      // The index is taken before the push_back, so it names this call's slot.
      callsAt_[static_cast<size_t>(call.station)].push_back(
          {static_cast<int>(trains_.size()) - 1, static_cast<int>(t.calls.size())});
      t.calls.push_back(call);
    }
  }
}

std::vector<PlainJourney> PlainJourneys::Search(int from, int to, const JourneyOptions& o) const {
  const size_t stations = city_.size();
  // Stations in either end city are neither recorded as reached nor changed at; only target
  // arrivals count there.
  auto ends = [&](int s) { return CityOf(s) == CityOf(from) || CityOf(s) == CityOf(to); };
  auto isTarget = [&](int s) { return o.wholeCities ? CityOf(s) == CityOf(to) : s == to; };
  std::vector<PlainJourney> all;
  for (int origin = 0; origin < static_cast<int>(stations); ++origin) {
    if (o.wholeCities ? CityOf(origin) != CityOf(from) : origin != from) continue;
    for (const At& first : callsAt_[static_cast<size_t>(origin)]) {
      const Train& train = trains_[static_cast<size_t>(first.train)];
      const int depart = train.calls[static_cast<size_t>(first.call)].depart;
      // Calls without a departure (-1), such as a last stop, are skipped, and the window sees
      // clock minutes.
      if (depart < 0 || !o.classes.Admits(train.cls) || !o.departWindow.Admits(depart % 1440))
        continue;
      // A departure on its train's day 1 at 03:40 has depart 1660 and start 220, so ride shifts by
      // -1440 onto the search clock.
      const int start = depart % 1440;  // minutes from the departure day's midnight

      // This departure alone, one round per train taken.
      std::vector<int> best(stations, kNone), reached(stations, kNone);
      int target = kNone, bestTarget = kNone;
      auto ride = [&](const Train& t, int board, int shift) {
        for (size_t j = static_cast<size_t>(board) + 1; j < t.calls.size(); ++j) {
          const Call& c = t.calls[j];
          if (c.arrive < 0) continue;
          if (isTarget(c.station))
            target = std::min(target, c.arrive + shift);
          else if (!ends(c.station))
            reached[static_cast<size_t>(c.station)] =
                std::min(reached[static_cast<size_t>(c.station)], c.arrive + shift);
        }
      };
      ride(train, first.call, start - depart);
      // Round r holds arrivals after r trains, so a journey recorded there has r-1 changes. With
      // maxChanges 0, only direct trains are recorded before the break.
      for (int round = 1;; ++round) {
        if (target < bestTarget) {
          all.push_back({start, target - start, round - 1});
          bestTarget = target;
        }
        if (round > o.maxChanges) break;
        std::vector<int> from = std::move(reached);  // this round's arrivals
        reached.assign(stations, kNone);
        target = kNone;
        for (size_t p = 0; p < stations; ++p) {
          // `best` holds the earliest arrival already expanded from p; a later arrival adds
          // nothing new.
          if (from[p] >= best[p]) continue;  // nothing new to leave from
          best[p] = from[p];
          for (int q : sameCity_[p]) {
            if (ends(q)) continue;
            // minChange applies when changing at the same station; minChangeCity applies when
            // walking to another station of the city.
            const int ready = from[p] + (q == static_cast<int>(p) ? o.minChange : o.minChangeCity);
            for (const At& at : callsAt_[static_cast<size_t>(q)]) {
              const Train& t = trains_[static_cast<size_t>(at.train)];
              const int d = t.calls[static_cast<size_t>(at.call)].depart;
              if (d < 0 || !o.classes.Admits(t.cls)) continue;
              // Picks the least `days` with d + days*1440 >= ready, which may be negative. With
              // d=1660: ready 1800 gives days 1 (boarding at 3100), and ready 100 gives days -1
              // (boarding at 220).
              int days = 0;  // the train's first day that leaves no earlier than `ready`
              while (d + days * 1440 < ready) ++days;
              while (d + (days - 1) * 1440 >= ready) --days;
              ride(t, at.call, days * 1440);
            }
          }
        }
      }
    }
  }
  // Every journey is compared with every other. The defaulted <=> sorts by depart, then minutes,
  // then changes, and unique removes equal ones, such as one found from two origins of a city.
  std::vector<PlainJourney> kept;
  for (const PlainJourney& a : all)
    if (std::none_of(all.begin(), all.end(), [&](const PlainJourney& b) { return Beats(b, a); }))
      kept.push_back(a);
  std::sort(kept.begin(), kept.end());
  kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
  return kept;
}

}  // namespace tavra::test
