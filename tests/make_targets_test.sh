#!/usr/bin/env bash
# The Makefile as a newcomer meets it, on the build folder that `make` builds: `make run` opens on
# the program's first line, from a relative or an absolute build folder; a target whose tool is
# missing says which package to install, before any work, and fails; each check that CI makes
# runs its builds and its test; `make help` lists every target.
#
#   tests/make_targets_test.sh [BUILD]      (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
. tests/lib.sh
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
touch "$work/start"
mkdir "$work/bin"
# A stand-in for a tool, in $work/bin: a shell script of the lines given.
stand_in() {  # name, lines...
  printf '#!/bin/sh\n' > "$work/bin/$1" && printf '%s\n' "${@:2}" >> "$work/bin/$1" &&
    chmod +x "$work/bin/$1"
}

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

echo "-- make run: one line says that it builds, when it must; a failed build shows its log"
fresh=$work/run-fresh
# What each row does to the build folder; the first run after it builds, the second does not.
# Then a build that fails shows its log, and no program runs, not even one built before.
while IFS= read -r change; do
  eval "$change"
  for said in "building $fresh/pizza-counter" ""; do
    make -s run BUILD="$fresh" < "$work/answers" > "$work/out" 2> "$work/err" ||
      fail "make run after $change: $(cat "$work/err")"
    cmp -s "$work/expected" "$work/out" || fail "make run after $change: not the program's output"
    [ "$(cat "$work/err")" = "$said" ] || fail "make run after $change said: $(cat "$work/err")"
  done
done << 'CHANGES'
rm -rf "$fresh"
rm "$fresh/pizza-counter"
rm "$fresh/sources-built"
touch -d @0 "$fresh/sources-built"
CHANGES
touch -d @0 "$fresh/sources-built"
if make -s run BUILD="$fresh" CMAKE_FLAGS=-DCMAKE_CXX_COMPILER="$work/no/c++" \
  < "$work/answers" > "$work/out" 2> "$work/err"; then
  fail "make run with a build that fails succeeded"
fi
[ ! -s "$work/out" ] && [ "$(head -n 1 "$work/err")" = "building $fresh/pizza-counter" ] &&
  grep -q "$work/no/c++" "$work/err" ||
  fail "make run with a build that fails said: $(cat "$work/err")"

echo "-- a missing tool is named, with the line that installs its package, and nothing is made"
missing=$work/missing
# A table of refusals, one a line: the target, its settings (@ for the folder of missing tools),
# and the one line it must say on standard error (make adds its own for the failed recipe);
# nothing is built.
expect_refusals() {
  local target settings message
  while IFS='|' read -r target settings message; do
    if env ${settings//@/$missing} make -s "$target" BUILD="$work/b-refused" > /dev/null \
      2> "$work/said"; then
      fail "make $target $settings succeeded"
    fi
    [ "$(said "$work/said")" = "$message" ] || fail "make $target $settings said: $(cat "$work/said")"
    [ -z "$(ls -d "$work"/b-refused* 2> /dev/null)" ] || fail "make $target $settings built"
  done
}

# The target without the tool of the setting given, in @/tool: named with its package.
expect_refusal() {  # target, the tool's setting, its package, more settings
  echo "$1|$2=@/tool ${*:4}|make $1 needs tool: apt-get install $3" | expect_refusals
}
expect_refusal all CMAKE cmake
expect_refusal run CMAKE cmake
expect_refusal check CMAKE cmake
expect_refusal fuzz CLANGXX clang
expect_refusal format-check CLANG_FORMAT clang-format
expect_refusal package DPKG_SHLIBDEPS dpkg-dev
expect_refusal windows MINGW_CXX g++-mingw-w64-x86-64-posix
expect_refusal test-windows WINE wine64
expect_refusal cross CROSS_CXX g++-aarch64-linux-gnu ARCH=arm64
expect_refusal test-cross QEMU qemu-user ARCH=arm64
expect_refusal static GROFF groff-base
expect_refusal test-static QEMU_STATIC qemu-user-static ARCH=arm64
expect_refusal test CTEST cmake
expect_refusal package CPACK cmake
expect_refusal package-windows CPACK cmake
expect_refusal windows GROFF groff-base
expect_refusal dist GIT git
expect_refusal install CMAKE cmake
expect_refusal package CMAKE cmake
expect_refusal test GTEST libgtest-dev
expect_refusal test GROFF groff-base
expect_refusal test-install MAN man-db
expect_refusal test-packages LINTIAN lintian
expect_refusal test-reproducible GIT git
expect_refusal package FILE file
expect_refusal package CROSS_CXX g++-arm-linux-gnueabihf ARCH=armhf
expect_refusal test-packages MINGW_CXX g++-mingw-w64-x86-64-posix
expect_refusal test-bare DEBOOTSTRAP debootstrap
expect_refusal test-clang CLANGXX clang
expect_refusal lint-page MAN man-db
expect_refusal run CXX g++
expect_refusal install CXX g++
expect_refusal check CTEST cmake
expect_refusal test-cross CTEST cmake ARCH=arm64
expect_refusal test-windows CTEST cmake
expect_refusal test-install CTEST cmake
expect_refusal test-static READELF binutils
expect_refusal test-packages CROSS_CXX "g++-aarch64-linux-gnu g++-arm-linux-gnueabihf"
expect_refusal test-processors QEMU_STATIC qemu-user-static

echo "-- every tool missing is named in one line, with one apt-get line for their packages"
expect_refusals << 'CASES'
package|DPKG_SHLIBDEPS=@/dpkg-shlibdeps FILE=@/file|make package needs dpkg-shlibdeps, file: apt-get install dpkg-dev file
run|CMAKE=@/cmake CXX=@/g++|make run needs cmake, g++: apt-get install cmake g++
test-packages|LINTIAN=@/lintian CTEST=@/ctest CPACK=@/cpack|make test-packages needs lintian, cpack: apt-get install lintian cmake
test-reproducible|CROSS_CXX=@/g++ MINGW_CXX=@/g++-mingw|make test-reproducible needs g++-mingw, g++: apt-get install g++-mingw-w64-x86-64-posix g++-aarch64-linux-gnu g++-arm-linux-gnueabihf
package|ARCH=arm64 LIBC=@/libc.so.6 FILE=@/file|make package needs file, libc.so.6: dpkg --add-architecture arm64, apt-get update, then apt-get install file libc6:arm64
CASES

echo "-- make test names each test that did not run, with the reason that it gave"
# The suite holds its tools' paths, so it is built for this in a folder of its own; the ctest
# given runs the memory tests only.
stand_in ctest-memory 'exec ctest -R MemoryTest "$@"'
make -s test BUILD="$work/b-skip" GNU_TIME="$missing/time" CTEST="$work/bin/ctest-memory" \
  > "$work/out" 2>&1 || fail "make test without GNU time: $(cat "$work/out")"
sed -n '/^Why/,$ p' "$work/out" | diff - <(printf '%s\n' \
  "Why the tests that did not run were skipped:" \
  "  MemoryTest.PeakResidentSizeDoesNotGrowWithTheScript: GNU time is not installed (Debian package time)") ||
  fail "make test without GNU time named the skipped so"

echo "-- make missing-packages names the package of each tool missing"
[ "$(make -s missing-packages LINTIAN="$missing/lintian" QEMU="$missing/qemu")" = "lintian
qemu-user" ] || fail "make missing-packages: $(make -s missing-packages LINTIAN="$missing/lintian")"

echo "-- make dist from a clone with no build folder; make package builds only what it packs"
make -s dist BUILD="$work/b-fresh-dist" > /dev/null || fail "make dist with no build folder"
[ -s "$work"/b-fresh-dist/pizza-counter-*.tar.gz ] || fail "make dist made no tarball"
# Again, silently, over the clone that a run cut short left, which it removes.
mkdir -p "$work/b-fresh-dist/dist.git/objects"
make -s dist BUILD="$work/b-fresh-dist" > /dev/null 2> "$work/said" && [ ! -s "$work/said" ] ||
  fail "make dist over a run cut short: $(cat "$work/said")"
[ ! -e "$work/b-fresh-dist/dist.git" ] || fail "make dist left its clone"
make -s package BUILD="$work/b-packed" > /dev/null || fail "make package"
[ -s "$work"/b-packed/pizza-counter_*.deb ] && [ ! -e "$work/b-packed/pizza_counter_tests" ] ||
  fail "make package built the test suite, or no package: $(ls "$work/b-packed")"

echo "-- make werror stops at a warning"
printf '#warning "a warning"\n' > "$work/warning.h"
CXXFLAGS="-include $work/warning.h" make -s werror BUILD="$work/b-warns" > "$work/said" 2>&1 &&
  fail "make werror passed a warning"
grep -q 'error: #warning "a warning"' "$work/said" || fail "make werror failed: $(cat "$work/said")"

echo "-- make package ARCH=arm64: the package for that processor, in its own folder"
make -s package ARCH=arm64 BUILD="$work/b-pi" > /dev/null 2>&1 || fail "make package ARCH=arm64"
[ -s "$(echo "$work"/b-pi-arm64/pizza-counter_*_arm64.deb)" ] && [ ! -e "$work/b-pi" ] ||
  fail "make package ARCH=arm64 made: $(ls -d "$work"/b-pi*/*.deb)"

echo "-- every folder is named after BUILD, every build takes CMAKE_FLAGS, ARCH is checked"
for target in all run check werror test-clang fuzz install package windows test-windows cross \
  test-cross static test-static test-install distcheck test-reproducible; do
  make -n "$target" BUILD="$work/mine" CMAKE_FLAGS=-DPIZZA_MARK=1 ARCH=arm64 > "$work/plan" 2>&1 ||
    fail "make -n $target: $(cat "$work/plan")"
  grep -q -- '-DPIZZA_MARK=1' "$work/plan" || fail "make $target takes no CMAKE_FLAGS: $(cat "$work/plan")"
  ! grep -E -- '-B [^$]' "$work/plan" | grep -qv -- "-B $work/mine" ||
    fail "make $target builds outside $work/mine*: $(grep -- '-B ' "$work/plan")"
done
[ ! -e "$work/mine" ] || fail "make -n made $work/mine"
# What each build and each check that CI makes by name does, with the settings of a row (- for
# none, a comma between two): each setting that its line in make help promises or that it is
# given, its builds (@ is BUILD) and the test it runs, so that none passes by running nothing.
while read -r target more steps; do
  settings=(BUILD="$work/mine")
  [ "$more" = - ] || IFS=, read -r -a settings <<< "BUILD=$work/mine,$more"
  make -n "$target" "${settings[@]}" > "$work/plan" 2>&1 || fail "make -n $target"
  for step in ${steps//@/$work/mine}; do
    grep -qE -- "(^| )${step//|/ }( |$)" "$work/plan" ||
      fail "make $target runs no ${step//|/ }: $(cat "$work/plan")"
  done
done << 'BUILDS'
all - --build|@
windows MINGW_CXX=/opt/g++ --build|@-windows -DPIZZA_MINGW_CXX=/opt/g\+\+
cross ARCH=arm64,CROSS_CXX=/opt/g++ --build|@-arm64 -DPIZZA_CROSS_CXX=/opt/g\+\+
format-check - --dry-run --Werror
fuzz - -DCMAKE_BUILD_TYPE=RelWithDebInfo -max_total_time=60 -timeout=10 -max_len=65544 -artifact_prefix=@-fuzz/ @-fuzz/corpus
static ARCH=arm64 -DPIZZA_STATIC=ON --build|@-static-arm64
test - --build|@ --test-dir|@ --output-on-failure
check - -DPIZZA_SANITIZE=ON -DPIZZA_WERROR=ON --build|@-check --test-dir|@-check
werror - -DPIZZA_WERROR=ON --build|@-werror
test-clang - -DCMAKE_CXX_COMPILER=clang\+\+ -DPIZZA_WERROR=ON --build|@-clang --test-dir|@-clang
test-install - --test-dir|@-installed lint-page uninstall
test-windows - --build|@-windows --test-dir|@-wine
test-cross ARCH=arm64 --build|@-arm64 --test-dir|@-arm64-test
test-static - --target|static_tarball --test-dir|@-static-test tests/static_test.sh
test-processors - --test-dir|@-arm64-test --test-dir|@-armhf-test --test-dir|@-s390x-test --test-dir|@-static-arm64-test --test-dir|@-static-armhf-test
test-packages - tests/packages_test.sh
test-reproducible - tests/reproducible_test.sh
test-bare - --target|static_tarball tests/bare_test.sh
test-make - tests/make_targets_test.sh
distcheck - tests/distcheck.sh
BUILDS
mkdir -p "$work"/mine{,-check,-fuzz,-windows,-wine,-arm64,-arm64-test,-static,-static-test} \
  "$work"/mine{-static-armhf,-installed,-werror,-clang,-bare}
make -s clean BUILD="$work/mine" > /dev/null
[ -z "$(ls -d "$work"/mine* 2> /dev/null)" ] || fail "make clean left $(ls -d "$work"/mine*)"
run_make -n package ARCH="$(dpkg --print-architecture)" > "$work/plan" 2>&1
grep -q "^cd build && cpack -G DEB" "$work/plan" || fail "make package ARCH=this machine's: $(cat "$work/plan")"

echo "-- a processor that a target cannot make for is refused in one line, before any work"
expect_refusals << 'CASES'
package|ARCH=s390x|make package: no Debian package for ARCH=s390x: give one of arm64 armhf, or none for this machine's
package|ARCH=arm|make package: give the processor: ARCH= one of arm64 armhf s390x
test-static|ARCH=arm|make test-static: give the processor: ARCH= one of arm64 armhf s390x
static|ARCH=arm|make static: give the processor: ARCH= one of arm64 armhf s390x
cross||make cross: give the processor: ARCH= one of arm64 armhf s390x
test-cross||make test-cross: give the processor: ARCH= one of arm64 armhf s390x
CASES

echo "-- make test-bare refuses a user who is not root, before any work"
# From a copy of the Makefile and what it reads that the user can read, wherever the checkout is.
chmod 755 "$work"
mkdir "$work/tree" && cp -r Makefile CMakeLists.txt cmake "$work/tree"
if said=$(as_nobody "$work/nobody" "${clean_make[@]}" -s -C "$work/tree" test-bare \
  BUILD="$work/b-bare-user" 2>&1); then
  fail "make test-bare as a user who is not root succeeded"
elif [[ $said == "skipped as another user: "* ]]; then
  echo "$said"
else
  [ "$(said <(echo "$said"))" = "make test-bare: debootstrap and chroot need root" ] ||
    fail "make test-bare as a user who is not root said: $said"
  [ ! -e "$work/b-bare-user-static" ] || fail "make test-bare as a user who is not root built"
fi

echo "-- make lint-page: the page as it is passes; a groff warning or a broken word fails it"
make -s lint-page BUILD="$build" || fail "make lint-page on the page built"
make -s lint-page BUILD="$work/b-page" || fail "make lint-page on a build folder not made yet"
cp "$build/pizza-counter.1" "$work/a  page.1"
make -s lint-page PAGE="$work/a  page.1" || fail "make lint-page on a page with blanks in its path"
if make -s lint-page PAGE="$work/no  page.1" 2> "$work/said"; then
  fail "make lint-page on a page that is not there passed"
fi
[ "$(said "$work/said")" = "gzip: $work/no  page.1.gz: No such file or directory" ] ||
  fail "make lint-page on a page that is not there said: $(cat "$work/said")"
stand_in groff 'case "$*" in *-ww*) printf "warning: seen\n  with -ww\n" >&2 ;; esac' \
  "exec $(command -v groff) \"\$@\""
stand_in man '[ "$1" = -l ] && [ -f "$2" ] && echo "a word that is bro-"'
while IFS='|' read -r setting message; do
  if make -s lint-page PAGE="$work/a  page.1" "${setting/@/$work}" 2> "$work/said"; then
    fail "make lint-page $setting passed"
  fi
  [ "$(said "$work/said")" = "make lint-page: ${message//\\n/$'\n'}" ] ||
    fail "make lint-page $setting said: $(cat "$work/said")"
done << 'CASES'
GROFF=@/bin/groff|groff warns of the manual page: warning: seen\n  with -ww
MAN=@/bin/man|the manual page breaks the words above
CASES

echo "-- make fuzz and make test-windows run again on the folders of an earlier run"
# Here test-windows runs no suite, and its wine starts nothing but asks for the version only (a
# program started from a terminal without it would wait for answers): only its own steps are
# tried, and only with address randomization off (ADDR_NO_RANDOMIZE in its personality), which
# wine needs. A wine that cannot start the program is named before the suite is built.
stand_in wine '[ "$2" = --version ] && [ $((0x$(cat /proc/self/personality) & 0x40000)) -ne 0 ]'
for run in first again; do
  make -s fuzz FUZZ_SECONDS=1 BUILD="$work/f" > "$work/out" 2>&1 ||
    fail "make fuzz, $run run: $(tail "$work/out")"
  make -s test-windows BUILD="$work/f" WINE="$work/bin/wine" CTEST=true > "$work/out" 2>&1 ||
    fail "make test-windows, $run run: $(tail "$work/out")"
done
rm -r "$work/f-wine"
if make -s test-windows BUILD="$work/f" WINE=false > /dev/null 2> "$work/said"; then
  fail "make test-windows with a wine that cannot start the program succeeded"
fi
[ "$(said "$work/said")" = "make test-windows: wine could not start the program" ] &&
  [ ! -e "$work/f-wine/CMakeCache.txt" ] ||
  fail "make test-windows with a wine that cannot start the program said: $(cat "$work/said")"

echo "-- make bench: every line, each one whose tool is missing named with its package, medians"
# The figures vary from run to run; the shape of each line and the heap's count do not.
number='[0-9][0-9.]*'
ANSWERS=2000 ROUNDS=1 make -s bench BUILD="$build" 2>&1 | grep -v '^\[' > "$work/bench" ||
  fail "make bench: $(cat "$work/bench")"
while IFS= read -r pattern; do
  grep -qxE -- "${pattern//N/$number}" "$work/bench" ||
    fail "make bench printed no line $pattern: $(cat "$work/bench")"
done << 'LINES'
pizza-counter benchmark: 2000 answers, 1 rounds, N cores
mixed +CPU: program N ms, cat of its output N ms, ratio N
updates +CPU: program N ms, cat of its output N ms, ratio N
 +wall: program N ms, cat N ms, ratio N; N M answers/s, N MB of output
start-up +program N ms, one-line C\+\+ program N ms, ratio N
peak RSS +program N KiB on the script, N KiB on 10 answers, one-line C\+\+ program N KiB, difference -?N KiB
write calls +N for N bytes from a pipe, with N reads of input; allowed: N
heap allocs  0 for 5 passes, 0 for 5000 passes
LINES
[ "$(grep -c ' wall: ' "$work/bench")" -eq 2 ] || fail "make bench: not two wall lines: $(cat "$work/bench")"
GNU_TIME=$missing/time STRACE=$missing/strace VALGRIND=$missing/valgrind ANSWERS=2000 ROUNDS=1 \
  make -s bench BUILD="$build" 2>&1 | tail -n 3 > "$work/bench"
diff - "$work/bench" << 'LINES' || fail "make bench without its tools said that"
peak RSS     not measured: needs time (Debian package time)
write calls  not measured: needs strace (Debian package strace)
heap allocs  not measured: needs valgrind (Debian package valgrind)
LINES
# Its figures are the medians of the rounds: here a stand-in timer gives the runs of the program
# and of cat their times in turn, out of order, and the programs it times do nothing.
timed=$work/timed
mkdir "$timed"
printf '#!/bin/sh\n%s\n' 'echo 1' > "$timed/bench_script"
printf '#!/bin/sh\n%s\n' 'cat > /dev/null; printf 12345' > "$timed/pizza-counter"
printf '#!/bin/sh\n' > "$timed/bench_hello"
cat > "$timed/bench_run_timed" << 'TIMER'
#!/bin/sh
runs=$(dirname "$0")/runs
n=$(cat "$runs" 2> /dev/null || echo 0) && echo $((n + 1)) > "$runs"
set -- "3000 300" "6000 600" "1000 100" "4000 400" "2000 200" "5000 500"
shift $((n % 6)) && echo "$1"
TIMER
chmod +x "$timed"/*
BUILD=$timed ANSWERS=2000 ROUNDS=3 GNU_TIME=$missing/time STRACE=$missing/strace \
  VALGRIND=$missing/valgrind GNU_TIME_PACKAGE=time STRACE_PACKAGE=strace \
  VALGRIND_PACKAGE=valgrind bench/run.sh | sed -n 2,5p > "$work/bench"
diff - "$work/bench" << 'LINES' || fail "make bench's figures are not the medians of its rounds"
mixed        CPU: program 0.2 ms, cat of its output 0.5 ms, ratio 0.40
             wall: program 2.0 ms, cat 5.0 ms, ratio 0.40; 1.0 M answers/s, 0 MB of output
updates      CPU: program 0.2 ms, cat of its output 0.5 ms, ratio 0.40
             wall: program 2.0 ms, cat 5.0 ms, ratio 0.40; 1.0 M answers/s, 0 MB of output
LINES

echo "-- make help: every target, one line each"
help=$(make -s help)
for target in $(sed -n '/^\.PHONY:/,/[^\\]$/ { s/^\.PHONY://; s/\\$//; p }' Makefile); do
  [ "$(grep -c "^make $target " <<< "$help")" -eq 1 ] || fail "make help on $target: $help"
done

echo "-- no target wrote into the source tree, but for the build folders named after BUILD"
written=$(find . -path "./${build#./}*" -prune -o ! -type d -newer "$work/start" -print)
[ -z "$written" ] || fail "the targets wrote into the source tree: $written"

echo "make targets: all passed"
