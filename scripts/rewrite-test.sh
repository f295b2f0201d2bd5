#!/usr/bin/env bash
# Data files rewritten in place while queries read them: timetable B (the sample with every
# distance one kilometre longer and the next version) is copied over timetable A (the sample)
# and back, again and again, while 8 loops query the folder. Every answer must be A's or B's,
# or the refusal of a damaged or changing file (status 2); a mix of the two is a failure.
#   scripts/rewrite-test.sh BUILD_DIR [QUERIES_PER_LOOP]   (tavra-cli, tavra-data, the sample)
set -euo pipefail
build=$(cd "$1" && pwd)
per_loop=${2:-40}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CACHE_HOME=$work/cache
cli=$build/tavra-cli
query=(between 北京南 上海虹桥 stops 1)

mkdir -p "$work/a" "$work/t"
cp "$build/tavra.dll" "$build/tavra.sdf" "$work/a/"
"$build/tavra-data" dump "$work/a" "$work/src" >/dev/null
awk -F'\t' 'BEGIN { OFS = "\t" }
  NR == 1 { for (i = 1; i <= NF; i++) if ($i == "km") k = i; print; next }
  /^#/ || NF < k { print; next }
  { $k = $k + 1; print }' "$work/src/stops.tsv" >"$work/stops.tsv"
mv "$work/stops.tsv" "$work/src/stops.tsv"
echo $(($(cat "$work/src/version.txt") + 1)) >"$work/src/version.txt"
"$build/tavra-data" build "$work/src" "$work/b" >/dev/null
for f in tavra.dll tavra.sdf; do
  [ "$(stat -c %s "$work/a/$f")" = "$(stat -c %s "$work/b/$f")" ] || { echo "rewrite test: $f sizes differ"; exit 1; }
done
"$cli" --data-dir "$work/a" --format tsv "${query[@]}" >"$work/answer-a"
"$cli" --data-dir "$work/b" --format tsv "${query[@]}" >"$work/answer-b"
cmp -s "$work/answer-a" "$work/answer-b" && { echo "rewrite test: A and B answer alike"; exit 1; }
cp "$work/a/"* "$work/t/"

reader() {
  for ((i = 0; i < per_loop; i++)); do
    status=0
    timeout 60 "$cli" --data-dir "$work/t" --format tsv "${query[@]}" >"$work/out-$1" 2>/dev/null || status=$?
    if [ $status -eq 0 ] && cmp -s "$work/out-$1" "$work/answer-a"; then echo A
    elif [ $status -eq 0 ] && cmp -s "$work/out-$1" "$work/answer-b"; then echo B
    elif [ $status -eq 2 ]; then echo refused
    else echo "other (status $status)"; cp "$work/out-$1" "$work/other-$1-$i"; fi
  done >"$work/results-$1"
}
pids=()
for n in 1 2 3 4 5 6 7 8; do reader $n & pids+=($!); done
# The writer copies in place (cp truncates and rewrites the same file), as long as any reader runs.
side=b
while kill -0 "${pids[@]}" 2>/dev/null; do
  cp "$work/$side/tavra.dll" "$work/t/tavra.dll"
  cp "$work/$side/tavra.sdf" "$work/t/tavra.sdf"
  if [ $side = b ]; then side=a; else side=b; fi
done
wait "${pids[@]}"
cat "$work"/results-* | sort | uniq -c
if grep -q other "$work"/results-*; then
  echo "rewrite test: answers that are neither A's nor B's (first one below)"
  head -5 "$(ls "$work"/other-* | head -1)"
  exit 1
fi
echo "rewrite test: every answer was A's, B's or a refusal"
