# The targets that build, test, install and package pizza-counter with CMake, and every check
# that CI makes: `make help` lists them, doc/building.md says more.
# Settings, on the command line (make test BUILD=/tmp/b):
#   BUILD=dir          the build folder (default build); every other folder is named after it
#   CMAKE_FLAGS=...    more settings for every CMake build, e.g. -DPIZZA_WERROR=ON
#   PREFIX=/usr/local  where `make install` puts its files; DESTDIR as usual
#   ARCH=arm64         the processor to build for, by Debian's name (a row of processors.txt)
#   JOBS=N             how many compilers and tests run at once (default: make's -jN, else one
#                      per processor)
# and the tools of cmake/tools.txt, each a name on PATH or a path (CMAKE=/opt/bin/cmake).
BUILD ?= build
FUZZ_SECONDS ?= 60
PREFIX ?= /usr/local
JOBS ?= $(or $(patsubst -j%,%,$(filter -j%,$(MAKEFLAGS))),$(shell nproc))

# The processors of cmake/processors.txt, those with a package, and $(call processor,N[,ARCH]):
# column N of the row of ARCH (none for this machine's own processor).
ARCHES := $(shell awk '/^[a-z0-9]/ { print $$1 }' cmake/processors.txt)
PACKAGED := $(shell awk '$$5 == "package" { print $$1 }' cmake/processors.txt)
override ARCH := $(filter-out $(shell dpkg --print-architecture 2>/dev/null),$(ARCH))
processor = $(word $(1),$(shell awk '$$1 == "$(or $(2),$(ARCH))"' cmake/processors.txt))
TRIPLET = $(call processor,2)

# Every folder that a target makes beside BUILD, as BUILD-<kind>: what `make clean` removes.
kinds := check fuzz windows wine installed werror clang bare static static-test \
  $(foreach arch,$(ARCHES),$(arch) $(arch)-test static-$(arch) static-$(arch)-test)
CROSS_BUILD = $(BUILD)-$(ARCH)
STATIC_BUILD = $(BUILD)-static$(if $(ARCH),-$(ARCH))

# Each tool's setting, with its row's default for ARCH. A target names a tool by its setting, or
# as SETTING:ARCH for another processor's (the setting given, else its row's default for that
# processor); $(call path_of,TOOL) and $(call package_of,TOOL) are its path and Debian package.
tools := $(shell awk '/^[A-Z]/ { print $$1 "|" $$2 "|" $$3 }' cmake/tools.txt)
for_arch = $(subst <arch>,$(2),$(subst <qemu>,$(call processor,4,$(2)),$(subst \
  <triplet>,$(call processor,2,$(2)),$(1))))
column = $(word $(2),$(subst |, ,$(1)))
$(foreach row,$(tools),$(eval $(call column,$(row),1) ?= $$(call for_arch,$(call \
  column,$(row),2),$$(ARCH))))
setting_of = $(firstword $(subst :, ,$(1)))
row_of = $(filter $(call setting_of,$(1))|%,$(tools))
arch_of = $(or $(word 2,$(subst :, ,$(1))),$(ARCH))
path_of = $(if $(filter file,$(origin $(call setting_of,$(1)))),$(call for_arch,$(call \
  column,$(call row_of,$(1)),2),$(call arch_of,$(1))),$($(call setting_of,$(1))))
package_of = $(call for_arch,$(call column,$(call row_of,$(1)),3),$(call arch_of,$(1)))

# Dates in the packages come from SOURCE_DATE_EPOCH, else the last commit, or in a release
# tarball the commit's date that git archive wrote into cmake/release-date.
release_date := $(shell cat cmake/release-date)
SOURCE_DATE_EPOCH ?= $(strip $(if $(findstring Format,$(release_date)), \
  $(shell $(GIT) log -1 --format=%ct 2>/dev/null),$(release_date)))
ifneq ($(SOURCE_DATE_EPOCH),)
export SOURCE_DATE_EPOCH
endif
MAKEFLAGS += --no-print-directory

# $(call need,TOOLS[,arch]): stops before any work, in one line, when ARCH is no row of
# processors.txt (or, with arch, none is given), or when tools of TOOLS (all that the target and
# what it calls run) are missing: naming each, and how to install their packages.
need = @$(if $(ARCH)$(2),$(if $(TRIPLET),,echo "make $@: give the processor: ARCH= one of \
  $(ARCHES)" >&2; exit 1;)) missing=$$({ $(call not_found,$(1)) }); \
  [ -z "$$missing" ] || { echo "$$missing" | $(install_line) >&2; exit 1; }
# $(call not_found,TOOLS): a line NAME|PACKAGE for each tool of TOOLS that is not there.
not_found = $(foreach tool,$(1),command -v $(call path_of,$(tool)) > /dev/null 2>&1 || \
  echo "$(notdir $(call path_of,$(tool)))|$(call package_of,$(tool))";)
install_line = awk -F '|' '!name[$$1]++ { names = names (names ? ", " : "") $$1 } \
  !seen[$$2]++ { list = list " " $$2 } split($$2, p, ":") > 1 && !added[p[2]]++ { \
  first = first "dpkg --add-architecture " p[2] ", " } END { print "make $@ needs " names ": " \
  first (first ? "apt-get update, then " : "") "apt-get install" list }'

# $(call cmake_configure,FOLDER,SETTINGS): CMake's configure of FOLDER, with CXX unless SETTINGS
# name a toolchain file, and the memory test's tools as named; again is quick, mends a failed
# one, and does not warn that a toolchain file, read the first time only, went unused.
cmake_configure = $(CMAKE) -S . -B $(1) --no-warn-unused-cli \
  $(if $(findstring TOOLCHAIN,$(2)),,-DCMAKE_CXX_COMPILER=$(CXX)) $(2) \
  $(foreach tool,GNU_TIME VALGRIND,-DPIZZA_$(tool)=$$(command -v $($(tool)) || echo $($(tool)))) \
  $(CMAKE_FLAGS)
# $(call configure,FOLDER,SETTINGS): that, quietly and in turns.
configure = @mkdir -p $(1) && flock $(1) $(call cmake_configure,$(1),$(2)) > /dev/null
with_groff = -DGROFF=$$(command -v $(GROFF))
# $(call suite,FOLDER,ENVIRONMENT): the suite in FOLDER, through CTest, and why a test skipped.
define suite
	$(2) $(CTEST) --test-dir $(1) --output-on-failure -j $(JOBS)
	@awk '/^\[ RUN +\] / { name = $$NF } reason { print "  " name ": " $$0; reason = 0 } \
	  /: Skipped$$/ { reason = 1 }' $(1)/Testing/Temporary/LastTest.log | \
	  sed '1i Why the tests that did not run were skipped:'
endef
# $(call suite_under,FOLDER,LAUNCHER,PROGRAM,ENVIRONMENT,SETTINGS): its transcripts on PROGRAM.
define suite_under
	$(call configure,$(1),-DPIZZA_TEST_LAUNCHER=$(2) -DPIZZA_TEST_PROGRAM=$(abspath $(3)) $(5))
	$(CMAKE) --build $(1) -j $(JOBS) --target pizza_counter_tests
	$(call suite,$(1),$(4))
endef

# The tools of a build for this machine, a test suite, a Debian package, the Windows program, the
# program for ARCH, and the static program (for ARCH, if given).
native_tools := CMAKE CXX
suite_tools := CTEST GROFF GTEST
deb_tools := CPACK DPKG_SHLIBDEPS FILE
windows_tools := CMAKE MINGW_CXX GROFF
cross_tools := CMAKE CROSS_CXX
static_tools = CMAKE GROFF $(if $(ARCH),CROSS_CXX,CXX)
# Those of a package, the static tarball and the Windows zip, for this machine and each processor
# with a package.
packaged := $(native_tools) $(deb_tools) $(windows_tools) \
  $(foreach arch,$(PACKAGED),CROSS_CXX:$(arch) LIBC:$(arch))

.PHONY: all help run test check werror test-clang fuzz bench install uninstall package format-check clean \
  windows test-windows package-windows cross test-cross static package-static test-static dist \
  distcheck test-make test-install lint-page test-packages test-reproducible test-processors test-bare \
  missing-packages

VERSION := $(shell sed -n 's/^project.pizza_counter VERSION \([^ ]*\) .*/\1/p' CMakeLists.txt)
# The stamp of the last build of $(BUILD): `make run` has work when a source is newer.
built = $(BUILD)/sources-built
changed = $$(find src cmake CMakeLists.txt -newer $(built) | head -n 1)

all: ## the program, its manual page and the test suite
	$(call need,$(native_tools))
	$(call configure,$(BUILD),$(with_groff)) && touch $(built).new
	$(CMAKE) --build $(BUILD) -j $(JOBS) && mv $(built).new $(built)

help: ## this list
	@awk -F ':.*## ' '/^[a-z-]+:.*## / { printf "make %-18s %s\n", $$1, $$2 }' Makefile

# Only the program is built, quietly: when it is up to date the program's first line is the first
# seen; else one line says that it builds, and the build's log is shown only if it fails.
run: ## build the program if needed, then start an order on this terminal
	$(call need,$(native_tools))
	@[ -x $(BUILD)/pizza-counter ] && [ -f $(built) ] && [ -z "$(changed)" ] || \
	  echo "building $(BUILD)/pizza-counter" >&2
	@mkdir -p $(BUILD) && touch $(built).new && \
	if { $(call cmake_configure,$(BUILD)) && \
	  $(CMAKE) --build $(BUILD) -j $(JOBS) --target pizza-counter; } < /dev/null \
	  > $(BUILD)/run-build.log 2>&1; \
	then mv $(built).new $(built); else cat $(BUILD)/run-build.log >&2; exit 1; fi
	@$(BUILD)/pizza-counter

test: ## every test and every example of the documents, through CTest
	$(call need,$(native_tools) $(suite_tools))
	@$(MAKE) all
	$(call suite,$(BUILD))

clean: ## remove the build folder and every folder named after it
	rm -rf $(BUILD) $(addprefix $(BUILD)-,$(kinds))

check: ## the test suite built with AddressSanitizer and UndefinedBehaviorSanitizer, warnings errors
	$(call need,$(native_tools) $(suite_tools))
	$(call configure,$(BUILD)-check,-DCMAKE_BUILD_TYPE=Debug -DPIZZA_SANITIZE=ON -DPIZZA_WERROR=ON)
	$(CMAKE) --build $(BUILD)-check -j $(JOBS)
	$(call suite,$(BUILD)-check)

werror: ## the program and the test suite with warnings as errors, in $(BUILD)-werror
	$(call need,$(native_tools))
	@$(MAKE) all BUILD=$(BUILD)-werror CMAKE_FLAGS='$(CMAKE_FLAGS) -DPIZZA_WERROR=ON'

test-clang: ## the test suite built by clang++, warnings errors, run in $(BUILD)-clang
	$(call need,CLANGXX CMAKE $(suite_tools))
	@$(MAKE) test BUILD=$(BUILD)-clang CXX=$(CLANGXX) CMAKE_FLAGS='$(CMAKE_FLAGS) -DPIZZA_WERROR=ON'

fuzz: ## a libFuzzer run from fuzz/corpus, FUZZ_SECONDS long, its finds in $(BUILD)-fuzz
	$(call need,CMAKE CLANGXX)
	$(call configure,$(BUILD)-fuzz,-DCMAKE_CXX_COMPILER=$(CLANGXX) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPIZZA_FUZZ=ON -DBUILD_TESTING=OFF)
	$(CMAKE) --build $(BUILD)-fuzz -j $(JOBS) --target order_fuzzer
	mkdir -p $(BUILD)-fuzz/corpus
	$(BUILD)-fuzz/order_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	  -max_len=65544 -print_final_stats=1 -artifact_prefix=$(BUILD)-fuzz/ \
	  $(BUILD)-fuzz/corpus fuzz/corpus

bench: ## speed and footprint against their floors (bench/run.sh)
	$(call need,$(native_tools))
	@$(MAKE) all
	$(CMAKE) --build $(BUILD) -j $(JOBS) --target bench_tools
	BUILD=$(BUILD) $(foreach tool,GNU_TIME STRACE VALGRIND,$(tool)='$($(tool))' \
	  $(tool)_PACKAGE=$(call package_of,$(tool))) bench/run.sh

# CMake's install, and automake's uninstall: the files that cmake/contents.txt lists for the
# Debian package, which a test compares with what the install writes. DESTDIR and PREFIX reach
# the recipes in the environment, blanks and quotes as they are; CMake would take a relative
# PREFIX from the build folder, and rm from here.
installed := $(shell awk '$$1 == "deb" { print $$2 }' cmake/contents.txt)
absolute_prefix = @case "$$PREFIX" in /*) ;; *) printf 'make $@: PREFIX=%s is not an absolute \
  path\n' "$$PREFIX" >&2; exit 1 ;; esac
install uninstall: override export DESTDIR := $(DESTDIR)
install uninstall: override export PREFIX := $(PREFIX)
install: ## the program, its manual page, copyright and changelog, under $(DESTDIR)$(PREFIX)
	$(absolute_prefix)
	$(call need,$(native_tools))
	$(call configure,$(BUILD))
	$(CMAKE) --build $(BUILD) -j $(JOBS) --target installable
	$(CMAKE) --install $(BUILD) --prefix "$$PREFIX" --component Unspecified
uninstall: ## remove those files from $(DESTDIR)$(PREFIX), then their doc folder if empty
	$(absolute_prefix)
	rm -f $(foreach file,$(installed),"$$DESTDIR$$PREFIX/$(file)")
	@rmdir "$$DESTDIR$$PREFIX/share/doc/pizza-counter" 2> /dev/null || :

# Without dpkg-shlibdeps, or the C library of ARCH for it to read, no Depends: line: refused.
cpack_deb = $(CPACK) -G DEB -D SHLIBDEPS_EXECUTABLE=$$(command -v $(DPKG_SHLIBDEPS))
package: ## the Debian package, in $(BUILD) (with ARCH, for that processor, in $(BUILD)-<arch>)
	@[ -z "$(TRIPLET)" ] || [ "$(call processor,5)" = package ] || { echo "make package: no" \
	  "Debian package for ARCH=$(ARCH): give one of $(PACKAGED), or none for this machine's" >&2; \
	  exit 1; }
	$(call need,$(deb_tools) $(if $(ARCH),$(cross_tools) LIBC,$(native_tools)))
ifeq ($(ARCH),)
	$(call configure,$(BUILD))
	$(CMAKE) --build $(BUILD) -j $(JOBS) --target installable
	cd $(BUILD) && $(cpack_deb)
else
	@$(MAKE) cross
	cd $(CROSS_BUILD) && $(cpack_deb)
endif

format-check: ## every C++ file against the committed .clang-format
	$(call need,CLANG_FORMAT GIT)
	$(CLANG_FORMAT) --dry-run --Werror $$($(GIT) ls-files '*.cpp' '*.cc' '*.h')

windows: ## the Windows program, $(BUILD)-windows/pizza-counter.exe, with mingw-w64
	$(call need,$(windows_tools))
	$(call configure,$(BUILD)-windows,-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
	  -DPIZZA_MINGW_CXX=$(MINGW_CXX) $(with_groff) -DBUILD_TESTING=OFF)
	$(CMAKE) --build $(BUILD)-windows -j $(JOBS)

# Wine's prefix, made slowly and noisily by its first run, is made once, quietly, first, under the
# wine folder, HOME's stand-in. Wine needs one fixed address, which a mapping placed at random
# holds now and then, failing that start: the suite starts it with address randomization off.
wine_env = env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME HOME=$(abspath $(BUILD)-wine) \
  WINEDEBUG=-all WINEPREFIX=$(abspath $(BUILD)-wine)/wine-prefix
wine = $(abspath $(BUILD)-wine)/wine
test-windows: ## the test suite, its transcripts run on the Windows program under wine
	$(call need,$(windows_tools) WINE $(native_tools) $(suite_tools))
	@$(MAKE) windows
	@mkdir -p $(BUILD)-wine && printf '#!/bin/sh\nexec setarch -R %s "$$@"\n' "$(WINE)" > $(wine) && \
	  chmod +x $(wine)
	@$(wine_env) $(wine) $(BUILD)-windows/pizza-counter.exe --version > /dev/null 2>&1 || \
	  { echo "make $@: wine could not start the program" >&2; exit 1; }
	$(call suite_under,$(BUILD)-wine,$(wine),$(BUILD)-windows/pizza-counter.exe,$(wine_env))

package-windows: ## the Windows zip, $(BUILD)-windows/pizza-counter-<version>-win64.zip
	$(call need,$(windows_tools) CPACK)
	@$(MAKE) windows
	cd $(BUILD)-windows && $(CPACK) -G ZIP

cross_settings = -DCMAKE_TOOLCHAIN_FILE=cmake/linux-cross.cmake -DPIZZA_ARCH=$(ARCH) \
  -DPIZZA_CROSS_CXX=$(CROSS_CXX)
cross: ## the program for ARCH, $(BUILD)-<arch>/pizza-counter, with the same flags
	$(call need,$(cross_tools),arch)
	$(call configure,$(CROSS_BUILD),$(cross_settings) -DBUILD_TESTING=OFF)
	$(CMAKE) --build $(CROSS_BUILD) -j $(JOBS)

test-cross: ## the test suite, its transcripts run on the program for ARCH under qemu
	$(call need,$(cross_tools) QEMU $(native_tools) $(suite_tools),arch)
	@$(MAKE) cross
	$(call suite_under,$(CROSS_BUILD)-test,$(QEMU),$(CROSS_BUILD)/pizza-counter, \
	  QEMU_LD_PREFIX=/usr/$(TRIPLET))

static: ## the program that needs no C library, for any Linux
	$(call need,$(static_tools))
	$(call configure,$(STATIC_BUILD),$(if $(ARCH),$(cross_settings)) -DPIZZA_STATIC=ON \
	  $(with_groff) -DBUILD_TESTING=OFF)
	$(CMAKE) --build $(STATIC_BUILD) -j $(JOBS)

package-static: ## its tarball, $(BUILD)-static[-<arch>]/pizza-counter-*-linux-<arch>.tar.gz
	$(call need,$(static_tools))
	@$(MAKE) static
	$(CMAKE) --build $(STATIC_BUILD) --target static_tarball

# Under qemu with no C library given to it: the program must need none.
test-static: ## the test suite on the static program (under qemu for ARCH), its tarball alone
	$(call need,$(static_tools) $(native_tools) $(suite_tools) READELF $(if $(ARCH),QEMU QEMU_STATIC))
	@$(MAKE) package-static
	$(call suite_under,$(STATIC_BUILD)-test,$(if $(ARCH),$(QEMU)),$(STATIC_BUILD)/pizza-counter,, \
	  -DPIZZA_STATIC=ON)
	READELF='$(READELF)' tests/static_test.sh $(STATIC_BUILD)/pizza-counter-*.tar.gz \
	  $(if $(ARCH),$(QEMU_STATIC))

test-processors: ## test-cross for every processor, test-static for those with a package
	$(call need,$(native_tools) $(suite_tools) READELF \
	  $(foreach arch,$(ARCHES),CROSS_CXX:$(arch) QEMU:$(arch)) \
	  $(foreach arch,$(PACKAGED),QEMU_STATIC:$(arch)))
	@for arch in $(ARCHES); do $(MAKE) test-cross ARCH=$$arch || exit 1; done
	@for arch in $(PACKAGED); do $(MAKE) test-static ARCH=$$arch || exit 1; done

stage = $(abspath $(BUILD)-installed)/stage
test-install: ## the test suite on the program as make install installs it, and its manual page
	$(call need,$(native_tools) $(suite_tools) MAN)
	@rm -rf $(stage) && $(MAKE) -s install DESTDIR=$(stage) PREFIX=/usr > /dev/null
	$(call suite_under,$(BUILD)-installed,,$(stage)/usr/bin/pizza-counter)
	@$(MAKE) -s lint-page PAGE=$(stage)/usr/share/man/man1/pizza-counter.1.gz
	@$(MAKE) -s uninstall DESTDIR=$(stage) PREFIX=/usr

# No groff warning, and no word broken at a line's end (the quoted texts unchanged).
PAGE = $(BUILD)/pizza-counter.1
built_page = $(filter $(BUILD)/pizza-counter.1,$(PAGE))
lint-page: ## the manual page (PAGE=, gzipped or not; default the one built): groff's and man's lint
	$(call need,GROFF MAN $(if $(built_page),$(native_tools)))
	$(if $(built_page),$(call configure,$(BUILD)))
	@zcat -f "$(PAGE)" > /dev/null
	@said=$$({ zcat -f "$(PAGE)" | $(GROFF) -man -ww -z; } 2>&1) && [ -z "$$said" ] || \
	  { echo "make $@: groff warns of the manual page: $$said" >&2; exit 1; }; \
	! MANWIDTH=80 $(MAN) -l "$(PAGE)" 2> /dev/null | grep -nE '[[:alpha:]](-|‐)$$' || \
	  { echo "make $@: the manual page breaks the words above" >&2; exit 1; }

test-packages: ## every package, tarball and zip: their files, lintian, their programs
	$(call need,LINTIAN READELF UNZIP_TOOL MINGW_OBJDUMP $(packaged))
	@$(MAKE) package package-static package-windows
	@for arch in $(PACKAGED); do $(MAKE) package package-static ARCH=$$arch || exit 1; done
	$(foreach tool,CMAKE LINTIAN READELF UNZIP_TOOL MINGW_OBJDUMP,$(tool)='$($(tool))') \
	  tests/packages_test.sh $(BUILD) $(PACKAGED)

test-reproducible: ## the release tarball and every package, the same bytes from two clones
	$(call need,GIT $(packaged))
	CMAKE_FLAGS='$(CMAKE_FLAGS)' tests/reproducible_test.sh

test-bare: ## make run and make test in bare Debian 12 and 13; the tarball in Debian 11
	$(call need,DEBOOTSTRAP $(static_tools))
	@[ "$$(id -u)" -eq 0 ] || { echo "make $@: debootstrap and chroot need root" >&2; exit 1; }
	@$(MAKE) package-static
	DEBOOTSTRAP='$(DEBOOTSTRAP)' tests/bare_test.sh $(BUILD)-bare \
	  $(STATIC_BUILD)/pizza-counter-*.tar.gz

test-make: ## the Makefile's own targets as a newcomer meets them
	$(call need,$(native_tools) $(suite_tools) $(deb_tools) CLANGXX CROSS_CXX:arm64 LIBC:arm64 \
	  MINGW_CXX MAN GIT)
	@$(MAKE) all
	tests/make_targets_test.sh $(BUILD)

# Every tool of every target: those of another processor for each (a C library and qemu-static
# for those with a package).
per_arch := CROSS_CXX QEMU QEMU_STATIC LIBC
every_tool := $(filter-out $(per_arch),$(foreach row,$(tools),$(call column,$(row),1))) \
  $(foreach arch,$(ARCHES),CROSS_CXX:$(arch) QEMU:$(arch)) \
  $(foreach arch,$(PACKAGED),QEMU_STATIC:$(arch) LIBC:$(arch))
missing-packages: ## the Debian packages that the targets need and that are not installed, for any ARCH
	@{ $(call not_found,$(every_tool)) } | cut -d '|' -f 2 | sort -u

# The committed files of HEAD, the same bytes whatever the user's git settings and attributes:
# archived from a bare clone that reads no configuration, and only the committed attributes.
plain_git = env -u GIT_CONFIG_PARAMETERS -u GIT_CONFIG_COUNT GIT_CONFIG_NOSYSTEM=1 \
  GIT_CONFIG_GLOBAL=/dev/null $(GIT)
dist: ## the release tarball, $(BUILD)/pizza-counter-<version>.tar.gz
	$(call need,GIT)
	@rm -rf $(BUILD)/dist.git && mkdir -p $(BUILD)
	@$(plain_git) clone -q --bare --shared --template= . $(BUILD)/dist.git
	$(plain_git) -C $(BUILD)/dist.git archive --format=tar.gz --prefix=pizza-counter-$(VERSION)/ \
	  -o $(abspath $(BUILD))/pizza-counter-$(VERSION).tar.gz $$($(GIT) rev-parse HEAD)
	@rm -rf $(BUILD)/dist.git

distcheck: ## the tarball built, tested, installed and uninstalled from a read-only source tree
	$(call need,GIT $(native_tools) $(suite_tools))
	@$(MAKE) dist
	CMAKE_FLAGS='$(CMAKE_FLAGS)' tests/distcheck.sh $(BUILD)/pizza-counter-$(VERSION).tar.gz \
	  $(BUILD)/distcheck
