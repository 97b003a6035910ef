# Thin wrapper over CMake: `make`, `make run`, `make test`, `make check`, `make fuzz`, `make bench`.
BUILD := build
CHECK_BUILD := build-check
FUZZ_BUILD := build-fuzz
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)

.PHONY: all run test check fuzz bench clean

# Configuring again is quick once done, and it mends a build folder left by a failed configure.
all:
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

run: all
	@./$(BUILD)/pizza-counter

test: all
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) $(CHECK_BUILD) $(FUZZ_BUILD)

# The whole test suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
check:
	@cmake -S . -B $(CHECK_BUILD) -DCMAKE_BUILD_TYPE=Debug -DPIZZA_SANITIZE=ON >/dev/null
	cmake --build $(CHECK_BUILD) -j $(JOBS)
	ctest --test-dir $(CHECK_BUILD) --output-on-failure -j $(JOBS)

# A bounded libFuzzer run (FUZZ_SECONDS, default 60) from the seed sessions in fuzz/corpus;
# new inputs go to build-fuzz/corpus, a crashing one to build-fuzz/crash-*.
fuzz:
	@command -v clang++ >/dev/null || { echo "make fuzz needs clang++ (Debian package clang)"; exit 1; }
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DPIZZA_FUZZ=ON -DPIZZA_TESTS=OFF >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target order_fuzzer
	mkdir -p $(FUZZ_BUILD)/corpus
	./$(FUZZ_BUILD)/order_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 -max_len=65544 \
	  -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus fuzz/corpus

# Speed and footprint against their floors; see bench/run.sh.
bench: all
	bench/run.sh
