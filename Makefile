# Two entry points: `make play` and `make test`. Everything else is a helper.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 20
ROUNDS ?= 40
KILLS ?= 500
SIM ?= sim-out
PYTHON ?= $(shell test -x /usr/bin/python3 && echo /usr/bin/python3 || echo python3)

.PHONY: setup build play test test-sanitize bench fuzz fuzz-smoke soak window-memory render-table kill-test report install package clean web serve-web test-web

setup:
	bash scripts/setup.sh

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/beamtown $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The release build comes first: the sanitizer suite checks that both play the same rounds.
test-sanitize: build
	$(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DCMAKE_BUILD_TYPE=Debug -DBEAMTOWN_SANITIZE=ON -DBEAMTOWN_BENCH=OFF $(CMAKE_FLAGS)"

bench: build
	./$(BUILD)/beamtown_bench

# libFuzzer targets of fuzz/ built with clang-16 under ASan and UBSan.
fuzz: setup
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-16 \
	  -DCMAKE_CXX_COMPILER=clang++-16 -DBEAMTOWN_FUZZ=ON -DBEAMTOWN_SANITIZE=ON -DBEAMTOWN_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets

# Every fuzz target for FUZZ_SECONDS on its committed corpus, JOBS at a time.
fuzz-smoke: fuzz
	scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS)

# Headless autoplay rounds under the sanitizer build: ROUNDS rounds, JOBS at a time, random
# seeds and map levels (SOAK_SEED repeats a run), a sample re-run to check determinism.
soak:
	$(MAKE) build BUILD=build-asan CMAKE_FLAGS="-DCMAKE_BUILD_TYPE=Debug -DBEAMTOWN_SANITIZE=ON -DBEAMTOWN_BENCH=OFF $(CMAKE_FLAGS)"
	scripts/soak.sh build-asan/beamtown $(ROUNDS) $(JOBS) $(SOAK_SEED)

# The window's resident memory through MEMORY_SECONDS of autoplay at map level 20, sampled each
# second; fails on a peak over 200 MB or growth after the first 20 s.
MEMORY_SECONDS ?= 180
window-memory: build
	scripts/window-memory.sh $(BUILD)/beamtown $(MEMORY_SECONDS) 20

# The render bench's real-play views (map levels 0, 10, 20 at 30 s; 1280x720 and 720x1280) of
# this build beside commit OLD (built in build-old/ with this bench program), RUNS runs each,
# as one Markdown table with the machine's load.
OLD ?= 1abff29
RUNS ?= 2
render-table: build
	RUNS=$(RUNS) BENCH=$(BUILD)/beamtown_render_bench JOBS=$(JOBS) scripts/render-table.sh $(OLD)

# kill -9 on the preference store KILLS times (the test suite runs 50).
kill-test: build
	./$(BUILD)/beamtown_kill_store --kills $(KILLS)

# The plots and report.html of a balancing study folder (beamtown simulate --out SIM); a folder
# without a study first gets one of SIM_ROUNDS independent rounds.
SIM_ROUNDS ?= 200
report: build
	test -f $(SIM)/rounds.csv || ./$(BUILD)/beamtown simulate --rounds $(SIM_ROUNDS) --out $(SIM) --no-report
	$(PYTHON) tools/sim_report.py $(SIM)

# The game, its assets, desktop entry, icon, metainfo and man page below PREFIX (DESTDIR= stages).
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package $(BUILD)/beamtown_<version>_<arch>.deb (apt-get install ./$(BUILD)/beamtown_*.deb).
package: build
	cd $(BUILD) && cpack

# The browser build: build-web/ is a static folder (page, game.js, game.wasm, game.data) for any
# web server. Its libraries are built once from Debian's source packages and kept, by version,
# in WEB_CACHE; the CMake tree lives in $(WEB_OBJ).
WEB_OUT ?= build-web
WEB_OBJ ?= build-web-obj
WEB_CACHE ?= $(HOME)/.cache/beamtown-web
WEB_PORT ?= 8080
web: setup
	@deps=$$(JOBS=$(JOBS) scripts/web-deps.sh $(WEB_CACHE) | tail -1) && \
	  NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_OBJ) -DCMAKE_BUILD_TYPE=Release \
	    -DBEAMTOWN_WEB_DEPS=$$deps -DBEAMTOWN_WEB_OUT=$(CURDIR)/$(WEB_OUT) $(CMAKE_FLAGS) >/dev/null && \
	  NODE_PATH=/usr/share/nodejs cmake --build $(WEB_OBJ) -j $(JOBS)

# Serves build-web/ on 127.0.0.1:WEB_PORT with the MIME types a browser wants for wasm.
serve-web:
	$(PYTHON) scripts/serve_web.py $(WEB_OUT) --port $(WEB_PORT)

# The page in Debian's headless Chromium, driven by puppeteer-core (tests/web/); screenshots
# go to $(WEB_OBJ)/web-test/.
test-web: web
	cd $(WEB_OBJ) && ctest --output-on-failure

clean:
	rm -rf build build-asan $(FUZZ_BUILD) $(WEB_OUT) $(WEB_OBJ)
