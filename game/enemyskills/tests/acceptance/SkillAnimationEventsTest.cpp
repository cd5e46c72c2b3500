// Humanoid enemies from the bundled rows play their skills' animations, and the clips'
// events raise the skills' moments by themselves: the scanning sniper's shot leaves on its
// snipe clip's event, the charge planter's charge goes off on the event of its setup's end.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/script/HotfixSlots.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/enemies/MonsterHuman.h"
#include "game/enemyskills/MonsterHumanSetupC4Skill.h"
#include "game/enemyskills/MonsterSkillMgr.h"
#include "game/enemyskills/MonsterSnipeSkill.h"
#include "game/enemyskills/tests/acceptance/AttacksFixture.h"
#include "game/hero/ThirdPersonController.h"

namespace {

constexpr int32_t SniperRow = 451;
constexpr int32_t PlanterRow = 42;

// Counts the calls of one patched method while it lives.
struct CallCount {
    explicit CallCount(const char* name) : name_(name) {
        count = 0;
        EXPECT_TRUE(hp::InstallPatch(name, [](hp::Call& call) {
            ++count;
            call.Body();
        }));
    }
    ~CallCount() { hp::InstallPatch(name_, nullptr); }
    static inline int count = 0;

private:
    const char* name_;
};

// How many times the unit's animator has fired the event so far.
int Fired(MonsterHuman* unit, const std::string& event) {
    engine::Animator* anim = unit->ActionController()->animator();
    if (!anim) return -1;
    const auto& fired = anim->FiredEvents();
    return static_cast<int>(std::count(fired.begin(), fired.end(), event));
}

}  // namespace

TEST_F(HumanoidAndZombieAttacks, ScanningSnipersShotLeavesOnItsSnipeClipsEvent) {
    StartBattle(false);
    CallCount shots("BaseBullet.Shoot");
    auto* sniper = Spawn<MonsterHuman>(SniperRow, 0);
    ASSERT_TRUE(sniper);
    auto* snipe = dynamic_cast<MonsterSnipeSkill*>(sniper->SkillMgr()->GetSkillByIndex(1));
    ASSERT_TRUE(snipe);
    StepUntil([&] { return snipe->InCast; }, 30);
    ASSERT_EQ(Fired(sniper, "SkillAction_1"), 0);
    EXPECT_EQ(CallCount::count, 0);
    // The sweep, the lock, then the clip: its event fires the shot and ends the cast.
    StepUntil([&] { return !snipe->InCast; }, 10);
    EXPECT_EQ(Fired(sniper, "SkillAction_1"), 1);
    kit.Step(2);
    EXPECT_EQ(CallCount::count, 1) << "one bullet, from the animation's event";
}

TEST_F(HumanoidAndZombieAttacks, ChargePlantersChargeGoesOffOnItsSetupEndsEvent) {
    StartBattle(false);
    auto* planter = Spawn<MonsterHuman>(PlanterRow, 0);
    ASSERT_TRUE(planter);
    auto* charge = dynamic_cast<MonsterHumanSetupC4Skill*>(planter->SkillMgr()->GetSkillByIndex(1));
    ASSERT_TRUE(charge);
    const float cast = StepUntil([&] { return charge->InCast; }, 40);
    ASSERT_TRUE(charge->InCast);
    const int64_t hp = hero->AttrMgr()->GetCurHp();
    // The setup loop runs its time; the end's clip raises the blast 0.84 s later.
    StepUntil([&] { return charge->bBomb; }, charge->Params()->Time + 3);
    const float blast = engine::Time::GameTime();
    EXPECT_NEAR(blast - cast, charge->Params()->Time + 0.84f, 0.2f);
    EXPECT_EQ(Fired(planter, "SkillAction_1"), 1);
    EXPECT_LT(hero->AttrMgr()->GetCurHp(), hp) << "the blast hits the hero";
    EXPECT_TRUE(planter->InDie()) << "the planter dies in its blast";
    EXPECT_FALSE(charge->InCast);
}
