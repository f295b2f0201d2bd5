#!/usr/bin/env bash
# Proves the README's set-up on a fresh machine: makes a minimal Debian 12 root with
# debootstrap from this machine's package source, adds only git and ca-certificates, clones
# the commit under test into it and runs ./test.sh and then ./run.sh there, as the README
# says. Exits non-zero on any failure. Needs root (debootstrap, chroot, mount).
#   scripts/fresh-debian.sh [--parent DIR] [--cpu-lock FILE] [--damage-sweep] [COMMIT]
# COMMIT defaults to HEAD. The root is made in DIR (default: the folder that holds the
# repository, never inside it) and removed at the end, with every mount in it, also when
# the run fails or is interrupted. With --cpu-lock the build waits for a flock on FILE, so
# that a caller can run its own builds meanwhile while the root is made and filled. With
# --damage-sweep the long damage sweep (scripts/damage-sweep.sh) runs there after ./test.sh,
# on the build it made, instead of on a build of its own.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
parent=$(dirname "$repo")
lock=""
sweep=0
commit=HEAD
while [ $# -gt 0 ]; do
  case "$1" in
    --parent) parent=$2; shift 2 ;;
    --cpu-lock) lock=$2; shift 2 ;;
    --damage-sweep) sweep=1; shift ;;
    -*) echo "usage: scripts/fresh-debian.sh [--parent DIR] [--cpu-lock FILE] [--damage-sweep] [COMMIT]" >&2
      exit 1 ;;
    *) commit=$1; shift ;;
  esac
done
commit=$(git -C "$repo" rev-parse --verify "$commit^{commit}")
[ "$(id -u)" -eq 0 ] || { echo "fresh-debian.sh: needs root (debootstrap, chroot, mount)" >&2; exit 1; }
for tool in debootstrap chroot mount umount flock; do
  command -v "$tool" >/dev/null || { echo "fresh-debian.sh: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done

# The Debian 12 entries of this machine's apt sources, as "URI SUITE" lines: the one-line
# format of sources.list and *.list, and the deb822 stanzas of *.sources.
apt_sources() {
  shopt -s nullglob
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -E -n 's/^[[:space:]]*deb[[:space:]]+(\[[^]]*\][[:space:]]+)?([^[:space:]]+)[[:space:]]+([^[:space:]]+).*/\2 \3/p' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    awk 'BEGIN { RS = ""; FS = "\n" }
      { delete v
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^[[:space:]]*#/ || $i !~ /:/) continue
          key = tolower(substr($i, 1, index($i, ":") - 1)); val = substr($i, index($i, ":") + 1)
          v[key] = val
        }
        if (tolower(v["enabled"]) ~ /no/ || (" " v["types"] " ") !~ /[[:space:]]deb[[:space:]]/) next
        n = split(v["uris"], uris, /[[:space:]]+/); m = split(v["suites"], suites, /[[:space:]]+/)
        for (i = 1; i <= n; i++) for (j = 1; j <= m; j++)
          if (uris[i] != "" && suites[j] != "") print uris[i], suites[j] }' "$f"
  done
}
mapfile -t sources < <(apt_sources | awk '$2 ~ /^bookworm(-updates|-security|\/updates)?$/' | sort -u)
mirror=$(printf '%s\n' "${sources[@]}" | awk '$2 == "bookworm" { print $1; exit }')
[ -n "$mirror" ] || { echo "fresh-debian.sh: no Debian 12 (bookworm) source in /etc/apt" >&2; exit 1; }

mkdir -p "$parent"
root=$(mktemp -d "$parent/fresh-root-XXXXXX")
case "$root/" in "$repo"/*) echo "fresh-debian.sh: $root lies inside the repository" >&2; exit 1 ;; esac
log=$root.log
clock=$root.times

# The processes this script started, at any depth (debootstrap, apt, the build), and any
# process whose root is the fresh root; not the subshells that ask, nor zombies.
own_processes() {
  local p stat state ppid pid
  local -A parent=() asking=()
  for p in /proc/[0-9]*; do
    read -r stat 2>/dev/null <"$p/stat" || continue
    read -r state ppid _ <<<"${stat##*) }"
    [ "$state" = Z ] && continue
    parent[${p#/proc/}]=$ppid
    if [ "$p/root" -ef "$root" ]; then echo "${p#/proc/}"; fi
  done
  for ((pid = BASHPID; pid > 1 && pid != $$; pid = ${parent[$pid]:-1})); do asking[$pid]=1; done
  local -a queue=($$)
  while [ ${#queue[@]} -gt 0 ]; do
    for pid in "${!parent[@]}"; do
      if [ "${parent[$pid]}" = "${queue[0]}" ] && [ -z "${asking[$pid]:-}" ]; then
        echo "$pid"
        queue+=("$pid")
      fi
    done
    queue=("${queue[@]:1}")
  done
}
# Ends them: asked first, then killed after five seconds.
stop_processes() {
  local round pids
  for round in 1 2 3 4 5 6 7 8 9 10; do
    pids=$(own_processes | sort -u)
    [ -z "$pids" ] && return 0
    # shellcheck disable=SC2086
    kill "-$([ $round -le 5 ] && echo TERM || echo KILL)" $pids 2>/dev/null
    sleep 1
  done
}
# The mount points below the root, deepest first.
mounts_inside() {
  awk -v r="$root" '$5 == r || index($5, r "/") == 1 { print $5 }' /proc/self/mountinfo | sort -r
}
cleanup() {
  local status=$? m
  set +e
  trap - EXIT INT TERM HUP
  stop_processes
  for m in $(mounts_inside); do
    umount "$m" 2>/dev/null || umount --lazy "$m"
  done
  if [ -n "$(mounts_inside)" ]; then
    echo "fresh-debian.sh: still mounted below $root, left in place:" >&2
    mounts_inside >&2
    exit 1
  fi
  rm -rf --one-file-system "$root"
  rm -f "$log" "$clock"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Runs a command in the background and waits for it, so that a signal reaches the trap at
# once instead of after the command.
run() {
  "$@" &
  wait $!
}
# Runs a stage and says how long it took: wall time and the CPU time (user+sys) of its
# processes, which `times` reports for this shell's children once they have ended.
stage() {
  local name=$1 start cpu status=0
  shift
  start=$(date +%s)
  times >"$clock"
  cpu=$(cpu_seconds)
  run "$@" || status=$?
  times >"$clock"
  echo "== stage $name: $(($(date +%s) - start)) s wall, $(($(cpu_seconds) - cpu)) s CPU" \
    "$([ $status -eq 0 ] || echo "(failed with status $status)")"
  return $status
}
# The children's CPU seconds in the last `times` reading ("XmY.Zs XmY.Zs" on its second line).
cpu_seconds() {
  awk 'function s(t) { split(t, p, /[ms]/); return p[1] * 60 + p[2] }
    NR == 2 { printf "%d", s($1) + s($2) }' "$clock"
}
# A command inside the root, as root on a fresh console would run it.
inside() {
  chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}
mount_inside() {  # mount_inside TARGET MOUNT-ARGUMENTS...
  local target=$root$1
  shift
  mkdir -p "$target"
  mount "$@" "$target"
}

echo "== fresh Debian 12 root in $root from $mirror, commit $commit"
quiet() {  # quiet LOG COMMAND...: the command's output goes to LOG, its end shown when it fails
  "${@:2}" >"$1" 2>&1 || { local status=$?; tail -30 "$1"; return $status; }
}
stage debootstrap quiet "$log" \
  debootstrap --variant=minbase --include=git,ca-certificates bookworm "$root" "$mirror"
# The same sources as this machine (the release, its updates and security updates).
printf 'deb %s main\n' "${sources[@]}" >"$root/etc/apt/sources.list"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount_inside /proc -t proc proc
mount_inside /sys -t sysfs sysfs
mount_inside /dev --bind /dev
mount_inside /dev/pts --bind /dev/pts

git -C "$repo" bundle create -q "$root/tmp/tavra.bundle" HEAD "$commit"
stage clone inside sh -c "cd /root && git -c advice.detachedHead=false clone -q /tmp/tavra.bundle tavra &&
  git -C tavra -c advice.detachedHead=false checkout -q $commit"
# The packages first, while the caller may still be building: this part waits on the network.
stage install-deps quiet "$log" inside /root/tavra/scripts/install-deps.sh
if [ -n "$lock" ]; then stage wait-for-cpu flock "$lock" true; fi
stage test.sh inside sh -c 'cd /root/tavra && ./test.sh'
if [ $sweep -eq 1 ]; then stage damage-sweep inside sh -c 'cd /root/tavra && scripts/damage-sweep.sh'; fi
stage run.sh inside bash -c 'set -o pipefail; cd /root/tavra && ./run.sh 2>&1 | tee /root/run.out'
grep -q '^Sample timetable, data version ' "$root/root/run.out" &&
  grep -q '共:[1-9]' "$root/root/run.out" ||
  { echo "fresh-debian.sh: ./run.sh did not show the sample" >&2; exit 1; }
echo "== the README's set-up works on a fresh Debian 12"
