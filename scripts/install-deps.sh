#!/usr/bin/env bash
# Installs the Debian packages the trainer needs to build, run and be tested.
# Only what dpkg says is missing is installed, so a second run is quick.
set -euo pipefail

build_packages=(
  cmake g++ make pkg-config ninja-build
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-svg-dev libpulse-dev libsndfile1-dev
  qt6-charts-dev libqt6opengl6-dev libfontconfig-dev
  libx11-dev libxtst-dev libxi-dev
  libgtest-dev libgmock-dev libbenchmark-dev libxdamage-dev
)
runtime_packages=(
  qt6-qpa-plugins libqt6svg6 qt6-image-formats-plugins libqt6charts6 libpulse0 libsndfile1
  fonts-liberation2 fonts-urw-base35 fonts-dejavu-core qt6-translations-l10n
)
test_packages=(
  xvfb xauth x11-xkb-utils x11-utils x11-apps imagemagick icewm
  dbus dbus-x11 at-spi2-core python3 python3-gi gir1.2-atspi-2.0
  pulseaudio pulseaudio-utils
  cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils
  desktop-file-utils appstream lintian dpkg-dev locales
  openbox tint2 fluxbox xfwm4 xfce4-panel marco mate-panel mate-settings-daemon-common
  weston mutter xwayland qt6-wayland dconf-cli x11-xserver-utils
  clang-format clang-tidy
)

wanted=("${build_packages[@]}" "${runtime_packages[@]}")
if [ "${1:-}" = "--with-tests" ]; then
  wanted+=("${test_packages[@]}")
fi

# The end-to-end tests run the trainer with the regional settings of a Russian school.
generate_test_locale() {
  locale -a 2>/dev/null | grep -qix 'ru_RU.utf8' && return 0
  local sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" localedef -i ru_RU -c -f UTF-8 ru_RU.UTF-8
}

missing=()
for pkg in "${wanted[@]}"; do
  dpkg -s "$pkg" >/dev/null 2>&1 || missing+=("$pkg")
done
if [ ${#missing[@]} -eq 0 ]; then
  [ "${1:-}" = "--with-tests" ] && generate_test_locale
  exit 0
fi

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
if [ "${1:-}" = "--with-tests" ]; then
  generate_test_locale
fi
