#!/usr/bin/env bash
# Screenshots of the desktop program as a person sees it: a virtual 1366x900 screen with a
# small window manager, the program driven by the keyboard (xdotool) through a station
# query, a stop list, the transfer dialog and the journeys window, at scale factor 1 and
# 2. Builds nothing: it runs build/tavra on the sample timetable beside it. The PNGs go to
# docs/ (desktop-*-1x.png, desktop-*-2x.png, and the main window alone as
# docs/tavra-desktop.png for the README).
#   scripts/desktop-screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=docs
[ -x "$build/tavra" ] || { echo "no $build/tavra: build the desktop program first" >&2; exit 1; }

# What this script needs beyond the build's own packages.
need=(xvfb xdotool openbox imagemagick x11-utils)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# A free display number, the screen and the window manager; all ended on exit.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
export DISPLAY=":$display"
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb "$DISPLAY" -screen 0 1366x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1

# Waits for a visible window whose title is $1 (a pattern) and prints its id.
window() {
  local id
  for _ in $(seq "${2:-100}"); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -1)
    if [ -n "$id" ]; then
      echo "$id"
      return
    fi
    sleep 0.1
  done
  echo "no window '$1' appeared; the screen then: $out/desktop-failed.png" >&2
  import -window root "$out/desktop-failed.png"
  return 1
}
# The same, brought to the front to take the keys.
front() {
  local id
  id=$(window "$@") || return 1
  xdotool windowactivate --sync "$id" 2>/dev/null || true
  sleep 0.3
  echo "$id"
}
keys() { xdotool key --delay 150 "$@"; sleep 0.8; }
typed() { xdotool type --delay 120 "$1"; sleep 0.5; }
# Types spelling initials $1 into the station box that has the focus and picks the name $2
# from those offered, with the arrow keys and Return, as a user does (the order offered is
# the one tavra-cli stations prints).
pick() {
  local n
  n=$("$build/tavra-cli" stations "$1" | grep -nx "$2" | head -1 | cut -d: -f1)
  [ -n "$n" ] || { echo "$2 is not offered for $1" >&2; return 1; }
  typed "$1"
  sleep 0.3
  # shellcheck disable=SC2046
  keys $(printf 'Down %.0s' $(seq "$n")) Return
}
shot() { sleep 0.7; import -window root "$out/desktop-$1.png"; echo "  $out/desktop-$1.png"; }

for scale in 1 2; do
  echo "scale $scale"
  # A settings folder of its own: the browser offer is asked, and answered No.
  XDG_CONFIG_HOME="$work/config$scale" QT_SCALE_FACTOR=$scale "$build/tavra" >"$work/tavra$scale.log" 2>&1 &
  tavra=$!
  pids+=($tavra)
  main=$(front 'Tavra时刻表')
  if front '提示' 30 >/dev/null 2>&1; then
    sleep 0.6  # the offer takes no key in its first half second
    keys Escape
  fi
  front 'Tavra时刻表' >/dev/null

  # 车站查询 北京: Shift+Tab from the departure box to the mode box, an entry down (the
  # focus goes to the new layout's input), again; the station; F5 queries.
  keys shift+Tab Down
  keys shift+Tab Down
  pick bj 北京
  keys F5
  shot "main-${scale}x"
  if [ "$scale" = 1 ]; then import -frame -window "$main" "$out/tavra-desktop.png"; fi

  # The stop list of the first line: Tab past 查询 to the list (its first line becomes
  # the current one), Return.
  keys Tab Tab Return
  front 'Dialog' >/dev/null
  shot "stops-${scale}x"
  keys Escape

  # 站站查询 信阳 -> 无锡东 has no direct train: Yes to the change, the transfer dialog.
  front 'Tavra时刻表' >/dev/null
  keys shift+Tab shift+Tab shift+Tab Up
  keys shift+Tab Up
  pick xy 信阳
  keys Tab
  pick wxd 无锡东
  keys F5
  front '提示' >/dev/null
  keys Return
  front 'Dialog' >/dev/null
  shot "transfer-${scale}x"
  keys Escape

  # The journeys window for the same two stations: the query again (F5), No to the change,
  # then the list's menu (Tab past 查询 and 反向; the menu key) and its first entry.
  front 'Tavra时刻表' >/dev/null
  keys F5
  front '提示' >/dev/null
  keys Escape
  front 'Tavra时刻表' >/dev/null
  keys Tab Tab Tab Menu
  keys Down Return
  front '换乘方案.*' >/dev/null
  shot "journeys-${scale}x"

  front 'Tavra时刻表' >/dev/null
  keys ctrl+q
  wait "$tavra" 2>/dev/null || true
done
