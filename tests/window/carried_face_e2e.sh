#!/usr/bin/env bash
# The carried Song face covers everything the window shows at start: under
# each fonts environment of the window tests, and the system's own, the real
# program opens no font file up to its settled first frame (the carried face
# is read from its resources). A character beyond the subset that the player
# enters still falls back to the system's face: pasted into an entry box, 鹅
# makes the program open the full SungtiL where it is installed.
# Each environment gets a font cache of the test's own, filled by fc-cache
# before the traced starts as a player's is once fonts are installed, so the
# test does not hang on what other tests left in the build tree.
# usage: carried_face_e2e.sh KADRIMO CLOSE_WINDOW FONTCONFIG_DIR
set -euo pipefail
# shellcheck source=SCRIPTDIR/../support/e2e.sh
source "$(dirname "$0")/../support/e2e.sh"
within_deadline "$@"
need_tools Xvfb strace xclip xdotool import fc-cache
kadrimo=$(realpath "$1")
close_window=$(realpath "$2")
fonts_dir=$(realpath "$3")

make_work_dir game_pid xvfb_pid

# shellcheck source=SCRIPTDIR/../support/x11_game.sh
source "$(dirname "$0")/../support/x11_game.sh"
start_display
use_bare_session
# LeakSanitizer cannot work under ptrace; in a sanitizer build the other
# tests look for leaks.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

# cached_fonts_conf NAME CONF: a copy of the fonts configuration CONF (the
# system's where CONF is empty) whose first cache folder is the test's own,
# filled; prints its path.
cached_fonts_conf() {
  local dir=$work/fonts/$1
  mkdir -p "$dir"
  if [[ -n $2 ]]; then
    sed -E "s|<cachedir>[^<]*</cachedir>|<cachedir>$dir/cache</cachedir>|" "$2" >"$dir/fonts.conf"
  else
    printf '<?xml version="1.0"?>\n<fontconfig>\n  <cachedir>%s</cachedir>\n  %s\n</fontconfig>\n' \
      "$dir/cache" '<include ignore_missing="no">/etc/fonts/fonts.conf</include>' >"$dir/fonts.conf"
  fi
  grep -qF "<cachedir>$dir/cache</cachedir>" "$dir/fonts.conf" ||
    { echo "FAIL: $dir/fonts.conf names no cache folder of the test" >&2; return 1; }
  FONTCONFIG_FILE=$dir/fonts.conf fc-cache >&2 || { echo "FAIL: fc-cache for $1" >&2; return 1; }
  echo "$dir/fonts.conf"
}

font_files() { grep -v ENOENT "$1" | grep -oE '"[^"]*\.(ttf|ttc|otf|pfb|pcf(\.gz)?)"' || true; }

# run FONTS_CONF [TEXT]: traces one start; fails when a font file is opened
# before the frame settles. With TEXT, pastes it into Combo1 after and
# leaves the font files opened by then in $work/pasted.
run() {
  local conf=$1 text=${2:-} id
  FONTCONFIG_FILE=$conf strace -f -qq -e trace=openat,open -o "$work/trace" "$kadrimo" 2>/dev/null &
  game_pid=$!
  id=$(find_game_window)
  [[ -n $id ]] || { echo "FAIL: no window"; return 1; }
  wait_until_drawn "$id" || return 1
  cp "$work/trace" "$work/at_frame"
  local opened
  opened=$(font_files "$work/at_frame")
  [[ -z $opened ]] || { echo "FAIL: $conf: opened at start: $opened"; return 1; }
  if [[ -n $text ]]; then
    printf '%s' "$text" | xclip -selection clipboard &  # serves the paste, then is ended
    local clip_pid=$!
    click_control "$id" Combo1
    xdotool key ctrl+v
    wait_until_drawn "$id" || return 1
    kill "$clip_pid" 2>/dev/null || true
    font_files "$work/trace" >"$work/pasted"
  fi
  "$close_window" "$id"
  wait "$game_pid" || { echo "FAIL: the program did not end cleanly"; return 1; }
  game_pid=
}

for fonts in no_cjk noto_cjk sungtil; do
  conf=$(cached_fonts_conf "$fonts" "$fonts_dir/$fonts/fonts.conf")
  run "$conf"
  echo "$fonts: no font file opened at start"
done
conf=$(cached_fonts_conf system "")
run "$conf"
echo "system fonts: no font file opened at start"

run "$work/fonts/sungtil/fonts.conf" 鹅
grep -q 'gbsn00lp\.ttf' "$work/pasted" ||
  { echo "FAIL: a pasted 鹅 did not fall back to the full SungtiL: $(cat "$work/pasted")"; exit 1; }
echo "a character beyond the subset, pasted, falls back to the full SungtiL"
