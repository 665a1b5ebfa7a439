#!/usr/bin/env bash
# Usage: check_deb.sh DEB FACTS
# Checks a Debian package of the game against FACTS (package_facts.sh of the
# build tree that made it: version, app_id, runtime_dir, icon_sizes): its file
# name, the files it installs under /usr (the program, desktop entry,
# metainfo, manual pages, changelog, copyright, the carried font's licence
# and notice, and a PNG of the right size for each icon size), the program's
# hardening, the copyright's licences and the control fields. Exits 77 (skipped) where dpkg-deb or readelf is missing.
# version, app_id, runtime_dir and icon_sizes come from FACTS.
# shellcheck disable=SC2154
set -euo pipefail
deb=$1
# shellcheck source=SCRIPTDIR/../support/fail.sh
source "$(dirname "$0")/../support/fail.sh"
# shellcheck source=/dev/null
source "$2"

for tool in dpkg-deb readelf; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool not found (Debian packages dpkg and binutils)"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT


expected_name=kadrimo_${version}_$(dpkg --print-architecture).deb
[[ $(basename "$deb") == "$expected_name" ]] || fail_case "file name $(basename "$deb"), expected $expected_name"

# Regular files of the package as "mode path".
files=$(dpkg-deb -c "$deb" | awk '$1 ~ /^-/ { print $1, $6 }')
expected=(
  "-rwxr-xr-x ./usr/$runtime_dir/kadrimo"
  "-rw-r--r-- ./usr/share/applications/$app_id.desktop"
  "-rw-r--r-- ./usr/share/metainfo/$app_id.metainfo.xml"
  "-rw-r--r-- ./usr/share/man/man6/kadrimo.6.gz"
  "-rw-r--r-- ./usr/share/man/zh_CN/man6/kadrimo.6.gz"
  "-rw-r--r-- ./usr/share/doc/kadrimo/changelog.gz"
  "-rw-r--r-- ./usr/share/doc/kadrimo/copyright"
  "-rw-r--r-- ./usr/share/doc/kadrimo/ARPHICPL.TXT"
  "-rw-r--r-- ./usr/share/doc/kadrimo/kadrimo-sungtil.NOTICE.txt")
for size in "${icon_sizes[@]}"; do
  expected+=("-rw-r--r-- ./usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for line in "${expected[@]}"; do
  grep -qxF -- "$line" <<<"$files" || fail_case "no file ${line#* } with mode ${line%% *}"
done
stray=$(awk '{ print $2 }' <<<"$files" | grep -vxF -f <(printf '%s\n' "${expected[@]#* }") || true)
[[ -z "$stray" ]] || fail_case "files the game does not need: $stray"

dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/$runtime_dir/kadrimo

# Each icon must be a PNG drawn at the size its folder names.
for size in "${icon_sizes[@]}"; do
  png=$work/root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  [[ -f "$png" ]] || continue
  signature=$(od -An -tx1 -N8 "$png" | tr -d ' ')
  dims=$(od -An -tu1 -j16 -N8 "$png" |
    awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 "x" $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
  [[ "$signature" == 89504e470d0a1a0a && "$dims" == "${size}x${size}" ]] ||
    fail_case "${size}x${size}/apps/$app_id.png is not a ${size}x${size} PNG (signature $signature, $dims)"
done

# The carried Song face's licence, unaltered.
licence=$(dirname "$0")/../../packaging/fonts/ARPHICPL.TXT
cmp -s "$licence" "$work/root/usr/share/doc/kadrimo/ARPHICPL.TXT" ||
  fail_case "usr/share/doc/kadrimo/ARPHICPL.TXT differs from packaging/fonts/ARPHICPL.TXT"

# Manual pages and changelog: gzip with no name and no time stamp (bytes 4-7
# of the header hold the time), and text man can read.
for gz in usr/share/man/man6/kadrimo.6.gz usr/share/man/zh_CN/man6/kadrimo.6.gz \
  usr/share/doc/kadrimo/changelog.gz; do
  [[ -f $work/root/$gz ]] || continue
  flags_and_time=$(od -An -tx1 -j3 -N5 "$work/root/$gz" | tr -d ' ')
  [[ $flags_and_time == 0000000000 ]] || fail_case "$gz carries a name or time stamp (header $flags_and_time)"
done
for page in usr/share/man/man6/kadrimo.6.gz usr/share/man/zh_CN/man6/kadrimo.6.gz; do
  [[ -f $work/root/$page ]] || continue
  text=$(zcat "$work/root/$page")
  grep -qE '^\.TH KADRIMO 6 ' <<<"$text" || fail_case "$page is no section 6 page of kadrimo"
done
if [[ -f $work/root/usr/share/doc/kadrimo/changelog.gz ]]; then
  changelog=$(zcat "$work/root/usr/share/doc/kadrimo/changelog.gz")
  top=${changelog%%$'\n'*}
  [[ $top == "kadrimo ($version) "* ]] || fail_case "changelog starts '$top', not with version $version"
fi

# Hardening as Debian builds its own packages: PIE, full RELRO with BIND_NOW,
# the stack protector; stripped, with no .comment. (_FORTIFY_SOURCE leaves no
# mark here: each libc call the program makes has its sizes known when it
# is compiled, so none needs a checking __*_chk variant.)
if [[ -f $program ]]; then
  header=$(readelf -h "$program")
  dynamic=$(readelf -d "$program")
  segments=$(readelf -lW "$program")
  sections=$(readelf -SW "$program")
  symbols=$(readelf --dyn-syms -W "$program")
  grep -qE 'Type: +DYN' <<<"$header" || fail_case "the program is not position independent (PIE)"
  grep -qE 'FLAGS_1.*\bPIE\b' <<<"$dynamic" || fail_case "no PIE flag in the dynamic section"
  grep -q 'GNU_RELRO' <<<"$segments" || fail_case "no RELRO segment"
  grep -qE 'BIND_NOW|FLAGS_1.*\bNOW\b' <<<"$dynamic" || fail_case "no BIND_NOW (-z now)"
  grep -q '__stack_chk_fail' <<<"$symbols" || fail_case "no stack protector (__stack_chk_fail)"
  grep -qE '\] \.symtab ' <<<"$sections" && fail_case "the program is not stripped (.symtab)"
  grep -qE '\] \.comment ' <<<"$sections" && fail_case "the program keeps its .comment section"
fi

# Every licence a Files paragraph names has its text in a License paragraph,
# and every font the package ships is named by a paragraph of its own.
copyright=$work/root/usr/share/doc/kadrimo/copyright
if [[ -f $copyright ]]; then
  IFS= read -r format <"$copyright" || true
  [[ $format == 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ]] ||
    fail_case "copyright is not in the machine-readable format"
  named=$(awk '/^Files:/ { files = 1 } /^$/ { files = 0 } files && /^License:/ { print $2 }' \
    "$copyright" | sort -u)
  texts=$(awk '/^Files:/ { files = 1 } /^$/ { files = 0 }
    !files && /^License:/ { name = $2; getline; if ($0 ~ /^ /) print name }' "$copyright" | sort -u)
  [[ -n $named ]] || fail_case "copyright names no licence"
  missing=$(comm -23 <(echo "$named") <(echo "$texts"))
  [[ -z $missing ]] || fail_case "copyright names licences without their text: $missing"
  fonts=$(awk '{ print $2 }' <<<"$files" | grep -E '\.(ttf|otf|ttc|pcf|pfb)(\.gz)?$' || true)
  for font in $fonts; do
    grep -qE "^Files:.*(${font#./}|$(dirname "${font#./}")/\*)" "$copyright" ||
      fail_case "copyright has no Files paragraph for $font"
  done
fi

# The desktop entry must start the package's program by its full path (only
# login shells have /usr/games in PATH) and show an icon that the package
# installs, and the metainfo must find the desktop entry.
entry=$work/root/usr/share/applications/$app_id.desktop
if [[ -f "$entry" ]]; then
  exec_name=$(sed -nE 's/^Exec=([^ ]+).*/\1/p' "$entry")
  icon_name=$(sed -nE 's/^Icon=(.*)/\1/p' "$entry")
  [[ $exec_name == "/usr/$runtime_dir/kadrimo" && -x "$work/root$exec_name" ]] ||
    fail_case "Exec=$exec_name is not the program's full path, /usr/$runtime_dir/kadrimo"
  for size in "${icon_sizes[@]}"; do
    [[ -n "$icon_name" && -f "$work/root/usr/share/icons/hicolor/${size}x${size}/apps/$icon_name.png" ]] ||
      fail_case "Icon=$icon_name has no ${size}x${size} PNG in the hicolor theme"
  done
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate-tree --no-net "$work/root" >"$work/tree.log" 2>&1 || {
    cat "$work/tree.log"
    fail_case "appstreamcli validate-tree on the unpacked package"
  }
else
  echo "note: appstreamcli not found; unpacked tree not validated"
fi

field() { dpkg-deb -f "$deb" "$1"; }
expect_field() {
  [[ "$(field "$1")" == "$2" ]] || fail_case "$1 is '$(field "$1")', expected '$2'"
}
expect_field Package kadrimo
expect_field Version "$version"
expect_field Section games
expect_field Recommends "qt6-wayland"
# The program carries Qt's Chinese texts (packaging/qt_texts), a catalogue
# that starts with Qt's magic bytes; no translations package is asked for.
for name in Depends Recommends; do
  if grep -q 'qt6-translations' <<<"$(field "$name")"; then
    fail "$name names qt6-translations-l10n, whose texts the program carries"
  fi
done
qm_magic=$(printf '\x3c\xb8\x64\x18\xca\xef\x9c\x95\xcd\x21\x1c\xbf\x60\xa1\xbd\xdd')
if [[ -f $program ]] && ! LC_ALL=C grep -qaF -- "$qm_magic" "$program"; then
  fail "the program carries no catalogue of Qt's texts"
fi
# The game carries its Song face; the full one is only suggested.
expect_field Suggests fonts-arphic-gbsn00lp
depends=$(field Depends)
# Alternatives of one dependency are joined by '|', dependencies by ','.
depends_list=$(tr ',' '\n' <<<"$depends" | sed -E 's/^ +| +$//g')
! grep -q 'fonts-' <<<"$depends" || fail_case "Depends names a font package: $depends"
# Each Qt library the program links, by the package this release ships it in
# (libqt6core6 on Debian 12, libqt6core6t64 on Debian 13), as dpkg-shlibdeps
# finds it.
qt_libraries=$([[ -f $program ]] && readelf -d "$program" |
  sed -nE 's/.*\(NEEDED\).*\[(libQt6[A-Za-z]+\.so\.[0-9]+)\]$/\1/p')
[[ -n $qt_libraries || ! -f $program ]] || fail_case "the program links no Qt library"
for soname in $qt_libraries; do
  lib=$(dpkg-query -S "*/$soname" 2>/dev/null | sed -nE '1s/^([^:,]+)[:,].*/\1/p')
  [[ -n $lib ]] || { fail_case "no installed package ships $soname"; continue; }
  grep -qE "^$lib( \(>= [0-9.~]+\))?$" <<<"$depends_list" ||
    fail_case "Depends lacks $lib (of $soname) from dpkg-shlibdeps: $depends"
done

# The game uses Qt's public API only: nothing pins the package to one patch
# release of Qt, as dpkg-shlibdeps does for a program that uses Qt's private
# symbols (qt6-base-abi on Debian 12, qt6-base-private-abi on Debian 13).
for pin in qt6-base-abi qt6-base-private-abi; do
  alternatives=$(tr '|' '\n' <<<"$depends_list" | sed -E 's/^ +//')
  if grep -qE "^$pin( |$)" <<<"$alternatives"; then
    fail_case "Depends pins Qt's private ABI ($pin): $depends"
  fi
done

if ((failures > 0)); then
  dpkg-deb --info "$deb"
  dpkg-deb -c "$deb"
  exit 1
fi
echo "OK: $(basename "$deb")"
dpkg-deb --info "$deb"
