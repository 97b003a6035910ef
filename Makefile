# A thin wrapper over CMake: `make help` lists the targets, doc/building.md says more.
#
# Settings, on the command line (make test BUILD=/tmp/b):
#   BUILD=dir            the build folder (default build), relative or absolute; the other
#                        targets' folders are named after it: $(BUILD)-check, -fuzz, -windows,
#                        -wine, -<arch>, -<arch>-test, -static[-<arch>] and -static[-<arch>]-test
#   CMAKE_FLAGS=...      more settings for every CMake build, e.g. -DPIZZA_WERROR=ON
#   PREFIX=/usr/local    where `make install` puts its files; DESTDIR as usual
#   ARCH=arm64           the processor that cross, test-cross, package, static, test-static and
#                        package-static build for, by Debian's name (a row of
#                        cmake/processors.txt; none, or this machine's own: this machine's)
#   FUZZ_SECONDS=60      how long `make fuzz` runs
#   JOBS=N               how many compilers and tests run at once (default: one per processor)
# and the tools of cmake/tools.txt, each a name on PATH or a path (CMAKE=/opt/bin/cmake).
BUILD ?= build
CMAKE_FLAGS ?=
FUZZ_SECONDS ?= 60
PREFIX ?= /usr/local
DESTDIR ?=
JOBS ?= $(shell nproc)
CHECK_BUILD = $(BUILD)-check
FUZZ_BUILD = $(BUILD)-fuzz
WINDOWS_BUILD = $(BUILD)-windows
WINE_BUILD = $(BUILD)-wine
CROSS_BUILD = $(BUILD)-$(ARCH)
CROSS_TEST_BUILD = $(BUILD)-$(ARCH)-test
# The program linked statically, for this machine or for ARCH.
STATIC_BUILD = $(BUILD)-static$(if $(ARCH),-$(ARCH))

# The processors of cmake/processors.txt, those with a package, and column N of the row for
# ARCH. ARCH naming this machine's own processor is as none.
ARCHES := $(shell awk '/^[a-z0-9]/ { print $$1 }' cmake/processors.txt)
PACKAGED := $(shell awk '$$5 == "package" { print $$1 }' cmake/processors.txt)
override ARCH := $(filter-out $(shell dpkg --print-architecture 2>/dev/null),$(ARCH))
processor = $(word $(1),$(shell awk '$$1 == "$(ARCH)"' cmake/processors.txt))
TRIPLET = $(call processor,2)

# The tools of cmake/tools.txt: each setting defaults to its row's tool, and
# $(call package,SETTING) is the Debian package that has it, for ARCH where it depends on it.
tools := $(shell awk '/^[A-Z]/ { print $$1 "|" $$2 "|" $$3 }' cmake/tools.txt)
for_arch = $(subst <qemu>,$(call processor,4),$(subst <triplet>,$(TRIPLET),$(1)))
column = $(word $(2),$(subst |, ,$(1)))
$(foreach row,$(tools),$(eval $(call column,$(row),1) ?= $$(call for_arch,$(call column,$(row),2))))
package = $(call for_arch,$(call column,$(filter $(1)|%,$(tools)),3))

# Dates in the package come from the last commit unless SOURCE_DATE_EPOCH is set, so that every
# clone of a commit makes the same package; in a release tarball, from the commit's date that
# git archive wrote into cmake/release-date.
release_date := $(shell cat cmake/release-date)
SOURCE_DATE_EPOCH ?= $(strip $(if $(findstring Format,$(release_date)), \
  $(shell git log -1 --format=%ct 2>/dev/null),$(release_date)))
ifneq ($(SOURCE_DATE_EPOCH),)
export SOURCE_DATE_EPOCH
endif
# The build tools' own make runs say nothing of the folders they enter.
MAKEFLAGS += --no-print-directory

# $(call need,SETTING): stops the target before any work when the tool that SETTING names is not
# there, naming the Debian package that has it.
need = @command -v $($(1)) > /dev/null 2>&1 || \
  { echo "make $@ needs $(notdir $($(1))): install the Debian package $(call package,$(1))" >&2; \
  exit 1; }
# $(call configure,FOLDER,SETTINGS): configures FOLDER, quietly. Configuring again is quick once
# done, and it mends a folder left by a failed configure. (A toolchain file is read at the first
# configure only: --no-warn-unused-cli keeps the later ones from warning that it went unused.)
# Runs in one folder at once take turns, holding a lock on it.
configure = @mkdir -p $(1) && flock $(1) $(CMAKE) -S . -B $(1) --no-warn-unused-cli $(2) > /dev/null
# The settings of a build for this machine, as the tests and the program are built.
release = -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
# The groff that the builds with a plain-text manual page run.
with_groff = -DGROFF=$$(command -v $(GROFF))
# $(call suite,FOLDER,ENVIRONMENT): the test suite built in FOLDER, run through CTest, then why
# each test that did not run was skipped.
define suite
	@test -x $(1)/pizza_counter_tests || \
	  { echo "make $@ needs GoogleTest: install the Debian package libgtest-dev" >&2; exit 1; }
	$(2) $(CTEST) --test-dir $(1) --output-on-failure -j $(JOBS)
	@awk '/^\[ RUN +\] / { name = $$NF } reason { print "  " name ": " $$0; reason = 0 } \
	  /: Skipped$$/ { reason = 1 }' $(1)/Testing/Temporary/LastTest.log | \
	  sed '1i Why the tests that did not run were skipped:'
endef
# $(call suite_under,FOLDER,LAUNCHER,PROGRAM,ENVIRONMENT,SETTINGS): the test suite, built for
# this machine in FOLDER, its transcripts run on PROGRAM started by LAUNCHER.
define suite_under
	$(call configure,$(1),$(release) -DPIZZA_TEST_LAUNCHER=$(2) \
	  -DPIZZA_TEST_PROGRAM=$(abspath $(3)) $(5))
	$(CMAKE) --build $(1) -j $(JOBS) --target pizza_counter_tests
	$(call suite,$(1),$(4))
endef

.PHONY: all help run test check fuzz bench install uninstall package format-check clean \
  windows test-windows package-windows cross test-cross static package-static test-static dist \
  distcheck need-arch

VERSION := $(shell awk '$$1 ~ /^project.pizza_counter$$/ && $$2 == "VERSION" { print $$3 }' \
  CMakeLists.txt)
DIST = $(BUILD)/pizza-counter-$(VERSION).tar.gz

# The sources as they were at the last build of $(BUILD), for `make run` to know whether there
# is work: a file in src/, cmake/ or the CMakeLists.txt newer than the stamp.
built = $(BUILD)/sources-built
changed = $$(find src cmake CMakeLists.txt -newer $(built) | head -n 1)

all: ## the program, its manual page and the test suite
	$(call need,CMAKE)
	$(call configure,$(BUILD),$(release))
	@touch $(built).new
	$(CMAKE) --build $(BUILD) -j $(JOBS)
	@mv $(built).new $(built)

help: ## this list
	@awk -F ':.*## ' '/^[a-z-]+:.*## / { printf "make %-16s %s\n", $$1, $$2 }' Makefile

# Only the program is built, and quietly: when it is up to date the first line seen is the
# program's; when a source has changed since the last build, one line on standard error says so
# as the build starts, and the build's log is shown only if it fails.
run: ## build the program if needed, then start an order on this terminal
	$(call need,CMAKE)
	@[ -x $(BUILD)/pizza-counter ] && [ -f $(built) ] && [ -z "$(changed)" ] || \
	  echo "building $(BUILD)/pizza-counter" >&2
	@log=$$(mktemp); mkdir -p $(BUILD); touch $(built).new; \
	if { $(CMAKE) -S . -B $(BUILD) $(release) && \
	  $(CMAKE) --build $(BUILD) -j $(JOBS) --target pizza-counter; } < /dev/null > $$log 2>&1; \
	then rm -f $$log; mv $(built).new $(built); else cat $$log >&2; rm -f $$log; exit 1; fi
	@$(BUILD)/pizza-counter

test: ## every test and every example of the documents, through CTest
	$(call need,CTEST)
	@$(MAKE) all
	$(call suite,$(BUILD))

clean: ## remove the build folder and every folder named after it
	rm -rf $(BUILD) $(foreach kind,check fuzz windows wine static static-test \
	  $(foreach arch,$(ARCHES),$(arch) $(arch)-test static-$(arch) static-$(arch)-test), \
	  $(BUILD)-$(kind))

check: ## the test suite built with AddressSanitizer and UndefinedBehaviorSanitizer
	$(call need,CMAKE)
	$(call configure,$(CHECK_BUILD),-DCMAKE_BUILD_TYPE=Debug -DPIZZA_SANITIZE=ON $(CMAKE_FLAGS))
	$(CMAKE) --build $(CHECK_BUILD) -j $(JOBS)
	$(call suite,$(CHECK_BUILD))

# From the seed sessions in fuzz/corpus; new inputs go to $(BUILD)-fuzz/corpus, a crashing one to
# $(BUILD)-fuzz/crash-*.
fuzz: ## a libFuzzer run on whole orders, FUZZ_SECONDS long
	$(call need,CMAKE)
	$(call need,CLANGXX)
	$(call configure,$(FUZZ_BUILD),-DCMAKE_CXX_COMPILER=$(CLANGXX) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPIZZA_FUZZ=ON -DBUILD_TESTING=OFF $(CMAKE_FLAGS))
	$(CMAKE) --build $(FUZZ_BUILD) -j $(JOBS) --target order_fuzzer
	mkdir -p $(FUZZ_BUILD)/corpus
	$(FUZZ_BUILD)/order_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	  -max_len=65544 -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/ \
	  $(FUZZ_BUILD)/corpus fuzz/corpus

bench: all ## speed and footprint against their floors (bench/run.sh)
	$(CMAKE) --build $(BUILD) -j $(JOBS) --target bench_tools
	BUILD=$(BUILD) bench/run.sh

# DESTDIR and PREFIX reach the script through the environment as they were given, so that no
# quote, blank or $ in them is taken for anything but itself. The values are checked before
# anything is built, and only what is installed is built.
install uninstall: override export DESTDIR := $(value DESTDIR)
install uninstall: override export PREFIX := $(value PREFIX)
install: ## the program, manual page, copyright and changelog, and their record, under $(DESTDIR)$(PREFIX)
	@cmake/install.sh check
	$(call need,CMAKE)
	$(call configure,$(BUILD),$(release))
	flock $(BUILD) $(CMAKE) --build $(BUILD) -j $(JOBS) --target installable
	@cmake/install.sh install '$(BUILD)/install-files'

uninstall: ## remove what make install put under $(DESTDIR)$(PREFIX), as its record there says
	@cmake/install.sh uninstall

# Without dpkg-shlibdeps, or without the C library of ARCH for it to read, the package would
# have no Depends: line, so it is refused. CPack is told which dpkg-shlibdeps to run.
cpack_deb = $(CPACK) -G DEB -D SHLIBDEPS_EXECUTABLE=$$(command -v $(DPKG_SHLIBDEPS))
package: ## the Debian package, in $(BUILD) (with ARCH, for that processor, in $(BUILD)-<arch>)
	$(call need,CPACK)
	$(call need,DPKG_SHLIBDEPS)
ifeq ($(ARCH),)
	@$(MAKE) all
	cd $(BUILD) && $(cpack_deb)
else
	@[ "$(call processor,5)" = package ] || { echo "make package: no Debian package for" \
	  "ARCH=$(ARCH): give one of $(PACKAGED), or none for this machine's" >&2; exit 1; }
	@dpkg-query -W libc6:$(ARCH) >/dev/null 2>&1 || { echo "make package ARCH=$(ARCH) needs the" \
	  "C library of $(ARCH): dpkg --add-architecture $(ARCH), then install the Debian package" \
	  "libc6:$(ARCH)" >&2; exit 1; }
	@$(MAKE) cross
	cd $(CROSS_BUILD) && $(cpack_deb)
endif

format-check: ## every C++ file against the committed .clang-format
	$(call need,CLANG_FORMAT)
	$(CLANG_FORMAT) --dry-run --Werror $$($(GIT) ls-files '*.cpp' '*.cc' '*.h')

windows: ## the Windows program, $(BUILD)-windows/pizza-counter.exe, with mingw-w64
	$(call need,CMAKE)
	$(call need,MINGW_CXX)
	$(call need,GROFF)
	$(call configure,$(WINDOWS_BUILD),-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
	  -DPIZZA_MINGW_CXX=$(MINGW_CXX) $(with_groff) $(release) -DBUILD_TESTING=OFF)
	$(CMAKE) --build $(WINDOWS_BUILD) -j $(JOBS)

# The wine prefix is made by the first run in it, which takes a while and writes wine's own
# notes: done once, quietly, before the tests.
test-windows: ## the test suite, its transcripts run on the Windows program under wine
	$(call need,WINE)
	@$(MAKE) windows
	@mkdir -p $(WINE_BUILD) && WINEDEBUG=-all WINEPREFIX=$(abspath $(WINE_BUILD))/wine-prefix \
	  $(WINE) $(WINDOWS_BUILD)/pizza-counter.exe --version > /dev/null 2>&1 || \
	  { echo "make $@: wine could not start $(WINDOWS_BUILD)/pizza-counter.exe" >&2; exit 1; }
	$(call suite_under,$(WINE_BUILD),$(WINE),$(WINDOWS_BUILD)/pizza-counter.exe,WINEDEBUG=-all \
	  WINEPREFIX=$(abspath $(WINE_BUILD))/wine-prefix)

package-windows: ## the Windows zip, $(BUILD)-windows/pizza-counter-<version>-win64.zip
	$(call need,CPACK)
	@$(MAKE) windows
	cd $(WINDOWS_BUILD) && $(CPACK) -G ZIP

need-arch:
	@[ -n "$(TRIPLET)" ] || { echo "give the processor: ARCH= one of $(ARCHES)" >&2; exit 1; }

# The settings of a build for ARCH.
cross_settings = -DCMAKE_TOOLCHAIN_FILE=cmake/linux-cross.cmake -DPIZZA_ARCH=$(ARCH) \
  -DPIZZA_CROSS_CXX=$(CROSS_CXX)

cross: need-arch ## the program for ARCH, $(BUILD)-<arch>/pizza-counter, with the same flags
	$(call need,CMAKE)
	$(call need,CROSS_CXX)
	$(call configure,$(CROSS_BUILD),$(cross_settings) $(release) -DBUILD_TESTING=OFF)
	$(CMAKE) --build $(CROSS_BUILD) -j $(JOBS)

# qemu's user mode finds that processor's C library under /usr/$(TRIPLET).
test-cross: need-arch ## the test suite, its transcripts run on the program for ARCH under qemu
	$(call need,QEMU)
	@$(MAKE) cross
	$(call suite_under,$(CROSS_TEST_BUILD),$(QEMU),$(CROSS_BUILD)/pizza-counter, \
	  QEMU_LD_PREFIX=/usr/$(TRIPLET))

# The program linked statically runs on any Linux system of the processor, whatever is installed
# there: for this machine's processor, or with ARCH for another.
static: $(if $(ARCH),need-arch) ## the program that needs no C library, $(BUILD)-static[-<arch>]/pizza-counter
	$(call need,CMAKE)
	$(call need,GROFF)
	$(if $(ARCH),$(call need,CROSS_CXX))
	$(call configure,$(STATIC_BUILD),$(if $(ARCH),$(cross_settings)) $(release) -DPIZZA_STATIC=ON \
	  $(with_groff) -DBUILD_TESTING=OFF)
	$(CMAKE) --build $(STATIC_BUILD) -j $(JOBS)

package-static: static ## its tarball, $(BUILD)-static[-<arch>]/pizza-counter-<version>-linux-<arch>.tar.gz
	$(CMAKE) --build $(STATIC_BUILD) --target static_tarball

# Under qemu with no C library given to it: the program must need none. The empty root is
# entered with chroot, as root, or through a user namespace.
test-static: ## the test suite on the static program (under qemu for ARCH), and it run in an empty root
	$(if $(ARCH),$(call need,QEMU))
	$(if $(ARCH),$(call need,QEMU_STATIC))
	@$(MAKE) static
	$(call suite_under,$(STATIC_BUILD)-test,$(if $(ARCH),$(QEMU)),$(STATIC_BUILD)/pizza-counter,, \
	  -DPIZZA_STATIC=ON)
	tests/static_test.sh $(STATIC_BUILD)/pizza-counter $(if $(ARCH),$(QEMU_STATIC))

# The committed files of HEAD, the same bytes from any clone.
dist: ## the release tarball, $(BUILD)/pizza-counter-<version>.tar.gz
	$(call need,GIT)
	@mkdir -p $(BUILD)
	$(GIT) archive --format=tar.gz --prefix=pizza-counter-$(VERSION)/ -o $(DIST) HEAD

distcheck: dist ## the tarball built, tested, installed and uninstalled from a read-only source tree
	tests/distcheck.sh $(DIST) $(BUILD)/distcheck
