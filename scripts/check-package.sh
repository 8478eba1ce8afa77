#!/usr/bin/env bash
# Builds the Debian package from the release preset and checks it with
# Debian's own tools: lintian on the .deb (no error, no warning), and on what
# it installs appstreamcli validate and validate-tree (no error, no warning),
# desktop-file-validate (no error, no warning), the copyright file parsed as
# DEP-5, every icon size present, and the exact-value and steps window modules
# where the binary looks for them. Informational and pedantic findings are printed but do not fail.
#
#   bash scripts/check-package.sh
#
# KEMVAR_BUILD_DIR=DIR packages an already configured build directory instead;
# KEMVAR_DEB=FILE checks that package instead of building one.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
lintdir=
trap 'rm -rf "$work" ${lintdir:+"$lintdir"}' EXIT
fail() { echo "check-package: $*" >&2; exit 1; }

if [ -n "${KEMVAR_DEB:-}" ]; then
  deb=$(realpath "$KEMVAR_DEB")
else
  source scripts/common.sh
  build_release
  log=$work/cpack.log
  (cd "$build" && cpack -G DEB) >"$log" 2>&1 || { cat "$log" >&2; fail "cpack failed"; }
  deb=$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' "$log")
fi
[ -f "$deb" ] || { cat "${log:-/dev/null}" >&2; fail "no .deb to check"; }
echo "package: $deb"

# lintian warns when it runs as root, so as root it runs as nobody. nobody may
# reach neither the checkout nor TMPDIR (a home is 0700), so it gets a folder
# of its own under /tmp with a copy of the .deb, and starts there.
echo "== lintian"
# lintian leaves a scratch file in TMPDIR, so TMPDIR is the folder we remove.
if [ "$(id -u)" -eq 0 ] && id nobody >/dev/null 2>&1; then
  lintdir=$(mktemp -d /tmp/check-package.XXXXXX)
  chown nobody "$lintdir"
else
  lintdir=$(mktemp -d)
fi
copy=$lintdir/$(basename "$deb")
cp "$deb" "$copy"
chmod a+r "$copy"
lint=(env TMPDIR="$lintdir" lintian --fail-on error,warning --display-info --pedantic "$copy")
if [ "$(id -u)" -eq 0 ] && id nobody >/dev/null 2>&1; then
  if (cd "$lintdir" && runuser -u nobody -- test -r "$copy"); then
    lint=(runuser -u nobody -- env HOME="$lintdir" "${lint[@]}")
  else
    echo "check-package: nobody cannot read $copy; lintian runs as root"
  fi
fi
status=0
tags=$(cd "$lintdir" && "${lint[@]}" 2>&1) || status=$?
echo "${tags:-lintian: no tags}"
[ "$status" -eq 0 ] || fail "lintian found errors or warnings (exit $status)"

root=$work/root
dpkg-deb -x "$deb" "$root"
share=$root/usr/share

echo "== appstreamcli"
metainfo=("$share"/metainfo/*.metainfo.xml)
[ -f "${metainfo[0]}" ] || fail "no AppStream metadata in usr/share/metainfo"
# Both fail on errors and warnings; validate-tree also matches the metadata
# with the desktop entry and icons it names.
appstreamcli validate --no-net --pedantic "${metainfo[@]}" || fail "appstreamcli validate failed"
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree failed"

echo "== desktop-file-validate"
desktop=("$share"/applications/*.desktop)
[ -f "${desktop[0]}" ] || fail "no desktop entry in usr/share/applications"
found=$(desktop-file-validate "${desktop[@]}" 2>&1) || { echo "$found" >&2; fail "desktop-file-validate failed"; }
[ -n "$found" ] && echo "$found"
if grep -q -E '(error|warning): ' <<<"$found"; then
  fail "desktop-file-validate found errors or warnings"
fi
echo "${desktop[*]#"$root"}: valid"

echo "== copyright (DEP-5) and icons"
/usr/bin/python3 - "$share/doc/kemvar/copyright" <<'PY'
import sys
from debian.copyright import Copyright

with open(sys.argv[1], encoding="utf-8") as f:
    copyright = Copyright(f, strict=True)
texts = {p.license.synopsis for p in copyright.all_license_paragraphs()}
missing = sorted({p.license.synopsis for p in copyright.all_files_paragraphs()
                  if not p.license.text} - texts)
if missing:
    sys.exit(f"check-package: copyright names licences without their text: {', '.join(missing)}")
print(f"copyright: DEP-5, licences {', '.join(sorted(texts))}")
PY
# lintian checks each PNG's size against its folder; this checks none is missing.
for size in 16x16 24x24 32x32 48x48 64x64 128x128 256x256; do
  [ -f "$share/icons/hicolor/$size/apps/kemvar.png" ] || fail "no $size icon"
done
[ -f "$share/icons/hicolor/scalable/apps/kemvar.svg" ] || fail "no scalable icon"
echo "icons: scalable, 16 24 32 48 64 128 256"

# The window finds its modules only beside itself, at the paths that the
# binary carries (relative to its folder's parent); the package must put them
# exactly there.
echo "== exact-value module"
module=$(strings "$root/usr/bin/kemvar" | sed -n "s|^\(lib/.*/kemvar-exact\.so\)$|\1|p" | head -n1)
[ -n "$module" ] || fail "usr/bin/kemvar names no exact-value module"
[ -f "$root/usr/$module" ] || fail "usr/bin/kemvar looks for usr/$module, which the package lacks"
echo "usr/$module"
echo "== steps window module"
module=$(strings "$root/usr/bin/kemvar" | sed -n "s|^\(lib/.*/kemvar-steps-window\.so\)$|\1|p" | head -n1)
[ -n "$module" ] || fail "usr/bin/kemvar names no steps window module"
[ -f "$root/usr/$module" ] || fail "usr/bin/kemvar looks for usr/$module, which the package lacks"
echo "usr/$module"
