# The whole setup: `make run` plays the game, `make test` runs every test.
JOBS ?= $(shell nproc)
BUILD_TEST ?= build/test
BUILD_RELEASE ?= build/release
WERROR := $(if $(CI),ON,OFF)

.PHONY: deps run test build-release build-test bench clean

deps:
	@bash scripts/install-deps.sh

build-release: deps
	@cmake -S . -B $(BUILD_RELEASE) -DCMAKE_BUILD_TYPE=Release -DVANTAGE_TESTS=OFF -DVANTAGE_BENCH=ON > /dev/null
	@cmake --build $(BUILD_RELEASE) -j $(JOBS) --target vantage

run: build-release
	@bash scripts/run-game.sh $(BUILD_RELEASE)/app/vantage $(ARGS)

build-test: deps
	@cmake -S . -B $(BUILD_TEST) -DCMAKE_BUILD_TYPE=Debug -DVANTAGE_SANITIZE=ON -DVANTAGE_WERROR=$(WERROR) -DVANTAGE_BENCH=OFF > /dev/null
	@cmake --build $(BUILD_TEST) -j $(JOBS)

test: build-test
	@cd $(BUILD_TEST) && SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DVANTAGE_TESTS=OFF > /dev/null
	@cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench/*_bench; do $$b; done

clean:
	rm -rf build
