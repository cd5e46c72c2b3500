// bench-libs: game_enemies game_hero game_combat_testing engine_testing
// One frame of an enemy fight: 30 gunmen of the bundled row on the AI battle scene, each
// with its AI owner in Random, its controller and its path mover walking between fighting
// groups, stepped by one physics step and one frame step; against one physics step of the
// same scene and a plain loop over 30 records doing the same queries (the downward ground
// ray per unit, the region-group free scan, the cover and distance filters of the attack
// pick, the move-input arithmetic). The base ("base") does that loop on top of the same
// engine frame as ours: the gunmen's walk recorded first, then every game component switched
// off and the gunmen placed as recorded while the engine steps the whole tree (colliders,
// bodies, animators, bone nodes; bench/EngineReplay.h). "bare" is the loop on one physics
// step of the standing scene (the base of earlier runs). The game's UI root is there as in the game, so the
// gunmen's hits on the hero open their screen numbers instead of logging a missing view.
// Run from the repository root (the kit reads content/).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/EngineReplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/testing/AiBattleScene.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/ai/AIActionGroupMgr.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/hero/Character.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionBaseRegion.h"
#include "game/missions/MissionBaseRegionGroup.h"
#include "game/ui/framework/testing/TestUiRoot.h"

namespace {

using engine::Vector3;

constexpr int kUnits = 30;
constexpr int32_t GunmanRow = 1;
constexpr int kRecordedFrames = 600;  // the base's replay: 12 s of the walk

// The scene with a fighting group per unit and more, so that every unit keeps walking.
struct Fight {
    CombatTestKit kit{1};
    BundledResources resources;
    std::unique_ptr<AiBattleScene> scene;
    Character* hero = nullptr;
    std::vector<engine::Ref<MonsterBase>> units;
    std::vector<MissionBaseRegionGroup*> groups;

    Fight() {
        resources.StartDatabase();
        TestUiRoot::Make();  // the views the gunmen's hits on the hero open (screen numbers)
        scene = std::make_unique<AiBattleScene>();
        scene->BakeNavMesh();
        scene->MakeCurrentWave();
        engine::GameObject::Create("Mission")->AddComponent<Mission>();  // the active scene from its creation
        Mission::InitFinish = true;
        hero = kit.SpawnCharacter({.name = "Hero", .position = scene->covers.a.StandPos(false)});
        GamePlayer::SetActiveCharacter(hero);
        auto fight = std::make_shared<RegionGroupList>();
        for (int i = 0; i < 2 * kUnits; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Fight" + std::to_string(i));
            auto* group = go->AddComponent<MissionBaseRegionGroup>();
            engine::GameObject* at = engine::GameObject::Create("Pos");
            at->GetTransform()->SetParent(go->GetTransform());
            at->GetTransform()->SetPosition(
                {-7.0f + 14.0f * static_cast<float>(i % 10) / 9.0f, 0, 14.0f + 2.0f * static_cast<float>(i / 10)});
            group->PosGroup.push_back(at->AddComponent<MissionBaseRegion>());
            fight->push_back(group);
            groups.push_back(group);
        }
        scene->fight = fight;
        // A born group of its own per unit: a shared one holds a single occupant.
        for (int i = 0; i < kUnits; ++i) {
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
                                              u->AiMgr()->SetMovePoints(bornList, fightList, nullptr, false);
                                              u->AiMgr()->SetAIParam(u->Deploy());
                                              u->AiMgr()->StartBorn();
                                              units.push_back(u);
                                          });
        }
        for (int i = 0; i < 1500 && !AllInRandom(); ++i) kit.Step();
    }
    ~Fight() {
        MonsterFactory::ClearAll();
        Mission::InitFinish = false;
        GamePlayer::SetActiveCharacter(nullptr);
    }
    bool AllInRandom() const {
        if (units.size() < kUnits) return false;
        return std::all_of(units.begin(), units.end(), [](const engine::Ref<MonsterBase>& u) {
            EMonsterActionState state;
            return u.Get() && u->AiMgr() && u->AiMgr()->_aiActionGroupMgr->CurState(state) &&
                   state == EMonsterActionState::Random;
        });
    }
};

void EnemyAiFrame_ours(benchmark::State& state) {
    Fight fight;
    if (!fight.AllInRandom()) {
        state.SkipWithError("the gunmen never all reached Random");
        return;
    }
    for (auto _ : state) fight.kit.Step();
}

// The same queries by hand over plain records.
struct Record {
    Vector3 position;
    Vector3 goal;
    float speed = 3.5f;
    bool inCover = false;
};

// The plain loop over the records, on top of `engineFrame` (the frame's engine work).
template <class EngineFrame>
void PlainLoop(benchmark::State& state, Fight& fight, EngineFrame engineFrame) {
    std::vector<Record> records(kUnits);
    for (int i = 0; i < kUnits; ++i) {
        records[i].position = {-4.0f + static_cast<float>(i % 3) * 4.0f, 0, 19.0f};
        records[i].goal = fight.groups[i]->PosGroup[0]->GetTransform()->Position();
    }
    const Vector3 heroAt = fight.hero->GetTransform()->Position();
    const float dt = engine::Time::FixedDeltaTime();
    for (auto _ : state) {
        engineFrame();
        for (Record& r : records) {
            engine::RaycastHit hit;
            if (engine::Physics::Raycast(r.position + Vector3{0, 1.0f, 0}, Vector3::Down, &hit, 3.0f,
                                         engine::Layers::GroundOnly))
                r.position.y = hit.point.y;
            MissionBaseRegionGroup* free = nullptr;
            for (MissionBaseRegionGroup* g : fight.groups)
                if (g->CheckCanMoveTo()) {
                    free = g;
                    break;
                }
            benchmark::DoNotOptimize(free);
            const bool heroInCover = fight.hero->CurrCover() != nullptr;
            const bool inRange = (heroAt - r.position).SqrMagnitude() <= 40.0f * 40.0f;
            benchmark::DoNotOptimize(heroInCover && inRange && !r.inCover);
            Vector3 toward = r.goal - r.position;
            toward.y = 0;
            if (toward.SqrMagnitude() > 0.35f * 0.35f) r.position = r.position + toward.Normalized() * r.speed * dt;
            benchmark::DoNotOptimize(r.position);
        }
    }
}

void EnemyAiFrame_base(benchmark::State& state) {
    Fight fight;
    if (!fight.AllInRandom()) {
        state.SkipWithError("the gunmen never all reached Random");
        return;
    }
    MoverReplay replay = RecordWalk(fight.kit, fight.hero, fight.units, kRecordedFrames);
    SwitchOffGame();
    PlainLoop(state, fight, [&] {
        replay.Play();
        fight.kit.Step();
    });
}

void EnemyAiFrame_bare(benchmark::State& state) {
    Fight fight;
    engine::PhysicsModule* physics = engine::PhysicsModule::Current();
    const float dt = engine::Time::FixedDeltaTime();
    PlainLoop(state, fight, [&] { physics->Simulate(dt); });
}

}  // namespace

BENCHMARK(EnemyAiFrame_ours)->Name("EnemyAiFrame/ours");
BENCHMARK(EnemyAiFrame_base)->Name("EnemyAiFrame/base");
BENCHMARK(EnemyAiFrame_bare)->Name("EnemyAiFrame/bare");

BENCHMARK_MAIN();
