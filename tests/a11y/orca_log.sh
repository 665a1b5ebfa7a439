# Reading what Orca said, flashed on the braille line and did with its
# focus, from its debug log ($orca_log, written line by line at the level
# that carries the speech and braille lines). A MARK is a count of the log's
# lines: each reader looks at what came after it. Orca 43 (Debian 12) and 48
# (Debian 13) word their log differently; each pattern here is one that Orca
# writes. Each reader takes the log once and matches what it took, never
# piping it into a reader that stops early.
# shellcheck shell=bash disable=SC2154

log_lines() { wc -l <"$orca_log"; }

# since MARK: the log's lines after MARK.
since() { tail -n +"$(($1 + 1))" "$orca_log" 2>/dev/null || true; }

# first_match REGEX TEXT: the first line of TEXT that matches the extended
# REGEX; returns 1 where none does.
first_match() { grep -m 1 -E -- "$1" <<<"$2"; }

# What Orca said after MARK, one utterance a line.
speech_since() { since "$1" | sed -n "s/^[0-9:.]* - SPEECH OUTPUT: '\(.*\)' \?{.*$/\1/p"; }

# What Orca put on the braille line after MARK, a line each.
braille_since() { since "$1" | sed -n "s/^[0-9:.]* - BRAILLE LINE:  '\(.*\)'$/\1/p" | sed 's/ *$//'; }

# The game's answers are notifications: Orca says 通知 (Orca 43 with a full
# stop, 48 without), then the message (the notification's label) on its own.
# The messages Orca said after MARK as notifications, a line each.
messages_since() { speech_since "$1" | awk 'said { print } { said = ($0 ~ /^通知\.?$/) }'; }

# The clock's ticks after MARK: the name changes of a label, [label | 0]
# (Orca 43), [label: '0'] (48).
label_renames_since() {
  since "$1" | grep -c 'object:property-change:accessible-name for \[label[:| ]' || true
}

# wait_for_log MARK REGEX SECONDS: waits for a log line after MARK that
# matches REGEX; prints it.
wait_for_log() {
  local found deadline=$((SECONDS + $3))
  while ((SECONDS <= deadline)); do
    found=$(first_match "$2" "$(since "$1")") && { echo "$found"; return 0; }
    sleep 0.1
  done
  return 1
}

# wait_to_hear MARK REGEX SECONDS: waits for an utterance after MARK that
# matches REGEX; prints it.
wait_to_hear() {
  local heard end=$(($(date +%s%N) + $3 * 1000000000))
  while (($(date +%s%N) <= end)); do
    heard=$(first_match "$2" "$(speech_since "$1")") && { echo "$heard"; return 0; }
    sleep 0.05
  done
  return 1
}

# wait_to_hear_again MARK TEXT SECONDS: waits for Orca to say the message
# TEXT again after MARK: as it came (a final full stop aside), or followed by
# how long ago it came, as Orca 48 says it ('… 0 秒钟前').
wait_to_hear_again() {
  local end=$(($(date +%s%N) + $3 * 1000000000)) said
  while (($(date +%s%N) <= end)); do
    while IFS= read -r said; do
      said=${said%.}
      said=$(sed -E 's/ [0-9]+ [^ ]+前$//' <<<"$said")
      [[ $said == "${2%.}" ]] && return 0
    done < <(speech_since "$1")
    sleep 0.05
  done
  return 1
}

# notification MARK REGEX [SECONDS]: waits (3 s) for a message after MARK
# that matches REGEX and that the braille line flashed too; prints the
# message as spoken.
notification() {
  local heard end=$(($(date +%s%N) + ${3:-3} * 1000000000))
  while (($(date +%s%N) <= end)); do
    if heard=$(first_match "$2" "$(messages_since "$1")") &&
      grep -qxF -- "${heard%.}" <<<"$(braille_since "$1")"; then
      echo "$heard"
      return 0
    fi
    sleep 0.05
  done
  if [[ -n $heard ]]; then
    echo "FAIL: heard but not flashed on the braille line: $heard" >&2
  elif ! grep -qE '^通知\.?$' <<<"$(speech_since "$1")"; then
    echo "FAIL: Orca said no 通知 at all" >&2
  fi
  return 1
}

# The form of Orca's focus lines, learnt from the line that put its focus on
# 确定, the first button it meets:
#   Orca 43: ORCA: Changing locusOfFocus from ... to [push button | 确定]. Notify: True
#   Orca 48: FOCUS MANAGER: Changing locus of focus from ... to [button: '确定']. Notify: True
# Sets focus_change (what such a line says before " from ") and button_form
# (how it names 确定). The checks on focus rest on these, so the test stops
# here where Orca logs neither.
learn_focus_lines() {
  local line
  line=$(grep -m 1 -E ' - [A-Z ]+: Changing locus.* from .* to \[[^]]*确定[^]]*\]\. Notify' \
    "$orca_log") || {
    grep -i 'locus' "$orca_log" | tail -n 5 | sed 's/^/  /' >&2
    fail "Orca's log holds no line that moves its focus to 确定 in a form this test knows"
  }
  focus_change=${line#* - }
  focus_change=${focus_change%% from *}
  button_form=$(sed -E 's/.* to (\[[^]]*\])\. Notify.*/\1/' <<<"$line")
  echo "Orca's focus lines: '$focus_change from ... to $button_form'"
}

# How Orca's focus lines name the button NAME.
button() { echo "${button_form//确定/$1}"; }

# What Orca's focus went to last (as its focus lines name it).
last_focus() {
  grep -F -- "$focus_change from " "$orca_log" | tail -n 1 | sed -E 's/.* to (\[.*\])\. Notify.*/\1/'
}

# Whether Orca's focus moved after MARK.
focus_moved_since() { [[ $(since "$1") == *"$focus_change from "* ]]; }

# Orca takes its events in turn and may lag well behind the keys, most of
# all after a new round rewrites the board. A player listens before going
# on: waits until Orca's log has been still for 0.3 s (and, given a button's
# name, until Orca's focus is on that button).
wait_until_orca_is_still() {
  local focus=${1:+$(button "$1")} lines last=-1 still=0 deadline=$((SECONDS + 20))
  while ((still < 3)); do
    ((SECONDS <= deadline)) ||
      fail "Orca did not come to rest${focus:+ on $focus (its focus is on $(last_focus))}" \
        "in 20 s; the last lines it wrote:"$'\n'"$(tail -n 16 "$orca_log" | cut -c 1-200)"
    sleep 0.1
    lines=$(log_lines)
    if ((lines == last)) && [[ -z $focus || $(last_focus) == "$focus" ]]; then
      still=$((still + 1))
    else
      still=0
    fi
    last=$lines
  done
}
