#!/usr/bin/env bash
# scripts/skipped on a ctest log of four tests: one passed, two skipped by
# GoogleTest for one reason, one that only says it was skipped.
set -euo pipefail
skipped="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/Testing/Temporary"
block() { # name, output lines..., then "--" and whether it was skipped
  local name="$1"; shift
  printf '1/4 Testing: %s\n1/4 Test: %s\nCommand: "x"\nOutput:\n----------\n' "$name" "$name"
  while [ "$1" != "--" ]; do printf '%s\n' "$1"; shift; done
  printf '<end of output>\nTest time =   0.01 sec\n----------\n'
  [ "$2" = yes ] && printf 'Test Pass Reason:\nSkip regular expression found in output. Regex=[x]\n'
  printf '"%s" end time: Jan 01 00:00 UTC\n"%s" time elapsed: 00:00:00\n----------\n\n' "$name" "$name"
}
{
  block Passes.Fine '[ RUN      ] Passes.Fine' '[       OK ] Passes.Fine (0 ms)' -- no
  block Access.One '[ RUN      ] Access.One' 'a_test.cpp:9: Skipped' 'Access fixtures not found' '[  SKIPPED ] Access.One (0 ms)' -- yes
  block Access.Two '[ RUN      ] Access.Two' 'a_test.cpp:9: Skipped' 'Access fixtures not found' '[  SKIPPED ] Access.Two (0 ms)' -- yes
  block under_valgrind 'valgrind is not installed: under_valgrind skipped' -- yes
} > "$dir/Testing/Temporary/LastTest.log"
got="$("$skipped" "$dir")"
want="Skipped: 3 of the 4 tests (ctest counts them as passed):
     2  Access fixtures not found
     1  valgrind is not installed: under_valgrind skipped"
if [ "$got" != "$want" ]; then
  printf 'expected:\n%s\ngot:\n%s\n' "$want" "$got"
  exit 1
fi
