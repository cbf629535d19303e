# Thin wrapper over the CMake presets.
PRESET ?= default
JOBS ?= $(shell nproc)

.PHONY: build test test-tsan run bench clean

build:
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

# The threaded tests (store durability, worker threads) again under ThreadSanitizer.
test-tsan:
	$(MAKE) build PRESET=tsan
	ctest --preset tsan -j $(JOBS) -L threads --no-tests=error

run: build
	./build/$(PRESET)/src/app/wordsearch

bench: build
	./build/$(PRESET)/bench/ws_bench

clean:
	rm -rf build
