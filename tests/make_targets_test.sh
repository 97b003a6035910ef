#!/usr/bin/env bash
# The Makefile as a newcomer meets it, on the build folder that `make` builds: `make run` opens on
# the program's first line, from a relative or an absolute build folder; a target whose tool is
# missing says which package to install, before any work, and fails; `make help` lists every
# target; `make uninstall` removes exactly what `make install` wrote, under its own root only,
# whatever was done to the root or the record in between.
#
#   tests/make_targets_test.sh [BUILD]      (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d)
full=$work/full
# A failed case leaves its install's record in the build folder: it goes with the roots.
cleanup() {
  set +e
  ! mountpoint -q "$full" 2> /dev/null || umount "$full"
  grep -lsx "destdir $work/.*" "$build"/install-records/* | xargs -r rm
  rmdir "$build/install-records" 2> /dev/null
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
out=$(STRACE=$missing/strace ANSWERS=2000 ROUNDS=1 make -s bench BUILD="$build" 2>&1)
grep -qx 'write calls  not measured: needs strace (Debian package strace)' <<< "$out" ||
  fail "bench without strace: $out"

echo "-- make help: every target, one line each"
help=$(make -s help)
for target in $(sed -n '/^\.PHONY:/,/[^\\]$/ { s/^\.PHONY://; s/\\$//; p }' Makefile); do
  [ "$target" = need-arch ] && continue
  [ "$(grep -c "^make $target " <<< "$help")" -eq 1 ] || fail "make help on $target: $help"
done

echo "-- make uninstall: only what make install wrote, and only under its root"
# Files and folders outside every root, which no case may touch.
outside=$work/outside
mkdir -p "$outside/folder" "$outside/empty" "$outside/link-target"
echo "not ours" > "$outside/file"
echo "not ours" > "$outside/link-target/copyright"
echo "not ours" > "$outside/link-target/changelog.gz"
snapshot() { (cd "$outside" && find . -printf '%p %s %y\n' | sort); }
before=$(snapshot)
install() { make -s install BUILD="$build" "$@" > /dev/null; }
uninstall() { make -s uninstall BUILD="$build" "$@" 2> "$work/refusal" > /dev/null; }
# One line on standard error, containing the text given, and nothing removed.
expect_uninstall_refused() {  # the text, the settings
  if uninstall "${@:2}"; then fail "uninstall ${*:2} succeeded"; fi
  said "$work/refusal" > "$work/said"
  [ "$(wc -l < "$work/said")" -eq 1 ] && grep -qF -- "$1" "$work/said" ||
    fail "uninstall ${*:2} said: $(cat "$work/refusal")"
}
left() { (cd "$1" && find . -mindepth 1 | sort | tr '\n' ' '); }
files=(usr/bin/pizza-counter usr/share/man/man1/pizza-counter.1.gz
  usr/share/doc/pizza-counter/copyright usr/share/doc/pizza-counter/changelog.gz)

# Another root, another PREFIX, or none: refused, and the right one still works after.
right=$work/right wrong=$work/wrong
for file in "${files[@]}"; do
  mkdir -p "$wrong/$(dirname "$file")"
  echo "another package's" > "$wrong/$file"
done
mkdir -p "$right/usr/share/man" # there before: stays
install DESTDIR="$right" PREFIX=/usr
expect_uninstall_refused "was installed with" DESTDIR="$wrong" PREFIX=/usr
expect_uninstall_refused "was installed with" DESTDIR="$right"
expect_uninstall_refused "was installed with" DESTDIR="$right" PREFIX=/usr/local
for file in "${files[@]}"; do
  [ "$(cat "$wrong/$file")" = "another package's" ] || fail "uninstall touched $wrong/$file"
  [ -f "$right/$file" ] || fail "a refused uninstall removed $right/$file"
done
uninstall DESTDIR="$right/" PREFIX=/usr/ || fail "uninstall with trailing slashes"
[ "$(left "$right")" = "./usr ./usr/share ./usr/share/man " ] || fail "uninstall left: $(left "$right")"
expect_uninstall_refused "nothing installed from $build" DESTDIR="$right" PREFIX=/usr

# A record edited to name a file and a folder outside the root: neither is touched.
edited=$work/edited
install DESTDIR="$edited" PREFIX=/usr
for record in "$build"/install-records/*; do
  printf 'file /../outside/file\ndir /../outside/empty\ndir /../outside/folder\n' >> "$record"
done
uninstall DESTDIR="$edited" PREFIX=/usr || fail "uninstall with an edited record"
[ -z "$(left "$edited")" ] || fail "uninstall with an edited record left: $(left "$edited")"

# A folder on the way replaced by a symbolic link: refused, naming it, and nothing removed.
linked=$work/linked
install DESTDIR="$linked" PREFIX=/usr
rm -r "$linked/usr/share/doc/pizza-counter"
ln -s "$outside/link-target" "$linked/usr/share/doc/pizza-counter"
expect_uninstall_refused "$linked/usr/share/doc/pizza-counter is a symbolic link" \
  DESTDIR="$linked" PREFIX=/usr
[ -f "$linked/usr/bin/pizza-counter" ] || fail "a refused uninstall removed the program"
rm "$linked/usr/share/doc/pizza-counter"
uninstall DESTDIR="$linked" PREFIX=/usr || fail "uninstall once the link is gone"

# Installed twice into one root: one uninstall removes every folder the first install made.
twice=$work/twice
install DESTDIR="$twice" PREFIX=/usr
install DESTDIR="$twice" PREFIX=/usr
uninstall DESTDIR="$twice" PREFIX=/usr || fail "uninstall after two installs"
[ -z "$(left "$twice")" ] || fail "uninstall after two installs left: $(left "$twice")"

# Blanks and quotes in DESTDIR and PREFIX are paths like any other; a backslash is refused
# before anything is done.
odd="$work/o d'd\"s"
install DESTDIR="$odd" PREFIX="/a b/c'd"
[ -x "$odd/a b/c'd/bin/pizza-counter" ] || fail "install with blanks and quotes"
uninstall DESTDIR="$odd" PREFIX="/a b/c'd" || fail "uninstall with blanks and quotes"
[ -z "$(left "$odd")" ] || fail "uninstall with blanks and quotes left: $(left "$odd")"
for setting in "DESTDIR=$work/back\\slash" 'PREFIX=/usr/back\slash'; do
  if make -s install BUILD="$build" DESTDIR="$work/plain" "$setting" > /dev/null 2> "$work/said"; then
    fail "install $setting succeeded"
  fi
  grep -q 'backslash' "$work/said" || fail "install $setting said: $(cat "$work/said")"
  [ ! -e "$work/back\\slash" ] && [ ! -e "$work/plain" ] || fail "install $setting made a folder"
done

# An install that fails part-way, on a full file system, can be uninstalled.
if mkdir -p "$full" && mount -t tmpfs -o size=16k tmpfs "$full" 2> /dev/null; then
  if install DESTDIR="$full" PREFIX=/usr 2> /dev/null; then fail "install into a full disk"; fi
  uninstall DESTDIR="$full" PREFIX=/usr || fail "uninstall after a failed install"
  [ -z "$(left "$full")" ] || fail "uninstall after a failed install left: $(left "$full")"
else
  echo "skipped: a full file system needs a tmpfs, which only root may mount"
fi

[ "$(snapshot)" = "$before" ] || fail "files outside the roots changed"
[ ! -e "$build/install-records" ] || fail "records left: $(ls "$build/install-records")"
echo "make targets: all passed"
