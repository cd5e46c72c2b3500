// bench-libs: game_missions game_enemies game_hero game_buffs game_combat_testing engine_testing alloc_counter
// One 1/30 s frame of a mission, headless: the hero on auto-play (its auto-attack choosing the
// nearest visible gunman, aiming the battle camera at it and firing whenever the aim test
// passes), 30 gunmen of the bundled row on the AI battle scene
// fighting from their groups and shooting back, bullets in flight, an invincibility buff on
// every creature (so the fight never thins out). The base ("base") is the same engine work
// without the game code: the fight's own frames recorded first, then every game component
// switched off and the units and the hero placed as recorded frame by frame, so they walk
// the same paths with the same colliders, bodies, animators and bone nodes
// (bench/EngineReplay.h). "bare" is the bare engine loop over the same tree with the units
// standing still (the base of earlier runs). Run from the repository root (the kit reads
// content/). MissionFrame60 is the same fight with 60 gunmen; "per_enemy" is the frame's time
// over its gunmen. "allocs" counts the heap allocations of a frame in the measured loop.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "apps/game/AllocCounter.h"
#include "bench/EngineReplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/testing/AiBattleScene.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/hero/Character.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionAutoAttackMgr.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/missions/MissionBaseRegion.h"
#include "game/missions/MissionBaseRegionGroup.h"
#include "game/presentation/CameraMain.h"
#include "game/presentation/EffectFactory.h"
#include "game/progress/EquipDataMgr.h"
#include "game/ui/framework/testing/TestUiRoot.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

using engine::Vector3;
constexpr int32_t GunmanRow = 1;
constexpr int32_t InvincibleBuff = 1;  // no duration: it stays
constexpr int kRecordedFrames = 600;   // the base's replay: 12 s of the fight

struct MissionFight {
    // The kit's heroes carry nothing: the default gun row gives this one the starting gun.
    CombatTestKit kit{1, {{"battle/default_equip/default_equip", "Id\tGunItemId\r\n1\t10001\r\n"}}};
    BundledResources resources;
    std::unique_ptr<AiBattleScene> scene;
    Mission* mission = nullptr;
    Character* hero = nullptr;
    std::vector<engine::Ref<MonsterBase>> units;
    const int count;  // gunmen

    explicit MissionFight(int gunmen) : count(gunmen) {
        resources.StartDatabase();
        // The game's own effect pools, not the kit's stand-in (which pools nothing and keeps a
        // looping particle system on every effect it makes).
        EffectFactory::SetCreator(nullptr);
        EffectFactory::Init();
        TestUiRoot::Make();  // the views the hero's hits open (screen numbers)
        scene = std::make_unique<AiBattleScene>();
        scene->BakeNavMesh();
        scene->MakeCurrentWave();
        mission = engine::GameObject::Create("Mission")->AddComponent<Mission>();
        Mission::InitFinish = true;
        mission->InitOperate();
        hero = kit.SpawnCharacter({.name = "Hero", .position = scene->covers.a.StandPos(false)});
        GamePlayer::SetActiveCharacter(hero);
        // The spawn's own pick-up ran before the hero was the active one.
        if (hero && !hero->GunMgr()->GetMasterGun())
            hero->PickUpGun(EquipDataMgr::CreateGunData(10001, 1), EEquipSlot::Weapon1, 100000000, true, nullptr);
        for (int i = 0; i < 30 && hero && !hero->GunMgr()->GetMasterGun(); ++i) kit.Step();
        mission->InitCamera();  // the battle camera follows the active hero
        auto fight = std::make_shared<RegionGroupList>();
        for (int i = 0; i < 2 * count; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Fight" + std::to_string(i));
            auto* group = go->AddComponent<MissionBaseRegionGroup>();
            engine::GameObject* at = engine::GameObject::Create("Pos");
            at->GetTransform()->SetParent(go->GetTransform());
            at->GetTransform()->SetPosition(
                {-7.0f + 14.0f * static_cast<float>(i % 10) / 9.0f, 0, 14.0f + 2.0f * static_cast<float>(i / 10)});
            group->PosGroup.push_back(at->AddComponent<MissionBaseRegion>());
            fight->push_back(group);
        }
        scene->fight = fight;
        for (int i = 0; i < count; ++i) {
            const Vector3 born{-7.0f + 14.0f * static_cast<float>(i % 10) / 9.0f, 0,
                               21.0f + 1.5f * static_cast<float>(i / 10)};
            engine::GameObject* go = engine::GameObject::Create("Born" + std::to_string(i));
            auto* group = go->AddComponent<MissionBaseRegionGroup>();
            engine::GameObject* at = engine::GameObject::Create("Pos");
            at->GetTransform()->SetParent(go->GetTransform());
            at->GetTransform()->SetPosition(born + Vector3{0, 0, -0.5f});
            group->PosGroup.push_back(at->AddComponent<MissionBaseRegion>());
            auto bornList = std::make_shared<RegionGroupList>(RegionGroupList{group});
            RegionGroupListPtr fightList = fight;
            MonsterFactory::CreateMonster(GunmanRow, ::TeamType::Monster, 1, MonsterIntensity::Normal, born, nullptr,
                                          false, [this, bornList, fightList](MonsterBase* u) {
                                              if (!u || !u->AiMgr()) return;
                                              u->Deploy()->calcWaveCount = 1;
                                              u->AiMgr()->SetMovePoints(bornList, fightList, nullptr, false);
                                              u->AiMgr()->SetAIParam(u->Deploy());
                                              u->AiMgr()->StartBorn();
                                              units.push_back(u);
                                          });
        }
        for (int i = 0; i < 300 && static_cast<int>(units.size()) < count; ++i) kit.Step();
        if (hero) hero->BuffMgr()->Add(InvincibleBuff, hero, 0, nullptr);
        for (engine::Ref<MonsterBase>& u : units)
            if (MonsterBase* m = u.Get()) m->BuffMgr()->Add(InvincibleBuff, m, 0, nullptr);
        if (hero) hero->StateMgr()->Set(EChrState::InFight, true);
        MissionAutoAttackMgr::Reset();
        MissionAutoPlayMgr::StartAutoPlay();
        // Into the fight: the gunmen reach their groups and open fire, the hero's fire count runs.
        for (int i = 0; i < 600; ++i) kit.Step();
    }
    ~MissionFight() {
        MissionAutoPlayMgr::StopAutoPlay();
        MissionAutoAttackMgr::Reset();
        MonsterFactory::ClearAll();
        Mission::InitFinish = false;
        GamePlayer::SetActiveCharacter(nullptr);
    }
    int Alive() const {
        return static_cast<int>(std::count_if(
            units.begin(), units.end(), [](const engine::Ref<MonsterBase>& u) { return u.Get() && !u->InDie(); }));
    }
};

// The gunmen still alive at the end (the buff keeps them all), the time per gunman and the
// allocations per frame.
void Report(benchmark::State& state, MissionFight& fight, uint64_t allocs) {
    state.counters["alive"] = fight.Alive();
    state.counters["per_enemy"] = benchmark::Counter(
        fight.count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}

// The frames' allocations, counted around the measured loop.
template <class Frame>
uint64_t CountedLoop(benchmark::State& state, Frame frame) {
    uint64_t allocs = 0;
    for (auto _ : state) {
        const uint64_t before = AllocCounter::Count();
        frame();
        allocs += AllocCounter::Count() - before;
    }
    return allocs;
}

template <int Gunmen>
void MissionFrame_ours(benchmark::State& state) {
    MissionFight fight(Gunmen);
    if (fight.Alive() < fight.count || !fight.hero || !fight.hero->GunMgr()->GetMasterGun()) {
        state.SkipWithError("the fight did not set up: fewer gunmen than asked, no hero or no gun");
        return;
    }
    const uint64_t allocs = CountedLoop(state, [&] { fight.kit.Step(); });
    state.counters["target"] = MissionAutoAttackMgr::nearestMonster.Get() != nullptr;
    Report(state, fight, allocs);
}

// The engine's share of the same fight: its movers recorded over the game's own frames,
// then played back with the game switched off.
template <int Gunmen>
void MissionFrame_base(benchmark::State& state) {
    MissionFight fight(Gunmen);
    if (fight.Alive() < fight.count || !fight.hero) {
        state.SkipWithError("the fight did not set up: fewer gunmen than asked or no hero");
        return;
    }
    MoverReplay replay = RecordWalk(fight.kit, fight.hero, fight.units, kRecordedFrames);
    MissionAutoPlayMgr::StopAutoPlay();
    SwitchOffGame();
    const uint64_t allocs = CountedLoop(state, [&] {
        replay.Play();
        fight.kit.Step();
    });
    Report(state, fight, allocs);
}

// The bare engine loop: the game switched off, the units standing where they were.
template <int Gunmen>
void MissionFrame_bare(benchmark::State& state) {
    MissionFight fight(Gunmen);
    if (fight.Alive() < fight.count || !fight.hero) {
        state.SkipWithError("the fight did not set up: fewer gunmen than asked or no hero");
        return;
    }
    MissionAutoPlayMgr::StopAutoPlay();
    SwitchOffGame();
    const uint64_t allocs = CountedLoop(state, [&] { fight.kit.Step(); });
    Report(state, fight, allocs);
}

}  // namespace

BENCHMARK(MissionFrame_ours<30>)->Name("MissionFrame/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(MissionFrame_base<30>)->Name("MissionFrame/base")->Unit(benchmark::kMicrosecond);
BENCHMARK(MissionFrame_ours<60>)->Name("MissionFrame60/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(MissionFrame_base<60>)->Name("MissionFrame60/base")->Unit(benchmark::kMicrosecond);
BENCHMARK(MissionFrame_bare<30>)->Name("MissionFrame/bare")->Unit(benchmark::kMicrosecond);
BENCHMARK(MissionFrame_bare<60>)->Name("MissionFrame60/bare")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
