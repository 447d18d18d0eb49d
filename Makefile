# Front door. `make run` shows the saver under Wine; `make test` runs the whole test suite.
# Both install whatever Debian packages are missing first.

CTEST_ARGS ?=
JOBS ?= $(shell nproc)

.PHONY: all deps dist windows windows32 packages tools debian native test run bench clean

all: dist

deps:
	@scripts/install-deps.sh

# Windows programs into dist/ (64-bit) and dist/win32/ (32-bit), their zips and installer, the native
# tools (tobrelle-render, the display mode tobrelle, tobrelle-wayland and the asset generators) in
# dist/linux/, and the Debian packages tobrelle and tobrelle-wayland in dist/.
dist: deps windows windows32 packages tools debian

windows:
	@test -f build/win64/build.ninja || cmake --preset win64 >/dev/null
	cmake --build --preset win64 -j $(JOBS)
	cmake --install build/win64 --prefix dist >/dev/null

windows32:
	@test -f build/win32/build.ninja || cmake --preset win32 >/dev/null
	cmake --build --preset win32 -j $(JOBS)
	cmake --install build/win32 --prefix dist/win32 >/dev/null

# The version is the project's, as CMake read it for the programs' version resources; the installer's icon
# and side picture are the ones the build drew (tools/icons); the read-me names the Other works button's
# address, where the build has one.
packages: windows windows32
	python3 packaging/make_packages.py dist \
	  $$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/win64/CMakeCache.txt) build/win64/icons \
	  "$$(sed -n 's/^TOBRELLE_OTHER_WORKS_ADDRESS:STRING=//p' build/win64/CMakeCache.txt)"

tools:
	@test -f build/bench/build.ninja || cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS)
	cmake --install build/bench --prefix dist/linux >/dev/null

# The Debian packages tobrelle (the display mode) and tobrelle-wayland, built by dpkg-buildpackage from
# debian/, which also runs the tests that need no display. It writes the packages beside the source
# folder, so it builds a copy of the tree under build/debian/ (never into the folder that holds this
# checkout and its neighbours); the debugging symbols' packages stay there.
DEB_ARCH = $(shell dpkg --print-architecture)
debian:
	rm -rf build/debian && mkdir -p build/debian/tobrelle dist
	tar --exclude=./build --exclude=./dist --exclude=./.git -cf - . | tar -C build/debian/tobrelle -xf -
	cd build/debian/tobrelle && dpkg-buildpackage -b -us -uc -j$(JOBS) >../build.log 2>&1 \
	  || { tail -40 ../build.log; exit 1; }
	cp build/debian/tobrelle_*_$(DEB_ARCH).deb build/debian/tobrelle-wayland_*_$(DEB_ARCH).deb dist/

native:
	@test -f build/native/build.ninja || cmake --preset native >/dev/null
	cmake --build --preset native -j $(JOBS)

# As many test slots as cores (nproc follows taskset); each Wine test takes four of them (see
# cmake/TobrelleTesting.cmake), so on 2 cores one Wine test runs at a time.
test: dist native
	ctest --preset native -j $(JOBS) $(CTEST_ARGS)

run: dist
	scripts/run-saver.sh

bench: dist
	scripts/bench.sh

clean:
	rm -rf build dist
