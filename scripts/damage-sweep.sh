#!/usr/bin/env bash
# The long damage sweep: seeded changes of the sample's tavra.sdf and tavra.dll (random bytes,
# digits, invalid GBK, row fields, section lengths), six queries each, under AddressSanitizer
# and UndefinedBehaviorSanitizer in the fuzz build. Fails on any wrong answer, status 1 for a
# damaged file, crash or hang. Then the rewrite test (scripts/rewrite-test.sh) on the same
# build. scripts/fuzz.sh runs both after the fuzz targets.
#   scripts/damage-sweep.sh [SDF_CHANGES [DLL_CHANGES [SEED]]]   default 2000 300 31
set -euo pipefail
cd "$(dirname "$0")/.."
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DTAVRA_FUZZ=ON -DTAVRA_TESTS=OFF \
  -DTAVRA_BENCH=OFF -DTAVRA_GUI=OFF >/dev/null
cmake --build build-fuzz --target damage_sweep sample_timetable tavra-cli tavra-data
echo "== damage sweep"
build-fuzz/damage_sweep build-fuzz "${1:-2000}" "${2:-300}" "${3:-31}"
scripts/rewrite-test.sh build-fuzz 40
