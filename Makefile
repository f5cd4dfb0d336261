# The two commands of the contract: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test build deps bench test-native test-web test-browser test-app clean
.PHONY: test-bench

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: CMakeLists.txt
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/vantudesk

test: build
	$(MAKE) --no-print-directory test-native test-web test-browser test-app test-bench

test-native:
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-web:
	cd web && npm test --silent

test-browser:
	cd web && node tests/browser/run.mjs

test-app:
	node --test --test-concurrency=1 tests/app/

bench: build
	cmake --build $(BUILD) --target benchmarks -j $(JOBS)
	bench/run.sh $(BUILD)

# Every benchmark built and run once: fails when one does not build, crashes or prints no figure.
test-bench:
	cmake --build $(BUILD) --target benchmarks -j $(JOBS)
	BENCH_QUICK=1 bench/run.sh $(BUILD)

clean:
	rm -rf $(BUILD) web/dist
