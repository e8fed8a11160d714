# Convenience front end for the CMake build.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all build play test bench clean

all: build

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# A game from the shipped standard starting position (plansza1.txt here).
play: build
	./$(BUILD)/drakomiltun

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD)/drakomiltun-bench

clean:
	rm -rf $(BUILD)
