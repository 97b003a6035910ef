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
touch -d @0 "$fresh/pizza-counter"
rm "$fresh/CMakeFiles/pizza-counter.dir/src/main.cpp.o"
CHANGES
if make -s run BUILD="$fresh" CMAKE_FLAGS=-DCMAKE_CXX_COMPILER="$work/no/c++" \
  < "$work/answers" > "$work/out" 2> "$work/err"; then
  fail "make run with a build that fails succeeded"
fi
[ ! -s "$work/out" ] && [ "$(head -n 1 "$work/err")" = "building $fresh/pizza-counter" ] &&
  grep -q "$work/no/c++" "$work/err" && grep -q '^CMake Error at ' "$work/err" ||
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
expect_refusal test-bare GIT git
expect_refusal test-clang CLANGXX clang
expect_refusal lint-page MAN man-db
expect_refusal run CXX g++
expect_refusal install CXX g++
expect_refusal check CTEST cmake
expect_refusal test-cross CTEST cmake ARCH=arm64
expect_refusal test-windows CTEST cmake
expect_refusal test-install CTEST cmake
expect_refusal test-static READELF binutils
# Every processor's cross compiler, as processors.txt and tools.txt name them.
cross_compilers=$(for arch in $(cmake/tools.sh processors); do ARCH=$arch cmake/tools.sh package CROSS_CXX; done)
expect_refusal test-packages CROSS_CXX "$(echo $cross_compilers)"
expect_refusal test-processors QEMU_STATIC qemu-user-static

echo "-- each processor's C library is looked for where Debian's multiarch puts it"
for arch in $(cmake/tools.sh processors); do
  [ "$(ARCH=$arch cmake/tools.sh path LIBC)" = "/usr/lib/$(dpkg-architecture -a "$arch" \
    -q DEB_HOST_MULTIARCH 2> /dev/null)/libc.so.6" ] || fail "$arch's C library: $(ARCH=$arch cmake/tools.sh path LIBC)"
done

echo "-- every tool missing is named in one line, with one apt-get line for their packages"
expect_refusals << CASES
package|DPKG_SHLIBDEPS=@/dpkg-shlibdeps FILE=@/file|make package needs dpkg-shlibdeps, file: apt-get install dpkg-dev file
run|CMAKE=@/cmake CXX=@/g++|make run needs cmake, g++: apt-get install cmake g++
test-packages|LINTIAN=@/lintian CTEST=@/ctest CPACK=@/cpack|make test-packages needs cpack, lintian: apt-get install cmake lintian
test-reproducible|CROSS_CXX=@/g++ MINGW_CXX=@/g++-mingw|make test-reproducible needs g++-mingw, g++: apt-get install g++-mingw-w64-x86-64-posix $(echo $cross_compilers)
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
# A git that fails at any step fails make dist.
stand_in git-fails '[ "$1" != clone ] || exec git "$@"' 'exit 1'
if make -s dist BUILD="$work/b-failed-dist" GIT="$work/bin/git-fails" > /dev/null 2>&1; then
  fail "make dist with a git that fails succeeded"
fi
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

echo "-- every target's builds and tests, in folders named after BUILD, with its settings"
# Each target run in a copy of the tree whose scripts under tests/ are stand-ins, with stand-ins
# for the tools that it starts: each writes what it was started with to a log, and cmake makes
# what the steps after it start (the launcher that a configure writes, a program or the files
# of the install that a build makes). A row: a target, its settings (- for none, a comma
# between two; ^ is this machine's processor), and what it must start, each a line of the log
# that holds the words given, @ standing for BUILD, % for the stand-ins' folder and | for a
# blank: every build and suite and the test that it runs, so that none passes by running nothing.
tree=$work/stand-in-tree
log=$work/started
mkdir "$tree" && cp -r Makefile CMakeLists.txt cmake "$tree" && mkdir "$tree/tests" "$tree/bench"
recorder=$work/recorder
printf '#!/bin/sh\necho "${0#%s/} $* in $PWD" >> "%s"\n' "$work/bin" "$log" > "$recorder"
chmod +x "$recorder"
for script in tests/*.sh bench/run.sh; do [ "$script" = tests/lib.sh ] || cp "$recorder" "$tree/$script"; done
for tool in ctest cpack git clang-format clang++ g++-cross g++-mingw; do cp "$recorder" "$work/bin/$tool"; done
stand_in cmake "echo \"cmake \$* env ARCH=\$ARCH CROSS_CXX=\$CROSS_CXX MINGW_CXX=\$MINGW_CXX\" >> '$log'" \
  'while [ $# -gt 0 ]; do case $1 in -B | --build) dir=$2 ;; --target) target=$2 ;; esac; shift; done' \
  "mkdir -p \"\$dir\" && [ -e \"\$dir/launcher\" ] || cp '$recorder' \"\$dir/launcher\"" \
  'case ${target:-} in' \
  'installable) for file in pizza-counter pizza-counter.1.gz copyright changelog.gz; do : > "$dir/$file"; done ;;' \
  "?*) cp '$recorder' \"\$dir/\$target\" ;;" \
  'esac'
mine=$work/mine
tools=(CMAKE="$work/bin/cmake" CTEST="$work/bin/ctest" CPACK="$work/bin/cpack" GIT="$work/bin/git"
  CLANG_FORMAT="$work/bin/clang-format" CLANGXX="$work/bin/clang++")
while read -r target more steps; do
  settings=(BUILD="$mine" CMAKE_FLAGS=-DPIZZA_MARK=1 JOBS=3)
  more=${more//@/$mine} more=${more//%/$work/bin} more=${more//^/$(dpkg --print-architecture)}
  [ "$more" = - ] || IFS=, read -r -a more <<< "$more"
  [ "$more" = - ] || settings+=("${more[@]}")
  : > "$log"
  run_make -s -C "$tree" "$target" "${tools[@]}" "${settings[@]}" < /dev/null > "$work/out" 2>&1 ||
    fail "make $target ${more[*]}: $(cat "$work/out")"
  steps=${steps//@/$mine}
  for step in ${steps//%/$work/bin}; do
    grep -qE -- "(^| )${step//|/ }( |$)" "$log" || fail "make $target ran no ${step//|/ }: $(cat "$log")"
  done
  # Every configure takes CMAKE_FLAGS, and every folder configured, built and tested is BUILD's.
  ! grep -E '^cmake .*--preset' "$log" | grep -v -- '-DPIZZA_MARK=1' ||
    fail "make $target configured without CMAKE_FLAGS"
  ! grep -oE -- '(-B|--build|--test-dir) [^ ]+' "$log" | grep -v -- " $mine" ||
    fail "make $target made a folder not named after BUILD: $(cat "$log")"
  ! grep -E '^cmake --build|^ctest' "$log" | grep -v -- '-j 3' || fail "make $target took no JOBS"
done << 'TARGETS'
all - cmake|--preset|default|-B|@ cmake|--build|@
run - cmake|--preset|default|-B|@ --build|@|-j|3|--target|pizza-counter @/pizza-counter
test - --build|@ ctest|--test-dir|@|--output-on-failure
check - --preset|check|-B|@-check --build|@-check --test-dir|@-check
werror - --preset|werror|-B|@-werror --build|@-werror
test-clang - --preset|clang|-B|@-clang --build|@-clang --test-dir|@-clang
fuzz - --preset|fuzz|-B|@-fuzz --target|order_fuzzer @-fuzz/order_fuzzer|-max_total_time=60|-timeout=10|-rss_limit_mb=2048|-max_len=65544|-print_final_stats=1|-artifact_prefix=@-fuzz/|@-fuzz/corpus|fuzz/corpus
bench - --build|@ --target|bench_tools bench/run.sh
install DESTDIR=%/../stage --target|installable
package - --target|installable cpack|-G|DEB|in|@
package ARCH=^ --preset|default|-B|@ cpack|-G|DEB|in|@
package ARCH=arm64,CROSS_CXX=%/g++-cross --preset|cross|-B|@-arm64 ARCH=arm64|CROSS_CXX=%/g\+\+-cross cpack|-G|DEB|in|@-arm64
format-check - clang-format|--dry-run|--Werror
windows MINGW_CXX=%/g++-mingw --preset|windows|-B|@-windows MINGW_CXX=%/g\+\+-mingw --build|@-windows
test-windows - --preset|windows|-B|@-windows --preset|wine|-B|@-wine -DPIZZA_TEST_PROGRAM=@-windows/pizza-counter.exe @-wine/launcher|@-windows/pizza-counter.exe|--version --test-dir|@-wine
package-windows - --build|@-windows cpack|-G|ZIP|in|@-windows
cross ARCH=arm64 --preset|cross|-B|@-arm64 --build|@-arm64
test-cross ARCH=arm64 --preset|cross-test|-B|@-arm64-test ARCH=arm64 --build|@-arm64-test --test-dir|@-arm64-test
static - --preset|static|-B|@-static --build|@-static
static ARCH=arm64 --preset|static-cross|-B|@-static-arm64 --build|@-static-arm64
package-static - --build|@-static|-j|3|--target|static_tarball
test-static - --target|static_tarball --preset|static-test|-B|@-static-test --test-dir|@-static-test tests/static_test.sh|@-static/pizza-counter-\*.tar.gz
test-static ARCH=arm64 --preset|static-cross-test|-B|@-static-arm64-test --test-dir|@-static-arm64-test tests/static_test.sh|@-static-arm64/pizza-counter-\*.tar.gz|/usr/bin/qemu-aarch64-static
test-processors - --test-dir|@-arm64-test --test-dir|@-i386-test --test-dir|@-riscv64-test --test-dir|@-s390x-test --test-dir|@-static-armel-test --test-dir|@-static-ppc64el-test
test-install - --test-dir|@-installed tests/page_lint.sh|@-installed/stage/usr/share/man/man1/pizza-counter.1.gz
lint-page - --preset|default|-B|@ tests/page_lint.sh|@/pizza-counter.1
test-packages - cpack|-G|DEB|in|@ cpack|-G|ZIP|in|@-windows cpack|-G|DEB|in|@-armhf --build|@-static-arm64|-j|3|--target|static_tarball tests/packages_test.sh|@
test-reproducible - tests/reproducible_test.sh
test-bare - --target|static_tarball tests/bare_test.sh|@-bare|@-static/pizza-counter-\*.tar.gz
test-make - --build|@ tests/make_targets_test.sh|@
dist - git|-C|@/dist.git|archive
distcheck - git|-C|@/dist.git|archive tests/distcheck.sh|@/pizza-counter-\*.tar.gz|@/distcheck
TARGETS
[ -z "$(ls "$tree" | grep -v -x -e Makefile -e CMakeLists.txt -e cmake -e tests -e bench)" ] ||
  fail "the targets made folders in the tree: $(ls "$tree")"
[ -f "$work/stage/usr/local/bin/pizza-counter" ] || fail "make install installed no program"
[ -z "$(find "$mine-installed/stage" -type f)" ] && [ -d "$mine-installed/stage/usr/bin" ] ||
  fail "make test-install did not install, or left: $(find "$mine-installed/stage" -type f)"
mkdir -p "$work"/mine{,-check,-fuzz,-windows,-wine,-arm64,-arm64-test,-static,-static-test} \
  "$work"/mine{-static-armhf,-installed,-werror,-clang,-bare}
make -s clean BUILD="$work/mine" > /dev/null
[ -z "$(ls -d "$work"/mine* 2> /dev/null)" ] || fail "make clean left $(ls -d "$work"/mine*)"

echo "-- a processor that a target cannot make for is refused in one line, before any work"
# The processors, and those with a package, as processors.txt lists them.
all=$(cmake/tools.sh processors) packaged=$(cmake/tools.sh packaged)
expect_refusals << CASES
package|ARCH=s390x|make package: no Debian package for ARCH=s390x: give one of $packaged, or none for this machine's
package|ARCH=arm|make package: give the processor: ARCH= one of $all
test-static|ARCH=arm|make test-static: give the processor: ARCH= one of $all
static|ARCH=arm|make static: give the processor: ARCH= one of $all
cross||make cross: give the processor: ARCH= one of $all
test-cross||make test-cross: give the processor: ARCH= one of $all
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
  [ ! -e "$work/f-wine/pizza_counter_tests" ] ||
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
