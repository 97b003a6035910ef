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
# A date for the builds here, so that none notes on standard error that it has none (in a tree
# without git, or as another user, to whom the repository is not theirs).
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-1}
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
  # Twice, as an upgrade over an earlier install does.
  install "${settings[@]}" && install "${settings[@]}" || fail "install $row"
  [ ! -e "$build/pizza_counter_tests" ] || fail "install $row built the test suite"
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
# A file outside the root, which a line naming it must never reach.
echo "outside" > "$work/v"
for line in "garbage" "${sum:1}  /usr/bin/pizza-counter" "${sum^^}  /usr/bin/pizza-counter" \
  "$sum /usr/bin/pizza-counter" "$sum  usr/bin/pizza-counter" "$sum  /usr/../outside" \
  "$sum  /usr/share/.." "$sum  /.." "\\$sum  /usr/bin/pizza-counter" "$sum  /usr/./bin/x" \
  "$sum  /usr/bin/pizza-counter"$'\r' "$sum  /usr/bin/pizza-counter " \
  "$sum  /usr/bin/pizza-counter"$'\t' "" "$sum  /usr/../../v"; do
  { head -n 2 "$work/record"; printf '%s\n' "$line"; tail -n +3 "$work/record"; } > "$record"
  refused "the record $record cannot be read at line 3" DESTDIR="$work/gar  bled" PREFIX=/usr
done
# Bytes that no text line holds: a NUL in a line, a line of NULs after one that names the file
# outside, a record of NULs only, a record with CRLF line ends.
{ head -n 2 "$work/record"; printf '%s  /usr/bin/pizza\0counter\n' "$sum"; } > "$record"
refused "the record $record cannot be read at line 3" DESTDIR="$work/gar  bled" PREFIX=/usr
{ cat "$work/record"; printf '%s  /../../v\n\0\n' "$(sha256sum < "$work/v" | cut -c 1-64)"; } \
  > "$record"
refused "the record $record cannot be read at line 5" DESTDIR="$work/gar  bled" PREFIX=/usr
printf '\0\0\0\0' > "$record"
refused "the record $record cannot be read at line 1" DESTDIR="$work/gar  bled" PREFIX=/usr
sed 's/$/\r/' "$work/record" > "$record"
refused "the record $record cannot be read at line 1" DESTDIR="$work/gar  bled" PREFIX=/usr
# A file outside the PREFIX that uninstall is given, in the record's own form: on a line of its
# own, on a last line without its newline, and for a PREFIX that is also a pattern.
{ cat "$work/record"; printf '%s  /etc/v\n' "$sum"; } > "$record"
refused "the record $record names a file outside PREFIX=/usr at line 5" \
  DESTDIR="$work/gar  bled" PREFIX=/usr
{ cat "$work/record"; printf '%s  /etc/v' "$sum"; } > "$record"
refused "the record $record names a file outside PREFIX=/usr at line 5" \
  DESTDIR="$work/gar  bled" PREFIX=/usr
mkdir -p "$work/pattern/opt/p  */share/pizza-counter"
printf '%s  /opt/p  q/bin/pizza-counter\n' "$sum" > "$work/pattern/opt/p  */share/pizza-counter/installed.sha256"
refused "the record $work/pattern/opt/p  */share/pizza-counter/installed.sha256 names a file outside PREFIX=/opt/p  * at line 1" \
  DESTDIR="$work/pattern" PREFIX='/opt/p  *'
rm -r "$work/pattern"

# Mended, even without the newline at its end, it is read to its last line; a new copy that an
# install left unfinished goes with it, but a folder of that name is not its own.
printf '%s' "$(cat "$work/record")" > "$record"
echo "unfinished" > "$record.new"
uninstall DESTDIR="$work/gar  bled" PREFIX=/usr || fail "uninstall by the mended record: $(said "$work/said")"
[ "$(tree_of "$work/gar  bled")" = "$(shared /usr)" ] ||
  fail "uninstall by the mended record left $(tree_of "$work/gar  bled")"
install DESTDIR="$work/gar  bled" PREFIX=/usr
mkdir "$record.new"
uninstall DESTDIR="$work/gar  bled" PREFIX=/usr || fail "uninstall beside a folder: $(said "$work/said")"
rmdir "$record.new" "${record%/*}"
[ "$(tree_of "$work/gar  bled")" = "$(shared /usr)" ] ||
  fail "uninstall beside a folder left $(tree_of "$work/gar  bled")"

# A file that cannot be read (here a FIFO, which would hang a read) is named and kept, with the
# record, and the status is 1; the others go.
install DESTDIR="$work/fi  fo" PREFIX=/usr
rm "$work/fi  fo/usr/bin/pizza-counter" && mkfifo "$work/fi  fo/usr/bin/pizza-counter"
if timeout 60 "${clean_make[@]}" -s -C "$source" uninstall DESTDIR="$work/fi  fo" PREFIX=/usr \
  2> "$work/said" > /dev/null; then
  fail "uninstall with a FIFO in place succeeded"
fi
record="$work/fi  fo/usr/share/pizza-counter/installed.sha256"
[ "$(said "$work/said")" = "make uninstall: cannot read $work/fi  fo/usr/bin/pizza-counter: kept
make uninstall: the record $record is kept, for another try" ] ||
  fail "uninstall with a FIFO in place said: $(said "$work/said")"
[ "$(tree_of "$work/fi  fo")" = "$(printf './usr%s ' "" /bin /bin/pizza-counter /share /share/doc \
  /share/doc/pizza-counter /share/man /share/man/man1 /share/pizza-counter \
  /share/pizza-counter/installed.sha256)" ] ||
  fail "uninstall with a FIFO in place left $(tree_of "$work/fi  fo")"

# The record is written from CMake's manifest of this install, never through a link planted in
# its place, and never from a manifest that is not its own: a package made meanwhile rewrites
# install_manifest.txt (here planted), and a manifest naming a file outside PREFIX (here written
# by a CMake that adds one) is refused with no record.
mkdir -p "$work/linked/usr/share/pizza-counter"
ln -s "$work/v" "$work/linked/usr/share/pizza-counter/installed.sha256.new"
echo "/usr/bin/pizza-counter" > "$build/install_manifest.txt"
install DESTDIR="$work/linked" PREFIX=/opt/p || fail "install with a link planted"
[ "$(cat "$work/v")" = outside ] || fail "install wrote through a link"
[ "$(cut -c 67- "$work/linked/opt/p/share/pizza-counter/installed.sha256")" = \
  "$(printf "/opt/p/%s\n" "${files[@]}")" ] || fail "install recorded another manifest"
printf '#!/bin/sh\n"%s" "$@" && case "$*" in *--install*) printf "\\n/usr/v" >> "%s" ;; esac\n' \
  "$(command -v cmake)" "$build/install_manifest_Unspecified.txt" > "$work/cmake"
chmod +x "$work/cmake"
if run_make -s -C "$source" install BUILD="$build" CMAKE="$work/cmake" DESTDIR="$work/for  eign" \
  PREFIX='/u*' > /dev/null 2> "$work/said"; then
  fail "install from a foreign manifest succeeded"
fi
[ "$(said "$work/said")" = "make install: /usr/v is not under PREFIX=/u*: nothing recorded" ] ||
  fail "install from a foreign manifest said: $(said "$work/said")"
[ -z "$(find "$work/for  eign/u*/share/pizza-counter" -type f)" ] ||
  fail "install from a foreign manifest left $(tree_of "$work/for  eign/u*/share/pizza-counter")"

# What CMake would not take as it is, and a relative PREFIX, are refused in one line before
# anything is made; a folder in the way of the record's new copy too, before any file is copied.
# Were one taken, its files would go to the test's own folder: DESTDIR is there (<work> in a
# row), or else the home folder that CMake takes for a ~ is.
mkdir -p "$work/in the way/usr/share/pizza-counter/installed.sha256.new" "$work/home"
# What the refusal says after the setting, where a row does not say it.
declare -A refusal=(
  [PREFIX]=": CMake would not take a ; \\ // . or .. folder or control character as it is"
  [DESTDIR]=": CMake would not take a \\, a leading ~ or a .. after a folder as it is")
while IFS='|' read -r setting message; do
  setting=${setting//\\n/$'\n'}
  setting=${setting//<work>/$work}
  message=$setting${message:-${refusal[${setting%%=*}]}}
  settings=("$setting")
  [[ $setting == DESTDIR=* ]] || settings=(DESTDIR="$work/refused" "$setting")
  if HOME=$work/home run_make -s -C "$source" install BUILD="$work/fresh" "${settings[@]}" \
    > /dev/null 2> "$work/said"; then
    fail "install $setting succeeded"
  fi
  [ "$(said "$work/said")" = "make install: $message" ] ||
    fail "install $setting said: $(said "$work/said")"
  [ ! -e "$work/fresh" ] || fail "install $setting made its build folder"
done << 'ROWS'
PREFIX=usr/local| is not an absolute path
PREFIX=opt/two  blanks| is not an absolute path
PREFIX=/opt/two  blanks/..
PREFIX=/opt/a/../b
PREFIX=/opt/./b
PREFIX=/opt/b/..
PREFIX=/opt/b/.
PREFIX=/opt/semi;colon
PREFIX=/opt/line\nbreak
PREFIX=/opt/back\slash
PREFIX=//opt/network
DESTDIR=<work>/o/b\tz
DESTDIR=~/x
DESTDIR=<work>/a/../b
DESTDIR=<work>/x/..
DESTDIR=<work>/two  blanks/..
ROWS
if run_make -s -C "$source" install BUILD="$work/fresh" DESTDIR="$work/in the way" PREFIX=/usr \
  > /dev/null 2> "$work/said"; then
  fail "install with a folder in the way succeeded"
fi
[ "$(said "$work/said")" = "make install: $work/in the way/usr/share/pizza-counter/installed.sha256.new is in the way" ] ||
  fail "install with a folder in the way said: $(said "$work/said")"
[ ! -e "$work/fresh" ] || fail "install with a folder in the way made its build folder"
[ ! -e "$work/refused" ] && [ -z "$(ls -A "$work/home")" ] || fail "a refused install made files"

# As a user who may not remove the files: each is named, nothing goes, the record is kept and the
# status is 1. As a user who may, an install and uninstall of their own leave the shared folders.
chmod 755 "$work"
install DESTDIR="$work/not theirs" PREFIX=/usr
record="$work/not theirs/usr/share/pizza-counter/installed.sha256"
before=$(snapshot "$work/not theirs")
nobody() { as_nobody "$work/nobody" "${clean_make[@]}" "$@"; }
if nobody -s -C "$source" uninstall DESTDIR="$work/not theirs" PREFIX=/usr > /dev/null \
  2> "$work/said"; then
  fail "uninstall by a user who may not remove the files succeeded: $(cat "$work/said")"
elif [ $? -eq 2 ] && [[ $(cat "$work/said") == skipped* ]]; then
  cat "$work/said"
else
  [ "$(grep -c 'Permission denied' "$work/said")" -eq "${#files[@]}" ] &&
    [ "$(said "$work/said" | tail -n 1)" = "make uninstall: the record $record is kept, for another try" ] ||
    fail "uninstall by a user who may not remove the files said: $(cat "$work/said")"
  [ "$(snapshot "$work/not theirs")" = "$before" ] ||
    fail "uninstall by a user who may not remove the files changed them"
  chown -R nobody "$build"
  nobody -s -C "$source" install BUILD="$build" DESTDIR="$work/nobody/root" PREFIX=/usr \
    > /dev/null 2> "$work/said" || fail "install as a user: $(cat "$work/said")"
  nobody -s -C "$source" uninstall DESTDIR="$work/nobody/root" PREFIX=/usr > /dev/null \
    2> "$work/said" || fail "uninstall as a user: $(cat "$work/said")"
  [ "$(tree_of "$work/nobody/root")" = "$(shared /usr)" ] ||
    fail "uninstall as a user left $(tree_of "$work/nobody/root")"
fi
[ "$(cat "$work/v")" = outside ] || fail "the file outside the root changed"
echo "install and uninstall: all passed"
