# The two commands of the README: `make play` and `make test`. Both set the machine up first.
BUILD      ?= build
BUILD_TYPE ?= RelWithDebInfo
WERROR     ?= OFF
JOBS       ?= $(shell nproc)
ASAN_BUILD ?= build-asan

# Tests that render need a display; without one they run under a virtual X server.
ifeq ($(strip $(DISPLAY)),)
  WITH_DISPLAY = xvfb-run -a -s "-screen 0 1280x1024x24"
else
  WITH_DISPLAY =
endif

.PHONY: all configure build bootstrap play test test-asan bench clean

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

bench: build
	@for b in $(BUILD)/bin/*_bench; do [ -x "$$b" ] && echo "== $$b" && "$$b" || true; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
