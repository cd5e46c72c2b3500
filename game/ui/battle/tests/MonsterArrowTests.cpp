// The off-screen arrows: hidden and reporting AddControl on screen, shown at the canvas
// edge and reporting OutScreen off screen (the strict bounds, the placement straight left
// and near vertical), the inner image following the attack warning, the pulse, the
// recycling of an arrow whose enemy died, and none without the template.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/ai/MonsterHitRateCenterMgr.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/ui/battle/UIMonsterArrow.h"
#include "game/ui/battle/UIMonsterHudAttackWarn.h"
#include "game/ui/framework/XUI_CacheInstance.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/testing/TestUiRoot.h"

namespace {

// Joins the arrows to the hit-rate limiter: a step lets an arrow look at its enemy and report it,
// and the tests then read both the arrow and the limiter's verdict. The seed comes from the test
// name, so a test's random course does not depend on which others ran before it.
class MonsterArrowTest : public ::testing::Test {
protected:
    MonsterArrowTest()
        : kit(CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name())),
          mission(kit.StartMission()) {
        resources.StartDatabase();
        TestUiRoot::Make();
        // The cache is static, so it is emptied here and in the destructor; arrows of another test
        // would otherwise upset the pool counts.
        XUI_CacheInstance::ClearAll();
        // One pixel a world unit: screen point = world (x, y) + the screen centre.
        engine::GameObject* cam = engine::GameObject::Create("MainCamera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographic = true;
        // The orthographic size is half the height of the view in world units, so half the pixel
        // height makes one unit one pixel. A screen 720 high gives 360.
        camera->orthographicSize = engine::Screen::Height() / 2.0f;
        MissionWaveMgr::WaveMgr()->CurWave = kit.MissionWave(1);
        limiter = mission->MonsterHitRateCenterMgr();
        limiter->ControlCt = 10;
        W = static_cast<float>(engine::Screen::Width());
        H = static_cast<float>(engine::Screen::Height());
    }
    ~MonsterArrowTest() override { XUI_CacheInstance::ClearAll(); }

    // Gives null when the spawn fails, so callers assert on the result. The control flag is set
    // before the runtime id is assigned.
    MonsterBase* Enemy(const std::string& name) {
        MonsterBase* unit = kit.SpawnMonster({.name = name, .position = {0, 0, 10}});
        if (!unit) return nullptr;
        unit->Deploy()->bCenterHitRateControl = true;
        unit->AutoSetRuntimeId();
        return unit;
    }
    // Moves the unit so that its centre projects to the screen point, exactly where the
    // projection's rounding allows (the last steps one float at a time); true when exact.
    bool PlaceAt(MonsterBase* unit, float x, float y) {
        engine::Transform* t = unit->GetTransform();
        // The pixel error can be added to the position directly because a pixel is a world unit.
        // Measuring at Center() but moving the transform also takes care of an offset between the
        // two; the repeats absorb rounding.
        for (int i = 0; i < 4; ++i) {
            const engine::Vector3 p = camera->WorldToScreenPoint(unit->Center());
            t->SetPosition(t->Position() + engine::Vector3(x - p.x, y - p.y, 0));
        }
        for (int i = 0; i < 64; ++i) {
            const engine::Vector3 p = camera->WorldToScreenPoint(unit->Center());
            if (p.x == x && p.y == y) return true;
            engine::Vector3 at = t->Position();
            // The huge second argument only gives the direction: nextafter moves the coordinate to
            // the neighbouring float on that side. An axis that already matches is left alone.
            if (p.x != x) at.x = std::nextafter(at.x, p.x < x ? 1e9f : -1e9f);
            if (p.y != y) at.y = std::nextafter(at.y, p.y < y ? 1e9f : -1e9f);
            t->SetPosition(at);
        }
        // Reached when 64 tries found no exact hit. A point within a hundredth of a pixel is
        // accepted, and false tells the caller that it is not exact.
        const engine::Vector3 p = camera->WorldToScreenPoint(unit->Center());
        EXPECT_NEAR(p.x, x, 1e-2f);
        EXPECT_NEAR(p.y, y, 1e-2f);
        return false;
    }
    // Off screen: the arrow shown and the unit marked (no place to shoot after a refill).
    bool Shown(UIMonsterArrow* arrow) { return arrow->CanvasGroupIsActive; }
    bool Allowed(MonsterBase* unit) {
        // The limiter is refreshed first, so the answer rests on what the arrows reported in the
        // latest step. Call kit.Step() before this after moving a unit.
        limiter->Update();
        return limiter->IsAllowed(unit);
    }
    engine::Vector2 Anchored(UIMonsterArrow* arrow) { return arrow->RectTransform()->AnchoredPosition(); }

    // Members are built in this order and destroyed in reverse: mission comes from
    // kit.StartMission(), so kit must stay above it.
    BundledResources resources;
    CombatTestKit kit;
    Mission* mission;
    engine::Ref<engine::Camera> camera;
    MonsterHitRateCenterMgr* limiter = nullptr;
    float W = 0, H = 0;
};

TEST_F(MonsterArrowTest, TheStrictBoundsDecideBetweenAddControlAndOutScreen) {
    // A unit kept on screen: with every controlled unit off screen the limiter would
    // let off-screen ones shoot as well.
    MonsterBase* seen = Enemy("Seen");
    MonsterBase* unit = Enemy("Enemy");
    ASSERT_TRUE(seen && unit);
    // The second unit needs an arrow too, since it is the arrow that reports it as on screen.
    ASSERT_NE(UIMonsterArrow::Create(seen), nullptr);
    UIMonsterArrow* arrow = UIMonsterArrow::Create(unit);
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(Shown(arrow)) << "hidden when made";
    EXPECT_EQ(arrow->Monster(), unit);
    struct Case {
        float x, y;
        bool onScreen;
        // The bound itself: the point must project exactly onto it.
        bool exact;
    };
    // The sides have a margin of 30 pixels, the top and bottom none. The side cases lie at least
    // 0.05 beyond the bound, more than the 0.01 that PlaceAt may miss by, so they need no exact
    // hit. The heights 0 and H are the bounds themselves and count as off screen.
    const Case cases[] = {
        {W / 2, H / 2, true, false}, {-29, H / 2, true, false},     {-30.05f, H / 2, false, false},
        {W + 29, 2, true, false},    {W + 30.05f, 2, false, false}, {W / 2, 0, false, true},
        {W / 2, H, false, true},     {W / 2, 1, true, false},       {W / 2, H - 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        const bool exact = PlaceAt(unit, c.x, c.y);
        // A point a fraction inside the bound would rightly count as on screen, so an inexact
        // placement stops the test instead of giving a misleading result.
        if (c.exact) ASSERT_TRUE(exact);
        kit.Step();
        EXPECT_EQ(Shown(arrow), !c.onScreen);
        EXPECT_EQ(Allowed(unit), c.onScreen);
    }
}

TEST_F(MonsterArrowTest, PlacementStraightLeftAndNearVertical) {
    MonsterBase* unit = Enemy("Enemy");
    ASSERT_TRUE(unit);
    UIMonsterArrow* arrow = UIMonsterArrow::Create(unit);
    ASSERT_NE(arrow, nullptr);
    const float w = XUI_Manager::GetCanvas(XUI_Layer::Main)->GetRect().width;
    // The division is done in integers before the cast, so an odd width loses its half pixel: 1281
    // gives 640.
    const float halfScreen = static_cast<float>(engine::Screen::Width() / 2);

    PlaceAt(unit, -500, H / 2);
    kit.Step();
    ASSERT_TRUE(Shown(arrow));
    // The arrow stands 40 units inside the canvas edge, and an enemy at mid-height leaves it at
    // height zero.
    EXPECT_NEAR(Anchored(arrow).x, -w / 2 + 40, 1e-3f);
    EXPECT_NEAR(Anchored(arrow).y, 0, 1e-2f);
    EXPECT_NEAR(arrow->GetTransform()->LocalEulerAngles().z, 90, 1e-2f) << "turned left";

    PlaceAt(unit, W + 700, H / 2 + 200);
    kit.Step();
    EXPECT_NEAR(Anchored(arrow).x, w / 2 - 40, 1e-3f);
    // Similar triangles: the line from the centre to the enemy is followed out to the arrow's
    // column. On a 1280 wide screen that is 200 / 1340 * 600, about 89.6.
    EXPECT_NEAR(Anchored(arrow).y, 200.0f / (W / 2 + 700) * (halfScreen - 40), 1e-2f);
    // Measured from straight up, hence the sideways distance as the first argument. A right turn
    // is negative and Euler angles read back from 0 to 360, so 1340 across and 200 up, about 81.5
    // degrees, reads as 278.5.
    const float theta = std::atan2(W / 2 + 700, 200.0f) * 180 / 3.14159265f;
    EXPECT_NEAR(arrow->GetTransform()->LocalEulerAngles().z, 360 - theta, 1e-2f) << "turned right";

    // Almost straight above: far beyond the top of the canvas, not clamped.
    PlaceAt(unit, W / 2 + 10, H + 2000);
    kit.Step();
    EXPECT_NEAR(Anchored(arrow).x, w / 2 - 40, 1e-3f);
    // Only 10 pixels sideways make the line very steep. At 1280 × 720 this is 2360 / 10 * 600 =
    // 141600, well above the 72000 demanded below.
    const float expected = (H / 2 + 2000) / 10 * (halfScreen - 40);
    EXPECT_NEAR(Anchored(arrow).y, expected, expected * 1e-2f) << "the angle of a near-vertical line is coarse";
    EXPECT_GT(Anchored(arrow).y, 100 * H);
}

TEST_F(MonsterArrowTest, TheImageFollowsTheWarningAndTheArrowPulses) {
    MonsterBase* unit = Enemy("Enemy");
    ASSERT_TRUE(unit);
    UIMonsterArrow* arrow = UIMonsterArrow::Create(unit);
    ASSERT_NE(arrow, nullptr);
    XUI_Image* image = arrow->Bind()->Image.Get();
    ASSERT_NE(image, nullptr);
    PlaceAt(unit, -200, H / 2);
    // The image is compared after a step each time, because the arrow takes over the warning's
    // state in its own update.
    kit.Step();
    EXPECT_FALSE(image->CanvasGroupIsActive);
    unit->HudAtkWarn()->ShowWarn();
    kit.Step();
    EXPECT_TRUE(image->CanvasGroupIsActive);
    unit->HudAtkWarn()->SetAtkWarnEnd();
    kit.Step();
    EXPECT_FALSE(image->CanvasGroupIsActive);

    // From the first frame's small scale up to 1.3, then between 0.8 and 1.3.
    float top = 0, bottom = 10;
    bool reachedTop = false;
    // The scale may run past a limit before it turns, so the checks allow 0.0401: the top stays
    // below 1.3401 and the bottom above 0.7599.
    const float step = 2 * 0.02f + 1e-4f;
    for (int i = 0; i < 200; ++i) {
        kit.Step();
        const float s = arrow->GetTransform()->LocalScale().x;
        EXPECT_FLOAT_EQ(s, arrow->CurrScale());
        if (s >= 1.3f) reachedTop = true;
        // The small scales of the opening growth are left out, or they would pull the minimum
        // below 0.8.
        if (!reachedTop) continue;
        top = std::max(top, s);
        bottom = std::min(bottom, s);
    }
    EXPECT_TRUE(reachedTop);
    EXPECT_LT(top, 1.3f + step);
    EXPECT_GT(bottom, 0.8f - step);
    // The upper bound on the minimum proves that the scale really came down again; an arrow stuck
    // at 1.3 would pass the other checks.
    EXPECT_LT(bottom, 0.8f + step);
}

TEST_F(MonsterArrowTest, AnArrowWhoseEnemyDiedReportsItOffScreenAndTheIdleListKeepsTen) {
    std::vector<MonsterBase*> units;
    std::vector<UIMonsterArrow*> arrows;
    // Eleven is one more than the idle list keeps, so the limit is actually reached.
    for (int i = 0; i < 11; ++i) {
        units.push_back(Enemy("Enemy" + std::to_string(i)));
        ASSERT_TRUE(units.back());
        arrows.push_back(UIMonsterArrow::Create(units.back()));
        ASSERT_NE(arrows.back(), nullptr);
    }
    kit.Step();
    // Proves that the unit was reported on screen before its death, so the ban checked later is a
    // change and not the starting state.
    EXPECT_TRUE(Allowed(units[0])) << "on screen";
    for (MonsterBase* unit : units) unit->HitMgr()->SelfDie(0, false, false);
    kit.Step();
    EXPECT_TRUE(limiter->CheckBanAttack(units[0])) << "the recycle reported it off screen";
    // The recycled arrow is still read through its old pointer, which relies on the first one
    // being among the ten kept. The others are not touched again.
    EXPECT_TRUE(arrows[0]->InCache);
    EXPECT_EQ(arrows[0]->Monster(), nullptr);
    EXPECT_EQ(XUI_CacheInstance::GetActiveInstances(UIMonsterArrow::StaticType()).size(), 0u);
    // Eleven arrows left the active list but ten are idle, so one was not kept.
    EXPECT_EQ(XUI_CacheInstance::GetCachePool(UIMonsterArrow::StaticType()).size(), 10u);
}

TEST_F(MonsterArrowTest, WithoutItsTemplateCreateGivesNull) {
    MonsterBase* unit = Enemy("Enemy");
    ASSERT_TRUE(unit);
    // Taken by reference so that the new path lands in the table itself. Both the key and the type
    // name are compared, so an entry registered under another key is caught as well.
    for (auto& [key, info] : XUI_Manager::RegisteredUi)
        if (key == "UIMonsterArrow" || info.TypeName == "UIMonsterArrow")
            info.ViewPath = "ui/prefabsx/missionUI/NoSuchView.prefab";
    EXPECT_EQ(UIMonsterArrow::Create(unit), nullptr);
    // A step is still taken, so that the refusal below does not merely come from no frame having
    // run.
    kit.Step();
    EXPECT_FALSE(Allowed(unit)) << "an enemy without an arrow never counts as on screen";
}

}  // namespace
