#!/usr/bin/env bash
# The installer under Wine, in a Wine session of its own, as an
# administrator deploys it:
# - /S installs without a window: every shipped file in Program Files\Kadrimo,
#   the Start-menu entry for all users, and the uninstaller in the registry
#   where Apps & features (Add/Remove Programs) reads it, with the game's
#   Chinese name, version and a silent uninstall command;
# - the installed game starts, shows its window, and Alt+F4 ends it with 0;
# - the uninstaller with /S leaves no file of the game, no Start-menu entry
#   and no registry key: drive C holds the same files as before the install.
# usage: installer_e2e.sh WINE_ROOT INSTALLER SHIPPED_NAME...
set -euo pipefail
here=$(dirname "$0")
# shellcheck source=SCRIPTDIR/../support/e2e.sh
source "$here/../support/e2e.sh"
within_deadline "$@"
need_tools Xvfb xdotool xwininfo import wine
root=$1
installer=$(realpath "$2")
shift 2
shipped=("$@")

# shellcheck source=SCRIPTDIR/../../cmake/wine_session.sh
source "$here/../../cmake/wine_session.sh"
make_work_dir game_pid
trap 'end_work; wine_session_end' EXIT
# shellcheck source=SCRIPTDIR/windows_game.sh
source "$here/windows_game.sh"
wine_session_start "$root"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

drive_c=$WINEPREFIX/drive_c
folder="$drive_c/Program Files/Kadrimo"
entry="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Kadrimo.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kadrimo'

# The files of drive C, less the temporary folders Wine itself fills.
files_of_drive_c() {
  (cd "$drive_c" && find . -type f ! -ipath '*/temp/*' | LC_ALL=C sort)
}

# registry_value NAME: a text value under the uninstaller's key, read from
# the key as exported (a UTF-16 .reg file, where reg query's own output
# would pass through the console's code page), its \\ and \" unescaped.
registry_value() {
  sed -nE "s/^\"$1\"=\"(.*)\"$/\1/p" "$work/key.reg" | sed -E 's/\\\\/\\/g; s/\\"/"/g'
}

files_of_drive_c >"$work/before"
wine "$installer" /S || fail "the silent install ended with status $?"
wineserver -w  # whatever it started has ended too

for name in "${shipped[@]}" uninstall.exe; do
  [[ -f $folder/$name ]] || fail "no $name in Program Files\\Kadrimo"
done
[[ -f $entry ]] || fail "no Start-menu entry Kadrimo.lnk for all users"
declare -A expected=(
  [DisplayName]="Kadrimo（益智游戏）"
  [DisplayVersion]=$KADRIMO_VERSION
  [UninstallString]='"C:\Program Files\Kadrimo\uninstall.exe"'
  [QuietUninstallString]='"C:\Program Files\Kadrimo\uninstall.exe" /S'
  [DisplayIcon]='C:\Program Files\Kadrimo\kadrimo.exe,0'
)
if wine reg export "$key" 'C:\key.reg' /y >/dev/null; then
  iconv -f UTF-16 -t UTF-8 "$drive_c/key.reg" | tr -d '\r' >"$work/key.reg"
else
  fail "no uninstaller key $key"
fi
rm -f "$drive_c/key.reg"  # drive C is compared below
touch "$work/key.reg"
for name in "${!expected[@]}"; do
  value=$(registry_value "$name")
  echo "$key $name: $value"
  [[ $value == "${expected[$name]}" ]] || fail "$name is '$value', not '${expected[$name]}'"
done

start_windows_game "$folder/kadrimo.exe" || fail "the installed game shows no window"
if [[ -n $game_pid ]]; then
  xdotool key alt+F4
  expect_windows_exit 10 "the installed game, Alt+F4"
fi

wine "C:\\Program Files\\Kadrimo\\uninstall.exe" /S || fail "the silent uninstall ended with status $?"
wineserver -w  # the uninstaller runs on from a copy of itself in the temporary folder
files_of_drive_c >"$work/after"
[[ ! -e $folder ]] || fail "Program Files\\Kadrimo is still there: $(ls "$folder")"
[[ ! -e $entry ]] || fail "the Start-menu entry is still there"
wine reg query "$key" >/dev/null 2>&1 && fail "the uninstaller's registry key is still there"
if ! diff "$work/before" "$work/after" >"$work/left"; then
  fail "drive C differs from before the install:"
  cat "$work/left"
fi

if ((failures > 0)); then exit 1; fi
echo "OK: installed and uninstalled silently; the installed game started and ended with 0"
