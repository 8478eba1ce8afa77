#!/usr/bin/env bash
# The package stage, tested as a fresh checkout meets it: check-package.sh run
# from a copy of the scripts in a private (0700) folder, as a clone into a home
# is on Debian, must pass; the same script on a copy of the package with its
# copyright file taken out must fail on lintian's tag for that.
#
#   bash scripts/test-check-package.sh
#
# KEMVAR_BUILD_DIR=DIR packages an already configured build directory instead.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/common.sh
build_release
build=$(realpath "$build")

private=$(mktemp -d)
trap 'rm -rf "$private"' EXIT
chmod 700 "$private"
checkout=$private/home/project
mkdir -p "$checkout"
chmod 700 "$private/home"
cp -r scripts "$checkout/"

echo "== check-package.sh from $checkout"
KEMVAR_BUILD_DIR=$build bash "$checkout/scripts/check-package.sh"

echo "== check-package.sh on a package without its copyright file"
deb=$(ls -t "$build"/kemvar_*.deb | head -n1)
unpacked=$private/unpacked
dpkg-deb -R "$deb" "$unpacked"
rm "$unpacked/usr/share/doc/kemvar/copyright"
sed -i '/ usr\/share\/doc\/kemvar\/copyright$/d' "$unpacked/DEBIAN/md5sums"
broken=$private/$(basename "$deb")
dpkg-deb --root-owner-group -b "$unpacked" "$broken" >/dev/null
status=0
output=$(KEMVAR_DEB=$broken bash "$checkout/scripts/check-package.sh" 2>&1) || status=$?
if [ "$status" -eq 0 ] || ! grep -q 'no-copyright-file' <<<"$output"; then
  echo "$output"
  echo "test-check-package: a package without its copyright file passed, or lintian did not name it" >&2
  exit 1
fi
grep -E '^(E|W): |^check-package: ' <<<"$output"
echo "test-check-package: the package stage passes from a private folder and fails on a lintian error"
