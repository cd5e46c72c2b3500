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

# The gallery (offscreen, no display needed): every view a player can open, one shot each
# with its probe file, on the data folder a player leaves after `--auto-play all --seed 7`,
# in groups into build/release/gallery/<group>; the main city, the HUD and a pop-up also at
# 1080x2400 and 1536x2048. Then the contact sheet docs/screenshots/gallery.png, the
# README's shots (the main city and the HUD) and the layout check's report.
GALLERY_GROUPS ?= city street heroes shop dialogs ends mission panels
.PHONY: screenshots
screenshots: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target game
	rm -rf build/release/gallery && mkdir -p build/release/gallery
	build/release/apps/game --fast --allow-offline --local-server --auto-play all --seed 7 \
	  --data-dir build/release/gallery/auto-play > build/release/gallery/auto-play.log 2>&1 || \
	  { tail -n 20 build/release/gallery/auto-play.log; exit 1; }
	pids=""; for g in $(GALLERY_GROUPS); do \
	  apps/game/gallery.sh build/release/apps/game build/release/gallery/auto-play build/release/gallery/$$g $$g & \
	  pids="$$pids $$!"; \
	done; \
	for s in 1080x2400 1536x2048; do \
	  apps/game/gallery.sh build/release/apps/game build/release/gallery/auto-play build/release/gallery/sizes-$$s \
	    sizes --screen $$s & \
	  pids="$$pids $$!"; \
	done; \
	fail=0; for p in $$pids; do wait $$p || fail=1; done; [ $$fail = 0 ]
	rm -rf build/release/gallery/auto-play
	apps/game/contact-sheet.py build/release/gallery docs/screenshots/gallery.png
	cp build/release/gallery/city/UiMainCityView.png docs/screenshots/main-city.png
	cp build/release/gallery/mission/UiMissionView.png docs/screenshots/mission.png
	apps/game/check-layout build/release/gallery --quiet --views apps/game/gallery-views.txt \
	  --registry game/ui/framework/XUI_List.cpp > build/release/gallery/layout.txt || true
	tail -n 1 build/release/gallery/layout.txt

clean:
	rm -rf build
