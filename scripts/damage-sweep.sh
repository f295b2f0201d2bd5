#!/usr/bin/env bash
# The long damage sweep: seeded changes of the sample's tavra.sdf and tavra.dll (random bytes,
# digits, invalid GBK, row fields, section lengths), six queries each, judged against the
# timetable rebuilt from the changed files' dump. Fails on any wrong answer, status 1 for a
# damaged file, crash or hang. Then the rewrite test (scripts/rewrite-test.sh). It runs on the
# optimized build of ./test.sh (the test suite runs a shorter sweep under the sanitizers; under
# them this one would take a quarter of an hour). scripts/fuzz.sh runs both after the fuzz
# targets.
#   scripts/damage-sweep.sh [SDF_CHANGES [DLL_CHANGES [SEED]]]   default 2000 300 31
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/CMakeCache.txt ] || cmake -S . -B build -G Ninja -DTAVRA_GUI=OFF >/dev/null
cmake --build build --target damage_sweep sample_timetable tavra-cli tavra-data
echo "== damage sweep"
build/damage_sweep build "${1:-2000}" "${2:-300}" "${3:-31}"
echo "== rewrite test"
scripts/rewrite-test.sh build 40
