# make run  - install what is missing, build, start the program
# make test - install what is missing, build, run every test
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: run test deps build bench clean

deps:
	@./scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)
	cmake --build $(BUILD) -j$(JOBS)

run: build
	./$(BUILD)/src/app/halvoren

test: build
	./scripts/run-tests.sh $(BUILD)

bench: build
	./scripts/run-bench.sh $(BUILD)

clean:
	rm -rf $(BUILD)
