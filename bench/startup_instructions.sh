#!/usr/bin/env bash
# The steady figure of the start-up: instructions counted by valgrind
# --tool=callgrind, which repeat to about 0.1 % where times on a shared
# machine move by a third. Counted to the first frame for Kadrimo (its own
# main, ending at the frame: bench/startup), the same-pixels form and the
# bare window; and for Kadrimo's whole start, 2 s idle and close (a close
# request 2 s after its frame settled, through first_frame_client).
# usage: bench/startup_instructions.sh   (needs valgrind: scripts/setup.sh bench)
# shellcheck source=SCRIPTDIR/window_bench_lib.sh
source "$(dirname "$0")/window_bench_lib.sh"
command -v valgrind >/dev/null ||
  { echo "valgrind not installed (scripts/setup.sh bench installs it); left out"; exit 0; }
[[ -n ${KADRIMO_BENCH_BUILT:-} ]] ||
  build_targets kadrimo kadrimo_startup_probe same_pixels_form bare_window_probe first_frame_client \
    selection_owner
bench_setup

# counted NAME [VARIABLE=VALUE...] COMMAND...: prints the instructions
# callgrind counted, the variables set beside the pinned environment.
counted() {
  local name=$1 vars=()
  shift
  while [[ $1 == *=* ]]; do
    vars+=("$1")
    shift
  done
  pinned "$name" "${vars[@]}" KADRIMO_PROBE_EXIT=frame valgrind --tool=callgrind \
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
# Kadrimo to its first frame by where its session bus is found: named (the
# count above), the user's socket at $XDG_RUNTIME_DIR/bus, a bus published
# on the display (the benchmarks' own, which answers), and none anywhere
# (the display looked at in vain). Each counted after an uncounted start.
by_bus() {
  mkdir -p "$work/runtime-without-bus"
  chmod 700 "$work/runtime-without-bus"
  local unnamed=(DBUS_SESSION_BUS_ADDRESS=) elsewhere=(XDG_RUNTIME_DIR="$work/runtime-without-bus")
  local machine publisher
  machine=$(tr -d ' \n' </var/lib/dbus/machine-id 2>/dev/null) || machine=$(tr -d ' \n' </etc/machine-id)
  "$build/tests/selection_owner" publish "_DBUS_SESSION_BUS_SELECTION_$(id -un)_${machine,,}" \
    _DBUS_SESSION_BUS_ADDRESS "$(<"$work/bus.address")" >/dev/null &
  publisher=$!
  local counts=() variant
  for variant in user-bus published-bus; do
    local vars=("${unnamed[@]}")
    [[ $variant == published-bus ]] && vars+=("${elsewhere[@]}")
    counted "$variant" "${vars[@]}" "$game_probe" >/dev/null
    counts+=("$(counted "$variant" "${vars[@]}" "$game_probe")")
  done
  kill "$publisher"
  wait "$publisher" 2>/dev/null || true
  counted no-bus "${unnamed[@]}" "${elsewhere[@]}" "$game_probe" >/dev/null
  counts+=("$(counted no-bus "${unnamed[@]}" "${elsewhere[@]}" "$game_probe")")
  echo "Kadrimo to its first frame, by where the session bus is found:"
  printf '  %-46s %10s\n' "named (DBUS_SESSION_BUS_ADDRESS)" "$(millions "$kadrimo")" \
    "the user's socket (\$XDG_RUNTIME_DIR/bus)" "$(millions "${counts[0]}")" \
    "published on the display, answering" "$(millions "${counts[1]}")" \
    "none (the display looked at in vain)" "$(millions "${counts[2]}")"
}
by_bus
echo "  (callgrind_annotate --inclusive=yes on the kept profiles shows where they go:"
echo "   KEEP_PROFILES=DIR keeps them)"
[[ -n ${KEEP_PROFILES:-} ]] && cp "$work"/*.callgrind "$KEEP_PROFILES"/
load_line
