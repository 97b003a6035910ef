#!/usr/bin/env bash
# `make install` and `make uninstall` as a user runs them: CMake's install of the files that
# cmake/contents.txt lists for the Debian package, a record that `sha256sum -c` passes, and an
# uninstall by that record alone that removes what is still as installed, keeps the rest, and
# leaves the shared folders.
#
#   tests/install_test.sh          (from any folder; the build is made in a folder of its own)
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
. "$source/tests/lib.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build=$work/build
install() { run_make -s -C "$source" install BUILD="$build" "$@" > /dev/null; }
uninstall() { run_make -s -C "${tree:-$source}" uninstall "$@" 2> "$work/said" > /dev/null; }
mapfile -t files < <(awk '$1 == "deb" { print $2 }' "$source/cmake/contents.txt")
tree_of() { (cd "$1" && find . -mindepth 1 | sort | tr '\n' ' '); }

# The shared folders that hold the files (bin, share/man/man1 and all above them), which an
# uninstall leaves.
shared() {  # the prefix
  for file in "${files[@]}"; do
    file=.$1/$file
    while file=${file%/*} && [ "$file" != . ]; do echo "$file"; done
  done | grep -v -e '/share/doc/pizza-counter$' | sort -u | tr '\n' ' '
}

# DESTDIR as given (one starting with / is under the test's own folder), PREFIX (none: the
# default), and the prefix as the record names it.
while IFS='|' read -r given prefix under; do
  destdir=${given/#\//$work/}
  [[ $given == /* ]] || destdir=$(realpath -m --relative-to="$source" "$work/$given")
  root=$(cd "$source" && realpath -m "${destdir//\$\$/\$}")
  settings=(DESTDIR="$destdir" ${prefix:+PREFIX="$prefix"})
  row="DESTDIR=$given PREFIX=${prefix:-(default)}"
  install "${settings[@]}" || fail "install $row"
  record=$root$under/share/pizza-counter/installed.sha256
  [ "$(cut -c 67- "$record" 2>&1)" = "$(printf "$under/%s\n" "${files[@]}")" ] ||
    fail "$row: the record lists $(cat "$record")"
  (cd "$root" && sed 's|  /|  ./|' "$record" | sha256sum --quiet -c) || fail "$row: sha256sum -c"
  uninstall "${settings[@]}" || fail "uninstall $row: $(said "$work/said")"
  [ -z "$(said "$work/said")" ] || fail "uninstall $row said: $(said "$work/said")"
  [ "$(tree_of "$root")" = "$(shared "$under")" ] || fail "uninstall $row left $(tree_of "$root")"
done << 'ROWS'
/a blank||/usr/local
/a 'quote" and $$ in it|/usr|/usr
/non-ASCII é ü|/usr|/usr
/trailing slash/|/usr/|/usr
relative|/usr|/usr
/prefix with blanks|/opt/pizza counter|/opt/pizza counter
ROWS

# From another tree with no build folder (as after make clean, or in a fresh clone), the record
# alone decides: a file edited since is kept and named, one removed since is named, the others
# go, and a user's files beside them stay.
install DESTDIR="$work/kept  here" PREFIX=/usr
tree=$work/other-tree
mkdir "$tree" && cp -r "$source/Makefile" "$source/CMakeLists.txt" "$source/cmake" "$tree"
echo "edited" >> "$work/kept  here/usr/share/doc/pizza-counter/copyright"
rm "$work/kept  here/usr/share/man/man1/pizza-counter.1.gz"
for mine in usr/bin/.pizza-counter.backup usr/share/pizza-counter/.installed.sha256.XXXXXX; do
  echo "mine" > "$work/kept  here/$mine"
done
mkdir "$work/kept  here/usr/bin/.pizza-counter.d"
uninstall DESTDIR="$work/kept  here" PREFIX=/usr || fail "uninstall from another tree: $(said "$work/said")"
[ "$(said "$work/said")" = "make uninstall: $work/kept  here/usr/share/man/man1/pizza-counter.1.gz was already gone
make uninstall: kept $work/kept  here/usr/share/doc/pizza-counter/copyright: it has changed since it was installed" ] ||
  fail "uninstall of a changed install said: $(said "$work/said")"
[ "$(tree_of "$work/kept  here")" = "$(printf './usr%s ' "" /bin /bin/.pizza-counter.backup \
  /bin/.pizza-counter.d /share /share/doc /share/doc/pizza-counter \
  /share/doc/pizza-counter/copyright /share/man /share/man/man1 /share/pizza-counter \
  /share/pizza-counter/.installed.sha256.XXXXXX)" ] ||
  fail "uninstall of a changed install left $(tree_of "$work/kept  here")"
[ -z "$(find "$tree" -newer "$work/kept  here/usr/bin")" ] || fail "uninstall wrote into the tree"
unset tree

# The snapshot, which shows that nothing changed, sees a changed mode, and a changed byte that
# keeps the size.
echo "a" > "$work/probe"
before=$(snapshot "$work" ./said)
chmod +x "$work/probe"
[ "$(snapshot "$work" ./said)" != "$before" ] || fail "the snapshot misses a changed mode"
before=$(snapshot "$work" ./said)
echo "b" > "$work/probe"
[ "$(snapshot "$work" ./said)" != "$before" ] || fail "the snapshot misses a changed byte"
rm "$work/probe"

# Refused in one line, naming the record or its line, and nothing removed: no record, an empty
# one, a line of another form, a path that is relative or has a .. component.
refused() {  # the line it must say, then the settings
  local before
  before=$(snapshot "$work" ./said)
  if uninstall "${@:2}"; then fail "uninstall ${*:2} succeeded"; fi
  [ "$(said "$work/said")" = "make uninstall: $1: nothing removed" ] || fail "uninstall ${*:2} said: $(said "$work/said")"
  [ "$(snapshot "$work" ./said)" = "$before" ] || fail "the refused uninstall ${*:2} changed a file"
}
refused "no record of an install at $work/no  record/usr/share/pizza-counter/installed.sha256" \
  DESTDIR="$work/no  record" PREFIX=/usr
install DESTDIR="$work/gar  bled" PREFIX=/usr
record="$work/gar  bled/usr/share/pizza-counter/installed.sha256"
cp "$record" "$work/record"
: > "$record"
refused "the record $record lists no file" DESTDIR="$work/gar  bled" PREFIX=/usr
sum=$(head -c 64 "$work/record")
for line in "garbage" "${sum:1}  /usr/bin/pizza-counter" "${sum^^}  /usr/bin/pizza-counter" \
  "$sum /usr/bin/pizza-counter" "$sum  usr/bin/pizza-counter" "$sum  /usr/../outside" \
  "$sum  /usr/share/.." "$sum  /.." "\\$sum  /usr/bin/pizza-counter"; do
  { head -n 2 "$work/record"; printf '%s\n' "$line"; tail -n +3 "$work/record"; } > "$record"
  refused "the record $record cannot be read at line 3" DESTDIR="$work/gar  bled" PREFIX=/usr
done
# Mended, even without the newline at its end, it is read to its last line.
printf '%s' "$(cat "$work/record")" > "$record"
uninstall DESTDIR="$work/gar  bled" PREFIX=/usr || fail "uninstall by the mended record: $(said "$work/said")"
[ "$(tree_of "$work/gar  bled")" = "$(shared /usr)" ] ||
  fail "uninstall by the mended record left $(tree_of "$work/gar  bled")"

# A relative PREFIX is refused before anything is made.
if run_make -s -C "$source" install BUILD="$work/fresh" PREFIX=usr/local > /dev/null \
  2> "$work/said"; then
  fail "install PREFIX=usr/local succeeded"
fi
[ "$(said "$work/said")" = "make install: PREFIX=usr/local is not an absolute path" ] ||
  fail "install PREFIX=usr/local said: $(said "$work/said")"
[ ! -e "$work/fresh" ] || fail "install PREFIX=usr/local made its build folder"
echo "install and uninstall: all passed"
