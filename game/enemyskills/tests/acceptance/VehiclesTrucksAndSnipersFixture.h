#pragma once
// The battle the vehicle, truck and sniper phases run in: mission 1 with its own frame off
// (the enemy-fire limiter stays open), the hero at cover A of the AI battle scene, units
// of the bundled rows with their own AI, on the controlled clock and the test's seed.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/testing/AiBattleScene.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/testing/HitCapture.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/ai/MonsterHitRateCenterMgr.h"
#include "game/enemyskills/MonsterAimCircleSkill.h"
#include "game/hero/Character.h"
#include "game/hero/input/Operator.h"
#include "game/missions/Mission.h"
#include "game/weapons/bullets/BulletFactory.h"

class VehiclesTrucksAndSnipers : public CombatTest {
protected:
    ~VehiclesTrucksAndSnipers() override {
        hits.reset();
        scene.reset();
        MonsterHitRateCenterMgr::blockMonsterShoot = false;
        MonsterFactory::ClearAll();
        Mission::InitFinish = false;
        GamePlayer::SetActiveCharacter(nullptr);
        MonsterAimCircleSkill::TipsRuntimeId = 0;
    }

    // The mission and the hero standing at cover A.
    void StartBattle() {
        ASSERT_TRUE(resources.ok) << resources.error;
        // Bullets a former test left pooled belong to its world.
        BulletFactory::ClearAll();
        resources.StartDatabase();
        scene = std::make_unique<AiBattleScene>();
        ASSERT_NE(scene->BakeNavMesh(), nullptr);
        ASSERT_TRUE(scene->StartMission(MissionId));
        Operator::CurOperator = EOperator::Mobile;
        MonsterHitRateCenterMgr::blockMonsterShoot = false;
        standAt = scene->covers.a.StandPos(false);
        hero = kit.SpawnCharacter({.name = "Hero", .position = standAt, .hp = 100000000, .attack = 60});
        ASSERT_TRUE(hero);
        GamePlayer::SetActiveCharacter(hero);
        scene->MakeCurrentWave();
        hits = std::make_unique<HitCapture>(hero);
    }
    // A unit of the row born at path `born` with its own AI; null (a failure) when none came.
    template <class T>
    T* Spawn(int32_t row, int32_t born) {
        engine::Ref<MonsterBase> ref;
        scene->Spawn(row, born, [&](MonsterBase* unit) { ref = unit; });
        for (int i = 0; i < 300 && !ref.Get(); ++i) kit.Step();
        auto* typed = dynamic_cast<T*>(ref.Get());
        EXPECT_TRUE(typed) << "row " << row;
        return typed;
    }
    // Steps until done() or `seconds` of game time have passed; the game time then.
    float StepUntil(const std::function<bool()>& done, float seconds) {
        const float end = engine::Time::GameTime() + seconds;
        while (!done() && engine::Time::GameTime() < end) kit.Step();
        EXPECT_TRUE(done());
        return engine::Time::GameTime();
    }

    static constexpr int32_t MissionId = 1;
    BundledResources resources;
    std::unique_ptr<AiBattleScene> scene;
    std::unique_ptr<HitCapture> hits;
    Character* hero = nullptr;
    engine::Vector3 standAt;
};
