// Loading the data files, of the sample and at the format's limits: time to status 3 next
// to the floor of reading the same files and touching every byte; and the memory the
// tables take at the limits.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_data.h"
#include "data/loader.h"
#include "platform/file_io.h"
#include "platform/program_dir.h"

namespace tavra::bench {
namespace {

void BM_ReadFilesFloor(benchmark::State& state, int which) {
  const std::string dir = DataDirOf(which);
  for (auto _ : state) {
    std::string index, records, error;
    ReadWholeFile(JoinPath(dir, kIndexFileName), index, error);
    ReadWholeFile(JoinPath(dir, kRecordFileName), records, error);
    unsigned sum = 0;
    for (char c : records) sum += static_cast<unsigned char>(c);
    for (char c : index) sum += static_cast<unsigned char>(c);
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * DataFilesSize(dir)));
}
BENCHMARK_CAPTURE(BM_ReadFilesFloor, sample, 0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ReadFilesFloor, generated, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadToStatus3(benchmark::State& state, int which) {
  const std::string dir = DataDirOf(which);
  for (auto _ : state) {
    TimetableData data;
    std::thread loader = StartLoader(data, dir);
    loader.join();
    if (data.Status() != kLoadComplete) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(data.Table(StopTable).size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * DataFilesSize(dir)));
}
BENCHMARK_CAPTURE(BM_LoadToStatus3, sample, 0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_LoadToStatus3, generated, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The loader with and without the whole check: the first load of a pair of files checks
// them, and later loads find them in the cache of checked files.
void BM_LoadChecked(benchmark::State& state, int which, bool check) {
  const std::string dir = DataDirOf(which);
  // An empty path remembers nothing: every load checks. With a cache, all but the first
  // load find the files known (settled at once: the generated files are new).
  const std::string cache =
      check ? "" : (std::filesystem::temp_directory_path() / "tavra-bench-checked").string();
  if (!cache.empty()) std::filesystem::remove(cache);
  for (auto _ : state) {
    TimetableData data;
    if (LoadTimetable(data, dir, CheckedFiles(cache, 0)) != kLoadComplete)
      state.SkipWithError("load failed");
    benchmark::DoNotOptimize(data.Table(StopTable).size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * DataFilesSize(dir)));
}
BENCHMARK_CAPTURE(BM_LoadChecked, sample_every_load, 0, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadChecked, sample_cached, 0, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadChecked, generated_every_load, 1, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadChecked, generated_cached, 1, false)->Unit(benchmark::kMillisecond);

// Memory the loaded tables keep, and the peak while loading, next to the files' size.
void BM_MemoryAfterLoad(benchmark::State& state) {
  const std::string& dir = LimitsDataDir();
  size_t tables = 0;
  for (auto _ : state) {
    TimetableData data;
    LoadTimetable(data, dir);
    // Every record read once: the most the tables come to keep.
    tables = 0;
    for (const RecordTable& t : data.tables) {
      for (int r = 0; r < t.size(); ++r) benchmark::DoNotOptimize(t.Record(r).size());
      tables += t.MemoryBytes();
    }
  }
  const double files = static_cast<double>(DataFilesSize(dir));
  // The loader also holds the index.
  const double peak =
      static_cast<double>(tables) + static_cast<double>(DataFilesSize(dir)) -
      static_cast<double>(std::filesystem::file_size(JoinPath(dir, kRecordFileName)));
  state.counters["files_MiB"] = files / (1 << 20);
  state.counters["tables_MiB"] = static_cast<double>(tables) / (1 << 20);
  state.counters["tables_ratio"] = static_cast<double>(tables) / files;
  state.counters["peak_MiB"] = peak / (1 << 20);
  state.counters["peak_ratio"] = peak / files;
}
BENCHMARK(BM_MemoryAfterLoad)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavra::bench
