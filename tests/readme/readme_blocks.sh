# Reading the command blocks of README.md, and checking what an install left.
# Sourced by run_block.sh and readme_commands_test.sh.
# shellcheck shell=bash

# readme_blocks README: every line of README's command blocks as
# "NAME<TAB>LINE". A block is indented by four spaces after a blank line, or
# fenced with ```; the line `<!-- command: NAME -->` (blank lines between)
# names the block after it. Fails, naming the line, on a block with no name,
# a name with no block after it, or a name given twice.
readme_blocks() {
  awk '
    function fail(message) {
      printf "%s:%d: %s\n", FILENAME, FNR, message > "/dev/stderr"
      failed = 1
      exit 1
    }
    function open_block() {
      if (pending == "") fail("a command block with no <!-- command: NAME --> line before it")
      name = pending
      pending = ""
    }
    fenced && /^```/ { fenced = 0; blank = 0; next }
    fenced { print name "\t" $0; next }
    /^```/ { open_block(); fenced = 1; next }
    indented && /^    / { print name "\t" substr($0, 5); next }
    { indented = 0 }
    /^    / && blank { open_block(); indented = 1; print name "\t" substr($0, 5); next }
    /^<!-- command: [a-z0-9-]+ -->$/ {
      if (pending != "") fail("the name " pending " stands before no command block")
      pending = $3
      if (seen[pending]++) fail("the name " pending " is given twice")
      blank = 0
      next
    }
    /^[ \t]*$/ { blank = 1; next }
    {
      blank = 0
      if (pending != "") fail("the name " pending " stands before no command block")
    }
    END {
      if (!failed && pending != "") fail("the name " pending " stands before no command block")
    }' "$1"
}

# readme_block README NAME: the lines of the block NAME.
readme_block() {
  local lines
  lines=$(readme_blocks "$1") || return 1
  lines=$(awk -F '\t' -v name="$2" '$1 == name { sub(/^[^\t]*\t/, ""); print }' <<<"$lines")
  if [[ -z $lines ]]; then
    echo "$1 has no command block named $2" >&2
    return 1
  fi
  printf '%s\n' "$lines"
}

# readme_block_names README: the names of the blocks, in order.
readme_block_names() {
  local lines
  lines=$(readme_blocks "$1") || return 1
  awk -F '\t' '!seen[$1]++ { print $1 }' <<<"$lines"
}

# check_installed MANIFEST [DESTDIR]: every file of an install's manifest is
# there (under DESTDIR), and each desktop entry among them starts a program
# of the install by its full path. Prints what is wrong; returns 1 then.
check_installed() {
  local manifest=$1 destdir=${2:-} paths path program problems=()
  [[ -s $manifest ]] || { echo "no install manifest at $manifest"; return 1; }
  paths=$(<"$manifest")
  while IFS= read -r path; do
    [[ -e $destdir$path ]] || problems+=("$path was not installed")
    [[ $path == */share/applications/*.desktop && -f $destdir$path ]] || continue
    program=$(sed -nE 's/^Exec=([^ ]*).*/\1/p' "$destdir$path")
    if [[ $program != /* ]] || ! grep -qxF -- "$program" <<<"$paths" ||
      [[ ! -x $destdir$program ]]; then
      problems+=("$path: Exec=$program is not the full path of a program it installed")
    fi
  done <<<"$paths"
  ((${#problems[@]} == 0)) && return 0
  printf '%s\n' "${problems[@]}"
  return 1
}
