# Thin wrapper over the CMake presets.
PRESET ?= default
JOBS ?= $(shell nproc)

.PHONY: build test test-tsan test-asan fuzz-smoke format-check kill-test ci run bench clean

build:
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS)

# Every test, the fault tests among them (the game killed 50 times, unreadable and read-only saves).
test: build
	ctest --preset $(PRESET) -j $(JOBS)

# The threaded tests (store durability, worker threads) again under ThreadSanitizer; only their
# executables are built.
test-tsan:
	cmake --preset tsan >/dev/null
	cmake --build --preset tsan -j $(JOBS) --target \
	  $$(ninja -C build/tsan -t targets all | sed -n 's/^\(ws_tests_[a-z0-9_]*_threads\): phony$$/\1/p')
	ctest --preset tsan -j $(JOBS) -L threads --no-tests=error

# Every test again under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan:
	$(MAKE) test PRESET=asan

# Every fuzz target (clang, libFuzzer) for FUZZ_SECONDS each.
FUZZ_SECONDS ?= 10
fuzz-smoke:
	JOBS=$(JOBS) tools/fuzz_smoke.sh $(FUZZ_SECONDS)

# The game killed at random moments of a scripted session, its store checked after every kill:
#   make kill-test [SCRIPT=session.txt] [RUNS=50] [SEED=1]
SCRIPT ?= tests/platform/killtest/session.txt
RUNS ?= 50
SEED ?= 1
kill-test: build
	./build/$(PRESET)/tests/platform/ws_killtest --game ./build/$(PRESET)/src/app/wordsearch \
	  --script $(SCRIPT) --runs $(RUNS) --seed $(SEED) -- --window 108x192

# Every C++ source laid out as clang-format lays it out (tools/check_format.sh --fix formats the tree).
format-check:
	tools/check_format.sh

# What CI runs (.ci/run).
ci: format-check test test-tsan test-asan fuzz-smoke test-web

run: build
	./build/$(PRESET)/src/app/wordsearch

bench: build
	./build/$(PRESET)/bench/ws_bench

clean:
	rm -rf build

# Every screen and popup of the game in every language, drawn headless to PNGs with an index.html
# (grouped by screen, one column per language):  make gallery [GALLERY=DIR]
GALLERY ?= build/$(PRESET)/gallery
.PHONY: gallery
gallery:
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS) --target wordsearch-gallery
	./build/$(PRESET)/src/app/gallery/wordsearch-gallery --out $(GALLERY)

# The game as a web page (Emscripten): index.html, .js, .wasm, .worker.js and the packed assets in
# build/web. Every library is built first from Debian's sources (scripts/web-deps.sh, once).
WEB_DIR ?= build/web
WEB_PORT ?= 8080
export NODE_PATH := /usr/share/nodejs
.PHONY: web web-serve test-web
web:
	scripts/web-deps.sh build/web-deps $(JOBS)
	emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DWS_WEB_PREFIX=$(CURDIR)/build/web-deps/prefix -DWS_WEB_PAGE_DIR=$(CURDIR)/$(WEB_DIR) >/dev/null
	cmake --build build/web-cmake -j $(JOBS)

# Serves the page at http://127.0.0.1:$(WEB_PORT)/ with the headers its threads need.
web-serve: web
	python3 web/serve.py $(WEB_DIR) --port $(WEB_PORT)

# The page in headless Chromium, driven over the DevTools protocol (tests/web).
test-web: web
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	WS_WEB_DIR=$(CURDIR)/$(WEB_DIR) node --test tests/web/

# The page's compressed download size and its time to the first frame in headless Chromium.
.PHONY: bench-web
bench-web: web
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	WS_WEB_DIR=$(CURDIR)/$(WEB_DIR) node bench/web_page.mjs
