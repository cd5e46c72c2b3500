// The humanoid posture and cloak skills, the lift, the executioner and the short caller row
// on a humanoid of row 951: the holds, the refusals, the cloak's delay, immunities, bar and
// effects, and the late steps of a skill whose unit went back to its pool.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/CreatureRendererState.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemyskills/MonsterHumanCallMonsterSkill.h"
#include "game/enemyskills/MonsterHumanCloakingSkill.h"
#include "game/enemyskills/MonsterHumanCrouchSkill.h"
#include "game/enemyskills/MonsterHumanEndCrouchSkill.h"
#include "game/enemyskills/MonsterHumanEnterCoverSkill.h"
#include "game/enemyskills/MonsterHumanKillHostageSkill.h"
#include "game/enemyskills/MonsterHumanOutCoverSkill.h"
#include "game/enemyskills/MonsterHumanRocketFlySkill.h"
#include "game/enemyskills/MonsterHumanSelfDestroySkill.h"
#include "game/enemyskills/tests/MeleeFixture.h"
#include "game/hero/StateMgr.h"
#include "game/presentation/EffectFactory.h"
#include "game/ui/battle/UIMonsterHUD.h"
#include "game/ui/framework/XUI_GameObject.h"

namespace meleetest {
namespace {

using engine::Vector3;

class PostureSkill : public MeleeTest {
protected:
    // The hero stands 10 units in front of the unit as its enemy, and the unit already has the
    // skills of row 951 when a test body starts.
    PostureSkill() {
        SpawnHero({0, 0, 10});
        unit = SpawnHuman();
    }
    MonsterHuman* unit = nullptr;
};

TEST_F(PostureSkill, CrouchHoldsOneSecondFromItsFirstOrderAndIsRefusedOnACrouchingUnit) {
    auto* crouch = Skill<MonsterHumanCrouchSkill>(unit, 7);
    ASSERT_TRUE(crouch);
    // The list of times is static for each template number, so logs that are alive together need
    // different numbers.
    TimeLog<30> orders("MonsterHuman.Crouch");
    const float cast = engine::Time::GameTime();
    EXPECT_TRUE(crouch->Cast(nullptr));
    // Casting on the skill itself goes past the manager. Unless the skill is made current, the
    // frames do not update it and the wait below would run out.
    unit->SkillMgr()->SetCurrSkill(crouch);
    EXPECT_EQ(orders.Count(), 0) << "ordered from the first update";
    const float end = StepUntil([&] { return !crouch->InCast; }, 2);
    ASSERT_GE(orders.Count(), 1);
    // The hold counts from the first crouch order, which comes in an update after the cast, so
    // measuring from the cast would add that delay. The tolerance is two frames, 0.04 s.
    EXPECT_NEAR(end - orders.times[0], 1.0f, 2 * Frame);
    EXPECT_GT(orders.times[0], cast);

    // This sets the stamp back to 0, so the stamp above 0 at the end can come from nothing but the
    // refused cast.
    crouch->ClearCd();
    unit->StateMgr()->Set(EChrState::InCrouch, true);
    EXPECT_FALSE(crouch->Cast(nullptr));
    EXPECT_FALSE(crouch->InCast);
    EXPECT_GT(crouch->GetLastCastTime(), 0) << "refused, yet cooling down";
}

TEST_F(PostureSkill, CoverSkillsThatFindNothingStopAtOnceAndAnswerTrueTheOthersHoldTheirTime) {
    struct Case {
        int32_t index;
        bool inCover;
        bool holds;
        float hold;
    };
    // Enter cover without a cover, leave cover out of cover, end a crouch standing.
    for (const Case& c : std::vector<Case>{
             {9, false, false, 0}, {10, false, false, 0}, {10, true, true, 0.5f}, {8, false, true, 1.0f}}) {
        MonsterSkill* s = unit->SkillMgr()->GetSkillByIndex(c.index);
        ASSERT_TRUE(s);
        // Set for each case, since index 10 is tried twice: out of cover it stops at once, in
        // cover it holds for 0.5 s.
        unit->StateMgr()->Set(EChrState::InCover, c.inCover);
        const float cast = engine::Time::GameTime();
        EXPECT_TRUE(s->Cast(nullptr)) << c.index;
        unit->SkillMgr()->SetCurrSkill(s);
        // The cast answers true in all four cases, so InCast is what tells a skill that is running
        // from one that found nothing to do.
        EXPECT_EQ(s->InCast, c.holds) << c.index;
        if (!c.holds) continue;
        const float end = StepUntil([&] { return !s->InCast; }, 2);
        EXPECT_NEAR(end - cast, c.hold, 2 * Frame) << c.index;
    }
}

TEST_F(PostureSkill, CloakHidesTheUnitAfterItsDelayAndUncloakShowsItAgain) {
    auto* cloak = Skill<MonsterHumanCloakingSkill>(unit, 11);
    auto* uncloak = Skill<MonsterHumanCloakingSkill>(unit, 12);
    ASSERT_TRUE(cloak && uncloak);
    // Cloaking() is not the row's flag read straight: before a cast it is false for the row with
    // IsCloaking 1 and true for the row with 0.
    EXPECT_FALSE(cloak->Cloaking());
    EXPECT_TRUE(uncloak->Cloaking());
    auto* bar = engine::GameObject::Create("Bar")->AddComponent<UIMonsterHUD>();
    unit->SetHud(bar);
    // Switched on first, so that the cloak has something to clear and the uncloak something to
    // bring back.
    bar->AlwaysShow(true);
    const auto hidden = EImmuneState::NotEnemy | EImmuneState::BulletHit;

    const float cast = engine::Time::GameTime();
    Cast(unit, 11);
    EXPECT_TRUE(cloak->InCast);
    // A stop from outside does not cancel the pending cloak.
    kit.StepSeconds(0.5f);
    // The stop comes at 0.5 s of the row's DelayTime of 1, yet the unit still vanishes 1 s after
    // the cast. The delayed step does not look at InCast.
    cloak->StopSkill();
    const float vanished = StepUntil([&] { return unit->ImmuneMgr()->Has(hidden); }, 1);
    EXPECT_NEAR(vanished - cast, 1.0f, 2 * Frame);
    EXPECT_FALSE(unit->RendererStateMgr()->GetEnableRenderer());
    EXPECT_TRUE(bar->forceHide);
    EXPECT_FALSE(bar->alwaysShow);
    auto* widget = bar->GetGameObject()->GetComponent<XUI_GameObject>();
    ASSERT_TRUE(widget);
    EXPECT_FLOAT_EQ(widget->CanvasGroup()->Alpha(), 0);
    ASSERT_FALSE(kit.effectsCreated.empty());
    EXPECT_EQ(kit.effectsCreated.back(), "effect/skill/shanxian01.prefab");
    ASSERT_FALSE(kit.effects.empty());
    Effect* effect = kit.effects.back().Get();
    ASSERT_TRUE(effect);
    // The effect hangs on the unit's centre slot and therefore moves with the unit.
    EXPECT_EQ(effect->GetTransform()->Parent(), unit->GetCommonSlot(CommonSlot::Center));
    EXPECT_FLOAT_EQ(effect->GetTransform()->LocalScale().x, 0.3f);
    EXPECT_TRUE(effect->withSound);

    // Uncloak at 25 % of the hit points: the bar stays shown.
    unit->AttrMgr()->SetHp(unit->AttrMgr()->GetFullHp() / 4);
    Cast(unit, 12);
    EXPECT_FALSE(uncloak->InCast) << "uncloaking leaves cast in the same call";
    // Each immunity is asked for by itself, so one left behind fails the test.
    EXPECT_FALSE(unit->ImmuneMgr()->Has(EImmuneState::NotEnemy));
    EXPECT_FALSE(unit->ImmuneMgr()->Has(EImmuneState::BulletHit));
    EXPECT_TRUE(unit->RendererStateMgr()->GetEnableRenderer());
    EXPECT_FALSE(bar->forceHide);
    EXPECT_TRUE(bar->alwaysShow);
    EXPECT_EQ(kit.effectsCreated.back(), "effect/skill/shanxian02.prefab");
}

TEST_F(PostureSkill, APendingCloakAndARunningLiftLeaveAUnitPooledMeanwhileAlone) {
    Cast(unit, 11);
    kit.StepSeconds(0.3f);
    Pool(unit);
    ASSERT_TRUE(unit->InCache);
    // The unit was pooled 0.3 s after the cast. With these 1.2 s the clock reaches 1.5 s, well
    // past the moment the cloak was due, so a late step has had its chance to act.
    kit.StepSeconds(1.2f);
    EXPECT_FALSE(unit->ImmuneMgr()->Has(EImmuneState::NotEnemy));
    EXPECT_TRUE(unit->RendererStateMgr()->GetEnableRenderer());

    MonsterHuman* flyer = SpawnHuman({4, 0, 0});
    ASSERT_NE(flyer, unit);
    flyer->BornExtraHeight = 6;
    Cast(flyer, 6);
    // A third of the 1.5 s rise, so the unit is pooled while the lift is still moving it.
    kit.StepSeconds(0.5f);
    const float midway = flyer->GetTransform()->Position().y;
    EXPECT_GT(midway, 0.1f);
    Pool(flyer);
    // Read after pooling, so that a move made by the pooling itself does not count. A lift still
    // running would change the height during the steps that follow, which outlast the rest of the
    // rise.
    const Vector3 parked = flyer->GetTransform()->LocalPosition();
    kit.StepSeconds(1.5f);
    EXPECT_EQ(flyer->GetTransform()->LocalPosition(), parked);
}

TEST_F(PostureSkill, LiftRisesToTheBornHeightInOneAndAHalfSecondsWithoutGravityAndLogsNoError) {
    auto* lift = Skill<MonsterHumanRocketFlySkill>(unit, 6);
    ASSERT_TRUE(lift);
    unit->BornExtraHeight = 4;
    // Both logs start before the cast, because the line with the height and a possible error would
    // be written during it.
    ErrorLog errors;
    ErrorLog lines(engine::LogType::Log);
    const float cast = engine::Time::GameTime();
    Cast(unit, 6);
    EXPECT_EQ(lines.Count("放技能: 4"), 1);
    // The text after << is evaluated on failure only, when the list has an entry, so front() is
    // not called on an empty list.
    EXPECT_TRUE(errors.texts.empty()) << errors.texts.front();
    EXPECT_FALSE(unit->ActionController()->RigidBody()->UseGravity());
    const float end = StepUntil([&] { return !lift->InCast; }, 3);
    EXPECT_NEAR(end - cast, 1.5f, 3 * Frame);
    EXPECT_NEAR(unit->GetTransform()->Position().y, 4, 0.01f);
}

TEST_F(PostureSkill, ExecutionerKillsEveryHostageItHoldsWhenItsTimeRunsOut) {
    auto* executioner = Skill<MonsterHumanKillHostageSkill>(unit, 5);
    ASSERT_TRUE(executioner);
    // No hostage: stopped at once, yet a success.
    EXPECT_TRUE(executioner->Cast(nullptr));
    // With SonMonster empty there is nothing to wait for, so the skill leaves cast within the
    // call.
    EXPECT_FALSE(executioner->InCast);

    MonsterBase* a = kit.SpawnMonster({.name = "HostageA", .position = {1, 0, 0}});
    MonsterBase* b = kit.SpawnMonster({.name = "HostageB", .position = {-1, 0, 0}});
    unit->SonMonster = {a, b};
    const float cast = engine::Time::GameTime();
    Cast(unit, 5);
    EXPECT_TRUE(executioner->InCast);
    // Waits for both deaths, so the measured time is that of the later one.
    const float end = StepUntil([&] { return a->InDie() && b->InDie(); }, 3);
    // The row's Time is 1 of the 1.99 s expected; the other 0.99 s do not come from the row.
    EXPECT_NEAR(end - cast, 0.99f + 1, 3 * Frame);
    EXPECT_FALSE(executioner->InCast);
}

TEST_F(PostureSkill, ACallerRowWithTooFewDistancesCallsOnlyTheUnitsThatHaveOneAndSaysSoOnce) {
    MonsterHuman* caller = SpawnHuman({0, 0, 0}, 952);
    auto* call = Skill<MonsterHumanCallMonsterSkill>(caller, 1);
    ASSERT_TRUE(call);
    // Installed after the caller is spawned, so its own creation cannot be counted.
    ArgLog<int32_t, 31> spawns("MonsterFactory.CreateMonster");
    ErrorLog errors;
    call->CallMonster();
    call->CallMonster();
    // The row names two units but one distance, so each call creates the first and skips the
    // second: two calls give 2 units, not 4. The error is logged once for both calls.
    EXPECT_EQ(spawns.Count(), 2) << "one unit per call";
    EXPECT_EQ(errors.Count("distance has fewer entries"), 1);
}

TEST_F(PostureSkill, ZombieSkillsOnAHumanoidAreLoggedAtInitAndRefuseEveryCast) {
    ErrorLog errors;
    // The skills are equipped inside this call, so the error log has to exist before it.
    MonsterHuman* wrong = SpawnHuman({3, 0, 0}, ZombieRow);
    EXPECT_EQ(errors.Count("配置错误的技能 MonsterZombieAttackSkill"), 1);
    for (int32_t index = 1; index <= 5; ++index) {
        MonsterSkill* s = wrong->SkillMgr()->GetSkillByIndex(index);
        ASSERT_TRUE(s) << index;
        // The skills are loaded and kept in spite of the wrong kind of unit; the refusal comes at
        // the cast, which leaves InCast clear.
        EXPECT_FALSE(s->Cast(nullptr)) << index;
        EXPECT_FALSE(s->InCast) << index;
    }
    // Lets frames run over the refused skills, so that an update which needs a zombie would show
    // up.
    kit.StepSeconds(0.5f);
}

TEST_F(PostureSkill, SelfDestructionKillsTheUnitAtTheCast) {
    Cast(unit, 13);
    // No frame is stepped in between: the death happens inside the cast itself.
    EXPECT_TRUE(unit->InDie());
}

}  // namespace
}  // namespace meleetest
