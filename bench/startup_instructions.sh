#!/usr/bin/env bash
# The steady figure of the start-up: instructions counted by valgrind
# --tool=callgrind, which repeat to about 0.1 % where times on a shared
# machine move by a third. Counted to the first frame for Kadrimo (its own
# main, ending at the frame: bench/startup), the same-pixels form and the
# bare window; and for Kadrimo's whole start, 2 s idle and close (a close
# request 2 s after its frame settled, through first_frame_client).
# usage: bench/startup_instructions.sh   (needs valgrind: scripts/setup.sh bench)
source "$(dirname "$0")/window_bench_lib.sh"
command -v valgrind >/dev/null ||
  { echo "valgrind not installed (scripts/setup.sh bench installs it); left out"; exit 0; }
[[ -n ${KADRIMO_BENCH_BUILT:-} ]] ||
  build_targets kadrimo kadrimo_startup_probe same_pixels_form bare_window_probe first_frame_client
bench_setup

# counted NAME COMMAND...: prints the instructions callgrind counted.
counted() {
  local name=$1
  shift
  pinned "$name" KADRIMO_PROBE_EXIT=frame valgrind --tool=callgrind \
    --callgrind-out-file="$work/$name.callgrind" "$@" >/dev/null 2>"$work/$name.valgrind" || true
  local count
  count=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/$name.valgrind")
  [[ -n $count ]] || { echo "callgrind of $name failed: $(tail -n 2 "$work/$name.valgrind")" >&2; exit 1; }
  echo "$count"
}

# The whole run, from outside: the client closes the window 2 s after it settled.
whole_run() {
  pinned whole "$client" --quiet-ms 2000 --deadline-ms 60000 -- valgrind --tool=callgrind \
    --callgrind-out-file="$work/whole.callgrind" "$game" >/dev/null 2>"$work/whole.valgrind" ||
    { echo "callgrind of the whole run failed" >&2; exit 1; }
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/whole.valgrind"
}

millions() { awk -v n="$1" 'BEGIN {printf "%.1f M", n / 1e6}'; }

machine_line
counted bare "$bare_probe" >/dev/null  # first starts on this X server: not counted
counted form "$form_probe" >/dev/null
counted kadrimo "$game_probe" >/dev/null
bare=$(counted bare "$bare_probe")
form=$(counted form "$form_probe")
kadrimo=$(counted kadrimo "$game_probe")
whole=$(whole_run)
echo
echo "Instructions to the first frame (valgrind --tool=callgrind):"
printf '  %-46s %10s\n' "bare window" "$(millions "$bare")" "same-pixels form" "$(millions "$form")" \
  "Kadrimo" "$(millions "$kadrimo")" "Kadrimo, whole start, 2 s idle and close" "$(millions "$whole")"
printf '  %-52s %6s (target <= 168.0 M): %s\n' "Kadrimo to its first frame" \
  "$(millions "$kadrimo")" "$(verdict "$kadrimo" 168000000)"
printf '  %-52s %6s (target <= 170.0 M): %s\n' "Kadrimo, whole start" \
  "$(millions "$whole")" "$(verdict "$whole" 170000000)"
ratio_line "Kadrimo / same-pixels form" "$kadrimo" "$form" 1.01
ratio_line "same-pixels form / bare window" "$form" "$bare"
ratio_line "Kadrimo / bare window" "$kadrimo" "$bare"
echo "  (callgrind_annotate --inclusive=yes on the kept profiles shows where they go:"
echo "   KEEP_PROFILES=DIR keeps them)"
[[ -n ${KEEP_PROFILES:-} ]] && cp "$work"/*.callgrind "$KEEP_PROFILES"/
load_line
