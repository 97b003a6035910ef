#!/usr/bin/env bash
# The statically linked program needs nothing installed where it runs: it names no interpreter
# and no shared library, and the README's examples print what they show when it runs in an
# empty root, a folder that holds only the program (and, for another processor, a qemu that is
# itself linked statically), in which a dynamically linked program cannot even start.
#
#   tests/static_test.sh PROGRAM [QEMU]
set -euo pipefail
cd "$(dirname "$0")/.."
program=$1 qemu=${2:-}
fail() {
  echo "FAIL: $*"
  exit 1
}

echo "-- $program names no interpreter and no shared library"
headers=$(readelf --program-headers --dynamic --wide "$program")
if grep -E 'Requesting program interpreter|\(NEEDED\)' <<< "$headers"; then
  fail "$program is linked dynamically"
fi

echo "-- the README's examples, with the program in an empty root"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cp "$program" "$root/pizza-counter"
run=(/pizza-counter)
if [ -n "$qemu" ]; then
  cp "$qemu" "$root/qemu"
  run=(/qemu /pizza-counter)
fi
# Root enters it with chroot; anyone else through a user namespace of their own.
enter=(chroot "$root")
[ "$(id -u)" -eq 0 ] || enter=(unshare --map-root-user chroot "$root")
# What makes the check worth having: this machine's own true, linked dynamically, cannot start
# there, for want of the loader and the C library.
cp /bin/true "$root/true"
if "${enter[@]}" /true 2> /dev/null; then fail "a dynamically linked program ran in $root"; fi
rm "$root/true"
[ "$(find "$root" -mindepth 1 | wc -l)" -eq "${#run[@]}" ] || fail "$root holds more than the program"
PIZZA_TEST_LAUNCHER="${enter[*]} ${run[*]:0:${#run[@]}-1}" tests/examples.sh /pizza-counter README.md
echo "static program: all passed"
