# The front door of pizza-counter's build: each target configures a preset of CMakePresets.json
# into a folder named after BUILD, builds and tests there with cmake --build and ctest, once
# cmake/tools.sh has found all it needs (doc/building.md). Settings: BUILD, CMAKE_FLAGS, PREFIX,
# DESTDIR, ARCH (a row of cmake/processors.txt), JOBS and the tools of cmake/tools.txt.
BUILD ?= build
PREFIX ?= /usr/local
FUZZ_SECONDS ?= 60
fuzz_flags = -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 -max_len=65544 \
  -print_final_stats=1
JOBS ?= $(or $(patsubst -j%,%,$(filter -j%,$(MAKEFLAGS))),$(shell nproc))
CMAKE ?= $(shell cmake/tools.sh path CMAKE)
CTEST ?= $(shell cmake/tools.sh path CTEST)
CPACK ?= $(shell cmake/tools.sh path CPACK)
# ARCH naming this machine's own processor is none; the presets read it from the environment.
override ARCH := $(filter-out $(shell dpkg --print-architecture 2>/dev/null),$(ARCH))
export ARCH PREFIX DESTDIR
MAKEFLAGS += --no-print-directory

# Every configure's settings, and one's for this machine; a folder's build and its test suite.
flags = --no-warn-unused-cli $(CMAKE_FLAGS) > /dev/null
native = -DCMAKE_CXX_COMPILER=$(CXX) $(flags)
build = $(CMAKE) --build $(folder) -j $(JOBS)
suite = $(CTEST) --test-dir $(folder) --output-on-failure -j $(JOBS) && cmake/skipped.sh $(folder)
need = @cmake/tools.sh need $@
# Each target's folder, named after BUILD; `make clean` removes them all.
cross = $(BUILD)$(if $(ARCH),-$(ARCH))
static = $(BUILD)-static$(if $(ARCH),-$(ARCH))
all test bench: folder = $(BUILD)
check werror fuzz windows: folder = $(BUILD)-$@
test-clang: folder = $(BUILD)-clang
test-windows: folder = $(BUILD)-wine
test-install: folder = $(BUILD)-installed
cross: folder = $(cross)
test-cross: folder = $(cross)-test
static package-static: folder = $(static)
test-static: folder = $(static)-test

.PHONY: all help run test check werror test-clang fuzz bench install uninstall package windows \
  test-windows package-windows cross test-cross static package-static test-static test-processors \
  test-install lint-page test-packages test-reproducible test-bare test-make missing-packages \
  format-check dist distcheck clean

all: ## the program, its manual page and the test suite
	$(need)
	@$(CMAKE) --preset default -B $(folder) $(native)
	$(build)

help: ## this list
	@grep '^[a-z-]*: ## ' Makefile | while IFS= read -r l; do printf 'make %-18s %s\n' "$${l%%:*}" "$${l#*## }"; done

run: ## build the program if needed, then start an order on this terminal
	$(need)
	@CMAKE=$(CMAKE) JOBS=$(JOBS) cmake/run.sh $(BUILD) -DCMAKE_CXX_COMPILER=$(CXX) $(CMAKE_FLAGS)

test: ## every test and every example of the documents, through CTest
	$(need)
	@$(MAKE) all
	$(suite)

check: ## the test suite built with AddressSanitizer and UBSan, warnings as errors
	$(need)
	@$(CMAKE) --preset check -B $(folder) $(native)
	$(build) && $(suite)

werror: ## the program and the test suite with warnings as errors, in BUILD-werror
	$(need)
	@$(CMAKE) --preset werror -B $(folder) $(native)
	$(build)

test-clang: ## the test suite built by clang++ (CLANGXX), warnings as errors, in BUILD-clang
	$(need)
	@$(CMAKE) --preset clang -B $(folder) $(if $(CLANGXX),-DCMAKE_CXX_COMPILER=$(CLANGXX)) $(flags)
	$(build) && $(suite)

fuzz: ## a libFuzzer run from fuzz/corpus, FUZZ_SECONDS long, its finds in BUILD-fuzz
	$(need)
	@$(CMAKE) --preset fuzz -B $(folder) $(if $(CLANGXX),-DCMAKE_CXX_COMPILER=$(CLANGXX)) $(flags)
	$(build) --target order_fuzzer && mkdir -p $(folder)/corpus
	$(folder)/order_fuzzer $(fuzz_flags) -artifact_prefix=$(folder)/ $(folder)/corpus fuzz/corpus

bench: ## speed and footprint against their floors (bench/run.sh)
	$(need)
	@$(MAKE) all
	$(build) --target bench_tools && BUILD=$(BUILD) bench/run.sh

# The files of cmake/contents.txt, by the shell under "$DESTDIR$PREFIX" as the two name it.
install: ## the program, its manual page, copyright and changelog, under DESTDIR and PREFIX
	$(need) && cmake/install.sh check
	@$(CMAKE) --preset default -B $(BUILD) $(native)
	$(CMAKE) --build $(BUILD) -j $(JOBS) --target installable
	@cmake/install.sh install $(BUILD)
uninstall: ## remove those files from DESTDIR and PREFIX, then their doc folder if empty
	@cmake/install.sh uninstall

package: ## the Debian package, in BUILD (with ARCH, for that processor, in BUILD-<arch>)
	$(need) deb
	@$(CMAKE) --preset $(if $(ARCH),cross,default) -B $(cross) $(if $(ARCH),$(flags),$(native))
	$(CMAKE) --build $(cross) -j $(JOBS) --target installable
	cd $(cross) && $(CPACK) -G DEB $(if $(DPKG_SHLIBDEPS),-D SHLIBDEPS_EXECUTABLE=$$(command -v $(DPKG_SHLIBDEPS)))

format-check: ## every C++ file against the committed .clang-format
	$(need)
	$$(cmake/tools.sh path CLANG_FORMAT) --dry-run --Werror $$($$(cmake/tools.sh path GIT) ls-files '*.cpp' '*.cc' '*.h')

windows: ## the Windows program, BUILD-windows/pizza-counter.exe, with mingw-w64
	$(need)
	@$(CMAKE) --preset windows -B $(folder) $(flags)
	$(build)

test-windows: exe = $(abspath $(BUILD))-windows/pizza-counter.exe
test-windows: ## the test suite, its transcripts run on the Windows program under wine
	$(need) && $(MAKE) windows
	@$(CMAKE) --preset wine -B $(folder) $(native) -DPIZZA_TEST_PROGRAM=$(exe)
	@$(folder)/launcher $(exe) --version > /dev/null 2>&1 || { echo "make $@: wine could not start the program" >&2; exit 1; }
	$(build) --target pizza_counter_tests && $(suite)
package-windows: ## the Windows zip, BUILD-windows/pizza-counter-<version>-win64.zip
	$(need)
	@$(MAKE) windows
	cd $(BUILD)-windows && $(CPACK) -G ZIP

cross: ## the program for ARCH, BUILD-<arch>/pizza-counter, with the same flags
	$(need) arch
	@$(CMAKE) --preset cross -B $(folder) $(flags)
	$(build)
test-cross: ## the whole test suite built for ARCH, run there under qemu (for i386, here)
	$(need) arch
	@$(CMAKE) --preset cross-test -B $(folder) $(flags)
	$(build) && $(suite)

static: ## the program that needs no C library, for any Linux (with ARCH, for that processor)
	$(need)
	@$(CMAKE) --preset static$(if $(ARCH),-cross) -B $(folder) $(if $(ARCH),$(flags),$(native))
	$(build)
package-static: ## its tarball, BUILD-static[-<arch>]/pizza-counter-*-linux-<arch>.tar.gz
	$(need)
	@$(MAKE) static
	$(build) --target static_tarball
test-static: program = $(abspath $(static))/pizza-counter
test-static: ## the test suite on the static program (under qemu for ARCH), its tarball alone
	$(need) && $(MAKE) package-static
	@$(CMAKE) --preset static$(if $(ARCH),-cross)-test -B $(folder) $(native) -DPIZZA_TEST_PROGRAM=$(program)
	$(build) --target pizza_counter_tests && $(suite)
	tests/static_test.sh $(static)/pizza-counter-*.tar.gz $(if $(ARCH),$$(cmake/tools.sh path QEMU_STATIC))

test-processors: ## test-cross and test-static for every processor
	$(need)
	@for arch in $$(cmake/tools.sh processors); do $(MAKE) test-cross test-static ARCH=$$arch || exit 1; done

test-install: stage = $(abspath $(folder))/stage
test-install: page = $(stage)/usr/share/man/man1/pizza-counter.1.gz
test-install: ## the test suite on the program as make install installs it, and its manual page
	$(need) && rm -rf $(stage) && $(MAKE) -s install DESTDIR=$(stage) PREFIX=/usr > /dev/null
	@$(CMAKE) --preset default -B $(folder) $(native) -DPIZZA_TEST_PROGRAM=$(stage)/usr/bin/pizza-counter
	$(build) --target pizza_counter_tests && $(suite) && $(MAKE) -s lint-page PAGE=$(page)
	@$(MAKE) -s uninstall DESTDIR=$(stage) PREFIX=/usr > /dev/null

lint-page: ## the manual page (PAGE=, gzipped or not; default the one built): groff's and man's lint
	$(need)
	@[ -n "$(PAGE)" ] || $(CMAKE) --preset default -B $(BUILD) $(native)
	@tests/page_lint.sh "$(or $(PAGE),$(BUILD)/pizza-counter.1)"

test-packages: ## every package, tarball and zip: their files, lintian, their programs
	$(need) && $(MAKE) package package-static package-windows
	@for arch in $$(cmake/tools.sh processors); do $(MAKE) package-static ARCH=$$arch || exit 1; done
	@for arch in $$(cmake/tools.sh packaged); do $(MAKE) package ARCH=$$arch || exit 1; done
	tests/packages_test.sh $(BUILD)

test-reproducible: ## the release tarball and every package, the same bytes from two clones
	$(need)
	tests/reproducible_test.sh

test-bare: ## make run and make test in bare Debian 12 and 13; the tarball in Debian 11
	$(need)
	@[ "$$(id -u)" -eq 0 ] || { echo "make $@: debootstrap and chroot need root" >&2; exit 1; }
	@$(MAKE) package-static
	tests/bare_test.sh $(BUILD)-bare $(static)/pizza-counter-*.tar.gz

test-make: ## the Makefile's own targets as a newcomer meets them
	$(need)
	@$(MAKE) all
	tests/make_targets_test.sh $(BUILD)
missing-packages: ## the Debian packages that the targets need and that are not installed
	@cmake/tools.sh missing

dist: ## the release tarball, BUILD/pizza-counter-<version>.tar.gz, of the last commit
	$(need)
	cmake/dist.sh $(BUILD)
distcheck: ## the tarball built, tested, installed and uninstalled from a read-only source tree
	$(need)
	@$(MAKE) dist
	tests/distcheck.sh $(BUILD)/pizza-counter-*.tar.gz $(BUILD)/distcheck

clean: ## remove the build folder and every folder named after it
	rm -rf $(BUILD) $(addprefix $(BUILD)-,check fuzz windows wine installed werror clang bare static \
	  static-test $(foreach arch,$(shell cmake/tools.sh processors),$(arch) $(arch)-test \
	  static-$(arch) static-$(arch)-test))
