#!/usr/bin/env bash
# The Makefile as a newcomer meets it, on the build folder that `make` builds: `make run` opens on
# the program's first line, from a relative or an absolute build folder; a target whose tool is
# missing says which package to install, before any work, and fails; `make uninstall` removes
# exactly what `make install` wrote, and nothing under another root.
#
#   tests/make_targets_test.sh [BUILD]      (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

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
# A PATH of links to every command but the hidden one.
hide() {
  local bin=$work/path-without-$1 dir entry
  mkdir -p "$bin"
  IFS=: read -ra dirs <<< "$PATH"
  for dir in "${dirs[@]}"; do
    for entry in "$dir"/*; do
      local name=${entry##*/}
      [ "$name" = "$1" ] || [ -e "$bin/$name" ] || ln -s "$entry" "$bin/$name"
    done
  done
  echo "$bin"
}
expect_refusal() {  # tool, package, target, what must not appear, more arguments
  local out status=0
  # What the target says; make adds its own line for the failed recipe.
  out=$(PATH=$(hide "$1") make -s "$3" BUILD="$work/build-$3" CROSS_BUILD="$work/build-$3" \
    "${@:5}" 2> /dev/null) || status=$?
  [ "$status" -ne 0 ] || fail "make $3 without $1 succeeded"
  [[ $out == "make $3 "*"needs "*": install the Debian package $2" && $out != *$'\n'* ]] ||
    fail "make $3 without $1 said: $out"
  [ ! -e "$4" ] || fail "make $3 without $1 made $4"
}
expect_refusal clang-format clang-format format-check "$work/nothing"
expect_refusal dpkg-shlibdeps dpkg-dev package "$work/build-package"
expect_refusal x86_64-w64-mingw32-g++-posix g++-mingw-w64-x86-64-posix windows "$work/nothing"
expect_refusal aarch64-linux-gnu-g++ g++-aarch64-linux-gnu cross "$work/build-cross" ARCH=arm64
out=$(PATH=$(hide strace) ANSWERS=2000 ROUNDS=1 make -s bench BUILD="$build" 2>&1)
grep -qx 'write calls  not measured: needs strace (Debian package strace)' <<< "$out" ||
  fail "bench without strace: $out"

echo "-- make uninstall: only what make install wrote, and only under its root"
right=$work/right wrong=$work/wrong
planted=(usr/bin/pizza-counter usr/share/man/man1/pizza-counter.1.gz
  usr/share/doc/pizza-counter/copyright usr/share/doc/pizza-counter/changelog.gz)
for file in "${planted[@]}"; do
  mkdir -p "$wrong/$(dirname "$file")"
  echo "another package's" > "$wrong/$file"
done
mkdir -p "$right/usr/share/man"  # there before: stays
make -s install BUILD="$build" DESTDIR="$right" PREFIX=/usr > /dev/null
for other in "DESTDIR=$wrong PREFIX=/usr" "DESTDIR=$right" "DESTDIR=$right PREFIX=/usr/local"; do
  # shellcheck disable=SC2086
  if out=$(make -s uninstall BUILD="$build" $other 2> /dev/null); then
    fail "uninstall $other succeeded"
  fi
  [ "$(wc -l <<< "$out")" -eq 1 ] || fail "uninstall $other said: $out"
done
for file in "${planted[@]}"; do
  [ "$(cat "$wrong/$file")" = "another package's" ] || fail "uninstall touched $wrong/$file"
  [ -f "$right/$file" ] || fail "a refused uninstall removed $right/$file"
done
make -s uninstall BUILD="$build" DESTDIR="$right" PREFIX=/usr > /dev/null
left=$(cd "$right" && find . -mindepth 1 | sort | tr '\n' ' ')
[ "$left" = "./usr ./usr/share ./usr/share/man " ] || fail "uninstall left: $left"
if make -s uninstall BUILD="$build" DESTDIR="$right" PREFIX=/usr > "$work/out" 2>&1; then
  fail "a second uninstall succeeded"
fi
grep -qx "nothing installed from $build" "$work/out" || fail "second uninstall: $(cat "$work/out")"
echo "make targets: all passed"
