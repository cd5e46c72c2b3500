# Set-up and everyday commands; only make and git are assumed to be present.
SHELL := /bin/sh
JOBS  ?= $(shell nproc)
RUN_FRAMES ?= 36000
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1

.PHONY: run test bench fuzz deps clean

deps:
	@./scripts/install-deps

build/release/build.ninja: | deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DBUILD_TESTS=OFF -DBUILD_BENCH=ON

build/test/build.ninja: | deps
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" -DCMAKE_C_FLAGS_DEBUG="-O0 -g1" \
	  -DSANITIZE=ON -DBUILD_TESTS=ON -DBUILD_BENCH=ON

run: deps build/release/build.ninja
	cmake --build build/release --target game
	rm -rf build/release/run-data && mkdir -p build/release/run-data
	build/release/apps/game --fast --allow-offline --local-server --first-run --dump-ui --seed 7 --frames $(RUN_FRAMES) \
	  --data-dir build/release/run-data

test: deps build/test/build.ninja
	cmake --build build/test -j $(JOBS)
	cd build/test && ctest -j$(JOBS) --output-on-failure --no-tests=error --timeout 120
	./scripts/check

# The fuzz targets under clang with libFuzzer, each run for FUZZ_SECONDS (FUZZ_JOBS at once).
build/fuzz/build.ninja: | deps
	cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" \
	  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DSANITIZE=ON -DFUZZ=ON -DBUILD_TESTS=OFF -DBUILD_BENCH=OFF

fuzz: deps build/fuzz/build.ninja
	cmake --build build/fuzz -j $(JOBS) --target fuzz_all
	./fuzz/run build/fuzz/fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

bench: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS)
	./scripts/run-bench build/release/bench

# The game in a window, with the local game server, on its own data folder (kept between
# plays); MISSION=ID enters that street mission from the main city.
.PHONY: play
play: deps build/release/build.ninja
	cmake --build build/release --target game
	mkdir -p build/release/play-data
	build/release/apps/game --window --local-server --allow-offline --data-dir build/release/play-data \
	  $(if $(MISSION),--play-mission $(MISSION))

# Screenshots of the game in a window (offscreen, no display needed), each with its probe
# points: the start screen, the main city's five tab pages and mission 1.
.PHONY: screenshots
screenshots: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target game
	mkdir -p build/release/screenshots
	for at in start-screen main-city:0 main-city:1 main-city:2 main-city:3 main-city:4 mission; do \
	  name=build/release/screenshots/$$(echo $$at | tr : -); \
	  rm -rf build/release/screenshots/data && \
	  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/release/apps/game --window --fast --frames 9000 \
	    --local-server --allow-offline --data-dir build/release/screenshots/data --screenshot-at $$at \
	    --screenshot $$name.png > $$name.log 2>&1 || { cat $$name.log; exit 1; }; \
	  echo "$$name.png"; \
	done
	rm -rf build/release/screenshots/data

clean:
	rm -rf build
