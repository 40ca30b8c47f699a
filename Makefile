# Papyrin: the two set-up commands (make run, make test) and the developer targets.
BUILD        ?= build
RELEASE      ?= build-release
FUZZBUILD    ?= build-fuzz
ASANBUILD    ?= build-asan
FUZZ_SECONDS ?= 60
JOBS         ?= $(shell nproc)
GENERATOR    := -G Ninja
PREFIX       ?= /usr/local

.PHONY: setup configure build run test install bench fuzz asan demo library fontsets macros format clean

setup:
	@bash scripts/setup.sh

$(BUILD)/build.ninja: | setup
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DPAPYRIN_WERROR=ON

configure: setup $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/src/papyrin data/demo.pyn

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The program with its desktop entry, file types, icon and thumbnailer under PREFIX.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

bench: setup
	cmake -S . -B $(RELEASE) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DPAPYRIN_TESTS=OFF -DPAPYRIN_BENCH=ON
	cmake --build $(RELEASE) -j $(JOBS)
	@bash bench/run.sh $(RELEASE)

fuzz: setup
	cmake -S . -B $(FUZZBUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++-14 -DPAPYRIN_TESTS=OFF -DPAPYRIN_FUZZ=ON
	cmake --build $(FUZZBUILD) -j $(JOBS)
	@bash scripts/fuzz.sh $(FUZZBUILD)/fuzz $(FUZZ_SECONDS)

asan: setup
	cmake -S . -B $(ASANBUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DPAPYRIN_SANITIZE=ON
	cmake --build $(ASANBUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir $(ASANBUILD) --output-on-failure -j $(JOBS)

# Rebuilds the demo worksheet from the object interface (a test checks it is current).
demo: build
	./$(BUILD)/src/papyrin_make_demo data/demo.pyn

# Rebuilds the shipped libraries and their documents from the object interface.
library: build
	./$(BUILD)/src/papyrin_make_library data/library

# Rebuilds the shipped special-character sets from their table.
fontsets: build
	./$(BUILD)/src/papyrin_make_font_sets data

# Rebuilds the shipped construction macros (a test checks they are current).
macros: build
	./$(BUILD)/src/papyrin_make_macros data/makros

format:
	clang-format-14 -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(RELEASE) $(FUZZBUILD) $(ASANBUILD)
