# The whole setup: `make run` plays the game, `make test` runs every test.
JOBS ?= $(shell nproc)
BUILD_TEST ?= build/test
BUILD_RELEASE ?= build/release
WERROR := $(if $(CI),ON,OFF)
# The test build keeps line tables only (enough for sanitizer reports and
# stack traces); `make test DEBUG_INFO=-g` brings full debug data back.
DEBUG_INFO ?= -g1

.PHONY: deps run test build-release build-test bench fuzz chunks clean
FUZZ_TIME ?= 600

deps:
	@bash scripts/install-deps.sh

build-release: deps
	@cmake -S . -B $(BUILD_RELEASE) -DCMAKE_BUILD_TYPE=Release -DVANTAGE_TESTS=OFF -DVANTAGE_BENCH=ON > /dev/null
	@cmake --build $(BUILD_RELEASE) -j $(JOBS) --target vantage

run: build-release
	@bash scripts/run-game.sh $(BUILD_RELEASE)/app/vantage $(ARGS)

build-test: deps
	@cmake -S . -B $(BUILD_TEST) -DCMAKE_BUILD_TYPE=Debug -DVANTAGE_SANITIZE=ON -DVANTAGE_WERROR=$(WERROR) -DVANTAGE_BENCH=OFF \
	  -DVANTAGE_SHARED_LIBS=ON -DCMAKE_C_FLAGS_DEBUG="$(DEBUG_INFO)" -DCMAKE_CXX_FLAGS_DEBUG="$(DEBUG_INFO)" > /dev/null
	@cmake --build $(BUILD_TEST) -j $(JOBS)

test: build-test
	@cd $(BUILD_TEST) && ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DVANTAGE_TESTS=OFF > /dev/null
	@cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench/*_bench; do $$b; done

# Ten minutes of libFuzzer on the chunk reader, seeded from the packed chunks;
# findings land in build/fuzz/findings.
fuzz: deps
	@cmake -S . -B build/fuzz -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTAGE_TESTS=OFF -DVANTAGE_BENCH=OFF -DVANTAGE_FUZZ=ON > /dev/null
	@cmake --build build/fuzz -j $(JOBS) --target chunk_reader_fuzz
	@mkdir -p build/fuzz/corpus build/fuzz/findings && cp assets/ChunksData/*.bytes build/fuzz/corpus/
	@build/fuzz/tests/fuzz/chunk_reader_fuzz -max_total_time=$(FUZZ_TIME) -artifact_prefix=build/fuzz/findings/ build/fuzz/corpus

# Rebuilds assets/ChunksData from tools/chunkbuild/scenes.
chunks: deps
	@cmake -S . -B $(BUILD_RELEASE) -DCMAKE_BUILD_TYPE=Release -DVANTAGE_TESTS=OFF -DVANTAGE_BENCH=ON > /dev/null
	@cmake --build $(BUILD_RELEASE) -j $(JOBS) --target chunkbuild
	@for s in tools/chunkbuild/scenes/*.json; do $(BUILD_RELEASE)/tools/chunkbuild/chunkbuild $$s -o assets/ChunksData/$$(basename $$s .json).bytes || exit 1; done

clean:
	rm -rf build
