#!/usr/bin/env bash
# The static program's tarball as the till gets it: its program names no interpreter and no
# shared library, and the examples of its README.txt print what they show with the program run in
# a root that holds nothing else (and, for another processor, a qemu that is itself linked
# statically), where a dynamically linked program cannot even start; or in the root of another
# system given as ROOT (an older Debian), into which the program is copied for the run.
#
#   tests/static_test.sh TARBALL [QEMU]       (ROOT: that system's root, else an empty one)
set -euo pipefail
cd "$(dirname "$0")/.."
. tests/lib.sh
tarball=$1 qemu=${2:-}
work=$(mktemp -d)
root=$(realpath -m "${ROOT:-$work/root}")
trap 'rm -rf "$work" "$root/pizza-counter" "$root/qemu"' EXIT
tar -xzf "$tarball" -C "$work"
folder=$(echo "$work"/pizza-counter-*/)
program=$folder/pizza-counter

echo "-- $program names no interpreter and no shared library"
headers=$("$(tool READELF)" --program-headers --dynamic --wide "$program")
if grep -E 'Requesting program interpreter|\(NEEDED\)' <<< "$headers"; then
  fail "$program is linked dynamically"
fi

echo "-- the examples of its README.txt, with the program in ${ROOT:-an empty root}"
mkdir -p "$root"
cp "$program" "$root/pizza-counter"
run=(/pizza-counter)
if [ -n "$qemu" ]; then
  cp "$qemu" "$root/qemu"
  run=(/qemu /pizza-counter)
fi
# Root enters it with chroot; anyone else through a user namespace of their own.
enter=(chroot "$root")
[ "$(id -u)" -eq 0 ] || enter=(unshare --map-root-user chroot "$root")
if [ -z "${ROOT:-}" ]; then
  # What makes the check worth having: this machine's own true, linked dynamically, cannot
  # start there, for want of the loader and the C library.
  cp /bin/true "$root/true"
  if "${enter[@]}" /true 2> /dev/null; then fail "a dynamically linked program ran in $root"; fi
  rm "$root/true"
  [ "$(find "$root" -mindepth 1 | wc -l)" -eq "${#run[@]}" ] || fail "$root holds more than the program"
fi
PIZZA_TEST_LAUNCHER="${enter[*]} ${run[*]:0:${#run[@]}-1}" tests/examples.sh /pizza-counter \
  "$folder/README.txt"
echo "static program: all passed"
