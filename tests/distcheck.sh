#!/usr/bin/env bash
# The release tarball proved as a user gets it: unpacked into a source tree made read-only, built
# and tested in a folder of its own, installed into a DESTDIR and uninstalled. It fails if
# anything but the shared folders is left in the DESTDIR, or if anything in the source tree
# changed: a file's content, mode or type.
#
#   tests/distcheck.sh TARBALL FOLDER       (FOLDER: emptied, then the work is done in it;
#                                            CMAKE_FLAGS: given to every make there)
set -euo pipefail
. "$(dirname "$0")/lib.sh"
tarball=$(realpath "$1")
work=$(realpath -m "$2")
build() { run_make -s -C "$source" BUILD="$work/build" CMAKE_FLAGS="${CMAKE_FLAGS-}" "$@"; }

[ ! -e "$work" ] || { chmod -R u+w "$work" && rm -rf "$work"; }
# Left writable whatever happens, so that make clean can remove it.
trap '[ ! -d "$work" ] || chmod -R u+w "$work"' EXIT
mkdir -p "$work/stage"
tar -xzf "$tarball" -C "$work"
source=$work/$(basename "$tarball" .tar.gz)
[ -d "$source" ] || fail "$tarball holds no folder $(basename "$source")"
[ ! -e "$source/.git" ] || fail "$tarball holds a git repository"
chmod -R a-w "$source"
before=$(snapshot "$source")

echo "-- make test in $work/build"
build test
echo "-- make install and make uninstall into $work/stage"
build install DESTDIR="$work/stage" PREFIX=/usr > /dev/null
[ -x "$work/stage/usr/bin/pizza-counter" ] || fail "make install installed no program"
build uninstall DESTDIR="$work/stage" PREFIX=/usr > /dev/null
left=$(cd "$work/stage" && find . ! -type d)
[ -z "$left" ] || fail "make uninstall left: $left"
[ "$(snapshot "$source")" = "$before" ] || fail "the build wrote into the source tree"
chmod -R u+w "$work"
rm -rf "$work"
echo "distcheck: $(basename "$tarball") is ready"
