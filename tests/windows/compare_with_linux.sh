#!/usr/bin/env bash
# The window as it first shows, under Wine and on Linux (each on an X server
# of its own, the same control rectangles), photographed and compared:
# - the client areas are of one size;
# - every caption sits where it does on Linux: the box around the ink of each
#   label (its pixels that are not its face) is the same on both, give or
#   take a pixel, so no caption is clipped, moved or broken otherwise;
# - for each control, how many pixels differ, and the three pictures (both
#   and their difference) in OUT_DIR, for a person to look at.
# Frames of the boxes and buttons differ (each platform's own style draws
# them), and so does the antialiasing of the glyphs at their edges.
# usage: compare_with_linux.sh LINUX_KADRIMO WINE_ROOT KADRIMO_EXE OUT_DIR
set -euo pipefail
here=$(dirname "$0")
# shellcheck source=SCRIPTDIR/../support/e2e.sh
source "$here/../support/e2e.sh"
within_deadline "$@"
need_tools Xvfb xdotool xwininfo import compare convert identify wine
linux_kadrimo=$(realpath "$1")
root=$2
kadrimo=$(realpath "$3")
out=$4
[[ -x $linux_kadrimo ]] || { echo "FAIL: no Linux program $1 to compare with (build the play preset)"; exit 1; }
mkdir -p "$out"

# shellcheck source=SCRIPTDIR/../../cmake/wine_session.sh
source "$here/../../cmake/wine_session.sh"
make_work_dir game_pid xvfb_pid linux_pid
trap 'end_work; wine_session_end' EXIT
# shellcheck source=SCRIPTDIR/windows_game.sh
source "$here/windows_game.sh"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

photograph_linux() {
  start_display
  use_bare_session
  "$linux_kadrimo" 2>>"$work/linux-stderr" &
  linux_pid=$!
  window=$(find_game_window)
  [[ -n $window ]] || { fail "no window of the Linux program"; return 1; }
  wait_until_drawn "$window"
  import -silent -window "$window" "$out/linux.png"
  end_processes "$linux_pid" "$xvfb_pid"
  linux_pid='' xvfb_pid=''
  unset QT_QPA_PLATFORM  # Qt under Wine picks its own
}

photograph_windows() {
  wine_session_start "$root"
  start_windows_game "$kadrimo" || { fail "no window under Wine"; return 1; }
  photograph_client "$out/windows.png"
  xdotool key alt+F4
  expect_windows_exit 10 "Alt+F4"
}

# ink_box PICTURE CROP: the box around the pixels of the crop that differ
# from its top-left pixel (the face), as WIDTHxHEIGHT+LEFT+TOP in the crop,
# or "none".
ink_box() {
  local box
  box=$(convert "$1" -crop "$2" +repage -fuzz 25% -trim -format '%wx%h%O' info: 2>/dev/null)
  [[ $box == 1x1* ]] && box=none
  echo "$box"
}

# The boxes agree where each edge is within a pixel.
same_box() {
  [[ $1 == "$2" ]] && return 0
  [[ $1 == none || $2 == none ]] && return 1
  local a b i
  IFS='x+' read -r -a a <<<"${1//-/+-}"
  IFS='x+' read -r -a b <<<"${2//-/+-}"
  for i in 0 1 2 3; do
    ((a[i] - b[i] <= 1 && b[i] - a[i] <= 1)) || return 1
  done
}

photograph_linux || true
photograph_windows || true
if [[ -s $out/linux.png && -s $out/windows.png ]]; then
  sizes=$(identify -format '%wx%h\n' "$out/linux.png" "$out/windows.png" | sort -u)
  [[ $(wc -l <<<"$sizes") == 1 ]] || fail "the client areas differ in size: $(tr '\n' ' ' <<<"$sizes")"
  compare -metric AE "$out/linux.png" "$out/windows.png" "$out/difference.png" 2>/dev/null || true
  printf '%-9s %-16s %-16s %s\n' control "ink on Linux" "ink on Windows" "pixels that differ"
  while read -r name left top width height _; do
    [[ $name == Form1 ]] && continue
    rect="${width}x$height+$left+$top"
    differ=$(compare -metric AE "$out/linux.png[$rect]" "$out/windows.png[$rect]" null: 2>&1 || true)
    linux_ink=$(ink_box "$out/linux.png" "$rect")
    windows_ink=$(ink_box "$out/windows.png" "$rect")
    printf '%-9s %-16s %-16s %s of %s\n' "$name" "$linux_ink" "$windows_ink" "$differ" \
      $((width * height))
    if [[ $name == Label* ]] && ! same_box "$linux_ink" "$windows_ink"; then
      fail "$name: its caption's ink is at $windows_ink under Wine, $linux_ink on Linux"
    fi
  done <"$KADRIMO_CONTROL_GEOMETRY"
fi
if ((failures > 0)); then exit 1; fi
echo "OK: every caption as on Linux; the pictures are in $out"
