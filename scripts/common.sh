# Sourced by the scripts beside it, from the project's root.

# Builds the release preset, or the build directory already configured in
# KEMVAR_BUILD_DIR, and sets `build` to it. Arguments name the targets to
# build; without any, everything.
build_release() {
  local targets=()
  [ $# -eq 0 ] || targets=(--target "$@")
  if [ -n "${KEMVAR_BUILD_DIR:-}" ]; then
    build=$KEMVAR_BUILD_DIR
    cmake --build "$build" "${targets[@]}"
  else
    build=build/release
    cmake --preset release >/dev/null
    cmake --build --preset release "${targets[@]}"
  fi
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
}

stop_xvfb() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
