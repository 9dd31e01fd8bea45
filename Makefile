# The two commands of the README, plus the sanitizer runs and a benchmark run.
# Each installs what a fresh Debian 12 machine lacks, then builds.

.PHONY: demo demo-vlc demo-quorctl test build bootstrap asan tsan bench format clean

build: bootstrap
	cmake --preset default
	cmake --build --preset default

bootstrap:
	@scripts/bootstrap.sh

test: build
	ctest --preset default

demo: build
	scripts/demo-mpv.sh build/default

demo-vlc: build
	scripts/demo-vlc.sh build/default

demo-quorctl: build
	scripts/demo.sh build/default

asan: bootstrap
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

tsan: bootstrap
	cmake --preset tsan
	cmake --build --preset tsan
	ctest --preset tsan

bench: build
	cmake --build --preset default --target benchmarks
	scripts/run-benchmarks.sh build/default

format:
	cmake --build --preset default --target format

clean:
	rm -rf build
