# KESP build entry points. `make run` and `make test` do all set-up on a fresh Debian machine.
# Their builds treat compiler warnings as errors (KESP_WERROR).
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all setup configure build run test sanitize bench fuzz clean

all: build

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESP_WERROR=ON >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@$(BUILD_DIR)/src/app/kesp

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory sanitize

# The GUI-free libraries, their tests and the fuzz corpus replay, without Qt, in a Debug build
# under the address and undefined-behaviour sanitizers (any finding stops the test).
ASAN_DIR ?= build-asan
sanitize: setup
	@cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DKESP_MODEL_ONLY=ON -DKESP_SANITIZE=ON -DKESP_WERROR=ON >/dev/null
	@cmake --build $(ASAN_DIR) -j $(JOBS)
	@cd $(ASAN_DIR) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# Builds the fuzz targets (fuzz/fuzz_*.cpp) with clang's libFuzzer against the GUI-free
# libraries and runs each for FUZZ_SECONDS over a working copy of its corpus (new inputs stay in
# build-fuzz/; a finding is written there as crash-*, to be added to fuzz/corpus/<name>/).
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := $(patsubst fuzz/fuzz_%.cpp,%,$(wildcard fuzz/fuzz_*.cpp))
fuzz:
	@bash scripts/setup.sh --fuzz
	@cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESP_FUZZ=ON >/dev/null
	@cmake --build build-fuzz -j $(JOBS)
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p build-fuzz/corpus-$$t && \
	  build-fuzz/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=build-fuzz/ \
	    build-fuzz/corpus-$$t fuzz/corpus/$$t || exit 1; \
	done

clean:
	@rm -rf $(BUILD_DIR) $(ASAN_DIR) build-fuzz
