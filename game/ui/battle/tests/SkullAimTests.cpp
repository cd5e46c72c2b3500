/*
 * Tests two markers tied to an enemy: a skull with a shrinking circle, and an aim marker at the
 * head. Each test spawns an enemy through the shared fixture, attaches a marker, steps frames and
 * reads the transforms and alphas. Engine time scale is the state these tests lean on: stopping it
 * separates what runs on game time from what runs on real time. Both markers must end with their
 * enemy, the skull by going back to its cache and the aim marker by being destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/ui/battle/UIMonsterHudAim.h"
#include "game/ui/battle/UIMonsterSkull.h"
#include "game/ui/battle/tests/EnemyHudFixture.h"
#include "game/ui/framework/XUI_Image.h"

namespace {

class SkullAim : public EnemyHudTest {
protected:
    // Create hands the skull over through a callback, so frames are stepped until one arrives.
    // Returns null when none came, which callers must check.
    UIMonsterSkull* SkullOf(MonsterBase* m, float aimTime) {
        std::vector<engine::Ref<UIMonsterSkull>> got;
        UIMonsterSkull::Create(m, aimTime, [&got](UIMonsterSkull* s) { got.emplace_back(s); });
        StepUntil([&got] { return !got.empty(); });
        return got.empty() ? nullptr : got[0].Get();
    }
    static float CircleScale(UIMonsterSkull* s) { return s->UiBind()->Circle->GetTransform()->LocalScale().x; }
};

TEST_F(SkullAim, TheCircleShrinksOnGameTimeAndTheSkullSnapsOnceOnRealTime) {
    MonsterBase* m = Enemy("Marked");
    ASSERT_TRUE(m);
    UIMonsterSkull::Create(nullptr, 1, [](UIMonsterSkull*) { FAIL() << "no marker without an enemy"; });
    UIMonsterSkull* skull = SkullOf(m, 2.0f);
    ASSERT_TRUE(skull && skull->UiBind() && skull->UiBind()->Circle && skull->UiBind()->SkullIcon);
    EXPECT_EQ(skull->Master.Get(), m);
    EXPECT_EQ(UIMonsterSkull::ActiveCount(), 1);
    EXPECT_FLOAT_EQ(CircleScale(skull), 1.5f);
    EXPECT_EQ(Alpha(skull->UiBind()->SkullIcon.Get()), 0.0f);

    // Game time stopped: the circle waits.
    engine::Time::SetTimeScale(0.0f);
    kit.Step(20);
    EXPECT_FLOAT_EQ(CircleScale(skull), 1.5f);
    engine::Time::SetTimeScale(1.0f);
    // One of the two seconds of aim time has run, so the circle must lie strictly between its 1.5
    // start and 0.5.
    kit.StepSeconds(1.0f);
    EXPECT_LT(CircleScale(skull), 1.5f);
    EXPECT_GT(CircleScale(skull), 0.5f);

    skull->ShowSkull();
    EXPECT_TRUE(skull->InSkull());
    EXPECT_EQ(Alpha(skull->UiBind()->SkullIcon.Get()), 1.0f);
    engine::Time::SetTimeScale(0.0f);
    kit.Step(20);  // 0.4 s of real time, none of game time
    EXPECT_FLOAT_EQ(CircleScale(skull), 0.5f) << "the snap runs on real time";
    // Scale 1 is neither the start nor the end of the snap, so a replayed snap would show.
    skull->UiBind()->Circle->GetTransform()->SetLocalScale(engine::Vector3(1, 1, 1));
    skull->ShowSkull();
    kit.Step(20);
    EXPECT_FLOAT_EQ(CircleScale(skull), 1.0f) << "a second ShowSkull changes nothing";
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(SkullAim, TheSkullFollowsTheCentreAndIsReleasedWithItsEnemy) {
    MonsterBase* m = Enemy("Marked");
    ASSERT_TRUE(m);
    UIMonsterSkull* skull = SkullOf(m, 1.0f);
    ASSERT_TRUE(skull);
    const engine::Vector3 centre = m->GetCommonSlot(CommonSlot::Center)->Position();
    // Places the camera 10 units from the centre along z, the distance the scale check below
    // relies on.
    camera->GetTransform()->SetPosition(centre - engine::Vector3(0, 0, 10));
    kit.Step();
    EXPECT_NEAR(skull->GetTransform()->Position().y, centre.y, 1e-4f);
    EXPECT_NEAR(skull->GetTransform()->LocalScale().x, 0.02f, 1e-5f) << "twice the template scale at 10 units";
    m->HitMgr()->SelfDie(0, false, false);
    kit.Step();
    EXPECT_TRUE(skull->InCache);
    EXPECT_EQ(UIMonsterSkull::ActiveCount(), 0);
}

TEST_F(SkullAim, TheAimMarkerFollowsTheHeadAndDestroysItselfWithItsEnemy) {
    MonsterBase* m = Enemy("Target");
    ASSERT_TRUE(m);
    engine::GameObject* go = engine::GameObject::Create("Aim");
    auto* aim = go->AddComponent<UIMonsterHudAim>();
    aim->Show(m, true);
    // The raw pointer dangles once the marker destroys itself; the Ref reads null instead.
    engine::Ref<UIMonsterHudAim> ref = aim;
    kit.Step();
    EXPECT_EQ(aim->GetTransform()->Position(), m->GetCommonSlot(CommonSlot::HeadCollider)->Position());
    EXPECT_EQ(aim->GetTransform()->Rotation(), camera->GetTransform()->Rotation());
    m->HitMgr()->SelfDie(0, false, false);
    kit.Step(2);
    EXPECT_EQ(ref.Get(), nullptr);
}

}  // namespace
