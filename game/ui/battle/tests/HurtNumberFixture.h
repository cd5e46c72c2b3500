#pragma once
// A small battle for the floating numbers: the bundled content packed and loaded through
// the resource database, the UI root with its battle canvases, the camera rig 10 units
// behind an enemy and the local hero beside the camera.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CameraRigFixture.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/ui/framework/XUI_CacheInstance.h"
#include "game/ui/framework/XUI_CacheMissionUi.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/testing/TestUiRoot.h"

class HurtNumberFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(resources.ok) << resources.error;
        kit = std::make_unique<CombatTestKit>(
            CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        resources.StartDatabase();
        TestUiRoot::Make();
        XUI_CacheMissionUi::ClearAll();
        XUI_CacheInstance::ClearAll();
        rig = std::make_unique<CameraRigFixture>(engine::Vector3(0, 1, -10));
        enemy = kit->SpawnCreature({.name = "Enemy"});
        hero = kit->SpawnHero({.name = "Hero", .position = {2, 0, -9}});
        ASSERT_TRUE(enemy && hero);
    }
    void TearDown() override {
        rig.reset();
        XUI_CacheMissionUi::ClearAll();
        XUI_CacheInstance::ClearAll();
    }

    // Steps frames (at most 400) until done() holds; false when it never did.
    bool StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 400; ++i) {
            if (done()) return true;
            kit->Step(1);
        }
        return done();
    }

    // The alpha of the visibility group on a widget's object (1 when it has none).
    static float Alpha(const engine::Component* c) {
        const auto* g = c ? c->GetGameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
        return g ? g->Alpha() : 1.0f;
    }
    static bool Shown(const engine::Component* c) { return Alpha(c) > 0.0f; }

    BundledResources resources;
    std::unique_ptr<CombatTestKit> kit;
    std::unique_ptr<CameraRigFixture> rig;
    TestCreature* enemy = nullptr;
    TestCreature* hero = nullptr;
};
