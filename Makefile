# Convenience front end for the CMake build.
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS ?= $(shell nproc)
# The profile training's own build takes the same number of jobs.
export CMAKE_BUILD_PARALLEL_LEVEL = $(JOBS)
# Extra CMake options, e.g. CMAKE_FLAGS=-DDRAKO_WERROR=ON (as CI builds).
CMAKE_FLAGS ?=
# Seconds of fuzzing for `make fuzz`; FUZZ_FLAGS adds libFuzzer options
# (for example -fork=4 to use four processes).
FUZZ_TIME ?= 60
FUZZ_FLAGS ?=
# Where `make install` puts the programs (PREFIX/bin) and their manual pages
# (PREFIX/share/man/man6); DESTDIR stages the whole tree under another root.
PREFIX ?= /usr/local
DESTDIR ?=
PROGRAMS = drakomiltun drakomiltun-uci fen2plansza

.PHONY: all build build-asan play programs install uninstall package deps test bench fuzz clean

all: build

# Everything, tests included (needs GoogleTest).
build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DDRAKO_TESTS=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# The same tree with AddressSanitizer and UndefinedBehaviorSanitizer.
build-asan:
	cmake -S . -B $(ASAN_BUILD) -DDRAKO_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRAKO_TESTS=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# The game alone (a compiler, CMake and ncurses), started from the shipped
# standard starting position in plansza1.txt.
play:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DDRAKO_TESTS=OFF $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target drakomiltun
	./$(BUILD)/drakomiltun

# The three programs alone (a compiler, CMake and ncurses), for installing.
programs:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DDRAKO_TESTS=OFF $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target $(PROGRAMS)

install: programs
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# Removes what `make install` put there, for the same PREFIX and DESTDIR.
uninstall:
	rm -f $(PROGRAMS:%=$(DESTDIR)$(PREFIX)/bin/%) $(PROGRAMS:%=$(DESTDIR)$(PREFIX)/share/man/man6/%.6)

# A Debian package of the same files (installed under /usr), in $(BUILD).
package: programs
	cd $(BUILD) && cpack -G DEB

# What the tests need, installed when missing.
deps:
	scripts/install-deps.sh

# Every test twice: the normal build, then the sanitized one.
test: deps
	$(MAKE) build build-asan
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

bench:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target drakomiltun-bench
	./$(BUILD)/drakomiltun-bench

# The position-file fuzz target (clang's libFuzzer). New inputs are kept in
# $(FUZZ_BUILD)/corpus, the seeds in fuzz/corpus are only read; a failing
# input is written to $(FUZZ_BUILD)/artifacts/.
fuzz:
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DDRAKO_FUZZ=ON -DDRAKO_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target position_fuzz
	mkdir -p $(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/artifacts
	./$(FUZZ_BUILD)/position_fuzz -max_total_time=$(FUZZ_TIME) -max_len=256 -timeout=5 \
	    -artifact_prefix=$(FUZZ_BUILD)/artifacts/ $(FUZZ_FLAGS) $(FUZZ_BUILD)/corpus fuzz/corpus

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
