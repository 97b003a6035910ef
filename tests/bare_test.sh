#!/usr/bin/env bash
# From a bare Debian, as a new user meets the project: a Debian 12 root and a Debian 13 root with
# nothing but the base system (debootstrap's minbase), a clean clone of the last commit in each,
# in /root as a root user makes it, the README's set-up line run as the README writes it, then
# `make run` with piped answers and `make test`, which must run every test, then its install
# lines: the package made, installed and its manual page shown. And the static
# program's tarball at an older till: the examples of its README.txt in a Debian 11 root.
# The roots come from the package registry that this machine's apt sources name; a release that
# it does not serve fails the test.
#
#   tests/bare_test.sh FOLDER TARBALL      (as root; FOLDER: emptied, then the roots are made in
#                                           it; DEBOOTSTRAP, GIT: the tools to run)
set -euo pipefail
cd "$(dirname "$0")/.."
. tests/lib.sh
work=$(realpath -m "$1") tarball=$(realpath "$2")
debootstrap=$(tool DEBOOTSTRAP) git=$(tool GIT)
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

# The README's set-up line, make run and make test in a new root of the release given.
prove() {  # release, its number
  root=$work/debian$2
  echo "-- a Debian $2 root, from $mirror"
  make_root "$1" "$root" || fail "debootstrap of Debian $2: $(tail -n 5 "$root.log")"
  "$git" clone -q . "$root/root/pizza-counter"
  echo "-- $setup"
  in_root "apt-get update -qq && ${setup#sudo }" > "$root.setup.log" 2>&1 ||
    fail "the README's set-up line in Debian $2: $(tail -n 20 "$root.setup.log")"
  echo "-- make run, with the answers of the README's session"
  in_root "cd ~/pizza-counter && printf '1 1 1 2\n0\n' | make run" > "$root.run.out" \
    2> "$root.run.err" || fail "make run in Debian $2: $(cat "$root.run.err")"
  [ "$(cat "$root.run.err")" = "building build/pizza-counter" ] ||
    fail "make run in Debian $2 said: $(cat "$root.run.err")"
  [ "$(tail -n 2 "$root.run.out")" = "-------------------Total Cost : 194-----------------------
Thanks for Shopping with us" ] || fail "make run in Debian $2 printed: $(cat "$root.run.out")"
  echo "-- make test, every test run"
  in_root "cd ~/pizza-counter && make test" > "$root.test.log" 2>&1 ||
    fail "make test in the Debian $2 root: $(tail -n 30 "$root.test.log")"
  ! grep -q 'did not run' "$root.test.log" ||
    fail "make test in Debian $2 skipped tests with the README's packages: $(grep -A 20 'did not run' "$root.test.log")"
  echo "-- the README's install lines"
  in_root "set -e; cd ~/pizza-counter; $install" > "$root.install.log" 2>&1 ||
    fail "the README's install lines in Debian $2: $(tail -n 20 "$root.install.log")"
  grep -q '^PIZZA-COUNTER(1)' "$root.install.log" ||
    fail "man pizza-counter in Debian $2 showed no page: $(tail -n 20 "$root.install.log")"
}
setup=$(sed -n 's/^ *\(sudo apt-get install .*\)$/\1/p' README.md)
[ "$(wc -l <<< "$setup")" -eq 1 ] || fail "the README has not one set-up line: $setup"
# The lines of the README's block under "Installing", run as root, so without their sudo.
install=$(sed -n '/^## Installing/,/^## / s/^    \(sudo \)\{0,1\}//p' README.md)
[ "$(wc -l <<< "$install")" -ge 3 ] || fail "the README has no install lines: $install"
prove bookworm 12
prove trixie 13

root=$work/debian11
echo "-- the static program's README.txt in a Debian 11 root"
make_root bullseye "$root" || fail "debootstrap of Debian 11: $(tail -n 5 "$root.log")"
ROOT=$root tests/static_test.sh "$tarball"
echo "bare Debian: all passed"
