#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Kemvar need,
# but only those that are missing. Uses sudo when not run as root.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkgconf
  # the window
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  # the graph's SVG export
  qt6-svg-dev
  # Qt's own texts (button captions, context menus) in the user's language
  qt6-translations-l10n
  # the program's own texts in Traditional Chinese: lupdate and lrelease, and
  # their CMake functions
  qt6-l10n-tools qt6-tools-dev
  # picks the default font's Latin face whatever the user's language
  libfontconfig-dev
  # Song (Ming) and brush-style CJK faces for the Chinese texts
  fonts-arphic-uming fonts-arphic-ukai
  # cuts the Song face down to the window's characters at build time, and
  # the bold Song face for scaled screens (Noto Serif CJK SC Bold) to ASCII
  python3 python3-fonttools fonts-noto-cjk
  # exact values: GMP's C++ rationals, FLINT's factoring; MPFR checks them in the tests,
  # MPC the worked solutions' complex values
  libgmp-dev libflint-dev libmpfr-dev libmpc-dev
  # the form of the code: clang-format and clang-tidy (scripts/check-form.sh)
  clang-format clang-tidy
  # tests, benchmarks, fuzzing
  locales googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
  # counts start-up instructions (scripts/bench-instructions.sh)
  valgrind
  # the steps window's printing test reads the PDF's text
  poppler-utils
  # the worked solutions' LaTeX copies compiled: xelatex, and ctex with its Fandol faces
  # (the Traditional copies name the UMing face above)
  texlive-xetex texlive-lang-chinese
  # the real-window test and screenshots
  xvfb xauth xdotool x11-utils xclip imagemagick
  # the looks test: GNOME's dark look through Qt's gtk3 platform theme, and the Adwaita
  # styles (dark and both high-contrast ones)
  qt6-gtk-platformtheme adwaita-qt6
  # the Wayland window test: a headless compositor and its screenshooter, Qt's
  # wayland platform, and the accessibility bus that drives the window
  weston qt6-wayland dbus-daemon at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  # the start-up probe talks to the X server itself
  libx11-dev
  # hardening-check
  devscripts
  # the Debian package: icons drawn from the SVG, cpack's dpkg-shlibdeps, and
  # Debian's checks of the package and of what it installs
  librsvg2-bin dpkg-dev lintian appstream desktop-file-utils python3-debian
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
# sudo resets the environment, so the setting goes through env.
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
