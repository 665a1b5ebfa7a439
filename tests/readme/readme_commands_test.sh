#!/usr/bin/env bash
# usage: readme_commands_test.sh SOURCE_DIR WORK_DIR
# Every command block of README.md works as written. Each block is named
# (`<!-- command: NAME -->`) and tried in one of three places, by the table
# below: here, in a fresh copy of the source tree (its tracked and new files,
# no build folder) with a bare environment and no root; in a fresh Debian
# root, by scripts/test_fresh_roots.sh, where sudo and a new machine are at
# hand; or as a step of scripts/test.sh, which runs it through run_block.sh. A block missing from the table, or a name in the table that
# README.md lacks, fails the test. Here, each block runs through
# run_block.sh with one change, which it says: a line's leading `sudo` is
# dropped and DESTDIR keeps the install inside the test's folder. Before
# that, an install from a configured tree that is not yet built must copy
# nothing; after it, an install to a prefix of one's own (README: `--prefix
# ~/.local`) must name that prefix's program in its desktop entry. The build
# job count is KADRIMO_JOBS, or nproc. Exits 77 (skipped) where a tool is
# missing.
set -euo pipefail
source_dir=$(cd "$1" && pwd)
mkdir -p "$2"
work_base=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/../support/e2e.sh
source "$here/../support/e2e.sh"
# shellcheck source=SCRIPTDIR/readme_blocks.sh
source "$here/readme_blocks.sh"
need_tools git cmake make ninja tar
within_deadline "$@"

declare -A where=(
  [play]=fresh-root    # setup.sh installs packages through sudo; a window opens
  [test]=fresh-root    # the same, and the whole suite
  [fast]=here
  [install]=here       # without its sudo; with it, in the fresh roots too
  [package]=fresh-root # apt installs through sudo
  [remove]=fresh-root
  [bench]=here
  [windows]=test-step  # scripts/test.sh runs it as its Windows step
)

problems=()
names=$(readme_block_names "$source_dir/README.md")
for name in $names; do
  [[ -n ${where[$name]:-} ]] || problems+=("README.md's block $name is tried nowhere: add it to the table")
done
for name in "${!where[@]}"; do
  grep -qxF "$name" <<<"$names" || problems+=("README.md has no block $name, which the table names")
done
test_steps=$(<"$source_dir/scripts/test.sh")
for name in "${!where[@]}"; do
  [[ ${where[$name]} != test-step || $test_steps == *"run_block.sh $name"* ]] ||
    problems+=("scripts/test.sh runs README.md's block $name nowhere, which the table says it does")
done
if ((${#problems[@]} > 0)); then
  printf 'FAIL: %s\n' "${problems[@]}"
  exit 1
fi

work=$(mktemp -d "$work_base/run.XXXXXX")
trap 'rm -rf "$work"' EXIT
tree=$work/kadrimo
mkdir -p "$tree" "$work/home"
# The tracked files as they stand, and the new ones git does not ignore.
git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do
    if [[ -e $source_dir/$file ]]; then printf '%s\0' "$file"; fi
  done | tar -C "$source_dir" -c --null -T - | tar -x -C "$tree"

# bare COMMAND...: COMMAND in the copy as a newcomer's shell has it.
bare() {
  (cd "$tree" && env -i HOME="$work/home" PATH=/usr/local/bin:/usr/bin:/bin \
    CMAKE_BUILD_PARALLEL_LEVEL="${KADRIMO_JOBS:-$(nproc)}" "$@")
}

# Built nothing yet: an install copies nothing and says what to build.
bare cmake --preset play >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; echo "FAIL: cmake --preset play"; exit 1; }
status=0
said=$(bare cmake --install build/play --prefix "$work/too-early" 2>&1) || status=$?
if ((status == 0)) || [[ -e $work/too-early || $said != *"Nothing installed"* ]]; then
  problems+=("an install before the build (exit $status) left $(find "$work/too-early" 2>/dev/null |
    wc -l) paths and said: $said")
fi

for name in $names; do
  [[ ${where[$name]} == here ]] || continue
  echo "=== $name"
  status=0
  bare KADRIMO_README_WITHOUT_ROOT=1 DESTDIR="$work/destdir" \
    "$tree/tests/readme/run_block.sh" "$name" >"$work/$name.log" 2>&1 || status=$?
  if ((status != 0)); then
    tail -n 60 "$work/$name.log"
    problems+=("README block $name: exit $status (its log's end is above)")
  else
    tail -n 4 "$work/$name.log"
  fi
done

# A prefix of one's own: the desktop entry names that prefix's program.
status=0
said=$(bare cmake --install build/play --prefix "$work/own" 2>&1) || status=$?
if ((status != 0)); then
  problems+=("cmake --install build/play --prefix $work/own: exit $status: $said")
elif ! said=$(check_installed "$tree/build/play/install_manifest.txt"); then
  problems+=("the install to a prefix of one's own: $said")
fi

if ((${#problems[@]} > 0)); then
  printf 'FAIL: %s\n' "${problems[@]}"
  exit 1
fi
echo "OK: README's blocks $(for n in $names; do [[ ${where[$n]} == here ]] && printf '%s ' "$n"; done)work as written; windows is the test command's last step, the rest are the fresh roots'"
