/*
 * Exercises the single hit-point bar that scene covers share. The fixture builds a breakable
 * object with 100 hit points, a cover pointing to it and a slot, and Bar() requests the bar and
 * binds it to them in the callback. Tests then change the object's hit points or shield and step a
 * frame, since the bar picks up changes as frames run. The bar is static state, so it must be
 * released before each test for loading to start afresh.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/missions/objects/FracturedObject.h"
#include "game/missions/objects/SceneCover.h"
#include "game/ui/battle/UISceneObjectHud.h"
#include "game/ui/battle/tests/EnemyHudFixture.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_NumberImage.h"

namespace {

class SceneObjectBar : public EnemyHudTest {
protected:
    void SetUp() override {
        EnemyHudTest::SetUp();
        UISceneObjectHud::DestoryHud();
        engine::GameObject* go = engine::GameObject::Create("Cover");
        object = go->AddComponent<FracturedObject>();
        object->MaxHp = object->CurrHp = 100;
        cover = go->AddComponent<SceneCover>();
        // The bar finds its Master through this link, so it must be set before Bind.
        cover->FracturedObject = object.Get();
        slot = engine::GameObject::Create("Slot")->GetTransform();
        slot->SetPosition({1, 2, 3});
    }
    UISceneObjectHud* Bar() {
        std::vector<engine::Ref<UISceneObjectHud>> got;
        UISceneObjectHud::CreateHud([&got, this](UISceneObjectHud* h) {
            got.emplace_back(h);
            h->Bind(cover.Get(), slot);
        });
        StepUntil([&got] { return !got.empty(); });
        // Null means the callback never came within the wait; callers assert on it.
        return got.empty() ? nullptr : got[0].Get();
    }
    static bool RootShown(UISceneObjectHud* h) { return h->UiBind()->Root->ActiveSelf(); }

    engine::Ref<FracturedObject> object;
    engine::Ref<SceneCover> cover;
    engine::Transform* slot = nullptr;
};

TEST_F(SceneObjectBar, RequestsWhileLoadingAreDroppedAndTheBarIsServedAtOnceAfterwards) {
    int first = 0, second = 0, third = 0;
    UISceneObjectHud::CreateHud([&](UISceneObjectHud* h) {
        ++first;
        h->Bind(cover.Get(), slot);
    });
    // Asked for while the first load is still running, so this callback is dropped, not queued.
    UISceneObjectHud::CreateHud([&](UISceneObjectHud*) { ++second; });
    StepUntil([&] { return first > 0; });
    // Extra frames give a late second callback the chance to show up.
    kit.Step(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    ASSERT_TRUE(UISceneObjectHud::Hud());
    UISceneObjectHud::CreateHud([&](UISceneObjectHud*) { ++third; });
    // No step since the request: a loaded bar is handed over inside CreateHud.
    EXPECT_EQ(third, 1);
    UISceneObjectHud::DestoryHud();
    EXPECT_EQ(UISceneObjectHud::Hud(), nullptr);
}

TEST_F(SceneObjectBar, ChangesShowTheBarForThreeSecondsWithItsPercentAndRedAtThirtyPercent) {
    UISceneObjectHud* hud = Bar();
    ASSERT_TRUE(hud && hud->UiBind() && hud->UiBind()->Root && hud->UiBind()->ShiledRoot);
    EXPECT_EQ(hud->Master.Get(), object.Get());
    kit.Step();
    EXPECT_FALSE(RootShown(hud)) << "full hit points and no shield: nothing to show";

    // Hit points stay full, so only the shield can bring the bar up; 25 of 50 gives the 0.5 below.
    object->SetMaxShield(50);
    object->SetCurrShield(25);
    kit.Step();
    EXPECT_TRUE(RootShown(hud)) << "a shield change at full hit points shows it";
    EXPECT_TRUE(hud->UiBind()->ShiledRoot->ActiveSelf());
    EXPECT_FLOAT_EQ(hud->Shield(), 0.5f);
    kit.StepSeconds(3.1f);
    EXPECT_FALSE(RootShown(hud));

    struct Case {
        int64_t hp;
        const char* percent;
        bool red;
    };
    // With 100 as maximum, hit points equal the percent. 30 is already red, so the limit is
    // inclusive, and 80 shows that healing also counts as a change and clears the red.
    for (const Case& c : std::vector<Case>{{31, "31%", false}, {30, "30%", true}, {80, "80%", false}}) {
        SCOPED_TRACE(c.hp);
        object->CurrHp = c.hp;
        kit.Step();
        EXPECT_TRUE(RootShown(hud));
        EXPECT_EQ(hud->UiBind()->Percent->text(), c.percent);
        EXPECT_EQ(hud->IsRedBar(), c.red);
    }

    object->CurrHp = 0;
    kit.Step();
    // The bar goes back to the cache and is not destroyed, so hud can still be read.
    EXPECT_EQ(UISceneObjectHud::Hud(), nullptr) << "released when its object breaks";
    EXPECT_TRUE(hud->InCache);
}

}  // namespace
