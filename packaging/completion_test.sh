#!/usr/bin/env bash
# completion_test.sh BUILD_DIR: the shell completions offer what the programs take. TAB after
# "tavra-cli " offers exactly the commands --help lists, in bash, and in zsh and fish where
# they are installed; options, an option's words, folders and chained commands too.
set -euo pipefail
build=$1
docs=$build/packaging/cli-docs
status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/source" "$work/out"
cd "$work"

# What TAB offers after LINE in bash, one a line, sorted: the function `complete -p` names
# for the program, run as bash runs it.
bash_offers() {
  bash --norc --noprofile -c '
    source "$1"
    COMP_LINE=$2 COMP_POINT=${#2}
    read -ra COMP_WORDS <<<"$2"
    if [[ $2 == *" " ]]; then COMP_WORDS+=(""); fi
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    definition=$(complete -p "${COMP_WORDS[0]}") || exit 1
    function=$(sed -E "s/.* -F ([^ ]+) .*/\1/" <<<"$definition")
    "$function" "${COMP_WORDS[0]}" "${COMP_WORDS[-1]}" "${COMP_WORDS[-2]-}"
    if [ ${#COMPREPLY[@]} -gt 0 ]; then printf "%s\n" "${COMPREPLY[@]}"; fi' _ "$docs/bash/${2%% *}" "$2" | sort
}
# The same in zsh, with printers standing in for the completion system's functions: each
# prints the words it is given that start with what is typed (after a "=").
zsh_offers() {
  zsh -f -c '
    offer() { local typed=${words[CURRENT]#*=}; print -l -- ${(M)@:#${(b)typed}*} }
    compadd() { [[ $1 == -- ]] && shift; offer "$@" }
    _describe() { offer ${${(P)4}%%:*} }
    _files() { offer *(N/) }
    _message() { }
    compset() { }
    words=(${=2})
    [[ $2 == *" " ]] && words+=("")
    CURRENT=${#words}
    source "$1"' _ "$docs/zsh/_${2%% *}" "$2" | sort
}
fish_offers() {
  fish --no-config -c 'source $argv[1]; complete -C $argv[2]' "$docs/fish/${2%% *}.fish" "$2" |
    cut -f1 | sed 's,/$,,' | sort
}
expect() {  # expect SHELL LINE WORD...: TAB after LINE offers exactly WORD...
  local shell=$1 line=$2 got want
  shift 2
  got=$("${shell}_offers" "$shell" "$line" 2>&1 | tr '\n' ' ')
  want=$([ $# -eq 0 ] || printf '%s\n' "$@" | sort | tr '\n' ' ')
  [ "$got" = "$want" ] || fail "$shell: '$line<TAB>' offers '$got', expected '$want'"
}

commands=$("$build/tavra-cli" --help | awk '/^Subcommands:/ { on = 1; next } /^$/ { on = 0 } on { print $1 }')
formats=$("$build/tavra-cli" --help | grep -oE -- '--format FORMAT:\{[^}]*\}' | grep -oE '\{.*\}' | tr -d '{}' | tr ',' ' ')
[ -n "$commands" ] && [ -n "$formats" ] || fail "tavra-cli --help lists no commands or formats"
shells=(bash)
for shell in zsh fish; do
  if command -v "$shell" >/dev/null; then shells+=("$shell"); else echo "($shell is not installed)"; fi
done
for shell in "${shells[@]}"; do
  # Shells other than bash are given the line with the program's name only.
  run() { expect "$shell" "$@"; }
  run "tavra-cli " $commands
  run "tavra-cli --form" --format
  run "tavra-cli --format " $formats
  run "tavra-cli between bjn shhq " $commands
  run "tavra-cli between bjn " 
  run "tavra-cli between --no" --no-transfer
  run "tavra-cli version --data-dir " out source
  run "tavra-data " build check dump generate
  run "tavra-data build " out source
  run "tavra-data check out "
done
expect bash "tavra-cli --format=j" json jsonl
[ $status -eq 0 ] && echo "completions ok in ${shells[*]}"
exit $status
