#!/usr/bin/env bash
# The first frame and peak memory from outside (bench/startup/first_frame_client),
# in turn on one X server: the bare window, the same-pixels form, Kadrimo and
# the games people have (those installed: `scripts/setup.sh bench`). Each
# program's first start on the new X server is run and thrown away, for all
# alike: first-start set-up (a GTK program's 100 MB, caches, written
# configuration) is not what a player meets on every start. Ratios are the
# median of the ratios within each round, so a drift of the machine's speed
# between rounds cancels.
# usage: bench/startup_comparison.sh   PEER_RUNS=N rounds (default 11)
# shellcheck source=SCRIPTDIR/window_bench_lib.sh
source "$(dirname "$0")/window_bench_lib.sh"
peer_runs=${PEER_RUNS:-11}
[[ -n ${KADRIMO_BENCH_BUILT:-} ]] ||
  build_targets kadrimo same_pixels_form bare_window_probe first_frame_client
bench_setup

games=(gnome-mines kmines picmi)
declare -A label=(
  [bare]="bare Qt window 1032x380"
  [form]="the same pixels, built plainly"
  [kadrimo]="Kadrimo")

# toolkit_of PROGRAM: the toolkits the installed program links (ldd), such as
# "GTK 4" or "KDE Frameworks 6, Qt 6"; each release builds its games on its own.
toolkit_of() {
  local libs parts=()
  libs=$(ldd "$1" 2>/dev/null) || true
  [[ $libs =~ libgtk-([0-9]+)\.so ]] && parts+=("GTK ${BASH_REMATCH[1]}")
  [[ $libs =~ libKF([0-9]+)[A-Za-z]+\.so ]] && parts+=("KDE Frameworks ${BASH_REMATCH[1]}")
  [[ $libs =~ libQt([0-9]+)Core\.so ]] && parts+=("Qt ${BASH_REMATCH[1]}")
  ((${#parts[@]} > 0)) || parts=("toolkit unknown")
  local joined
  joined=$(printf '%s, ' "${parts[@]}")
  echo "${joined%, }"
}
argv_of() {
  case $1 in
    bare) argv=("$bare_probe") ;;
    form) argv=("$form_probe") ;;
    kadrimo) argv=("$game") ;;
    *) argv=("/usr/games/$1") ;;
  esac
}

# frame_run NAME: appends the first frame (ms), the peak RSS (KiB) and how
# the program ended to $work/frame.NAME, rss.NAME and ended.NAME.
frame_run() {
  argv_of "$1"
  local out pair
  out=$(pinned "$1" "$client" -- "${argv[@]}" 2>>"$work/client.$1.log") ||
    { echo "first frame of $1 failed: $(tail -n 1 "$work/client.$1.log")" >&2; exit 1; }
  local -A f
  for pair in $out; do f[${pair%%=*}]=${pair#*=}; done
  echo "${f[first_frame_ms]}" >>"$work/frame.$1"
  echo "${f[maxrss_kb]}" >>"$work/rss.$1"
  echo "${f[ended]}" >>"$work/ended.$1"
}

# round_ratio FIGURE A B: the median over the rounds of A's figure / B's.
round_ratio() {
  paste "$work/$1.$2" "$work/$1.$3" | awk '{print $1 / $2}' | median
}

# ended_summary NAME: "close x11", or each way the runs ended with its count.
ended_summary() {
  sort "$work/ended.$1" | uniq -c | awk '{printf "%s%s x%d", (NR > 1 ? ", " : ""), $2, $1}'
}

names=(bare form kadrimo)
missing=()
compared=()
for name in "${games[@]}"; do
  if [[ -x /usr/games/$name ]]; then
    names+=("$name")
    label[$name]="$name ($(toolkit_of "/usr/games/$name"))"
    compared+=("${label[$name]} $(dpkg-query -W -f='${Version}' "$name" 2>/dev/null || echo '?')")
  else
    missing+=("$name")
  fi
done
machine_line
if ((${#compared[@]} > 0)); then
  joined=$(printf '%s; ' "${compared[@]}")
  echo "Games compared: ${joined%; }"
fi
((${#missing[@]} == 0)) ||
  echo "Not installed, left out: ${missing[*]} (scripts/setup.sh bench installs them)"
first_starts frame_run "${names[@]}"
in_turn "$peer_runs" frame_run "${names[@]}"
first_rss=$(for name in "${names[@]}"; do
  printf '%s %.1f MB; ' "$name" "$(awk '{print $1 / 1024}' "$work/first/rss.$name")"
done)

echo
echo "First frame from outside and peak memory: median of $peer_runs rounds, the"
echo "programs in turn, after one thrown-away first start of each on this X server."
echo "First frame: exec to the last X DAMAGE event before 400 ms without one;"
echo "peak RSS: wait4() of the program, ended by a close request (WM_DELETE_WINDOW)"
printf '  %-34s %15s %16s %12s  %s\n' program "first frame ms" "(range)" "peak RSS MB" ended
declare -A frame rss
for name in "${names[@]}"; do
  frame[$name]=$(median <"$work/frame.$name" | awk '{printf "%.1f", $1}')
  rss[$name]=$(median <"$work/rss.$name" | awk '{printf "%.1f", $1 / 1024}')
  printf '  %-34s %15s %16s %12s  %s\n' "${label[$name]}" "${frame[$name]}" \
    "($(sort -n "$work/frame.$name" | sed -n '1p;$p' | paste -sd-))" "${rss[$name]}" \
    "$(ended_summary "$name")"
done
echo "  (first starts, thrown away: ${first_rss%; })"
echo "First frame, ratios within each round (median):"
ratio_line "Kadrimo / same-pixels form" "$(round_ratio frame kadrimo form)" 1 1.01
ratio_line "same-pixels form / bare window" "$(round_ratio frame form bare)" 1
ratio_line "Kadrimo / bare window" "$(round_ratio frame kadrimo bare)" 1
fastest=
for name in "${names[@]:3}"; do
  if [[ -z $fastest ]] || less_than "${frame[$name]}" "${frame[$fastest]}"; then fastest=$name; fi
done
for name in "${names[@]:3}"; do
  target=
  [[ $name == "$fastest" ]] && target=0.333
  ratio_line "Kadrimo / $name${target:+ (the fastest game)}" \
    "$(round_ratio frame kadrimo "$name")" 1 $target
done
echo "Peak RSS, ratios within each round (median):"
ratio_line "Kadrimo / bare window" "$(round_ratio rss kadrimo bare)" 1 1.20
ratio_line "Kadrimo / same-pixels form" "$(round_ratio rss kadrimo form)" 1
smallest=
for name in "${names[@]:3}"; do
  if [[ -z $smallest ]] || less_than "${rss[$name]}" "${rss[$smallest]}"; then smallest=$name; fi
done
[[ -n $smallest ]] &&
  ratio_line "Kadrimo / $smallest (the smallest game)" "$(round_ratio rss kadrimo "$smallest")" 1 1.00
load_line
