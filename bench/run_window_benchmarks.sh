#!/usr/bin/env bash
# The window's benchmarks, each on an X server and a session bus of its own
# (bench/window_bench_lib.sh): the start-up against the same pixels built
# plainly, a bare window and the games people have, in time, memory and
# instructions; the start-up step by step; a guess through the real widgets;
# the idle game's processor time. Prints each figure with its target and
# whether it is met; exits 0 either way, 1 when a run fails. Installs
# nothing: the games to compare with and valgrind come with
# `scripts/setup.sh bench`, and a part whose tools are missing says so.
# usage: bench/run_window_benchmarks.sh
#   KADRIMO_PRESET=NAME  the CMake preset to build and measure (default release)
#   KADRIMO_JOBS=N       parallel build jobs (default nproc)
#   PEER_RUNS=N          rounds of the comparison (default 11)
#   RUNS=N               runs of each step probe (default 21)
set -euo pipefail
bench=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/window_bench_lib.sh
source "$bench/window_bench_lib.sh"
build_targets kadrimo kadrimo_startup_probe same_pixels_form bare_window_probe \
  first_frame_client window_bench
export KADRIMO_BENCH_BUILT=1
for part in startup_comparison startup_instructions startup_steps guess_benchmark idle_cpu; do
  "$bench/$part.sh"
  echo
done
