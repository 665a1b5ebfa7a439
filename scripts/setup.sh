#!/usr/bin/env bash
# Installs every Debian package that building, testing, running and packaging
# the game need. Packages already present are not asked for again, so a
# second run needs no network.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config clang-format
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # the window
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
  fonts-arphic-gbsn00lp fonts-arphic-uming fonts-noto-cjk
  # seeing and driving the real window
  xvfb xauth x11-utils xdotool imagemagick strace time
  # packaging and its checks
  dpkg-dev file desktop-file-utils appstream binutils-mingw-w64-x86-64
  # the game heard through a screen reader: Orca, speech, the accessibility
  # bus, a Chinese locale, and Qt's switch for accessibility in the unit tests
  orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng at-spi2-core dbus-daemon
  locales procps qt6-base-private-dev
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi
if ((${#missing[@]} > 0)); then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# Orca speaks Chinese to the screen-reader test only in a Chinese locale.
if ! locale -a | grep -qix 'zh_CN.utf8'; then
  "${sudo_cmd[@]}" sed -i 's/^# *\(zh_CN.UTF-8 UTF-8\)$/\1/' /etc/locale.gen
  "${sudo_cmd[@]}" locale-gen
fi
