# make run  - install what is missing, build, start the program
# make test - install what is missing, build, run every test
# make bench - install what is missing, make a Release build, run every benchmark
#              (QUICK=1: 1,000 offices only, fewer repetitions)
BUILD ?= build
BENCH_BUILD ?= build-release
JOBS ?= $(shell nproc)
QUICK ?=
CMAKE_ARGS ?=

.PHONY: run test test-sanitize deps build bench clean

deps:
	@./scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)
	cmake --build $(BUILD) -j$(JOBS)

run: build
	./$(BUILD)/src/app/halvoren

test: build
	./scripts/run-tests.sh $(BUILD)

# Every test under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer,
# in a build of its own (not in CI: it doubles the build).
test-sanitize:
	$(MAKE) test BUILD=build-asan CMAKE_ARGS=-DHALVOREN_SANITIZE=ON

# Figures come from an optimised build of their own.
bench: deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DHALVOREN_BUILD_TESTS=OFF
	cmake --build $(BENCH_BUILD) -j$(JOBS)
	QUICK=$(QUICK) ./scripts/run-bench.sh $(BENCH_BUILD)

clean:
	rm -rf $(BUILD) $(BENCH_BUILD)
