#!/usr/bin/env bash
# package_test.sh BUILD_DIR CPACK [GUI]: makes the .deb in a temporary folder and reads its
# Depends. dpkg-shlibdeps names the libraries the programs link; libcurl, opened only when the
# update check runs, must be named beside them, and with the desktop program (GUI 1) Qt's
# Chinese translations. The changelog's newest entry is the package's version.
set -euo pipefail
build=$1
cpack=$2
gui=${3:-0}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >/dev/null || fail "cpack failed"
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb"
depends=$(dpkg-deb -f "${debs[0]}" Depends)
grep -qE '(^|, )libcurl4( |,|$)' <<<"$depends" || fail "Depends does not name libcurl4: $depends"
grep -qE '(^|, )libc6( |,|$)' <<<"$depends" || fail "Depends lacks the linked libraries: $depends"
if [ "$gui" = 1 ]; then
  grep -qE '(^|, )qt6-translations-l10n( |,|$)' <<<"$depends" ||
    fail "Depends does not name qt6-translations-l10n: $depends"
fi
version=$(dpkg-deb -f "${debs[0]}" Version)
dpkg-deb --fsys-tarfile "${debs[0]}" | tar -xO ./usr/share/doc/tavra/changelog.gz | gzip -dc |
  sed -n 1p | grep -qF "tavra ($version)" || fail "the changelog's newest entry is not version $version"
echo "Depends: $depends"
