#!/usr/bin/env bash
# Installs with apt-get the Debian packages the build, the tests, the package and the fuzz
# targets need, and only those that are missing, so a warm machine starts at once.
#   scripts/install-deps.sh             everything (./test.sh, .ci/run)
#   scripts/install-deps.sh --program   only what building and starting the programs needs (./run.sh)
set -euo pipefail

program=(g++ cmake ninja-build pkg-config
  dpkg-dev  # dpkg-buildflags: the hardening flags of the build
  libcli11-dev nlohmann-json3-dev  # the terminal programs' command lines and JSON
  qt6-base-dev fonts-wqy-microhei  # the desktop program, and a font for its Chinese texts
  qt6-translations-l10n  # Qt's own texts in Chinese (the standard buttons)
  libcurl4-openssl-dev)  # the update check's HTTP client

packages=(libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev sqlite3 unicode-data
  python3 clang-format git  # the layer and format checks
  file desktop-file-utils appstream lintian  # the .deb (CPack wants file), the menu entry's checks
  zsh fish  # the shell completions' tests (bash is always there)
  debootstrap  # the set-up on a fresh machine, in CI (scripts/fresh-debian.sh)
  clang libclang-rt-dev  # the fuzz build (libFuzzer and the sanitizers)
  openssl  # the update check's https test: its certificate authority and server
  python3-jsonschema python3-icalendar)  # tavra-cli's json and ics read back in the tests

case "${1:-}" in
  --program) wanted=("${program[@]}") ;;
  "") wanted=("${program[@]}" "${packages[@]}") ;;
  *) echo "usage: scripts/install-deps.sh [--program]" >&2; exit 1 ;;
esac

missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
