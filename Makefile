# Convenience front end for the CMake build.
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS ?= $(shell nproc)
# Seconds of fuzzing for `make fuzz`; FUZZ_FLAGS adds libFuzzer options
# (for example -fork=4 to use four processes).
FUZZ_TIME ?= 60
FUZZ_FLAGS ?=

.PHONY: all build build-asan play test bench fuzz clean

all: build

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# The same tree with AddressSanitizer and UndefinedBehaviorSanitizer.
build-asan:
	cmake -S . -B $(ASAN_BUILD) -DDRAKO_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# A game from the shipped standard starting position (plansza1.txt here).
play: build
	./$(BUILD)/drakomiltun

# Every test twice: the normal build, then the sanitized one. The UCI games
# test needs its npm packages; they are installed once when npm is there.
test: build build-asan
	@if [ ! -d tests/uci/node/node_modules ] && command -v npm >/dev/null; then \
	    (cd tests/uci/node && npm ci --no-audit --no-fund); fi
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD)/drakomiltun-bench

# The position-file fuzz target (clang's libFuzzer). New inputs are kept in
# $(FUZZ_BUILD)/corpus, the seeds in fuzz/corpus are only read; a failing
# input is written to $(FUZZ_BUILD)/artifacts/.
fuzz:
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DDRAKO_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target position_fuzz
	mkdir -p $(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/artifacts
	./$(FUZZ_BUILD)/position_fuzz -max_total_time=$(FUZZ_TIME) -max_len=256 -timeout=5 \
	    -artifact_prefix=$(FUZZ_BUILD)/artifacts/ $(FUZZ_FLAGS) $(FUZZ_BUILD)/corpus fuzz/corpus

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
