#!/usr/bin/env bash
# Installs what building and starting the programs needs, builds the programs, compiles
# the sample timetable and starts the program on it: the desktop program when there is a
# display, otherwise a look at the sample with tavra-cli. Arguments go to tavra-cli.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh --program
# A first configuration leaves the tests and benchmarks out, so that their libraries are
# not needed; with the same flags as ./test.sh, which adds them to this folder later
# without compiling anything twice. A folder configured before is used as it is.
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DTAVRA_WERROR=ON -DTAVRA_TESTS=OFF -DTAVRA_BENCH=OFF >/dev/null
fi
targets=(tavra-cli tavra-data sample_timetable)
if grep -q '^TAVRA_GUI:BOOL=ON' build/CMakeCache.txt; then targets+=(tavra); fi
cmake --build build --target "${targets[@]}"
if [ $# -eq 0 ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x build/tavra ]; then
  exec build/tavra
elif [ $# -eq 0 ]; then
  echo "No display: the desktop program build/tavra needs one; here is the terminal program."
  echo "Sample timetable, data version $(build/tavra-cli version)"
  echo "Stations for the typed initials 'bj':"
  build/tavra-cli stations bj
  echo
  echo "Trains from 北京 to 上海:"
  build/tavra-cli between 北京 上海
  echo
  echo "Try: build/tavra-cli train T109, build/tavra-cli station 南京 (no command lists them all)"
else
  exec build/tavra-cli "$@"
fi
