#!/usr/bin/env bash
# `make install` and `make uninstall` as a user runs them: exactly the files that
# cmake/contents.txt lists for the Debian package, which are those of CMake's install rules,
# installed under "$DESTDIR$PREFIX" and removed from there, whatever characters the two hold;
# uninstall says each path it removes, then removes their doc folder if empty and the record of
# earlier versions, and nothing else. A value that only a shell expands is refused, and no
# FIFO or folder in the way makes either hang or write inside it.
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
uninstall() { run_make -s -C "${tree:-$source}" uninstall "$@" 2> "$work/said" > "$work/out"; }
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

echo "-- the list is what CMake's install rules install, which the Debian package is made by"
install DESTDIR="$work/first" PREFIX=/usr
"${CMAKE:-cmake}" --install "$build" --prefix "$work/cmake/usr" --component Unspecified > /dev/null
[ "$(tree_of "$work/cmake")" = "$(tree_of "$work/first")" ] ||
  fail "CMake installs $(tree_of "$work/cmake"), the list $(tree_of "$work/first")"
for file in "${files[@]}"; do
  [ "$(stat -c %a "$work/cmake/usr/$file")" = "$(stat -c %a "$work/first/usr/$file")" ] &&
    cmp -s "$work/cmake/usr/$file" "$work/first/usr/$file" || fail "$file is not CMake's"
done
[ ! -e "$build/pizza_counter_tests" ] || fail "install built the test suite"

echo "-- installed where DESTDIR and PREFIX name, and uninstalled from there"
# DESTDIR as given (one starting with / is under the test's own folder), PREFIX (none: the
# default), and the prefix the files go under. \ , trailing blanks, tabs and carriage returns
# are kept as they are, by install and by uninstall alike.
rows=('/a blank|/usr/local|/usr/local' "/a 'quote\" and \$\$ in it|/usr|/usr"
  '/non-ASCII é ü|/usr|/usr' '/trailing slash/|/usr/|/usr' 'relative|/usr|/usr'
  '/prefix with blanks|/opt/pizza counter|/opt/pizza counter' '/no prefix||/usr/local'
  '/stage\new|/usr|/usr' '/blank after |/usr|/usr' $'/tab after\t|/usr|/usr'
  $'/return after\r|/usr|/usr' $'/prefix after|/usr \t\r|/usr \t\r')
for row in "${rows[@]}"; do
  IFS='|' read -r given prefix under <<< "$row"
  destdir=${given/#\//$work/}
  [[ $given == /* ]] || destdir=$(realpath -m --relative-to="$source" "$work/$given")
  root=$(cd "$source" && realpath -m "${destdir//\$\$/\$}")
  settings=(DESTDIR="$destdir" ${prefix:+"PREFIX=$prefix"})
  row="DESTDIR=$given PREFIX=${prefix:-(default)}"
  # Twice, as an upgrade over an earlier install does.
  install "${settings[@]}" && install "${settings[@]}" || fail "install $row"
  [ "$(tree_of "$root")" = "$(installed "$under")" ] || fail "install $row wrote $(tree_of "$root")"
  uninstall "${settings[@]}" || fail "uninstall $row: $(said "$work/said")"
  [ -z "$(said "$work/said")" ] || fail "uninstall $row said: $(said "$work/said")"
  named=${destdir//\$\$/\$}${prefix:-/usr/local}
  [ "$(cat "$work/out")" = "$(printf "rm -f '%s'\n" "${files[@]/#/$named/}"
    echo "rmdir '$named/share/doc/pizza-counter'")" ] ||
    fail "uninstall $row printed: $(cat "$work/out")"
  [ "$(tree_of "$root")" = "$(shared "$under")" ] || fail "uninstall $row left $(tree_of "$root")"
done
[ -z "$(ls -A "$work/stage" 2> /dev/null)" ] || fail "DESTDIR=/stage\\new wrote into /stage/new"

echo "-- from a tree with no build folder, files edited, gone or beside them"
# After make clean, or in a fresh clone, after an upgrade cut short (the program left empty):
# every file goes, edited or not, one already gone is no failure, and a user's files beside
# them stay, with the doc folder that holds one; the record of earlier versions goes with its
# folder.
tree=$work/other-tree
mkdir "$tree" && cp -r "$source/Makefile" "$source/CMakeLists.txt" "$source/cmake" "$tree"
kept=$work/kept\ \ here
install DESTDIR="$kept" PREFIX=/usr
: > "$kept/usr/bin/pizza-counter"
echo "edited" >> "$kept/usr/share/doc/pizza-counter/copyright"
rm "$kept/usr/share/man/man1/pizza-counter.1.gz"
for mine in usr/bin/.pizza-counter.backup usr/share/doc/pizza-counter/notes; do
  echo "mine" > "$kept/$mine"
done
mkdir "$kept/usr/bin/.pizza-counter.d" "$kept/usr/share/pizza-counter"
touch "$kept/usr/share/pizza-counter/installed" "$kept/usr/share/pizza-counter/installed.sha256"
uninstall DESTDIR="$kept" PREFIX=/usr || fail "uninstall from another tree: $(said "$work/said")"
[ -z "$(said "$work/said")" ] || fail "uninstall from another tree said: $(said "$work/said")"
[ "$(tree_of "$kept")" = "$(printf './usr%s ' "" /bin /bin/.pizza-counter.backup \
  /bin/.pizza-counter.d /share /share/doc /share/doc/pizza-counter \
  /share/doc/pizza-counter/notes /share/man /share/man/man1)" ] ||
  fail "uninstall from another tree left $(tree_of "$kept")"
[ -z "$(find "$tree" -newer "$kept/usr/bin")" ] || fail "uninstall wrote into the tree"
unset tree

echo "-- a FIFO at the program's path is replaced; a folder there is refused, nothing in it"
mkdir -p "$work/fifo/usr/bin" "$work/folder/usr/bin/pizza-counter"
mkfifo "$work/fifo/usr/bin/pizza-counter"
timeout 60 "${clean_make[@]}" -s -C "$source" install BUILD="$build" DESTDIR="$work/fifo" \
  PREFIX=/usr > /dev/null || fail "install over a FIFO"
[ -f "$work/fifo/usr/bin/pizza-counter" ] && [ -x "$work/fifo/usr/bin/pizza-counter" ] ||
  fail "install over a FIFO left $(ls -l "$work/fifo/usr/bin")"
if timeout 60 "${clean_make[@]}" -s -C "$source" install BUILD="$build" DESTDIR="$work/folder" \
  PREFIX=/usr > /dev/null 2> "$work/said"; then
  fail "install over a folder succeeded"
fi
# install's own message, whose end differs between coreutils' versions.
[[ $(said "$work/said") == "install: cannot overwrite directory '$work/folder/usr/bin/pizza-counter' with non-directory"* ]] ||
  fail "install over a folder said: $(cat "$work/said")"
[ -z "$(ls -A "$work/folder/usr/bin/pizza-counter")" ] || fail "install wrote into the folder"

echo "-- a relative PREFIX, or a value that only a shell expands, is refused before any work"
# CMake would take a relative PREFIX from the build folder, and make hands ~ on unexpanded.
while IFS='|' read -r setting message; do
  for target in install uninstall; do
    if run_make -s -C "$source" "$target" BUILD="$work/fresh" DESTDIR="$work/refused" \
      "$setting" > /dev/null 2> "$work/said"; then
      fail "$target $setting succeeded"
    fi
    [ "$(said "$work/said")" = "make $target: $message" ] ||
      fail "$target $setting said: $(said "$work/said")"
    [ ! -e "$work/fresh" ] && [ ! -e "$work/refused" ] && [ ! -e "$source/~" ] ||
      fail "$target $setting made files"
  done
done << 'ROWS'
PREFIX=usr/local|PREFIX=usr/local is not an absolute path
PREFIX=opt/two  blanks|PREFIX=opt/two  blanks is not an absolute path
PREFIX=|PREFIX= is not an absolute path
PREFIX=~/pizza|PREFIX=~/pizza begins with ~, which only a shell expands: give the folder it names
DESTDIR=~|DESTDIR=~ begins with ~, which only a shell expands: give the folder it names
DESTDIR=~/two  blanks|DESTDIR=~/two  blanks begins with ~, which only a shell expands: give the folder it names
ROWS

# As a user who may not remove the files, from a tree that user can read wherever the checkout
# is: rm names each file, nothing goes, and make fails. As a user who may remove the files but
# not their doc folder: it is said, and make fails. As a user who may, an install and uninstall
# of their own, from a copy of the source, leave the shared folders.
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
  chown -R nobody "$work/not theirs" && chown root "$work/not theirs/usr/share/doc"
  if nobody -s -C "$tree" uninstall DESTDIR="$work/not theirs" PREFIX=/usr > /dev/null \
    2> "$work/said"; then
    fail "uninstall by a user who may not remove the doc folder succeeded"
  fi
  [ "$(said "$work/said")" = "rmdir: failed to remove '$work/not theirs/usr/share/doc/pizza-counter': Permission denied" ] ||
    fail "uninstall by a user who may not remove the doc folder said: $(cat "$work/said")"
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
