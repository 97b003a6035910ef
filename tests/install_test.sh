#!/usr/bin/env bash
# `make install` and `make uninstall` as a user runs them: CMake's install of exactly the files
# that cmake/contents.txt lists for the Debian package, and an uninstall that removes those
# files, whatever they hold now, then their doc folder if empty, and nothing else.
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

# The folders above the files (bin, share/man/man1 and all above them), which uninstall leaves,
# then with the doc folder and the files, as an install leaves them.
folders() {  # the prefix
  for file in "${files[@]}"; do
    file=.$1/$file
    while file=${file%/*} && [ "$file" != . ]; do echo "$file"; done
  done | grep -v -e '/share/doc/pizza-counter$' | sort -u
}
shared() { folders "$1" | tr '\n' ' '; }
installed() {  # the prefix
  { folders "$1"; echo ".$1/share/doc/pizza-counter"; printf '%s\n' "${files[@]/#/.$1/}"; } |
    sort | tr '\n' ' '
}

# DESTDIR as given (one starting with / is under the test's own folder), PREFIX (none: the
# default), and the prefix the files go under. CMake's manifest of the install must be the list,
# and the files the only ones written, so that no file is installed that uninstall leaves.
while IFS='|' read -r given prefix under; do
  destdir=${given/#\//$work/}
  [[ $given == /* ]] || destdir=$(realpath -m --relative-to="$source" "$work/$given")
  root=$(cd "$source" && realpath -m "${destdir//\$\$/\$}")
  settings=(DESTDIR="$destdir" ${prefix:+PREFIX="$prefix"})
  row="DESTDIR=$given PREFIX=${prefix:-(default)}"
  # Twice, as an upgrade over an earlier install does.
  install "${settings[@]}" && install "${settings[@]}" || fail "install $row"
  [ ! -e "$build/pizza_counter_tests" ] || fail "install $row built the test suite"
  [ "$(cat "$build/install_manifest_Unspecified.txt")" = "$(printf '%s\n' "${files[@]/#/$under/}")" ] ||
    fail "install $row installed $(cat "$build/install_manifest_Unspecified.txt")"
  [ "$(tree_of "$root")" = "$(installed "$under")" ] || fail "install $row wrote $(tree_of "$root")"
  uninstall "${settings[@]}" || fail "uninstall $row: $(said "$work/said")"
  [ -z "$(said "$work/said")" ] || fail "uninstall $row said: $(said "$work/said")"
  [ "$(tree_of "$root")" = "$(shared "$under")" ] || fail "uninstall $row left $(tree_of "$root")"
done << 'ROWS'
/a blank|/usr/local|/usr/local
/a 'quote" and $$ in it|/usr|/usr
/non-ASCII é ü|/usr|/usr
/trailing slash/|/usr/|/usr
relative|/usr|/usr
/prefix with blanks|/opt/pizza counter|/opt/pizza counter
ROWS

# From a tree with no build folder (as after make clean, or in a fresh clone), after an upgrade
# cut short (the program left empty): every file goes, edited or not, one already gone is no
# failure, and a user's files beside them stay, with the doc folder that holds one.
tree=$work/other-tree
mkdir "$tree" && cp -r "$source/Makefile" "$source/CMakeLists.txt" "$source/cmake" "$tree"
install DESTDIR="$work/kept  here" PREFIX=/usr
: > "$work/kept  here/usr/bin/pizza-counter"
echo "edited" >> "$work/kept  here/usr/share/doc/pizza-counter/copyright"
rm "$work/kept  here/usr/share/man/man1/pizza-counter.1.gz"
for mine in usr/bin/.pizza-counter.backup usr/share/doc/pizza-counter/notes; do
  echo "mine" > "$work/kept  here/$mine"
done
mkdir "$work/kept  here/usr/bin/.pizza-counter.d"
uninstall DESTDIR="$work/kept  here" PREFIX=/usr || fail "uninstall from another tree: $(said "$work/said")"
[ -z "$(said "$work/said")" ] || fail "uninstall from another tree said: $(said "$work/said")"
[ "$(tree_of "$work/kept  here")" = "$(printf './usr%s ' "" /bin /bin/.pizza-counter.backup \
  /bin/.pizza-counter.d /share /share/doc /share/doc/pizza-counter \
  /share/doc/pizza-counter/notes /share/man /share/man/man1)" ] ||
  fail "uninstall from another tree left $(tree_of "$work/kept  here")"
[ -z "$(find "$tree" -newer "$work/kept  here/usr/bin")" ] || fail "uninstall wrote into the tree"
unset tree

# A relative PREFIX, which CMake would take from the build folder, is refused in one line before
# anything is made or removed.
for prefix in usr/local 'opt/two  blanks' ''; do
  for target in install uninstall; do
    if run_make -s -C "$source" "$target" BUILD="$work/fresh" DESTDIR="$work/refused" \
      PREFIX="$prefix" > /dev/null 2> "$work/said"; then
      fail "$target PREFIX=$prefix succeeded"
    fi
    [ "$(said "$work/said")" = "make $target: PREFIX=$prefix is not an absolute path" ] ||
      fail "$target PREFIX=$prefix said: $(said "$work/said")"
    [ ! -e "$work/fresh" ] && [ ! -e "$work/refused" ] || fail "$target PREFIX=$prefix made files"
  done
done

# As a user who may not remove the files, from a tree that user can read wherever the checkout
# is: rm names each file, nothing goes, and make fails. As a user who may, an install and
# uninstall of their own, from a copy of the source, leave the shared folders.
chmod 755 "$work"
tree=$work/other-tree
install DESTDIR="$work/not theirs" PREFIX=/usr
before=$(snapshot "$work/not theirs")
nobody() { as_nobody "$work/nobody" "${clean_make[@]}" "$@"; }
if nobody -s -C "$tree" uninstall DESTDIR="$work/not theirs" PREFIX=/usr > /dev/null \
  2> "$work/said"; then
  fail "uninstall by a user who may not remove the files succeeded: $(cat "$work/said")"
elif [ $? -eq 2 ] && [[ $(cat "$work/said") == skipped* ]]; then
  cat "$work/said"
else
  [ "$(said "$work/said")" = "$(printf "rm: cannot remove '$work/not theirs/usr/%s': Permission denied\n" \
    "${files[@]}")" ] || fail "uninstall by a user who may not remove the files said: $(cat "$work/said")"
  [ "$(snapshot "$work/not theirs")" = "$before" ] ||
    fail "uninstall by a user who may not remove the files changed them"
  mkdir "$work/copy"
  tar -C "$source" --exclude=./.git --exclude='./build*' -cf - . | tar -C "$work/copy" -xf -
  nobody -s -C "$work/copy" install BUILD="$work/nobody/build" DESTDIR="$work/nobody/root" \
    PREFIX=/usr > /dev/null 2> "$work/said" || fail "install as a user: $(cat "$work/said")"
  nobody -s -C "$tree" uninstall DESTDIR="$work/nobody/root" PREFIX=/usr > /dev/null \
    2> "$work/said" || fail "uninstall as a user: $(cat "$work/said")"
  [ "$(tree_of "$work/nobody/root")" = "$(shared /usr)" ] ||
    fail "uninstall as a user left $(tree_of "$work/nobody/root")"
fi
echo "install and uninstall: all passed"
