#!/usr/bin/env bash
# Usage: check_exe.sh KADRIMO_EXE
# What kadrimo.exe must be as a file: a 64-bit program of the GUI subsystem
# (no console window), importing Windows' own DLLs alone (Qt, the C++
# runtime and the rest linked in), with address-space layout randomisation
# (64-bit), data that cannot run, the stack protector linked in, no time
# stamp, and its version and icon among its resources.
set -euo pipefail
exe=$1
objdump=x86_64-w64-mingw32-objdump
nm=x86_64-w64-mingw32-nm

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

headers=$("$objdump" -p "$exe")
grep -qE '^Magic[[:space:]]+020b' <<<"$headers" || fail "not a 64-bit (PE32+) program"
grep -qE '^Subsystem[[:space:]]+00000002' <<<"$headers" || fail "not of the GUI subsystem"
for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
  grep -qE "^[[:space:]]+$flag\$" <<<"$headers" || fail "no $flag"
done
grep -qE '^Time/Date[[:space:]]+Thu Jan  1 00:00:00 1970$' <<<"$headers" ||
  fail "a time stamp in its header: $(grep -E '^Time/Date' <<<"$headers")"

# Windows' own DLLs (Qt 6.8 adds d3d12 and setupapi to 6.4's), and the API
# sets Windows resolves to them.
own='^(advapi32|authz|comdlg32|d3d9|d3d11|d3d12|dwmapi|dwrite|dxgi|gdi32|imm32|kernel32|msvcrt|netapi32|ole32|oleaut32|setupapi|shcore|shell32|shlwapi|user32|userenv|uxtheme|version|winmm|ws2_32|wtsapi32|api-ms-win-[a-z0-9-]+)\.dll$'
imports=$(sed -nE 's/^[[:space:]]*DLL Name: (.*)$/\1/p' <<<"$headers" | tr '[:upper:]' '[:lower:]' | sort -u)
[[ -n $imports ]] || fail "no imported DLL found"
foreign=$(grep -vE "$own" <<<"$imports" || true)
[[ -z $foreign ]] || fail "imports DLLs that are not Windows' own: $(tr '\n' ' ' <<<"$foreign")"

symbols=$("$nm" "$exe" 2>/dev/null || true)
grep -qE ' T __stack_chk_fail$' <<<"$symbols" || fail "no stack protector (__stack_chk_fail) linked in"

# The version block and the icon group, as UTF-16 names in the resources.
LC_ALL=C grep -qaP 'V\x00S\x00_\x00V\x00E\x00R\x00S\x00I\x00O\x00N\x00_\x00I\x00N\x00F\x00O' "$exe" ||
  fail "no version information among its resources"
grep -qE '^Entry 2 [0-9a-f]+ [0-9a-f]*[1-9a-f][0-9a-f]* Resource Directory' <<<"$headers" ||
  fail "no resource directory"

if ((failures > 0)); then
  echo "--- imports ---"
  echo "$imports"
  exit 1
fi
echo "OK: $exe is a hardened 64-bit GUI program importing only: $(tr '\n' ' ' <<<"$imports")"
