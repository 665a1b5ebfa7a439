#!/usr/bin/env bash
# Installs every Debian package that building, testing, running and packaging
# the game need. Packages already present are not asked for again, so a
# second run needs no network.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config clang-format
  # the Song face the window carries, cut down from SungtiL at build time
  python3-fonttools fonts-arphic-gbsn00lp
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # the window
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
  fonts-arphic-uming fonts-noto-cjk fonts-dejavu-core
  # seeing and driving the real window
  xvfb xauth x11-utils xdotool imagemagick strace time
  # the dark screenshot: Qt's GTK platform theme
  qt6-gtk-platformtheme
  # measuring start-up from outside (bench/startup/first_frame_client)
  libx11-dev libxdamage-dev libxfixes-dev dbus-daemon locales
  # packaging and its checks
  dpkg-dev file desktop-file-utils appstream binutils-mingw-w64-x86-64
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
