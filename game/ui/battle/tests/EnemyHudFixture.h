#pragma once
// The enemy-marker tests' fixture: the bundled content packed (templates and atlases of
// the battle HUD), the combat kit with its enemies, the UI root with the battle canvases
// and a main camera looking down +z from the origin.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/ui/framework/XUI_CacheMissionUi.h"
#include "game/ui/framework/testing/TestUiRoot.h"

class EnemyHudTest : public ::testing::Test {
protected:
    EnemyHudTest() : kit(CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name())) {}

    void SetUp() override {
        ASSERT_TRUE(resources.ok) << resources.error;
        resources.StartDatabase();
        TestUiRoot::Make();
        XUI_CacheMissionUi::ClearAll();
        engine::GameObject* cam = engine::GameObject::Create("MainCamera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
    }
    void TearDown() override { XUI_CacheMissionUi::ClearAll(); }

    // An enemy of the kit whose row shows bars.
    MonsterBase* Enemy(const char* name, engine::Vector3 at = {0, 0, 5}, int64_t hp = 1000) {
        MonsterBase* m = kit.SpawnMonster({.name = name, .position = at, .hp = hp});
        if (m) m->Deploy()->showHpHud = true;
        return m;
    }
    // Frames without game time until done() holds; at most 30.
    bool StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 30; ++i) {
            if (done()) return true;
            const float scale = engine::Time::TimeScale();
            engine::Time::SetTimeScale(0);
            kit.Step();
            engine::Time::SetTimeScale(scale);
        }
        return done();
    }
    static float Alpha(engine::Component* c) {
        auto* g = c->GetGameObject()->GetComponent<engine::CanvasGroup>();
        return g ? g->Alpha() : 1.0f;
    }

    BundledResources resources;
    CombatTestKit kit;
    engine::Ref<engine::Camera> camera;
};
