#!/usr/bin/env bash
# Usage: check_deb.sh CMAKE CPACK BINARY_DIR ICON_SIZES
# Builds the game in BINARY_DIR, packs it with `cpack -G DEB` into a scratch
# folder and checks the package: its file name, the files it installs under
# /usr (the program, desktop entry, metainfo and a PNG of the right size for
# each of the ICON_SIZES, a ;-list; the carried font's licence and notice), and
# its control fields. Exits 77 (skipped) where dpkg-deb or dpkg-shlibdeps is
# not installed.
set -euo pipefail
cmake=$1
cpack=$2
binary_dir=$3
IFS=';' read -r -a icon_sizes <<<"$4"
app_id=io.github.kadrimo.Kadrimo

for tool in dpkg-deb dpkg-shlibdeps; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool not found (Debian packages dpkg and dpkg-dev)"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# cpack installs what is built and builds nothing itself.
"$cmake" --build "$binary_dir" --target kadrimo kadrimo_icons >"$work/build.log" 2>&1 || {
  cat "$work/build.log"
  echo "FAIL: building kadrimo in $binary_dir"
  exit 1
}
"$cpack" -G DEB --config "$binary_dir/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"
  echo "FAIL: cpack -G DEB"
  exit 1
}

deb=$work/out/kadrimo_1.00_$(dpkg --print-architecture).deb
if [[ ! -f "$deb" ]]; then
  echo "FAIL: no $(basename "$deb"); cpack made:"
  ls "$work/out"
  exit 1
fi

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Regular files of the package as "mode path".
files=$(dpkg-deb -c "$deb" | awk '$1 ~ /^-/ { print $1, $6 }')
expect_file() {
  grep -qxF -- "$1 ./usr/$2" <<<"$files" || fail "no file usr/$2 with mode $1"
}
expect_file -rwxr-xr-x bin/kadrimo
expect_file -rw-r--r-- "share/applications/$app_id.desktop"
expect_file -rw-r--r-- "share/metainfo/$app_id.metainfo.xml"
expect_file -rw-r--r-- share/doc/kadrimo/copyright
expect_file -rw-r--r-- share/doc/kadrimo/ARPHICPL.TXT
expect_file -rw-r--r-- share/doc/kadrimo/kadrimo-sungtil.NOTICE.txt
for size in "${icon_sizes[@]}"; do
  expect_file -rw-r--r-- "share/icons/hicolor/${size}x${size}/apps/$app_id.png"
done
stray=$(awk '{ print $2 }' <<<"$files" | grep -vE '^\./usr/(bin/kadrimo$|share/)' || true)
[[ -z "$stray" ]] || fail "files the game does not need: $stray"

# Each icon must be a PNG drawn at the size its folder names.
dpkg-deb -x "$deb" "$work/root"
for size in "${icon_sizes[@]}"; do
  png=$work/root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  [[ -f "$png" ]] || continue
  signature=$(od -An -tx1 -N8 "$png" | tr -d ' ')
  dims=$(od -An -tu1 -j16 -N8 "$png" |
    awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 "x" $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
  [[ "$signature" == 89504e470d0a1a0a && "$dims" == "${size}x${size}" ]] ||
    fail "${size}x${size}/apps/$app_id.png is not a ${size}x${size} PNG (signature $signature, $dims)"
done

# The carried Song face's licence, unaltered.
licence=$(dirname "$0")/../../packaging/fonts/ARPHICPL.TXT
cmp -s "$licence" "$work/root/usr/share/doc/kadrimo/ARPHICPL.TXT" ||
  fail "usr/share/doc/kadrimo/ARPHICPL.TXT differs from packaging/fonts/ARPHICPL.TXT"

# The desktop entry must start a program and show an icon that the package
# installs, and the metainfo must find the desktop entry.
entry=$work/root/usr/share/applications/$app_id.desktop
if [[ -f "$entry" ]]; then
  exec_name=$(sed -nE 's/^Exec=([^ ]+).*/\1/p' "$entry")
  icon_name=$(sed -nE 's/^Icon=(.*)/\1/p' "$entry")
  [[ -n "$exec_name" && -x "$work/root/usr/bin/$exec_name" ]] ||
    fail "Exec=$exec_name is not a program in usr/bin"
  for size in "${icon_sizes[@]}"; do
    [[ -n "$icon_name" && -f "$work/root/usr/share/icons/hicolor/${size}x${size}/apps/$icon_name.png" ]] ||
      fail "Icon=$icon_name has no ${size}x${size} PNG in the hicolor theme"
  done
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate-tree --no-net "$work/root" >"$work/tree.log" 2>&1 || {
    cat "$work/tree.log"
    fail "appstreamcli validate-tree on the unpacked package"
  }
else
  echo "note: appstreamcli not found; unpacked tree not validated"
fi

field() { dpkg-deb -f "$deb" "$1"; }
expect_field() {
  [[ "$(field "$1")" == "$2" ]] || fail "$1 is '$(field "$1")', expected '$2'"
}
expect_field Package kadrimo
expect_field Version 1.00
expect_field Section games
expect_field Recommends qt6-translations-l10n
# The game carries its Song face; the full one is only suggested.
expect_field Suggests fonts-arphic-gbsn00lp
depends=$(field Depends)
# Alternatives of one dependency are joined by '|', dependencies by ','.
depends_list=$(tr ',' '\n' <<<"$depends" | sed -E 's/^ +| +$//g')
! grep -q 'fonts-' <<<"$depends" || fail "Depends names a font package: $depends"
for lib in libqt6core6 libqt6gui6 libqt6widgets6; do
  grep -qE "^$lib( \(>= [0-9.~]+\))?$" <<<"$depends_list" ||
    fail "Depends lacks $lib from dpkg-shlibdeps: $depends"
done

if ((failures > 0)); then
  dpkg-deb --info "$deb"
  dpkg-deb -c "$deb"
  exit 1
fi
echo "OK: $(basename "$deb")"
dpkg-deb --info "$deb"
