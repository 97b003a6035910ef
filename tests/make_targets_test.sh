#!/usr/bin/env bash
# The Makefile as a newcomer meets it, on the build folder that `make` builds: `make run` opens on
# the program's first line, from a relative or an absolute build folder; a target whose tool is
# missing says which package to install, before any work, and fails; `make help` lists every
# target; `make install` refuses a bad root before it builds, and keeps a record with the install
# from which `make uninstall` removes exactly what was installed, under that root only, whatever
# was done to the root, the record or the build folder in between.
#
#   tests/make_targets_test.sh [BUILD]      (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d)
full=$work/full
cleanup() {
  set +e
  ! mountpoint -q "$full" 2> /dev/null || umount "$full"
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
# What a failed target wrote to standard error, but for make's own line on the failed recipe.
said() { grep -v '^make: \*\*\*' "$1" || true; }

echo "-- make run: nothing before the program's first line"
make -s all BUILD="$build" > /dev/null
printf '1 1 1 2\n0\n' > "$work/answers"
"$build/pizza-counter" < "$work/answers" > "$work/expected"
for folder in "$build" "$(cd "$build" && pwd)"; do
  make -s run BUILD="$folder" < "$work/answers" > "$work/out" 2> "$work/err" ||
    fail "make run BUILD=$folder"
  cmp "$work/expected" "$work/out" || fail "make run BUILD=$folder: not the program's output"
  [ ! -s "$work/err" ] || fail "make run BUILD=$folder wrote: $(cat "$work/err")"
done

echo "-- a missing tool is named, with its package, and nothing is made"
missing=$work/missing
# What the target says on standard error, in one line; make adds its own for the failed recipe.
expect_refusal() {  # target, the tool's setting, its package, the folder not to make, more settings
  local target=$1 setting=$2 package=$3 folder=$4 out
  if make -s "$target" "$setting=$missing/tool" BUILD="$folder" CROSS_BUILD="$folder" \
    CROSS_TEST_BUILD="$folder" WINDOWS_BUILD="$folder" WINE_BUILD="$folder" "${@:5}" \
    > /dev/null 2> "$work/said"; then
    fail "make $target without $setting succeeded"
  fi
  out=$(said "$work/said")
  [[ $out == "make $target needs tool: install the Debian package $package" ]] ||
    fail "make $target without $setting said: $out"
  [ ! -e "$folder" ] || fail "make $target without $setting made $folder"
}
expect_refusal all CMAKE cmake "$work/b-all"
expect_refusal run CMAKE cmake "$work/b-run"
expect_refusal check CMAKE cmake "$work/b-check" CHECK_BUILD="$work/b-check"
expect_refusal fuzz CLANGXX clang "$work/b-fuzz" FUZZ_BUILD="$work/b-fuzz"
expect_refusal format-check CLANG_FORMAT clang-format "$work/b-format"
expect_refusal package DPKG_SHLIBDEPS dpkg-dev "$work/b-package"
expect_refusal windows MINGW_CXX g++-mingw-w64-x86-64-posix "$work/b-windows"
expect_refusal test-windows WINE wine64 "$work/b-wine"
expect_refusal cross CROSS_CXX g++-aarch64-linux-gnu "$work/b-cross" ARCH=arm64
expect_refusal test-cross QEMU qemu-user "$work/b-qemu" ARCH=arm64
expect_refusal static GROFF groff "$work/b-static" STATIC_BUILD="$work/b-static"
expect_refusal test-static QEMU_STATIC qemu-user-static "$work/b-static-arm64" ARCH=arm64 \
  STATIC_BUILD="$work/b-static-arm64"
expect_refusal test CTEST cmake "$work/b-test"
expect_refusal package CPACK cmake "$work/b-cpack"
expect_refusal package-windows CPACK cmake "$work/b-cpack-windows"
expect_refusal windows GROFF groff "$work/b-groff"
expect_refusal dist GIT git "$work/b-dist"

echo "-- every folder is named after BUILD, every build takes CMAKE_FLAGS, ARCH is checked"
for target in all run check fuzz install windows test-windows cross test-cross static test-static; do
  make -n "$target" BUILD="$work/mine" CMAKE_FLAGS=-DPIZZA_MARK=1 ARCH=arm64 > "$work/plan" 2>&1 ||
    fail "make -n $target: $(cat "$work/plan")"
  grep -q -- '-DPIZZA_MARK=1' "$work/plan" || fail "make $target takes no CMAKE_FLAGS: $(cat "$work/plan")"
  ! grep -E -- '-B [^$]' "$work/plan" | grep -qv -- "-B $work/mine" ||
    fail "make $target builds outside $work/mine*: $(grep -- '-B ' "$work/plan")"
done
[ ! -e "$work/mine" ] || fail "make -n made $work/mine"
mkdir -p "$work"/mine{,-check,-fuzz,-windows,-wine,-arm64,-arm64-test,-static,-static-test,-static-armhf}
make -s clean BUILD="$work/mine" > /dev/null
[ -z "$(ls -d "$work"/mine* 2> /dev/null)" ] || fail "make clean left $(ls -d "$work"/mine*)"
if make -s package ARCH=s390x BUILD="$work/b-s390x" > /dev/null 2> "$work/said"; then
  fail "make package ARCH=s390x succeeded"
fi
[ "$(said "$work/said")" = "make package: no Debian package for ARCH=s390x: give one of arm64 armhf, or none for this machine's" ] ||
  fail "make package ARCH=s390x said: $(cat "$work/said")"
[ ! -e "$work/b-s390x-s390x" ] || fail "make package ARCH=s390x built"
make -n package ARCH="$(dpkg --print-architecture)" > "$work/plan" 2>&1
grep -q "^cd build && cpack -G DEB" "$work/plan" || fail "make package ARCH=this machine's: $(cat "$work/plan")"
out=$(STRACE=$missing/strace ANSWERS=2000 ROUNDS=1 make -s bench BUILD="$build" 2>&1)
grep -qx 'write calls  not measured: needs strace (Debian package strace)' <<< "$out" ||
  fail "bench without strace: $out"

echo "-- make help: every target, one line each"
help=$(make -s help)
for target in $(sed -n '/^\.PHONY:/,/[^\\]$/ { s/^\.PHONY://; s/\\$//; p }' Makefile); do
  [ "$target" = need-arch ] && continue
  [ "$(grep -c "^make $target " <<< "$help")" -eq 1 ] || fail "make help on $target: $help"
done

echo "-- make install and make uninstall: a record kept with the install, and nothing else touched"
# Files and folders outside every root, which no case may change: compared, with checksums, at
# the end.
outside=$work/outside
mkdir -p "$outside/folder" "$outside/empty"
echo "not ours" > "$outside/file"
snapshot() {
  (cd "$1" && find . -printf '%p %y %s %l\n' | sort &&
    find . -type f -exec sha256sum {} + | sort -k 2)
}
before=$(snapshot "$outside")
install() { make -s install BUILD="$build" "$@" > /dev/null; }
uninstall() { make -s uninstall BUILD="$build" "$@" 2> "$work/refusal" > /dev/null; }
# One line of the script's on standard error, containing the text given.
expect_one_line() {  # what was run, the text
  said "$work/refusal" > "$work/said"
  [ "$(wc -l < "$work/said")" -eq 1 ] && grep -qF -- "$2" "$work/said" ||
    fail "$1 said: $(cat "$work/refusal")"
}
# Refused in one line, and nothing removed under the root given.
expect_uninstall_refused() {  # the text, the root that must stay as it is, the settings
  local kept
  kept=$(snapshot "$2")
  if uninstall "${@:3}"; then fail "uninstall ${*:3} succeeded"; fi
  expect_one_line "uninstall ${*:3}" "$1"
  [ "$(snapshot "$2")" = "$kept" ] || fail "the refused uninstall ${*:3} changed $2"
}
left() { (cd "$1" && find . -mindepth 1 | sort | tr '\n' ' '); }
files=(usr/bin/pizza-counter usr/share/man/man1/pizza-counter.1.gz
  usr/share/doc/pizza-counter/copyright usr/share/doc/pizza-counter/changelog.gz)
all_there() {  # root
  for file in "${files[@]}" usr/share/pizza-counter/installed; do
    [ -f "$1/$file" ] || fail "$1/$file is missing"
  done
}
# Another program's files at our paths, in a tree of its own.
plant() {  # root
  for file in "${files[@]}"; do
    mkdir -p "$1/$(dirname "$file")"
    echo "another package's" > "$1/$file"
  done
}

# The record under the prefix: each file with its size and checksum, the folders made, the root.
right=$work/right
mkdir -p "$right/usr/share/man" # there before: stays
install DESTDIR="$right" PREFIX=/usr
record=$right/usr/share/pizza-counter/installed
[ "$(sed -n 1,2p "$record")" = "pizza-counter install record
root $right" ] || fail "the record begins: $(head -n 2 "$record")"
for file in "${files[@]}"; do
  grep -qx "file $(stat -c %s "$right/$file") $(sha256sum < "$right/$file" | cut -c1-64) $file" \
    "$record" || fail "the record has no line for $file: $(cat "$record")"
done
grep -qx 'dir usr/share/doc' "$record" && ! grep -qx 'dir usr/share/man' "$record" ||
  fail "the record's folders: $(grep '^dir' "$record")"

# Another root or PREFIX has no record: refused, nothing removed; and after a make clean, from
# another build folder or after the install rules changed, the record alone decides.
wrong=$work/wrong
plant "$wrong"
expect_uninstall_refused "nothing is installed with" "$wrong" DESTDIR="$wrong" PREFIX=/usr
expect_uninstall_refused "nothing is installed with" "$right" DESTDIR="$right"
expect_uninstall_refused "nothing is installed with" "$right" DESTDIR="$right" PREFIX=/usr/local
all_there "$right"
mkdir -p "$right/usr/sbin"
echo "another program" > "$right/usr/sbin/pizza-counter"
make -s uninstall BUILD="$work/no-build" CMAKE_FLAGS=-DCMAKE_INSTALL_BINDIR=sbin \
  DESTDIR="$right/" PREFIX=/usr/ > /dev/null || fail "uninstall with trailing slashes, no build"
[ ! -e "$work/no-build" ] || fail "uninstall made a build folder"
[ "$(left "$right")" = "./usr ./usr/sbin ./usr/sbin/pizza-counter ./usr/share ./usr/share/man " ] ||
  fail "uninstall left: $(left "$right")"
expect_uninstall_refused "nothing is installed with" "$right" DESTDIR="$right" PREFIX=/usr

# A record that cannot be parsed, or that names a path outside the root, is refused in one line;
# once mended, the uninstall goes on.
edited=$work/edited
install DESTDIR="$edited" PREFIX=/usr
record=$edited/usr/share/pizza-counter/installed
cp "$record" "$work/record"
for line in 'file 9 0000000000000000000000000000000000000000000000000000000000000000 ../outside/file' \
  'dir ../outside/empty' 'dir /outside/folder' 'dir usr/./bin' 'garbage' 'file 1 x usr/bin/x'; do
  printf '%s\n' "$line" >> "$record"
  expect_uninstall_refused "cannot be read at line 15: nothing removed" "$edited" \
    DESTDIR="$edited" PREFIX=/usr
  cp "$work/record" "$record"
done
printf 'not a record\n' > "$record"
expect_uninstall_refused "cannot be read at line 1" "$edited" DESTDIR="$edited" PREFIX=/usr
cp "$work/record" "$record"
uninstall DESTDIR="$edited" PREFIX=/usr || fail "uninstall with the record mended"
[ -z "$(left "$edited")" ] || fail "uninstall left: $(left "$edited")"

# A link on the way: at a folder below the root, at the root, or above it, to a tree that holds a
# copy of the install and its record. Refused, naming it, and nothing removed there; with the
# link gone, the uninstall goes on.
linked=$work/linked
install DESTDIR="$linked" PREFIX=/usr
mv "$linked/usr/share/doc/pizza-counter" "$work/doc"
ln -s "$work/doc" "$linked/usr/share/doc/pizza-counter"
expect_uninstall_refused "$linked/usr/share/doc/pizza-counter' is a symbolic link" "$work/doc" \
  DESTDIR="$linked" PREFIX=/usr
rm "$linked/usr/share/doc/pizza-counter"
mv "$work/doc" "$linked/usr/share/doc/pizza-counter"
for moved in "$linked" "$work"/above; do
  [ "$moved" = "$linked" ] || { mkdir "$moved" && install DESTDIR="$moved/root" PREFIX=/usr; }
  root=$linked
  [ "$moved" = "$linked" ] || root=$moved/root
  mv "$moved" "$moved.real"
  cp -a "$moved.real" "$moved.copy"
  ln -s "$moved.copy" "$moved"
  expect_uninstall_refused "is of an install into '$root', but the root is now '$moved.copy" \
    "$moved.copy" DESTDIR="$root" PREFIX=/usr
  rm "$moved" && mv "$moved.real" "$moved" && rm -r "$moved.copy"
  uninstall DESTDIR="$root" PREFIX=/usr || fail "uninstall once the link at $moved is gone"
  [ -z "$(left "$root")" ] || fail "uninstall left: $(left "$root")"
done

# A file changed since: kept and named, the rest removed. Two installs into one root: one
# uninstall removes what either made.
changed=$work/changed
install DESTDIR="$changed" PREFIX=/usr
echo "edited" >> "$changed/usr/share/doc/pizza-counter/copyright"
uninstall DESTDIR="$changed" PREFIX=/usr || fail "uninstall with a changed file"
expect_one_line "uninstall with a changed file" \
  "make uninstall: kept '$changed/usr/share/doc/pizza-counter/copyright': it is not the file installed"
[ "$(left "$changed")" = "./usr ./usr/share ./usr/share/doc ./usr/share/doc/pizza-counter ./usr/share/doc/pizza-counter/copyright " ] ||
  fail "uninstall with a changed file left: $(left "$changed")"
twice=$work/twice
install DESTDIR="$twice" PREFIX=/usr
install DESTDIR="$twice" PREFIX=/usr
[ "$(grep -c '^file ' "$twice/usr/share/pizza-counter/installed")" -eq 4 ] ||
  fail "two installs recorded: $(cat "$twice/usr/share/pizza-counter/installed")"
uninstall DESTDIR="$twice" PREFIX=/usr || fail "uninstall after two installs"
[ -z "$(left "$twice")" ] || fail "uninstall after two installs left: $(left "$twice")"

# Runs at once: two installs into one root take turns; an uninstall of one root while an
# install into another runs from the same build folder touches only its own.
for round in 1 2 3; do
  install DESTDIR="$work/same" PREFIX=/usr & install DESTDIR="$work/same" PREFIX=/usr &
  install DESTDIR="$work/other" PREFIX=/usr
  wait %1 && wait %2 || fail "two installs at once"
  all_there "$work/same"
  install DESTDIR="$work/next" PREFIX=/usr & uninstall DESTDIR="$work/other" PREFIX=/usr &
  wait %1 && wait %2 || fail "an install and an uninstall at once"
  all_there "$work/next"
  [ -z "$(left "$work/other")" ] || fail "uninstall beside an install left: $(left "$work/other")"
  uninstall DESTDIR="$work/same" PREFIX=/usr && uninstall DESTDIR="$work/next" PREFIX=/usr ||
    fail "uninstall after runs at once"
  [ -z "$(left "$work/same")$(left "$work/next")" ] || fail "left after runs at once"
done

# A folder planted at the record's name fails the install, which then copies nothing and makes
# no folder; a link planted there is refused, never written or read through.
planted=$work/planted
mkdir -p "$planted/usr/share/pizza-counter/installed"
if install DESTDIR="$planted" PREFIX=/usr 2> /dev/null; then fail "install onto a folder"; fi
[ "$(left "$planted")" = "./usr ./usr/share ./usr/share/pizza-counter ./usr/share/pizza-counter/installed " ] ||
  fail "install onto a folder left: $(left "$planted")"
rm -r "$planted/usr/share/pizza-counter/installed"
for target in "$outside/file" "$outside/nothing"; do
  ln -s "$target" "$planted/usr/share/pizza-counter/installed"
  if install DESTDIR="$planted" PREFIX=/usr 2> "$work/refusal"; then fail "install onto a link"; fi
  expect_one_line "install onto a link" "installed' is a symbolic link: nothing installed"
  expect_uninstall_refused "installed' is a symbolic link: nothing removed" "$planted" \
    DESTDIR="$planted" PREFIX=/usr
  rm "$planted/usr/share/pizza-counter/installed"
done
[ ! -e "$outside/nothing" ] || fail "the record was written through a link"

# Blanks, quotes and a $ are paths like any other; a relative PREFIX, a backslash, a control
# character or a . component is refused in one line, quoted as the program quotes, before
# anything is built.
odd="$work/o d'd\"s\$(HOME)"
install DESTDIR="$odd" PREFIX="/a b/c'd\$\$x"
[ -x "$odd/a b/c'd\$\$x/bin/pizza-counter" ] || fail "install with blanks, quotes and \$"
uninstall DESTDIR="$odd" PREFIX="/a b/c'd\$\$x" || fail "uninstall with blanks, quotes and \$"
[ -z "$(left "$odd")" ] || fail "uninstall with blanks, quotes and \$ left: $(left "$odd")"
# The script quotes as the program does, which it cannot run before anything is built: its
# quote(), compared with the program's refusal of the same argument, and read back by bash.
eval "$(sed -n '/^quote() {/,/^}/p' cmake/install.sh)"
for value in plain "it's" "it's \$x" "a b" $'\e[2J' $'a\e[2Jb' $'x\ty' $'two\nlines' 'back\slash' \
  '!bang' "a'b\"c" $'\x01\x7f\xff' 'é' $'\'\e\'' "''" '' "a'" $'q\'\x01' "\`cmd\`"; do
  want=$("$build/pizza-counter" "$value" 2>&1 | sed -n "1s/^pizza-counter: unexpected argument //p" ||
    true)
  got=$(LC_ALL=C quote "$value")
  [ "$got" = "$want" ] || fail "install.sh quotes $(printf %q "$value") as $got, the program as $want"
  [ "$(eval "printf '%s' $got")" = "$value" ] || fail "bash does not read $got back"
done
fresh=$work/fresh
while IFS='|' read -r setting value printed; do
  value=$(printf '%b' "$value")
  if make -s install BUILD="$fresh" DESTDIR="$work/plain" "$setting=$value" > /dev/null \
    2> "$work/refusal"; then
    fail "install $setting=$printed succeeded"
  fi
  expect_one_line "install $setting=$printed" "make install: $setting=$printed"
  [ ! -e "$fresh" ] && [ ! -e "$work/plain" ] || fail "install $setting=$printed made a folder"
done << 'CASES'
PREFIX|usr|'usr' is not an absolute path
PREFIX|/usr/back\\slash|'/usr/back\slash': a backslash
DESTDIR|/tmp/x\033[2J|'/tmp/x'$'\033''[2J': a backslash, a control character
DESTDIR|/tmp/two\nlines|'/tmp/two'$'\n''lines': a backslash
PREFIX|/usr/./local|'/usr/./local': a backslash
CASES

# An install that fails part-way, on a full file system, can be uninstalled, as can one whose
# second install failed there; an uninstall needs no room at all; and an install with room for
# its folders but not for its record takes the folders away again.
if mkdir -p "$full" && mount -t tmpfs -o size=16k tmpfs "$full" 2> /dev/null; then
  if install DESTDIR="$full" PREFIX=/usr 2> /dev/null; then fail "install into a full disk"; fi
  uninstall DESTDIR="$full" PREFIX=/usr || fail "uninstall after a failed install"
  [ -z "$(left "$full")" ] || fail "uninstall after a failed install left: $(left "$full")"
  mount -o remount,size=2m "$full"
  install DESTDIR="$full" PREFIX=/usr
  cat /dev/zero > "$full/filler" 2> /dev/null || true
  if install DESTDIR="$full" PREFIX=/usr 2> /dev/null; then fail "install again on a full disk"; fi
  uninstall DESTDIR="$full" PREFIX=/usr || fail "uninstall on a full disk"
  [ "$(left "$full")" = "./filler " ] || fail "uninstall on a full disk left: $(left "$full")"
  umount "$full"
  folders=$(for file in "${files[@]}" usr/share/pizza-counter/installed; do
    while [[ $file == */* ]]; do file=${file%/*} && echo "$file"; done
  done | sort -u | wc -l)
  mount -t tmpfs -o size=1m,nr_inodes=$((folders + 1)) tmpfs "$full"
  if install DESTDIR="$full" PREFIX=/usr 2> /dev/null; then fail "install without an inode left"; fi
  [ -z "$(left "$full")" ] || fail "install without room for its record left: $(left "$full")"
else
  echo "skipped: a full file system needs a tmpfs, which only root may mount"
fi

[ "$(snapshot "$outside")" = "$before" ] || fail "files outside the roots changed"
echo "make targets: all passed"
