#!/usr/bin/env bash
# Whether two programs show the same window to the pixel: each is started on
# this script's X server under each fonts environment of the window tests (no
# Chinese font, Noto CJK only, the full SungtiL) and under the system's own
# fonts, and its settled window is captured and compared (ImageMagick's
# `compare -metric AE`, the count of differing pixels). A start-up change is
# kept only where this says "same" everywhere.
# usage: bench/same_pixels.sh PROGRAM_A PROGRAM_B   (default: the game and the
#        same-pixels form of the release tree)
#   KADRIMO_PRESET=NAME  the build tree's preset (default release)
# Exits 0 when every pair is the same, 1 when one differs or fails.
# shellcheck source=SCRIPTDIR/window_bench_lib.sh
source "$(dirname "$0")/window_bench_lib.sh"
program_a=${1:-$game}
program_b=${2:-$form_probe}
defaults=(kadrimo same_pixels_form)
# the fonts set-ups come with configuring the tree, the rectangles with any build
build_targets "${defaults[@]:$#}"
bench_setup
fonts_dir=$build/tests/fontconfig

# capture PROGRAM FONTS_CONF OUT: the program's settled window as a PNG.
capture() {
  local fonts=()
  [[ -n $2 ]] && fonts=(FONTCONFIG_FILE="$2")
  pinned_env capture
  env -i "${pinned_vars[@]}" "${fonts[@]}" "$1" 2>/dev/null &
  game_pid=$!
  local id
  id=$(timeout 30 xdotool search --sync --onlyvisible --pid "$game_pid" | sed -n 1p)
  [[ -n $id ]] && wait_until_drawn "$id" && import -silent -window "$id" "$3"
  local status=$?
  kill "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null || true
  game_pid=
  return $status
}

different=0
for fonts in no_cjk noto_cjk sungtil system; do
  conf=$fonts_dir/$fonts/fonts.conf
  [[ $fonts == system ]] && conf=
  if ! capture "$program_a" "$conf" "$work/a.$fonts.png" ||
    ! capture "$program_b" "$conf" "$work/b.$fonts.png"; then
    echo "$fonts: a window did not show" >&2
    exit 1
  fi
  pixels=$(compare -metric AE "$work/a.$fonts.png" "$work/b.$fonts.png" null: 2>&1 || true)
  if [[ $pixels == 0 ]]; then
    echo "$fonts: same"
  else
    echo "$fonts: $pixels pixels differ"
    different=1
    [[ -n ${KEEP_SHOTS:-} ]] && cp "$work/a.$fonts.png" "$work/b.$fonts.png" "$KEEP_SHOTS"/
  fi
done
exit "$different"
