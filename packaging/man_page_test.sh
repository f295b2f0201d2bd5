#!/usr/bin/env bash
# man_page_test.sh BUILD_DIR SOURCE_DIR: each man page of tavra-cli and tavra-data names every
# command and option its program's --help names, and every exit status the help mentions;
# each of its examples is plain ASCII (a terminal without Chinese shows it whole) and runs
# on the sample timetable with exit status 0.
set -euo pipefail
build=$1
source=$2
status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$source/sample-data" "$work/sample-data"

for program in tavra-cli tavra-data; do
  page=$(sed 's/\\-/-/g; s/\\e/\\/g' "$build/packaging/cli-docs/$program.1")
  help=$("$build/$program" --help)
  commands=$(awk '/^Subcommands:/ { on = 1; next } /^$/ { on = 0 } on { print $1 }' <<<"$help")
  [ -n "$commands" ] || fail "$program --help lists no command"
  for command in $commands; do
    help+=$'\n'$("$build/$program" "$command" --help)
    grep -qF "\\fB$command\\fR" <<<"$page" || fail "$program.1 lacks the command $command"
  done
  for option in $(grep -oE -- '(^|[ ,[])--?[a-z][a-z0-9-]*' <<<"$help" | grep -oE -- '-.*' | sort -u); do
    grep -qF "\\fB$option\\fR" <<<"$page" || fail "$program.1 lacks the option $option"
  done
  exits=$(awk '/^\.SH EXIT STATUS/ { on = 1; next } /^\.SH/ { on = 0 } on && /^\.B [0-9]+$/ { print $2 }' <<<"$page")
  for code in $(grep -oE '(Exit status:|,|exit) [0-9]+ ' <<<"$help" | grep -oE '[0-9]+' | sort -u); do
    grep -qx "$code" <<<"$exits" || fail "$program.1 does not say what exit status $code means"
  done

  examples=$(awk '/^\.SH EXAMPLES/ { on = 1; next } /^\.SH/ { on = 0 } on' <<<"$page" |
    grep "^$program " || true)
  [ -n "$examples" ] || fail "$program.1 has no example"
  while read -r -a words; do
    LC_ALL=C grep -q '[^ -~]' <<<"${words[*]}" && fail "$program.1: '${words[*]}' is not ASCII"
    (cd "$work" && "$build/$program" "${words[@]:1}" >/dev/null) ||
      fail "$program.1: '${words[*]}' exits with status $?"
  done <<<"$examples"
done
[ $status -eq 0 ] && echo "man pages ok"
exit $status
