#!/usr/bin/env bash
# From a bare Debian, as a new user meets the project: a Debian 12 root with nothing but the base
# system (debootstrap's minbase), a clean clone of the last commit in it, the README's set-up
# line run as the README writes it, then `make run` with piped answers and `make test`, which must
# run every test. And the static program's tarball at an older till: the examples of its
# README.txt in a Debian 11 root.
# Both roots come from the package registry that this machine's apt sources name.
#
#   tests/bare_test.sh FOLDER TARBALL      (as root; FOLDER: emptied, then the roots are made in
#                                           it; DEBOOTSTRAP: the debootstrap to run)
set -euo pipefail
cd "$(dirname "$0")/.."
. tests/lib.sh
work=$(realpath -m "$1") tarball=$(realpath "$2")
debootstrap=${DEBOOTSTRAP:-debootstrap}
# The main archive of this machine's own Debian, as apt's configuration names it.
mirror=$(apt-get indextargets --format '$(REPO_URI) $(LABEL)' |
  awk '$2 == "Debian" { print $1; exit }')
[ -n "$mirror" ] || fail "apt's sources name no Debian archive"
# Mounted in a root: its /proc. Removed without crossing into a mount that is left.
cleanup() {
  for root in "$work"/*/; do ! mountpoint -q "$root/proc" || umount "$root/proc"; done
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT
cleanup
mkdir -p "$work"
# A root of the Debian release given, with /proc; apt answers yes and installs no recommended
# package, so that the README's line must name every package itself.
make_root() {  # release, folder
  "$debootstrap" --variant=minbase "$1" "$2" "$mirror" > "$2.log" 2>&1 || return 1
  mount -t proc proc "$2/proc"
  printf 'APT::Get::Assume-Yes "true";\nAPT::Install-Recommends "false";\n' \
    > "$2/etc/apt/apt.conf.d/90bare-test"
}
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root bash -c "$1"; }

root=$work/debian12
echo "-- a Debian 12 root, from $mirror"
make_root bookworm "$root" || fail "debootstrap of Debian 12: $(tail -n 5 "$root.log")"
git clone -q . "$root/pizza-counter"
setup=$(sed -n 's/^ *\(sudo apt-get install .*\)$/\1/p' README.md)
[ "$(wc -l <<< "$setup")" -eq 1 ] || fail "the README has not one set-up line: $setup"
echo "-- $setup"
in_root "apt-get update -qq && ${setup#sudo }" > "$work/setup.log" 2>&1 ||
  fail "the README's set-up line: $(tail -n 20 "$work/setup.log")"
echo "-- make run, with the answers of the README's session"
in_root "cd /pizza-counter && printf '1 1 1 2\n0\n' | make run" > "$work/run.out" \
  2> "$work/run.err" || fail "make run: $(cat "$work/run.err")"
[ "$(cat "$work/run.err")" = "building build/pizza-counter" ] ||
  fail "make run said: $(cat "$work/run.err")"
[ "$(tail -n 2 "$work/run.out")" = "-------------------Total Cost : 194-----------------------
Thanks for Shopping with us" ] || fail "make run printed: $(cat "$work/run.out")"
echo "-- make test, every test run"
in_root "cd /pizza-counter && make test" > "$work/test.log" 2>&1 ||
  fail "make test in the Debian 12 root: $(tail -n 30 "$work/test.log")"
! grep -q 'did not run' "$work/test.log" ||
  fail "make test skipped tests with the README's packages: $(grep -A 20 'did not run' "$work/test.log")"

root=$work/debian11
echo "-- the static program's README.txt in a Debian 11 root"
if make_root bullseye "$root"; then
  ROOT=$root tests/static_test.sh "$tarball"
elif grep -q 'Failed getting release file' "$root.log"; then
  echo "skipped: $mirror does not serve Debian 11 (bullseye)"
else
  fail "debootstrap of Debian 11: $(tail -n 5 "$root.log")"
fi
echo "bare Debian: all passed"
