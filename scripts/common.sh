# Sourced by the scripts beside it, from the project's root.

# Configures a preset and sets `build` to its folder: build/PRESET in the
# checkout, or under KEMVAR_BUILD_ROOT when that is set (see the presets).
configure_preset() {
  local output
  output=$(cmake --preset "$1") || { printf '%s\n' "$output" >&2; return 1; }
  build=$(sed -n 's/^-- Build files have been written to: //p' <<<"$output" | tail -n1)
  [ -n "$build" ] || { echo "cmake --preset $1 named no build folder" >&2; return 1; }
}

# Builds a preset (release for the program and its package, bench for the
# measurements), or the build directory already configured in
# KEMVAR_BUILD_DIR, and sets `build` to it. Further arguments name the
# targets to build; without any, everything.
build_preset() {
  local preset=$1
  shift
  local targets=()
  [ $# -eq 0 ] || targets=(--target "$@")
  if [ -n "${KEMVAR_BUILD_DIR:-}" ]; then
    build=$KEMVAR_BUILD_DIR
    cmake --build "$build" "${targets[@]}"
  else
    configure_preset "$preset"
    cmake --build --preset "$preset" "${targets[@]}"
  fi
}

build_release() {
  build_preset release "$@"
}

# Makes `work`, a temporary folder, and starts an Xvfb of its own on a free
# display (-displayfd lets the server pick one and tell us which), with a
# private XDG_RUNTIME_DIR; both go when the script exits.
start_xvfb() {
  work=$(mktemp -d)
  xvfb=
  trap 'stop_xvfb' EXIT
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=:$(cat "$work/display")
  export QT_QPA_PLATFORM=xcb
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  use_locale
}

# The programs take their locale from LC_ALL or LANG (e.g. LANG=zh_TW.UTF-8).
# Where the system lacks it, it is compiled into `work`, as the tests do, and
# found through LOCPATH; glibc has no zh_MO, which is made from zh_HK.
use_locale() {
  local name=${LC_ALL:-${LANG:-}}
  case "$name" in "" | C | C.* | POSIX) return 0 ;; esac
  local wanted
  wanted=$(printf '%s' "$name" | sed 's/\.utf-\?8$/.utf8/I' | tr '[:upper:]' '[:lower:]')
  locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | grep -qxF "$wanted" && return 0
  local base=${name%%.*} definition
  definition=$base
  [ "$base" = zh_MO ] && definition=zh_HK
  mkdir -p "$work/locales"
  localedef -c -i "$definition" -f UTF-8 "$work/locales/$base.UTF-8" >/dev/null 2>&1 || true
  [ -d "$work/locales/$base.UTF-8" ] || { echo "cannot make the locale $name" >&2; exit 1; }
  export LOCPATH=$work/locales
  echo "locale $name compiled into $LOCPATH"
}

stop_xvfb() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}

# "2027-01-02 on commit 0d55d7f": today's date and the commit measured, with
# "+dirty" when tracked files differ from it, so a figure can be traced back.
measured_on() {
  local commit
  commit=$(git rev-parse --short HEAD)
  git diff --quiet HEAD -- 2>/dev/null || commit=$commit+dirty
  echo "$(date -u +%Y-%m-%d) on commit $commit"
}

# What the programs ran under, for a figure's name: the locale when it is not
# C, the scale factor, the style; empty for the plain run.
run_setting() {
  local name=${LC_ALL:-${LANG:-}} parts=()
  case "$name" in "" | C | C.* | POSIX) ;; *) parts+=("${name%%.*}") ;; esac
  [ -z "${QT_SCALE_FACTOR:-}" ] || parts+=("QT_SCALE_FACTOR=$QT_SCALE_FACTOR")
  [ -z "${QT_STYLE_OVERRIDE:-}" ] || parts+=("$QT_STYLE_OVERRIDE")
  local IFS=' '
  [ ${#parts[@]} -eq 0 ] || echo " (${parts[*]})"
}

# The header of the figures table that the bench scripts print; each figure is
# a row "| figure | Kemvar | floor | Kemvar / floor |".
figures_header() {
  echo "| figure | Kemvar | floor | Kemvar / floor |"
  echo "|---|---|---|---|"
}
