# Front door. `make run` shows the saver under Wine; `make test` runs the whole test suite.
# Both install whatever Debian packages are missing first.

CTEST_ARGS ?=
JOBS ?= $(shell nproc)

.PHONY: all deps dist windows tools native test run bench clean

all: dist

deps:
	@scripts/install-deps.sh

# Windows programs into dist/, plus the native tools (tobrelle-render and the asset generators).
dist: deps windows tools

windows:
	@test -f build/win64/build.ninja || cmake --preset win64 >/dev/null
	cmake --build --preset win64 -j $(JOBS)
	cmake --install build/win64 --prefix dist >/dev/null

tools:
	@test -f build/bench/build.ninja || cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS)
	cmake --install build/bench --prefix dist/linux >/dev/null

native:
	@test -f build/native/build.ninja || cmake --preset native >/dev/null
	cmake --build --preset native -j $(JOBS)

test: dist native
	ctest --preset native -j 4 $(CTEST_ARGS)

run: dist
	scripts/run-saver.sh

bench: dist
	scripts/bench.sh

clean:
	rm -rf build dist
