# The two commands of the README: `make play` and `make test`. Both set the machine up first.
BUILD      ?= build
BUILD_TYPE ?= RelWithDebInfo
WERROR     ?= OFF
JOBS       ?= $(shell nproc)
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS  ?= 4
SOAK_SECONDS ?= 60

# Tests that render need a display; without one they run under a virtual X server.
ifeq ($(strip $(DISPLAY)),)
  WITH_DISPLAY = xvfb-run -a -s "-screen 0 1280x1024x24"
else
  WITH_DISPLAY =
endif

WEB_BUILD ?= build-web
WEB_BUILD_ST ?= build-web-st
WEB_PORT  ?= 8026
# Debian's Node does not look in Debian's node folder, where emscripten's acorn is.
WEB_ENV    = NODE_PATH=/usr/share/nodejs

.PHONY: all configure build bootstrap play test test-asan bench fuzz clean web web-bootstrap web-serve web-bench

all: build

bootstrap:
	@scripts/bootstrap

configure:
	@cmake -S . -B $(BUILD) -G Ninja --log-level=WARNING -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DOREVEIN_WERROR=$(WERROR)

build: bootstrap configure
	cmake --build $(BUILD) -j $(JOBS)

play: build
	@scripts/play $(BUILD)/bin/orevein

test: build
	cd $(BUILD) && LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy $(WITH_DISPLAY) ctest --output-on-failure -j $(JOBS)

test-asan: bootstrap
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOREVEIN_SANITIZE=ON -DOREVEIN_BENCHMARKS=OFF -DOREVEIN_WERROR=$(WERROR)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy $(WITH_DISPLAY) ctest --output-on-failure -j $(JOBS) -LE gl
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy $(WITH_DISPLAY) ctest --output-on-failure -j $(JOBS) -L gl

# The soak runs for SOAK_SECONDS here; `$(BUILD)/bin/soak_bench` alone runs its full hour.
bench: build
	@for b in $(BUILD)/bin/*_bench; do [ -x "$$b" ] || continue; echo "== $$b"; \
	  if [ "$$(basename $$b)" = soak_bench ]; then "$$b" $(SOAK_SECONDS) || true; else "$$b" || true; fi; done
	@[ ! -f $(WEB_BUILD)/orevein.wasm ] || $(MAKE) --no-print-directory web-bench

# The libFuzzer targets (clang, ASan + UBSan) in $(FUZZ_BUILD)/, each run FUZZ_SECONDS on its
# corpus in fuzz/corpus/, FUZZ_JOBS at a time; fails on a crash, a leak or a sanitizer report.
fuzz: bootstrap
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja --log-level=WARNING -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOREVEIN_FUZZ=ON -DOREVEIN_BENCHMARKS=OFF -DOREVEIN_WERROR=OFF
	cmake --build $(FUZZ_BUILD) --target fuzz_all -j $(JOBS)
	scripts/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)

# The browser build: WebAssembly + WebGL 2 in $(WEB_BUILD)/ (index.html, orevein.wasm, .data).
web-bootstrap:
	@scripts/web-bootstrap

# The build without threads, for a page that is not cross-origin isolated, is served from
# $(WEB_BUILD)/st/.
web: web-bootstrap
	@$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -G Ninja --log-level=WARNING -DCMAKE_BUILD_TYPE=Release -DOREVEIN_BENCHMARKS=OFF -DOREVEIN_WERROR=$(WERROR) >/dev/null
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)
	@$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD_ST) -G Ninja --log-level=WARNING -DCMAKE_BUILD_TYPE=Release -DOREVEIN_BENCHMARKS=OFF -DOREVEIN_WERROR=$(WERROR) -DOREVEIN_WEB_THREADS=OFF >/dev/null
	$(WEB_ENV) cmake --build $(WEB_BUILD_ST) -j $(JOBS)
	@mkdir -p $(WEB_BUILD)/st && cp $(WEB_BUILD_ST)/orevein.js $(WEB_BUILD_ST)/orevein.wasm $(WEB_BUILD_ST)/orevein.data $(WEB_BUILD)/st/

# Sizes and speed of the browser build (run by `make bench` when the build is there).
web-bench:
	@scripts/web-bench $(BUILD) $(WEB_BUILD)

# Serves the browser build on 127.0.0.1, cross-origin isolated (threads need it).
web-serve:
	@scripts/web-serve $(WEB_BUILD) $(WEB_PORT)
