#!/usr/bin/env bash
# Usage: check_windows_resources.sh KADRIMO_RC KADRIMO_ICO VERSION
# Compiles the configured resource script with the MinGW resource compiler,
# decompiles the result and checks what kadrimo.exe will carry: all resources
# in Chinese (PRC), icon group 1 holding exactly the images of KADRIMO_ICO,
# and VERSION (MAJOR.MINOR; as four binary numbers MAJOR,MINOR,0,0, so 1.00
# is 1,0,0,0) in block 080404B0 with the translation 0x804, 1200.
# Exits 77 (skipped) where x86_64-w64-mingw32-windres is not installed.
set -euo pipefail
rc_file=$1
ico_file=$2
version=$3
IFS=. read -r major minor <<<"$version"
binary_version="$((10#$major)), $((10#$minor)), 0, 0"
windres=x86_64-w64-mingw32-windres
# shellcheck source=SCRIPTDIR/../support/fail.sh
source "$(dirname "$0")/../support/fail.sh"

if ! command -v "$windres" >/dev/null; then
  echo "SKIP: $windres not found (Debian package binutils-mingw-w64-x86-64)"
  exit 77
fi
if [[ ! -s "$ico_file" ]]; then
  echo "FAIL: $ico_file is missing; build the target kadrimo_icons first"
  exit 1
fi

# windres runs the C preprocessor; without the MinGW compiler the host's
# cpp does the same job for a file that includes no headers.
preprocessor=()
if ! command -v x86_64-w64-mingw32-gcc >/dev/null; then
  preprocessor=(--preprocessor=cpp --preprocessor-arg=-DRC_INVOKED)
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$windres" "${preprocessor[@]}" -i "$rc_file" -O res -o "$work/kadrimo.res"
"$windres" -i "$work/kadrimo.res" -O rc -o "$work/decompiled.rc"
decompiled=$(<"$work/decompiled.rc")

expect_line() {
  grep -qxF -- "$1" <<<"$decompiled" || fail_case "no line '$1'"
}

languages=$(grep -E '^LANGUAGE ' <<<"$decompiled" | sort -u)
[[ "$languages" == "LANGUAGE 4, 2" ]] ||
  fail_case "resources must all be LANGUAGE 4, 2 (Chinese, PRC); found: ${languages:-none}"

expect_line " FILEVERSION $binary_version"
expect_line " PRODUCTVERSION $binary_version"
expect_line ' FILETYPE 0x1'
expect_line '    BLOCK "080404B0"'
expect_line "      VALUE \"FileVersion\", \"$version\""
expect_line "      VALUE \"ProductVersion\", \"$version\""
expect_line '      VALUE "ProductName", "Kadrimo"'
expect_line '      VALUE "InternalName", "kadrimo"'
expect_line '      VALUE "OriginalFilename", "kadrimo.exe"'
# 益智游戏 read back as UTF-16: the script's UTF-8 was decoded as such.
expect_line '      VALUE "FileDescription", L"Kadrimo \x76ca\x667a\x6e38\x620f"'
expect_line '    VALUE "Translation", 0x804, 1200'
for name in CompanyName LegalCopyright; do
  grep -qE "^      VALUE \"$name\", L?\"[^\"]+\"$" <<<"$decompiled" || fail_case "no $name"
done

# Icon group 1 against the .ico directory: one "width height bits bytes" row
# per image (a width or height of 0 stands for 256).
grep -qxF '1 14 /* RT_GROUP_ICON */ MOVEABLE DISCARDABLE' <<<"$decompiled" ||
  fail_case "no icon group with id 1"
group_rows=$(sed -nE 's/^ *"\\([0-7]{3})\\([0-7]{3})\\000\\000", 1, ([0-9]+), 0x([0-9a-f]+)L.*/\1 \2 \3 \4/p' \
  <<<"$decompiled" | while read -r w h bits bytes; do
  echo "$((8#$w)) $((8#$h)) $bits $((16#$bytes))"
done)
read_le() { od -An -t"u$2" -j"$1" -N"$2" "$ico_file" | tr -d ' '; }
image_count=$(read_le 4 2)
if [[ $(read_le 0 2) != 0 || $(read_le 2 2) != 1 ]] ||
  (($(stat -c %s "$ico_file") < 6 + 16 * image_count)); then
  echo "FAIL: $ico_file is not an icon file"
  exit 1
fi
ico_rows=$(for ((i = 0; i < image_count; i++)); do
  entry=$((6 + 16 * i))
  echo "$(read_le "$entry" 1) $(read_le $((entry + 1)) 1) $(read_le $((entry + 6)) 2)" \
    "$(read_le $((entry + 8)) 4)"
done)
if [[ "$group_rows" != "$ico_rows" ]]; then
  fail_case "icon group differs from $ico_file"
  echo "group:"; echo "$group_rows"; echo "ico:"; echo "$ico_rows"
fi
grep -qx '128 128 32 [0-9]*' <<<"$group_rows" || fail_case "icon group has no 128 x 128 32-bit image"
((image_count == 1)) || fail_case "the program's icon group holds $image_count images, not the one 128 x 128 image"

if ((failures > 0)); then
  echo "--- decompiled resources (icon data left out) ---"
  grep -vE '^ +(0x|")' <<<"$decompiled" | sed -n '/group icon/,$p'
  exit 1
fi
echo "OK: $rc_file compiles; $image_count icon images, version $version, block 080404B0, Chinese (PRC)"
sed -n '/VERSIONINFO/,$p' <<<"$decompiled"
