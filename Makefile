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
