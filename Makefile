# Thin wrapper over CMake: `make`, `make run`, `make test`, `make check`, `make fuzz`, `make bench`,
# `make install`, `make uninstall`, `make package`, `make format-check`; for Windows,
# `make windows`, `make test-windows`, `make package-windows`; for other processors,
# `make cross`, `make test-cross` and `make package` with ARCH=arm64, armhf or s390x.
#
#   BUILD=dir            the build folder (default build); this and the other folders below may
#                        be relative or absolute
#   CMAKE_FLAGS=...      more settings for CMake, e.g. -DCMAKE_CXX_COMPILER=clang++ -DPIZZA_WERROR=ON
#   PREFIX=/usr/local    where `make install` puts the program and its manual page; DESTDIR as usual
#   ARCH=arm64           the processor `make cross`, `make test-cross` and `make package` build for,
#                        by Debian's name: arm64, armhf or s390x (none: this machine's)
BUILD ?= build
CHECK_BUILD ?= build-check
FUZZ_BUILD ?= build-fuzz
WINDOWS_BUILD ?= build-windows
WINE_BUILD ?= build-wine
WINE ?= /usr/lib/wine/wine64
CMAKE_FLAGS ?=
FUZZ_SECONDS ?= 60
PREFIX ?= /usr/local
DESTDIR ?=
JOBS ?= $(shell nproc)
ARCH ?=
CROSS_BUILD ?= build-$(ARCH)
CROSS_TEST_BUILD ?= build-$(ARCH)-test
# For each processor: its GNU triplet (the cross compiler is the Debian package g++-<triplet>, its
# C library under /usr/<triplet>) and the name of qemu's emulator for it.
triplet.arm64 := aarch64-linux-gnu
triplet.armhf := arm-linux-gnueabihf
triplet.s390x := s390x-linux-gnu
qemu.arm64 := aarch64
qemu.armhf := arm
qemu.s390x := s390x
TRIPLET = $(triplet.$(ARCH))
QEMU = /usr/bin/qemu-$(qemu.$(ARCH))
# Dates in the package come from the last commit unless SOURCE_DATE_EPOCH is set, so that every
# clone of a commit makes the same package.
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null)
ifneq ($(SOURCE_DATE_EPOCH),)
export SOURCE_DATE_EPOCH
endif

.PHONY: all run test check fuzz bench install uninstall package format-check clean \
  windows test-windows package-windows cross test-cross need-arch

# Configuring again is quick once done, and it mends a build folder left by a failed configure.
# (A toolchain file, for windows and cross, is read at the first configure only:
# --no-warn-unused-cli keeps the later ones from warning that it went unused.)
all:
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=$(PREFIX) \
	  $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# Only the program is built, and quietly: when it is up to date the first line seen is the
# program's; when there is work, one line on standard error says so as it starts, and the build's
# log is shown only if it fails.
run:
	@log=$$(mktemp); \
	{ cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=$(PREFIX) \
	  $(CMAKE_FLAGS) && cmake --build $(BUILD) -j $(JOBS) --target pizza-counter; \
	  echo $$? > $$log.status; } < /dev/null 2>&1 | awk -v out=$$log \
	  '!said && /^-- The CXX compiler|Building|Linking/ { said = 1; \
	    print "building $(BUILD)/pizza-counter" > "/dev/stderr" } { print > out }'; \
	status=$$(cat $$log.status); [ "$$status" = 0 ] || cat $$log >&2; \
	rm -f $$log $$log.status; exit $$status
	@$(BUILD)/pizza-counter

test: all
	@test -x $(BUILD)/pizza_counter_tests || \
	  { echo "make test needs GoogleTest: install the Debian package libgtest-dev"; exit 1; }
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) $(CHECK_BUILD) $(FUZZ_BUILD) $(WINDOWS_BUILD) $(WINE_BUILD) \
	  $(foreach arch,arm64 armhf s390x,build-$(arch) build-$(arch)-test)

# The whole test suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
check:
	@cmake -S . -B $(CHECK_BUILD) -DCMAKE_BUILD_TYPE=Debug -DPIZZA_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(CHECK_BUILD) -j $(JOBS)
	@test -x $(CHECK_BUILD)/pizza_counter_tests || \
	  { echo "make check needs GoogleTest: install the Debian package libgtest-dev"; exit 1; }
	ctest --test-dir $(CHECK_BUILD) --output-on-failure -j $(JOBS)

# A bounded libFuzzer run (FUZZ_SECONDS, default 60) from the seed sessions in fuzz/corpus;
# new inputs go to build-fuzz/corpus, a crashing one to build-fuzz/crash-*.
fuzz:
	@command -v clang++ >/dev/null || { echo "make fuzz needs clang++ (Debian package clang)"; exit 1; }
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DPIZZA_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target order_fuzzer
	mkdir -p $(FUZZ_BUILD)/corpus
	$(FUZZ_BUILD)/order_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	  -max_len=65544 -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/ \
	  $(FUZZ_BUILD)/corpus fuzz/corpus

# Speed and footprint against their floors; see bench/run.sh.
bench: all
	cmake --build $(BUILD) -j $(JOBS) --target bench_tools
	BUILD=$(BUILD) bench/run.sh

# The program, its manual page and its documents under $(DESTDIR)$(PREFIX); uninstall removes
# exactly what that install wrote and the folders it made, and refuses another DESTDIR or PREFIX.
install: all
	@cmake/install.sh install '$(BUILD)' '$(DESTDIR)' '$(PREFIX)'

uninstall:
	@cmake/install.sh uninstall '$(BUILD)' '$(DESTDIR)' '$(PREFIX)'

# A Debian package in $(BUILD), named with the project's version; with ARCH, for that processor
# in $(CROSS_BUILD). Without dpkg-shlibdeps, or without the C library of ARCH for it to read, it
# would have no Depends: line, so it is refused.
package:
	@command -v dpkg-shlibdeps >/dev/null || { echo "make package needs dpkg-shlibdeps:" \
	  "install the Debian package dpkg-dev"; exit 1; }
ifeq ($(ARCH),)
	@$(MAKE) --no-print-directory all
	cd $(BUILD) && cpack -G DEB
else
	@dpkg-query -W libc6:$(ARCH) >/dev/null 2>&1 || { echo "make package ARCH=$(ARCH) needs the" \
	  "C library of $(ARCH): dpkg --add-architecture $(ARCH), then install the Debian package" \
	  "libc6:$(ARCH)"; exit 1; }
	@$(MAKE) --no-print-directory cross
	cd $(CROSS_BUILD) && cpack -G DEB
endif

# Every C++ file against the committed .clang-format.
format-check:
	@command -v clang-format >/dev/null || { echo "make format-check needs clang-format:" \
	  "install the Debian package clang-format"; exit 1; }
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.cc' '*.h')

# The Windows program, $(WINDOWS_BUILD)/pizza-counter.exe, cross-compiled with mingw-w64.
windows:
	@command -v x86_64-w64-mingw32-g++-posix >/dev/null || { echo "make windows needs the" \
	  "cross compiler: install the Debian package g++-mingw-w64-x86-64-posix"; exit 1; }
	@cmake -S . -B $(WINDOWS_BUILD) --no-warn-unused-cli -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# The whole test suite, its transcripts run on the Windows program under wine (a prefix of its own
# in $(WINE_BUILD)); the tests that need a mechanism only Linux has say so and are skipped.
test-windows:
	@test -x $(WINE) || { echo "make test-windows needs wine: install the Debian package wine64"; \
	  exit 1; }
	@$(MAKE) --no-print-directory windows
	@cmake -S . -B $(WINE_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DPIZZA_TEST_LAUNCHER=$(WINE) -DPIZZA_TEST_PROGRAM=$(abspath $(WINDOWS_BUILD))/pizza-counter.exe \
	  $(CMAKE_FLAGS) >/dev/null
	cmake --build $(WINE_BUILD) -j $(JOBS) --target pizza_counter_tests
	@test -x $(WINE_BUILD)/pizza_counter_tests || \
	  { echo "make test-windows needs GoogleTest: install the Debian package libgtest-dev"; exit 1; }
	@# The first run in a new prefix sets it up, which takes a while: done once, before the tests.
	WINEDEBUG=-all WINEPREFIX=$(abspath $(WINE_BUILD))/wine-prefix \
	  $(WINE) $(WINDOWS_BUILD)/pizza-counter.exe --version
	WINEDEBUG=-all WINEPREFIX=$(abspath $(WINE_BUILD))/wine-prefix \
	  ctest --test-dir $(WINE_BUILD) --output-on-failure -j $(JOBS)
	@echo "Why the tests that did not run were skipped:"
	@grep -h -A1 ': Skipped$$' $(WINE_BUILD)/Testing/Temporary/LastTest.log | grep -v ': Skipped$$\|^--$$'

# The Windows package, $(WINDOWS_BUILD)/pizza-counter-<version>-win64.zip.
package-windows: windows
	cd $(WINDOWS_BUILD) && cpack -G ZIP

# ---------------------------------------------------------------------------------------------
# Other processors.

need-arch:
	@[ -n "$(TRIPLET)" ] || { echo "give the processor: ARCH=arm64, armhf or s390x"; exit 1; }

# The program for ARCH, $(CROSS_BUILD)/pizza-counter, built with the same flags as here.
cross: need-arch
	@command -v $(TRIPLET)-g++ >/dev/null || { echo "make cross ARCH=$(ARCH) needs the cross" \
	  "compiler: install the Debian package g++-$(TRIPLET)"; exit 1; }
	@cmake -S . -B $(CROSS_BUILD) --no-warn-unused-cli -DCMAKE_TOOLCHAIN_FILE=cmake/linux-cross.cmake \
	  -DPIZZA_ARCH=$(ARCH) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
	cmake --build $(CROSS_BUILD) -j $(JOBS)

# The whole test suite, built for this machine, its transcripts run on the program for ARCH under
# qemu's user mode, which finds that processor's C library under /usr/$(TRIPLET).
test-cross: need-arch
	@test -x $(QEMU) || { echo "make test-cross ARCH=$(ARCH) needs qemu: install the Debian" \
	  "package qemu-user"; exit 1; }
	@$(MAKE) --no-print-directory cross
	@cmake -S . -B $(CROSS_TEST_BUILD) -DCMAKE_BUILD_TYPE=Release -DPIZZA_TEST_LAUNCHER=$(QEMU) \
	  -DPIZZA_TEST_PROGRAM=$(abspath $(CROSS_BUILD))/pizza-counter $(CMAKE_FLAGS) >/dev/null
	cmake --build $(CROSS_TEST_BUILD) -j $(JOBS) --target pizza_counter_tests
	@test -x $(CROSS_TEST_BUILD)/pizza_counter_tests || \
	  { echo "make test-cross needs GoogleTest: install the Debian package libgtest-dev"; exit 1; }
	QEMU_LD_PREFIX=/usr/$(TRIPLET) ctest --test-dir $(CROSS_TEST_BUILD) --output-on-failure -j $(JOBS)
	@echo "Why the tests that did not run were skipped:"
	@grep -h -A1 ': Skipped$$' $(CROSS_TEST_BUILD)/Testing/Temporary/LastTest.log | \
	  grep -v ': Skipped$$\|^--$$' || echo "(none skipped)"
