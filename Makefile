# The two quick-start commands: `make run` builds and starts the editor, `make test` builds and
# runs every test. Both first install the Debian packages that are missing.

PACKAGE_LIST := packaging/debian-packages.txt
# Seconds in all, split between the fuzz targets.
FUZZ_SECONDS ?= 600
SMOKE_FUZZ_SECONDS ?= 30
FUZZ_RUNS ?= 10000000

.PHONY: deps release run test fuzz fuzz-build fuzz-smoke fuzz-runs bench-deps bench clean

deps:
	@scripts/install-packages.sh $(PACKAGE_LIST)

build/%/CMakeCache.txt: | deps
	cmake --preset $*

release: deps build/release/CMakeCache.txt
	cmake --build --preset release

run: release
	./build/release/src/ui/zarnik-font-editor

# The bounded fuzzing run comes first so that CTest's summary closes the output.
test: deps build/test/CMakeCache.txt fuzz-smoke
	cmake --build --preset test
	ctest --preset test

fuzz-build: deps build/fuzz/CMakeCache.txt
	cmake --build --preset fuzz

fuzz: fuzz-build
	fuzz/run-fuzzer.sh $(FUZZ_SECONDS)

fuzz-smoke: fuzz-build
	fuzz/run-fuzzer.sh $(SMOKE_FUZZ_SECONDS)

# Every target for FUZZ_RUNS executions, on four jobs.
fuzz-runs: fuzz-build
	fuzz/run-fuzzer.sh 0 -runs=$(FUZZ_RUNS) -jobs=4 -workers=4

# lv_font_conv, the converter the benchmark compares with, comes from npm; any npm will do.
bench-deps: deps
	@scripts/install-packages.sh $(PACKAGE_LIST) bench
	@command -v npm >/dev/null 2>&1 || scripts/install-packages.sh $(PACKAGE_LIST) npm

build/bench/CMakeCache.txt: | bench-deps
	cmake --preset bench

bench: bench-deps build/bench/CMakeCache.txt
	cmake --build --preset bench
	bench/run-bench.sh

clean:
	rm -rf build
