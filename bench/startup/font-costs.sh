#!/usr/bin/env bash
# What a CJK face costs at start-up: the floor window with Chinese texts in
# each candidate face, interleaved with the plain floor, under its own Xvfb.
#
#   bash bench/startup/font-costs.sh [BUILD_DIR]     (default build/bench)
#
# Not part of the benchmark command: it needs the candidate font packages,
# which the project does not install:
#   fonts-arphic-uming fonts-arphic-ukai fonts-arphic-gbsn00lp fonts-arphic-gkai00mp
#   fonts-noto-cjk fonts-wqy-zenhei fonts-wqy-microhei
# Each candidate is measured as if its package were the only CJK font
# package installed: a fontconfig file per candidate rejects the others'
# files, so the cost of fontconfig and Qt listing more faces shows too.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/bench}
floor=$build/bench/startup/startup_floor
probe=$build/bench/startup/startup_probe
[ -x "$floor" ] && [ -x "$probe" ] || { echo "build $build first (startup_floor, startup_probe)" >&2; exit 1; }

work=$(mktemp -d)
xvfb=
cleanup() { [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

declare -A files=(
  [arphic]="/usr/share/fonts/truetype/arphic/*"
  [gb]="/usr/share/fonts/truetype/arphic-gbsn00lp/* /usr/share/fonts/truetype/arphic-gkai00mp/*"
  [noto]="/usr/share/fonts/opentype/noto/*"
  [zenhei]="/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"
  [microhei]="/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
)
# A fontconfig file that sees only the given packages' CJK fonts.
config() {
  local keep=$1 out=$work/$1.conf
  local -
  set -f
  {
    echo '<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
    echo '<fontconfig><include ignore_missing="no">/etc/fonts/fonts.conf</include><selectfont><rejectfont>'
    for p in "${!files[@]}"; do
      [[ " $keep " == *" $p "* ]] && continue
      for glob in ${files[$p]}; do echo "<glob>$glob</glob>"; done
    done
    echo '</rejectfont></selectfont></fontconfig>'
  } >"$out"
  echo "$out"
}

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=:$(cat "$work/display")

args=()
add() { local name=$1 keep=$2; shift 2; args+=("::" "$name" env FONTCONFIG_FILE="$(config "$keep")" "$floor" "$@"); }
add floor none
add arphic arphic
add uming arphic --cjk "AR PL UMing CN"
add ukai arphic --cjk "AR PL UKai CN"
add fallback arphic --cjk default
add sungti gb --cjk "AR PL SungtiL GB"
add kaiti gb --cjk "AR PL KaitiM GB"
add noto noto
add notoserif noto --cjk "Noto Serif CJK SC"
add notosans noto --cjk "Noto Sans CJK SC"
add zenhei zenhei --cjk "WenQuanYi Zen Hei"
add microhei microhei --cjk "WenQuanYi Micro Hei"
"$probe" --rounds "${ROUNDS:-9}" --warmup 1 --base floor "${args[@]}"
