#!/usr/bin/env bash
# make distcheck's own checks, on small tarballs whose Makefile stands in for the project's: a
# sound one passes, and each that breaks one rule fails, naming it.
#
#   tests/distcheck_test.sh       (--as-user: as the user nobody, which a run as root starts)
set -euo pipefail
cd "$(dirname "$0")"
. ./lib.sh
# fail stops the script that calls it: one that went on could end with status 0.
! (fail "the check of fail" > /dev/null; true) || { echo "FAIL: fail goes on"; exit 1; }
top=$(mktemp -d)
trap 'chmod -R u+w "$top"; rm -rf "$top"' EXIT
# Paths with blanks in them, two in a row.
work="$top/a  b"
mkdir "$work"

# A sound tarball's Makefile: its install needs what its test built, its uninstall removes all;
# its test, that CMAKE_FLAGS reach it whole.
export CMAKE_FLAGS='-DONE=1  -DTWO=2'
sound='BUILD ?= build
test: ; [ "$(CMAKE_FLAGS)" = "-DONE=1  -DTWO=2" ] && mkdir -p "$(BUILD)" && touch "$(BUILD)/tested"
install: ; test -e "$(BUILD)/tested" && install -D /dev/null "$(DESTDIR)$(PREFIX)/bin/pizza-counter"
uninstall: ; rm "$(DESTDIR)$(PREFIX)/bin/pizza-counter"'
# The tarball pizza-counter-fake.tar.gz of one folder NAME holding that Makefile, changed by the
# sed script given, and the files given.
tarball() {  # name, sed script, files
  rm -rf "$work/tree" && mkdir -p "$work/tree/$1"
  sed "$2" <<< "$sound" > "$work/tree/$1/Makefile"
  for file in "${@:3}"; do
    mkdir -p "$work/tree/$1/$(dirname "$file")" && touch "$work/tree/$1/$file"
  done
  tar -czf "$work/pizza-counter-fake.tar.gz" -C "$work/tree" "$1"
}
# distcheck.sh run from a folder with blanks too.
mkdir "$work/tests" && cp distcheck.sh lib.sh "$work/tests/"
check() {
  bash "$work/tests/distcheck.sh" "$work/pizza-counter-fake.tar.gz" "$work/check" > "$work/out" 2>&1
}

# What a distcheck that was killed leaves, read-only, goes first.
mkdir -p "$work/check/left" && chmod -R a-w "$work/check"
tarball pizza-counter-fake ''
check || fail "distcheck failed a sound tarball: $(cat "$work/out")"
grep -qx 'distcheck: pizza-counter-fake.tar.gz is ready' "$work/out" ||
  fail "distcheck said: $(cat "$work/out")"
[ ! -e "$work/check" ] || fail "distcheck left $work/check"

# The sed script that breaks the Makefile, or the files, and the line distcheck must write (@ for
# the test's folder).
while IFS='|' read -r name script file said; do
  # Only root can write into the read-only tree, there for distcheck to see.
  [[ $script != *'touch written'* || $(id -u) -eq 0 ]] || continue
  tarball "$name" "$script" ${file:+"$file"}
  if check; then fail "distcheck passed the tarball of $name changed by sed $script $file"; fi
  [ ! -e "$work/check" ] || [ -z "$(find "$work/check" ! -perm -u+w)" ] ||
    fail "distcheck of $name left a read-only folder"
  said=${said//@/$work}
  [[ -z $said ]] || grep -qxF -- "$said" "$work/out" ||
    fail "distcheck did not say $said: $(cat "$work/out")"
done << 'CASES'
other-name|||FAIL: @/pizza-counter-fake.tar.gz holds no folder pizza-counter-fake
pizza-counter-fake|s/touch "$(BUILD)\/tested"/&; false/||
pizza-counter-fake|s/^uninstall: ; rm .*/uninstall: ; true/||FAIL: make uninstall left: ./usr/bin/pizza-counter
pizza-counter-fake|s/install -D/true/||FAIL: make install installed no program
pizza-counter-fake|s/^test: ; /test: ; chmod u+w Makefile \&\& /||FAIL: the build wrote into the source tree
pizza-counter-fake|s/^test: ; /test: ; touch written; /||
pizza-counter-fake||.git/HEAD|FAIL: @/pizza-counter-fake.tar.gz holds a git repository
CASES

# Run as root, the same checks as a user who is not root, for whom a read-only folder is
# read-only: distcheck must leave its work writable, and remove it.
# That run must say so at its end; a run that could not be made says why.
if [ "${1-}" = --as-user ]; then
  [ "$(id -u)" -ne 0 ] || fail "the checks as a user ran as root"
else
  # From a copy that the user can read, wherever the checkout is (/root is not theirs).
  chmod 755 "$top"
  mkdir "$top/copy" && cp distcheck_test.sh distcheck.sh lib.sh "$top/copy/"
  status=0
  said=$(as_nobody "$top/home" bash "$top/copy/distcheck_test.sh" --as-user 2>&1) || status=$?
  if [ "$status" -eq 2 ]; then
    [ "$(id -u)" -ne 0 ] || ! command -v setpriv > /dev/null ||
      fail "the checks as a user were skipped, run as root with setpriv: $said"
    echo "$said"
  elif [ "$status" -ne 0 ] || [ "${said##*$'\n'}" != "distcheck's checks: all passed (as a user)" ]; then
    fail "distcheck's checks as a user who is not root: $said"
  fi
fi
echo "distcheck's checks: all passed${1:+ (as a user)}"
