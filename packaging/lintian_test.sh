#!/usr/bin/env bash
# lintian_test.sh BUILD_DIR CPACK: makes the .deb and has lintian check it, pedantic tags
# included: any error or warning fails. The tags that cannot apply to a package CPack makes
# are overridden in the package itself (packaging/lintian-overrides, with the reasons).
set -euo pipefail
build=$1
cpack=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >/dev/null || {
  echo "FAIL: cpack failed" >&2
  exit 1
}
lintian --info --display-info --pedantic --fail-on error,warning "$out"/*.deb
