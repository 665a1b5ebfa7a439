#!/usr/bin/env bash
# usage: scripts/setup.sh play|test|bench|fresh-roots|windows
# Installs the Debian packages that a task needs: `play` what building and
# running the game need (scripts/play.sh), `test` those and everything that
# the tests, the sanitizer and fuzz builds, the benchmarks and the package
# checks need (scripts/test.sh), `bench` those and the three games the
# start-up is compared with, plus valgrind (bench/run_window_benchmarks.sh);
# `fresh-roots` what scripts/test_fresh_roots.sh needs on the machine itself;
# `windows` what scripts/windows.sh needs: play's, and the Windows
# cross-build, Qt's source, Wine and the installer's maker.
# Packages already present are not asked for again, so a second run needs no
# network.
set -euo pipefail

play_packages=(
  cmake make g++
  qt6-base-dev qt6-base-dev-tools libgl-dev libxkbcommon-dev
  # the look for a session bus published on the X display, before Qt starts
  libxcb1-dev
  # the Song face the window carries, cut down from SungtiL at build time;
  # python3-munkres named first stands for fontTools' heavy alternative
  # (scipy, numpy, OpenBLAS), which the subsetter does not use
  python3-munkres python3-fonttools fonts-arphic-gbsn00lp
  # Qt's own texts in Chinese, cut down at build time for the program to
  # carry (packaging/qt_texts); the package does not need them at run time
  qt6-translations-l10n
)
test_packages=(
  "${play_packages[@]}"
  ninja-build clang libclang-rt-dev pkg-config clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  # the fonts the window is tested against: none, Noto CJK, the full SungtiL
  fonts-arphic-uming fonts-noto-cjk fonts-dejavu-core
  # the dark screenshot: Qt's GTK platform theme
  qt6-gtk-platformtheme
  # measuring start-up from outside (bench/startup/first_frame_client)
  libxdamage-dev libxfixes-dev dbus-daemon locales
  # the real program under X11 and Wayland, driven, traced and pasted into
  xvfb xauth x11-utils libx11-dev xdotool xclip imagemagick strace time
  weston qt6-wayland
  # a private session bus and the accessibility tree a screen reader reads
  dbus dbus-bin at-spi2-core python3-pyatspi
  # the game heard through a screen reader: Orca, speech, and Qt's switch for
  # accessibility in the unit tests
  orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng procps qt6-base-private-dev
  # Chinese typed through the input methods players use: fcitx5 with pinyin
  # and its Qt 6 module, ibus with libpinyin (Qt's own module), and the
  # dbus-launch that publishes a session bus on the X display
  fcitx5 fcitx5-chinese-addons fcitx5-frontend-qt6 ibus ibus-libpinyin dbus-x11
  # packaging and its checks
  dpkg-dev file binutils desktop-file-utils appstream lintian man-db git
  binutils-mingw-w64-x86-64
)

# scripts/test_fresh_roots.sh: the roots, and the X server, the window
# finder, the compiler of the close box and the camera of the play check
fresh_roots_packages=(
  debootstrap util-linux git xvfb xdotool imagemagick g++ libx11-dev
)

windows_packages=(
  "${play_packages[@]}"
  # the MinGW-w64 compiler with POSIX threads, and Qt's source unpacked with
  # Debian's patches (dpkg-source), built with Ninja; GoogleTest's source
  ninja-build g++-mingw-w64-x86-64-posix dpkg-dev libgtest-dev
  # the tests under Wine, each on an X server of its own, driven through
  # the window and photographed; DejaVu the one font Wine offers them
  wine xvfb xauth xdotool x11-utils xclip imagemagick fonts-dejavu-core locales
  # the installer; the checks of the desktop entry and the metainfo, which
  # a Windows tree configures and runs as every tree does
  nsis desktop-file-utils appstream
)
# Debian 12's wine runs 64-bit programs through wine64; Debian 13's wine
# holds the 64-bit loader itself.
if [[ $(. /etc/os-release && echo "${VERSION_CODENAME:-}") == bookworm ]]; then
  windows_packages+=(wine64)
fi

bench_packages=(
  "${test_packages[@]}"
  # the games people have, to compare the start-up with, and instruction counts
  gnome-mines kmines picmi valgrind
)

case ${1:-} in
  play) packages=("${play_packages[@]}") ;;
  test) packages=("${test_packages[@]}") ;;
  bench) packages=("${bench_packages[@]}") ;;
  fresh-roots) packages=("${fresh_roots_packages[@]}") ;;
  windows) packages=("${windows_packages[@]}") ;;
  *)
    echo "usage: $0 play|test|bench|fresh-roots|windows" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi
# Wait for another apt run to let go of the lock rather than fail.
apt_options=(-o DPkg::Lock::Timeout=900)
# sudo drops the caller's environment: the variable goes through env, or
# debconf falls back to asking on the terminal.
apt_get=("${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${apt_options[@]}")
if ((${#missing[@]} > 0)); then
  echo "Installing: ${missing[*]}"
  "${apt_get[@]}" update
  "${apt_get[@]}" install -y --no-install-recommends "${missing[@]}"
fi

# The tests run the game under these locales: Orca speaks Chinese only in a
# Chinese one, and Turkish is the usual trap for case-blind comparisons.
if [[ ${1:-} == test || ${1:-} == bench || ${1:-} == windows ]]; then
  generate=()
  generated=$(locale -a)
  for name in zh_CN tr_TR; do
    grep -qix "$name.utf8" <<<"$generated" || generate+=("$name")
  done
  if ((${#generate[@]} > 0)); then
    for name in "${generate[@]}"; do
      "${sudo_cmd[@]}" sed -i "s/^# *\($name.UTF-8 UTF-8\)\$/\1/" /etc/locale.gen
    done
    "${sudo_cmd[@]}" locale-gen
  fi
fi
