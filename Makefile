# Thin wrapper: every target installs what is missing, configures and builds.
PRESET ?= default
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc)

.PHONY: all deps configure build run test asan format clean install soak package web web-test

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/app/quiltor $(ARGS)

test: build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure

asan:
	@$(MAKE) --no-print-directory test PRESET=asan

# Fuzzers, the monkey under the sanitizers and the kill loop for SOAK_MINUTES.
SOAK_MINUTES ?= 10
soak:
	@scripts/install-deps.sh soak
	@SOAK_MINUTES=$(SOAK_MINUTES) scripts/soak.sh

# The browser build: build/web/quiltor.html, .js, .wasm, .data. The first run
# builds the libraries into a cache outside the clone (minutes); later runs
# only build the game.
web:
	@scripts/web-deps.sh >/dev/null
	@cmake --preset web >/dev/null
	@cmake --build --preset web -j $(JOBS)

# The browser tests: headless chromium against build/web; one of them compares
# with the desktop build's output, so that is built too.
web-test: web build
	@scripts/web-test-deps.sh
	cd tests/web && node --test --test-concurrency=1 .

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

install: build
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

# A Debian package of the game in $(BUILD)/, e.g. quiltor_0.1.0_amd64.deb.
package: build
	cd $(BUILD) && cpack --config CPackConfig.cmake

clean:
	rm -rf build
