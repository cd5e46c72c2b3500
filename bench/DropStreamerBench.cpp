// bench-libs: game_missions game_boot game_combat_testing engine_testing
// One drop streamer Update over 2000 records lying around a standing hero, all of them
// already shown, so nothing is loaded or hidden: the load and unload tile tests of every
// record. Against a hand-written loop over the same records doing the same two tests.
// Run from the repository root (the kit reads content/).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/missions/drops/DropItemChunkStreamer.h"
#include "game/missions/drops/DropItemData.h"

namespace {

constexpr int kRecords = 2000;
// An item id without a row: every creation answers at once with no item, so the
// streamer marks all records shown in a single load step and makes nothing.
constexpr int32_t NoRow = 987654;

struct Field {
    CombatTestKit kit{1};
    DropItemChunkStreamer streamer;
    std::vector<std::shared_ptr<DropItemData>> records;

    Field() {
        TestCreature* hero = kit.SpawnHero({.name = "Hero", .position = {3, 0, 3}});
        GamePlayer::SetActiveCharacter(hero);
        engine::LogCapture quiet;
        for (int i = 0; i < kRecords; ++i) {
            // A 45 x 45 grid of 9-unit steps, within 50 tiles of the hero's tile.
            const engine::Vector3 at{-200.0f + 9.0f * static_cast<float>(i % 45), 0,
                                     -200.0f + 9.0f * static_cast<float>(i / 45)};
            auto data = DropItemData::NewBaseData(NoRow, at, 45, 1);
            records.push_back(data);
            streamer.EnterChunk(data);
        }
        streamer.Update();
        streamer.Update();
    }
    ~Field() { GamePlayer::SetActiveCharacter(nullptr); }
};

Field& TheField() {
    static Field field;
    return field;
}

void BM_DropStreamer_ours(benchmark::State& state) {
    Field& field = TheField();
    for (auto _ : state) {
        field.streamer.Update();
        benchmark::ClobberMemory();
    }
    if (field.streamer.WaitingCount() != 0 || !field.streamer.IsLoaded(field.records.back()->Uid))
        state.SkipWithError("records not all shown");
}
BENCHMARK(BM_DropStreamer_ours)->Name("DropStreamer/ours");

void BM_DropStreamer_base(benchmark::State& state) {
    Field& field = TheField();
    std::vector<bool> shown(field.records.size(), true);
    engine::Transform* hero = GamePlayer::ActiveCharacter()->GetTransform();
    for (auto _ : state) {
        const engine::Vector3 at = hero->Position();
        const int32_t px = DropItemData::TileOf(at.x, 5);
        const int32_t pz = DropItemData::TileOf(at.z, 5);
        int32_t toLoad = 0, toUnload = 0;
        for (size_t i = 0; i < field.records.size(); ++i) {
            const DropItemData& d = *field.records[i];
            const bool inLoad = std::abs(d.TileX - px) <= 50 && std::abs(d.TileZ - pz) <= 50;
            if (!shown[i] && inLoad) ++toLoad;
            if (shown[i] && (std::abs(d.TileX - px) > 75 || std::abs(d.TileZ - pz) > 75)) ++toUnload;
        }
        benchmark::DoNotOptimize(toLoad);
        benchmark::DoNotOptimize(toUnload);
    }
}
BENCHMARK(BM_DropStreamer_base)->Name("DropStreamer/base");

}  // namespace

BENCHMARK_MAIN();
