// The long damage sweep of CI's fuzz stage (scripts/damage-sweep.sh): seeded changes of the
// sample's two data files, each loaded and asked six queries, judged as
// tests/support/damage_sweep.h says. Prints the counts by outcome; exits 1 on any wrong
// answer, status 1 for a damaged file or disagreement with `tavra-data check`, and 3 when one
// change takes longer than a minute (a hang). A crash ends the run with the sanitizer's report.
//   damage_sweep DATA_DIR [SDF_CHANGES [DLL_CHANGES [SEED]]]   default 2000 300 31
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/loader.h"
#include "platform/file_io.h"
#include "platform/program_dir.h"
#include "support/damage_sweep.h"

namespace {

char g_current[256] = "";

void OnAlarm(int) {
  const char text[] = "damage sweep: a change took more than a minute (a hang): ";
  (void)!write(2, text, sizeof text - 1);
  (void)!write(2, g_current, strnlen(g_current, sizeof g_current));
  (void)!write(2, "\n", 1);
  _exit(3);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tavra;
  if (argc < 2) {
    std::fprintf(stderr, "usage: damage_sweep DATA_DIR [SDF_CHANGES [DLL_CHANGES [SEED]]]\n");
    return 2;
  }
  const std::string dir = argv[1];
  const int sdfChanges = argc > 2 ? std::atoi(argv[2]) : 2000;
  const int dllChanges = argc > 3 ? std::atoi(argv[3]) : 300;
  const unsigned seed = argc > 4 ? static_cast<unsigned>(std::atoi(argv[4])) : 31;
  sweep::Files files;
  std::string error;
  if (!ReadWholeFile(JoinPath(dir, kIndexFileName), files.index, error) ||
      !ReadWholeFile(JoinPath(dir, kRecordFileName), files.records, error)) {
    std::fprintf(stderr, "damage sweep: %s: %s\n", dir.c_str(), error.c_str());
    return 2;
  }
  const sweep::Sweep sweep(files, {u"北京南", u"上海虹桥", u"北京", u"T109", u"上海虹桥", u"bj"});
  std::signal(SIGALRM, OnAlarm);
  std::mt19937 random(seed);
  sweep::Tally sdf, dll;
  for (int i = 0; i < sdfChanges + dllChanges; ++i) {
    const bool index = i >= sdfChanges;
    std::string what, detail;
    const sweep::Files changed = sweep.Damage(random, index, what);
    std::snprintf(g_current, sizeof g_current, "change %d (%s): %s", i, index ? "dll" : "sdf",
                  what.c_str());
    alarm(60);
    (index ? dll : sdf).Add(sweep.Try(changed, detail), what, detail);
    alarm(0);
    if ((i + 1) % 500 == 0) std::fprintf(stderr, "damage sweep: %d changes judged\n", i + 1);
  }
  std::printf("damage sweep, seed %u\ntavra.sdf, %d changes: %s\ntavra.dll, %d changes: %s\n", seed,
              sdfChanges, sdf.Text().c_str(), dllChanges, dll.Text().c_str());
  const int failures = sdf.Failures() + dll.Failures();
  std::printf("%d wrong answers or statuses, 0 crashes, 0 hangs\n", failures);
  return failures == 0 ? 0 : 1;
}
