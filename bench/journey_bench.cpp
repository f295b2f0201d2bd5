// The journey planner on the sample and on the generated timetable at the format's limits,
// each next to a plain per-departure search of the same requests in the same run: the
// busiest pair of stations all day, a pair that needs at least five changes, and a thousand
// random pairs of stations that trains call at, in one process. Also the reading of the
// timetable for the search, and the busiest pair with its journeys priced.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "app/journey_rows.h"
#include "bench_data.h"
#include "data/lookup.h"
#include "data/record_fields.h"
#include "journeys/journey_planner.h"
#include "platform/utf8.h"
#include "support/plain_journeys.h"

namespace tavra::bench {
namespace {

struct Pair {
  int from = -1, to = -1;
  std::u16string fromName, toName;
};

struct Set {
  TimetableData data;
  bool loaded = false;
  std::unique_ptr<JourneyNetwork> network;
  std::unique_ptr<JourneySearch> search;
  std::unique_ptr<test::PlainJourneys> plain;
  Pair busiest, manyChanges;
  int manyChangesNeeded = 0;
  std::vector<Pair> random;
  // Of the random pairs: how many have a journey with at most k changes (k = 0..8).
  std::array<int, kMaxChanges + 1> reachedWith{};
};

Pair MakePair(const TimetableData& data, int from, int to) {
  return {from, to, StationName(data, ZeroPadded(from, 4)), StationName(data, ZeroPadded(to, 4))};
}

// The fewest changes between the pair, or -1 when no journey has up to eight.
int FewestChanges(Set& s, const Pair& p) {
  JourneyOptions all;
  all.maxChanges = kMaxChanges;
  const JourneyResult r = PlanJourneys(s.data, *s.search, p.fromName, p.toName, all);
  int fewest = -1;
  for (const JourneyPlan& j : r.journeys)
    if (fewest < 0 || j.Changes() < fewest) fewest = j.Changes();
  return fewest;
}

void Choose(Set& s) {
  const TimetableData& data = s.data;
  s.network = std::make_unique<JourneyNetwork>(data);
  s.search = std::make_unique<JourneySearch>(*s.network);
  s.plain = std::make_unique<test::PlainJourneys>(data);
  const JourneyNetwork& net = *s.network;
  std::vector<int> served;  // stations some train calls at
  for (int st = 0; st < net.StationCount(); ++st)
    if (CallCount(data, st) > 0) served.push_back(st);
  std::vector<int> busy = served;
  std::sort(busy.begin(), busy.end(),
            [&](int a, int b) { return CallCount(data, a) > CallCount(data, b); });
  // The two busiest stations of different cities.
  for (size_t j = 1; j < busy.size() && s.busiest.from < 0; ++j)
    if (net.CityOf(busy[0]) != net.CityOf(busy[j])) s.busiest = MakePair(data, busy[0], busy[j]);

  std::mt19937 random(1000);
  auto pick = [&] { return served[random() % served.size()]; };
  while (s.random.size() < 1000) {
    const int a = pick(), b = pick();
    if (net.CityOf(a) != net.CityOf(b)) s.random.push_back(MakePair(data, a, b));
  }
  // Of the pairs needing at least five changes (or the most there are), the one with the
  // most calls at its ends.
  std::vector<int> fewest;
  for (const Pair& p : s.random) {
    fewest.push_back(FewestChanges(s, p));
    for (int k = std::max(0, fewest.back()); fewest.back() >= 0 && k <= kMaxChanges; ++k)
      ++s.reachedWith[static_cast<size_t>(k)];
  }
  const int wanted = std::min(5, *std::max_element(fewest.begin(), fewest.end()));
  long long bestCalls = -1;
  for (size_t i = 0; i < s.random.size(); ++i) {
    const Pair& p = s.random[i];
    const long long calls = static_cast<long long>(CallCount(data, p.from)) * CallCount(data, p.to);
    if (fewest[i] < wanted || calls <= bestCalls) continue;
    bestCalls = calls;
    s.manyChanges = p;
    s.manyChangesNeeded = fewest[i];
  }
}

Set& Data(int which) {
  return LoadedSet<Set>(which, Choose);
}

enum class Way { Planner, Plain };

// The planner as a traveller asks it (three changes, widened when none), or the plain
// search of the same request.
size_t Journeys(Set& s, const Pair& p, Way way) {
  if (way == Way::Planner)
    return PlanJourneys(s.data, *s.search, p.fromName, p.toName, {}).journeys.size();
  JourneyOptions o;
  std::vector<test::PlainJourney> found = s.plain->Search(p.from, p.to, o);
  if (!found.empty()) return found.size();
  o.maxChanges = kMaxChanges;
  found = s.plain->Search(p.from, p.to, o);
  if (found.empty()) return 0;
  const int fewest = std::min_element(found.begin(), found.end(), [](auto& a, auto& b) {
                       return a.changes < b.changes;
                     })->changes;
  return static_cast<size_t>(
      std::count_if(found.begin(), found.end(), [&](auto& j) { return j.changes == fewest; }));
}

Set* Ready(benchmark::State& state, int which) {
  Set& s = Data(which);
  if (!s.loaded) state.SkipWithError("timetable not loaded");
  if (s.loaded && s.network->damage().Found()) state.SkipWithError("damaged timetable");
  return s.loaded && !s.network->damage().Found() ? &s : nullptr;
}

void BM_JourneysBusiest(benchmark::State& state, int which, Way way) {
  Set* s = Ready(state, which);
  if (!s) return;
  size_t journeys = 0;
  for (auto _ : state) benchmark::DoNotOptimize(journeys = Journeys(*s, s->busiest, way));
  state.SetLabel(Utf16ToUtf8(s->busiest.fromName + u"-" + s->busiest.toName));
  state.counters["journeys"] = static_cast<double>(journeys);
}

void BM_JourneysManyChanges(benchmark::State& state, int which, Way way) {
  Set* s = Ready(state, which);
  if (!s) return;
  size_t journeys = 0;
  for (auto _ : state) benchmark::DoNotOptimize(journeys = Journeys(*s, s->manyChanges, way));
  state.SetLabel(Utf16ToUtf8(s->manyChanges.fromName + u"-" + s->manyChanges.toName));
  state.counters["journeys"] = static_cast<double>(journeys);
  state.counters["changes"] = s->manyChangesNeeded;
}

void BM_JourneysRandomPairs(benchmark::State& state, int which, Way way) {
  Set* s = Ready(state, which);
  if (!s) return;
  size_t journeys = 0;
  for (auto _ : state) {
    journeys = 0;
    for (const Pair& p : s->random) journeys += Journeys(*s, p, way);
    benchmark::DoNotOptimize(journeys);
  }
  state.counters["journeys"] = static_cast<double>(journeys);
  state.counters["pairs"] = static_cast<double>(s->random.size());
  // The share of the pairs with a journey of at most k changes.
  for (int k = 0; k <= kMaxChanges; ++k)
    state.counters["share_" + std::to_string(k)] =
        static_cast<double>(s->reachedWith[static_cast<size_t>(k)]) /
        static_cast<double>(s->random.size());
}

// Reading the timetable into the search's arrays, once per request or per program.
void BM_JourneyNetwork(benchmark::State& state, int which) {
  Set* s = Ready(state, which);
  if (!s) return;
  for (auto _ : state) {
    const JourneyNetwork network(s->data);
    benchmark::DoNotOptimize(network.RouteCount());
  }
  state.counters["routes"] = s->network->RouteCount();
}

// The busiest pair as the terminal program answers it: timetable read, journeys priced.
void BM_JourneysBusiestPriced(benchmark::State& state, int which) {
  Set* s = Ready(state, which);
  if (!s) return;
  size_t journeys = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        journeys =
            FindJourneys(s->data, s->busiest.fromName, s->busiest.toName, {}).journeys.size());
  state.counters["journeys"] = static_cast<double>(journeys);
}

BENCHMARK_CAPTURE(BM_JourneysBusiest, sample_planner, 0, Way::Planner)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_JourneysBusiest, sample_plain, 0, Way::Plain)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_JourneysManyChanges, sample_planner, 0, Way::Planner)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_JourneysManyChanges, sample_plain, 0, Way::Plain)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_JourneysRandomPairs, sample_planner, 0, Way::Planner)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_JourneysRandomPairs, sample_plain, 0, Way::Plain)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_JourneyNetwork, sample, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_JourneysBusiestPriced, sample, 0)->Unit(benchmark::kMicrosecond);

BENCHMARK_CAPTURE(BM_JourneysBusiest, generated_planner, 1, Way::Planner)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_JourneysBusiest, generated_plain, 1, Way::Plain)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_JourneysManyChanges, generated_planner, 1, Way::Planner)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_JourneysManyChanges, generated_plain, 1, Way::Plain)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_JourneysRandomPairs, generated_planner, 1, Way::Planner)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_JourneysRandomPairs, generated_plain, 1, Way::Plain)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_JourneyNetwork, generated, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_JourneysBusiestPriced, generated, 1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavra::bench
