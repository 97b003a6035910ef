#!/usr/bin/env bash
# The examples' runner cannot be fooled: each fixture document in tests/examples makes one wrong
# claim in a way an easier runner would pass, and the runner must fail on it, naming the line;
# the right.* fixtures make only right claims in the ways an easier runner would trip on, and it
# must pass them, from folders and with paths that hold blanks too. And under a launcher that
# crashes once the program has run, every example of the README fails.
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
# A failure said is a failure counted: else the test could say FAIL and end with status 0.
(fail "the check of fail" | grep -q '^FAIL: the check of fail$' && fail x > /dev/null &&
  [ "$status" -eq 1 ]) || { echo "FAIL: fail does not count a failure"; exit 1; }

# The fixture, and the start of the line the runner must write about it (the whole line, where it
# ends with $).
while read -r fixture said; do
  out=$(bash examples.sh "$program" "examples/$fixture")
  if [ $? -eq 0 ]; then
    fail "the runner passed examples/$fixture"
  elif [[ $said == *'$' ]]; then
    grep -qxF -- "examples/$fixture:${said%\$}" <<< "$out" ||
      fail "examples/$fixture: the runner did not say \"${said%\$}\": $out"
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
before.md     4: the block holds a command, at line 5, but does not begin with one$
first.md      4: the example's output differs: $ pizza-counter --version | head -n 1$
wrong-status.md  4: the example exits with status 2, not 3
fence-after-indented.md  3: the example's output differs
prose-after.md  3: the example's output differs
unclosed.md   9: the example's output differs
indented-after-fence.md  7: the example's output differs
lines.1       6: the block has a line that groff does not render as one$
none.md       1: no example found$
status.md     4: the example's output differs
escapes.1     5: the example's output differs: $ echo 'x'
ex.1          9: the example's output differs
empty.1       7: the example's output differs
leaves.md     4: the example leaves files behind: bill.txt: $ echo kept > bill.txt; cat bill.txt$
FIXTURES

# The right fixtures pass, and so they do with blanks in the temporary folder, in the program's
# path, given relative to the folder the runner starts in, in the documents' path and in the
# runner's own; there a wrong claim is still named with the document's whole path.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash examples.sh "$program" examples/right.* > "$work/out" || fail "the runner failed: $(cat "$work/out")"
mkdir -p "$work/tmp  dir" "$work/the  program" "$work/the  documents" "$work/the  source/tests"
cp "$program" "$work/the  program/"
cp examples/right.* examples/first.md examples/wrong-status.md examples/before.md \
  "$work/the  documents/"
cp examples.sh "$work/the  source/tests/"
blanks() {
  (cd "$work" && TMPDIR="$work/tmp  dir" bash "the  source/tests/examples.sh" \
    "the  program/${program##*/}" "$@")
}
blanks "the  documents/right.md" "the  documents/right.1" > "$work/out" ||
  fail "the runner failed with blanks: $(cat "$work/out")"
! blanks "the  documents/"{first,wrong-status,before}.md > "$work/out" ||
  fail "the runner passed wrong claims with blanks: $(cat "$work/out")"
diff - <(grep '^the  documents/' "$work/out") << 'SAID' || fail "the runner with blanks said that"
the  documents/first.md:4: the example's output differs: $ pizza-counter --version | head -n 1
the  documents/first.md: 2 examples run
the  documents/wrong-status.md:4: the example exits with status 2, not 3: $ pizza-counter --now 2> /dev/null
the  documents/wrong-status.md: 1 examples run
the  documents/before.md:4: the block holds a command, at line 5, but does not begin with one
the  documents/before.md:1: no example found
the  documents/before.md: 0 examples run
SAID

launcher=$work/launcher
printf '#!/bin/sh\n%s "$@"\nkill -SEGV $$\n' "${PIZZA_TEST_LAUNCHER:-}" > "$launcher"
chmod +x "$launcher"
out=$(PIZZA_TEST_LAUNCHER=$launcher bash examples.sh "$program" ../README.md)
run=$(sed -n 's/^.*README.md: \([0-9]*\) examples run$/\1/p' <<< "$out")
failed=$(grep -c 'README.md:[0-9]*: the example' <<< "$out")
[ -n "$run" ] && [ "$run" -gt 0 ] && [ "$failed" -ge "$run" ] ||
  fail "under a crashing launcher, $failed of ${run:-no} README examples failed"
[ "$status" -ne 0 ] || echo "the examples' runner: all passed"
exit "$status"
