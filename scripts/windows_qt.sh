#!/usr/bin/env bash
# usage: scripts/windows_qt.sh [--prefix]
# Builds Qt for Windows the game links: the running Debian release's own
# qt6-base source, Debian's patches applied, static, for x86_64-w64-mingw32
# (cmake/mingw-w64-x86_64.cmake), with only the modules and features the game
# and its tests use, and the host's Qt tools (qt6-base-dev-tools). The result
# is kept in ${XDG_CACHE_HOME:-~/.cache}/kadrimo/qt-windows/VERSION-HASH,
# keyed by the source version (that of the host's Qt, whose tools must be of
# the same version) and by the hash of this script and the toolchain file, so
# a second run only prints where it is. The source and the build tree (about
# 2 GB) are removed once it is installed. Beside Qt the prefix holds, in
# licenses/, the licence texts and notices of what the program carries of it
# (packaging/windows/qt_notices.py). Prints the prefix on its last line;
# --prefix prints it without building (whether or not it is built).
#   KADRIMO_JOBS=N  parallel build jobs (default: nproc)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/fresh_root_lib.sh
. "$repo/scripts/fresh_root_lib.sh"  # apt_mirror, host_release
toolchain=$repo/cmake/mingw-w64-x86_64.cmake
notices=$repo/packaging/windows/qt_notices.py
jobs=${KADRIMO_JOBS:-$(nproc)}

version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
hash=$(cat "$repo/scripts/windows_qt.sh" "$toolchain" "$notices" | sha256sum)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/kadrimo/qt-windows
prefix=$cache/${version//:/_}-${hash:0:12}
if [[ ${1:-} == --prefix ]]; then
  echo "$prefix"
  exit 0
fi
# One build at a time in a cache: a second run waits for the first, then
# finds what it built.
mkdir -p "$cache"
exec {lock}>"$cache/.lock"
flock "$lock"
if [[ -f $prefix/.complete ]]; then
  echo "Qt for Windows $version is built: $prefix"
  echo "$prefix"
  exit 0
fi

work=$cache/work-$$
trap 'rm -rf "$work"' EXIT
rm -rf "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/parts"

# A source list of our own, from the mirrors this machine's apt uses: the
# machine's apt configuration and lists stay as they are.
release=$(host_release)
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
for suite in "$release" "$release-security" "$release-updates"; do
  mirror=$(apt_mirror "$suite")
  [[ -n $mirror ]] && echo "deb-src [signed-by=$keyring] $mirror $suite main"
done >"$work/apt/sources.list"
[[ -s $work/apt/sources.list ]] || fail "no apt source serves $release main"
apt_private=(-o Dir::Etc::SourceList="$work/apt/sources.list"
  -o Dir::Etc::SourceParts="$work/apt/parts" -o Dir::State::Lists="$work/apt/lists"
  -o Dir::Cache="$work/apt/cache" -o APT::Sandbox::User="$(id -un)")
echo "=== Qt for Windows: fetching qt6-base $version (source) ==="
apt-get "${apt_private[@]}" -qq update
(cd "$work" && apt-get "${apt_private[@]}" -q source "qt6-base=$version")
source_dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')
[[ -d $source_dir/debian/patches ]] || fail "qt6-base $version: no patched source in $work"

# Paths of the build machine are mapped away, so the program built on it
# carries none.
flags="-fstack-protector-strong -ffile-prefix-map=$work=qt"
host_cmake=$(dirname "$(dirname "$(echo /usr/lib/*/cmake/Qt6HostInfo/Qt6HostInfoConfig.cmake)")")
echo "=== Qt for Windows: configuring ==="
cmake -G Ninja -S "$source_dir" -B "$work/build" \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" \
  -DBUILD_SHARED_LIBS=OFF \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DFEATURE_relocatable=ON \
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF \
  -DFEATURE_dbus=OFF -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF \
  -DINPUT_opengl=no -DFEATURE_vulkan=OFF -DFEATURE_tabletevent=OFF \
  -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF \
  -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_pcre2=OFF \
  -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF \
  >"$work/configure.log" 2>&1 || {
  tail -n 60 "$work/configure.log" >&2
  fail "configuring Qt for Windows"
}
echo "=== Qt for Windows: building with $jobs jobs ==="
cmake --build "$work/build" -j "$jobs" >"$work/build.log" 2>&1 || {
  grep -E -A5 'error|FAILED' "$work/build.log" | tail -n 60 >&2
  fail "building Qt for Windows"
}
cmake --install "$work/build" >"$work/install.log" 2>&1 || {
  tail -n 30 "$work/install.log" >&2
  fail "installing Qt for Windows"
}
mkdir "$prefix/licenses"
cp "$source_dir/LICENSES/LGPL-3.0-only.txt" "$prefix/licenses/LGPL-3.0.txt"
cp "$source_dir/LICENSES/GPL-3.0-only.txt" "$prefix/licenses/GPL-3.0.txt"
python3 "$notices" "$source_dir" "$prefix/licenses/QT-THIRD-PARTY.txt"
echo "$version" >"$prefix/.complete"
# The cache keeps this build alone.
find "$cache" -mindepth 1 -maxdepth 1 ! -path "$prefix" ! -path "$work" -exec rm -rf {} +
echo "Qt for Windows $version built: $prefix ($(du -sh "$prefix" | cut -f1))"
echo "$prefix"
