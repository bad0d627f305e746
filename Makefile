# The two commands of the README:
#   make play   install what is missing, build, start the game
#   make test   install what is missing, build, run every test
# Each stage prints how long it took.

BUILD      ?= build
ASAN_BUILD ?= build-asan
WEB_BUILD  ?= build-web
JOBS       ?= $(shell nproc)
STAGE       = scripts/stage.sh

.PHONY: play test deps build build-asan bench bench-web fuzz kill-test-full clean web serve-web install deb deb-test solve

play: deps build
	@scripts/play.sh $(BUILD)

test: deps build build-asan
	@$(STAGE) "tests (release build)" ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@$(STAGE) "unit tests (address + undefined sanitizers)" ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)
	@$(STAGE) "short fuzzing (10 s per decoder, sanitizers)" env FUZZ_FRESH=1 FUZZ_JOBS=$(JOBS) FUZZ_PARALLEL=$(JOBS) scripts/fuzz.sh 10 build-fuzz-short
	@$(STAGE) "browser build and test (Chromium)" tests/web/run.sh $(BUILD)/data $(WEB_BUILD)
	@$(MAKE) --no-print-directory deb-test

deps:
	@$(STAGE) "install packages" scripts/install-deps.sh

build:
	@$(STAGE) "configure" cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_WERROR=ON
	@$(STAGE) "build" cmake --build $(BUILD) -j $(JOBS)

build-asan:
	@$(STAGE) "configure (sanitizers)" cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON -DVELMORA_UNIT_TESTS_ONLY=ON -DVELMORA_WERROR=ON
	@$(STAGE) "build (sanitizers)" cmake --build $(ASAN_BUILD) -j $(JOBS)

# The game installed as a desktop program under PREFIX (bin/, share/velmora/, menu entry, icons, manual page);
# DESTDIR stages it elsewhere, as packagers do.
PREFIX ?= /usr/local
install: build
	@$(STAGE) "install into $(PREFIX)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The Debian package in $(BUILD)/packages/, and the test that installs it in a fresh Debian chroot and starts
# the installed game to its title view (packaging/test-deb-in-chroot.sh).
deb: deps build
	@rm -f $(BUILD)/packages/velmora_*.deb
	@$(STAGE) "Debian package" cpack --config $(BUILD)/CPackConfig.cmake
deb-test: deb
	@$(STAGE) "Debian package in a fresh chroot" packaging/test-deb-in-chroot.sh $(BUILD)/packages/velmora_*.deb \
	  $(BUILD)/deb-test

# The game for the browser in $(WEB_BUILD)/site (scripts/web/, README "The browser build"); it packs the
# desktop build's data folder, so the bundles are built first.
web: deps
	@$(STAGE) "configure" cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_WERROR=ON
	@$(STAGE) "game data" cmake --build $(BUILD) -j $(JOBS) --target velmora_data
	@$(STAGE) "browser build" scripts/web/build-game.sh $(BUILD)/data $(WEB_BUILD)

serve-web: web
	@scripts/web/serve.py $(WEB_BUILD)/site

# Longer runs, outside `make test`: benchmarks with their ratio table, ten minutes of fuzzing per decoder,
# and the kill test with 1,000 kills.
bench: deps
	@$(STAGE) "benchmarks" scripts/bench.sh build-bench

# The browser build over a throttled phone line, first and second visit side by side (bench/web_load.mjs).
bench-web: web
	@cd tests/web && [ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund --loglevel=error
	@$(STAGE) "browser benchmark" env VELMORA_WEB_SITE=$(WEB_BUILD)/site node bench/web_load.mjs

fuzz: deps
	@$(STAGE) "fuzzing" scripts/fuzz.sh 600 build-fuzz

# The proof that the game can always be finished (tools/solver/README.md): every ending, no soft-lock, every
# hint true; the report, the walkthroughs and the dependency chart go to $(BUILD)/solver/.
solve: deps build
	@$(STAGE) "solver" cmake --build $(BUILD) --target solve

kill-test-full: deps build
	@$(STAGE) "kill test (1,000 kills)" cmake --build $(BUILD) --target reliability_kill_test_full

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WEB_BUILD) build-fuzz-short
