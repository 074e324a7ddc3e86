# The two quick-start commands: `make run` builds and starts the editor, `make test` builds and
# runs every test. Both first install the Debian packages that are missing.

PACKAGE_LIST := packaging/debian-packages.txt
FUZZ_SECONDS ?= 600
SMOKE_FUZZ_SECONDS ?= 30

.PHONY: deps release run test fuzz fuzz-build fuzz-smoke bench-deps bench clean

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
