#!/usr/bin/env bash
# The examples' runner cannot be fooled: each fixture document in tests/examples makes one wrong
# claim in a way an easier runner would pass, and the runner must fail on it, naming the line.
# And under a launcher that crashes once the program has run, every example of the README fails.
#
#   tests/examples_test.sh PROGRAM
set -uo pipefail
cd "$(dirname "$0")"
program=$1
[[ $program != */* || $program == /* ]] || program=$OLDPWD/$program
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

# The fixture, and the start of the line the runner must write about it.
while read -r fixture said; do
  out=$(bash examples.sh "$program" "examples/$fixture")
  if [ $? -eq 0 ]; then
    fail "the runner passed examples/$fixture"
  elif ! grep -qF -- "examples/$fixture:$said" <<< "$out"; then
    fail "examples/$fixture: the runner did not say \"$said\": $out"
  fi
done << 'FIXTURES'
stdin.md      7: the example's output differs
pipe.md       4: the example exits with status 2, not 0
tabs.md       4: the example's output differs
list.md       11: the example's output differs
tilde.md      9: the example's output differs
indented.md   8: the example's output differs
before.md     4: the block holds a command, at line 5
status.md     4: the example's output differs
escapes.1     5: the example's output differs: $ echo 'x'
ex.1          9: the example's output differs
FIXTURES

launcher=$(mktemp)
trap 'rm -f "$launcher"' EXIT
printf '#!/bin/sh\n%s "$@"\nkill -SEGV $$\n' "${PIZZA_TEST_LAUNCHER:-}" > "$launcher"
chmod +x "$launcher"
out=$(PIZZA_TEST_LAUNCHER=$launcher bash examples.sh "$program" ../README.md)
run=$(sed -n 's/^.*README.md: \([0-9]*\) examples run$/\1/p' <<< "$out")
failed=$(grep -c 'README.md:[0-9]*: the example' <<< "$out")
[ -n "$run" ] && [ "$run" -gt 0 ] && [ "$failed" -ge "$run" ] ||
  fail "under a crashing launcher, $failed of ${run:-no} README examples failed"
[ "$status" -ne 0 ] || echo "the examples' runner: all passed"
exit "$status"
