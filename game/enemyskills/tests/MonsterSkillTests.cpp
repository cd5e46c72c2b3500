// The skill base: loading by class name, the cast stamp and cool-down, stopping, the wait
// for an open fire phase, the animator-state actions, and the weak handles late callbacks
// and bullets hold.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/config/DeployBehaviours.h"
#include "game/config/TableMgr.h"
#include "game/enemyskills/MonsterHumanShootSkill.h"
#include "game/enemyskills/tests/SkillFixture.h"
#include "game/kernel/GameUtility.h"
#include "game/kernel/Pool.h"
#include "game/ui/battle/UIMonsterHudAttackWarn.h"
#include "game/weapons/bullets/BaseBullet.h"

namespace {

// A game class whose name the loader composes ("Monster" + "NotA" + "Skill") but no skill.
class MonsterNotASkill : public Conditionable {
    ENGINE_TYPE(MonsterNotASkill, Conditionable)
};

// A skill that refuses every cast after the base stamp, and fills its state tables.
class RefusingSkill : public MonsterSkill {
    ENGINE_TYPE(RefusingSkill, MonsterSkill)
public:
    bool Cast(MonsterSkillData* data) override {
        MonsterSkill::Cast(data);
        // Takes back the InCast flag the base cast has just set. The cast time stays, and with it
        // the cool-down.
        StopSkill();
        return false;
    }
    // Enter and Exit dereference the state tables unchecked, so they may be called after Init and
    // before OnDestroy, which drops the tables.
    void Enter(int32_t state, std::function<void()> a) { (*_aniEnterActionDict)[state] = std::move(a); }
    void Exit(int32_t state, std::function<void()> a) { (*_aniExitActionDict)[state] = std::move(a); }
    using MonsterSkill::WaitSignal;
};

}  // namespace

ENGINE_REGISTER(MonsterNotASkill) {}
ENGINE_REGISTER(RefusingSkill) {}

namespace skilltest {
namespace {

using MonsterSkillBase = SkillTest;

// Three ways to miss give two results. A class name that matches nothing falls back to the plain
// MonsterSkill, while a name that finds a class of another kind, or an id without a row, gives
// null and an error.
TEST_F(MonsterSkillBase, LoadMakesTheRowsClassAndRefusesWhatIsNoSkill) {
    MonsterBase* unit = SpawnUnit();
    const struct {
        int32_t id;
        const engine::TypeInfo* type;  // null: no skill
        const char* error;
    } cases[] = {
        {901, &MonsterHumanShootSkill::StaticType(), nullptr},
        {902, &MonsterSkill::StaticType(), nullptr},  // a name that matches nothing
        {904, nullptr, "invald skill type"},
        {999, nullptr, "can not find monster skill ID +  999"},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        std::unique_ptr<MonsterSkill> skill = MonsterSkill::Load(c.id, unit);
        if (!c.type) {
            EXPECT_FALSE(skill) << c.id;
            EXPECT_TRUE(log.Contains(engine::LogType::Error, c.error)) << c.id;
            continue;
        }
        ASSERT_TRUE(skill) << c.id;
        // Type objects are compared by address, so this asks for the exact class; a skill derived
        // from the expected one would fail.
        EXPECT_EQ(&skill->GetType(), c.type) << c.id;
        EXPECT_EQ(skill->master.Get(), unit);
        EXPECT_EQ(skill->deploy->Id, c.id);
        EXPECT_FALSE(skill->InCast);
    }
    // One parameter object per row, shared by its skills; the row's values and hit id.
    auto a = MonsterSkill::Load(901, unit);
    auto b = MonsterSkill::Load(901, unit);
    ASSERT_TRUE(a && b);
    auto* p = static_cast<MonsterHumanShootSkill*>(a.get())->Params();
    ASSERT_TRUE(p);
    // Both skills point at the same object, so writing to a parameter through one skill would
    // change it for the others of that row.
    EXPECT_EQ(p, b->Params());
    EXPECT_FLOAT_EQ(p->ShootTime, 1.5f);
    EXPECT_FLOAT_EQ(p->HitRate, 0.6f);
    EXPECT_EQ(a->GetHitId(), 7);
    EXPECT_FLOAT_EQ(a->GetDamageFactor(nullptr), 1.5f);
    EXPECT_FLOAT_EQ(a->GetSkillCd(), 2);
    EXPECT_FALSE(MonsterSkill::Load(902, unit)->Params()) << "no Params text";
}

TEST_F(MonsterSkillBase, ARefusedCastStillStartsTheCooldown) {
    MonsterBase* unit = SpawnUnit();
    // The row is the test's own, not one from the table, so that its Cd can be changed further
    // down. It is declared before the skill that points at it and so outlives it.
    MonsterSkillDeploy row;
    row.Id = 50;
    row.Cd = 2;
    RefusingSkill skill;
    skill.deploy = &row;
    skill.master = unit;
    skill.Init();
    // Never cast: cooling only while the clock itself is below Cd.
    EXPECT_EQ(skill.InSkillCd(), engine::Time::GameTime() < 2);
    // Longer than Cd, so the clock is past 2 wherever it started and a skill that was never cast
    // is ready.
    kit.StepSeconds(2.1f);
    EXPECT_FALSE(skill.InSkillCd());

    EXPECT_FALSE(skill.Cast(nullptr));
    EXPECT_FALSE(skill.InCast);
    const float cast = skill.GetLastCastTime();
    EXPECT_FLOAT_EQ(cast, engine::Time::GameTime());
    EXPECT_TRUE(skill.InSkillCd());
    // 1.9 seconds after the cast is still inside the Cd of 2; the next 0.2 make 2.1 and end it.
    kit.StepSeconds(1.9f);
    EXPECT_TRUE(skill.InSkillCd());
    kit.StepSeconds(0.2f);
    EXPECT_FALSE(skill.InSkillCd());
    skill.Cast(nullptr);
    skill.ClearCd();
    EXPECT_EQ(skill.GetLastCastTime(), 0);
    // Cd is read from the row at each check and not copied at Init, so the change takes effect at
    // once. The check follows the cast in the same frame: 0 seconds have passed, which is not
    // below a Cd of 0.
    row.Cd = 0;
    skill.Cast(nullptr);
    EXPECT_FALSE(skill.InSkillCd()) << "Cd 0 never cools";
}

TEST_F(MonsterSkillBase, StopOnAnIdleSkillEndsTheWarningAgainAndClearsTheLock) {
    MonsterBase* unit = SpawnUnit();
    // Row 902 gives the plain base class, so the stop tested here is the base's own.
    std::unique_ptr<MonsterSkill> skill = MonsterSkill::Load(902, unit);
    UIMonsterHudAttackWarn* warn = unit->HudAtkWarn();
    warn->ShowWarn();
    unit->SkillMgr()->SkillLockDir = true;
    CallLog<50> ends("UIMonsterHudAttackWarn.SetAtkWarnEnd");
    skill->StopSkill();
    skill->StopSkill();
    EXPECT_FALSE(skill->InCast);
    EXPECT_FALSE(warn->InAttackWarn());
    // One call per stop: StopSkill does not return early when the skill is not in cast. A warning
    // or a direction lock set outside a cast is therefore cleared too.
    EXPECT_EQ(ends.Count(), 2);
    EXPECT_FALSE(unit->SkillMgr()->SkillLockDir);
    // EndSkill releases the lock and nothing else.
    skill->Cast(nullptr);
    unit->SkillMgr()->SkillLockDir = true;
    skill->EndSkill();
    EXPECT_FALSE(unit->SkillMgr()->SkillLockDir);
    EXPECT_TRUE(skill->InCast);
}

TEST_F(MonsterSkillBase, TheBaseUpdateStopsTheSkillWithoutAnEnemy) {
    MonsterBase* unit = SpawnUnit();
    std::unique_ptr<MonsterSkill> skill = MonsterSkill::Load(902, unit);
    SpawnEnemyHero();
    skill->Cast(nullptr);
    skill->Update();
    EXPECT_TRUE(skill->InCast);
    // Taking away the active character is enough to leave the unit without an enemy, though the
    // hero object still exists. The next update notices it.
    GamePlayer::SetActiveCharacter(nullptr);
    skill->Update();
    EXPECT_FALSE(skill->InCast);
}

TEST_F(MonsterSkillBase, TheStateChangeRunsTheEnterActionBeforeTheExitAction) {
    RefusingSkill skill;
    skill.Init();
    std::string order;
    skill.Enter(3, [&] { order += "enter3 "; });
    skill.Exit(3, [&] { order += "exit3 "; });
    skill.Exit(2, [&] { order += "exit2 "; });
    // The first argument is the state left and the second the state entered. Passing 3 for both
    // runs both actions in one call and so shows their order; going from 2 to 4 runs just the exit
    // of 2, as state 4 has no enter action.
    skill.OnMasterStateChanged(3, 3);
    skill.OnMasterStateChanged(2, 4);
    EXPECT_EQ(order, "enter3 exit3 exit2 ");
    skill.OnDestroy();
    skill.OnMasterStateChanged(3, 3);  // tables dropped: nothing
    EXPECT_EQ(order, "enter3 exit3 exit2 ");
}

// The wait re-checks on real time, keeps one pending re-check and ends with a stop.
TEST_F(MonsterSkillBase, TheSignalWaitAsksAgainEveryPointTwoRealSecondsAtHalfSpeed) {
    MonsterBase* unit = SpawnUnit();
    RefusingSkill skill;
    skill.master = unit;
    skill.Init();
    int ran = 0;
    skill.WaitSignal([&] { ++ran; });
    EXPECT_EQ(ran, 1) << "no mission: the phase counts as open";

    StartMission();
    // The block works inside a mission only, as the wait above ran at once without one. The flag
    // is static and shared by all units, so each part of the test sets it again.
    MonsterHitRateCenterMgr::blockMonsterShoot = true;
    engine::Time::SetTimeScale(0.5f);
    CallLog<1> asks("MonsterSkill.WaitSignal");
    const float real0 = engine::Time::UnscaledTime();
    skill.WaitSignal([&] { ++ran; });
    // If both waits stayed pending, the second below would hold ten re-checks instead of five, and
    // the action would run twice once the phase opens.
    skill.WaitSignal([&] { ++ran; });  // replaces the pending re-check
    kit.Step(50);                      // 1 s of real time, 0.5 s of game time
    // 50 frames of 0.02 s are 1 s of real time and five intervals of 0.2 s. Counted in game time,
    // at half speed, the 0.5 s would hold just two.
    const float real = engine::Time::UnscaledTime() - real0;
    EXPECT_NEAR(real, 1.0f, 0.03f);
    EXPECT_EQ(asks.Count(), 2 + 5) << "two calls, then one re-check per 0.2 real seconds";
    EXPECT_EQ(ran, 1);

    MonsterHitRateCenterMgr::blockMonsterShoot = false;
    // 11 frames are 0.22 real seconds, just over one interval, so a pending re-check is sure to
    // come due.
    kit.Step(11);
    EXPECT_EQ(ran, 2) << "the first re-check that finds the phase open runs the action once";
    // Three more intervals: a re-check left behind would run the action again here.
    kit.Step(30);
    EXPECT_EQ(ran, 2);

    MonsterHitRateCenterMgr::blockMonsterShoot = true;
    skill.WaitSignal([&] { ++ran; });
    skill.StopSkill();
    MonsterHitRateCenterMgr::blockMonsterShoot = false;
    kit.Step(30);
    EXPECT_EQ(ran, 2) << "a stop drops the waiting";

    MonsterHitRateCenterMgr::blockMonsterShoot = true;
    auto gone = std::make_unique<RefusingSkill>();
    gone->master = unit;
    gone->Init();
    gone->WaitSignal([&] { ++ran; });
    // The skill is deleted without MonsterSkill::Destroy or a stop, so dropping the wait cannot
    // depend on either having been called.
    gone.reset();
    MonsterHitRateCenterMgr::blockMonsterShoot = false;
    kit.Step(30);
    EXPECT_EQ(ran, 2) << "nor does a destroyed skill's";
}

TEST_F(MonsterSkillBase, HandlesAndBulletLinksReadAbsentOnceTheSkillIsDestroyed) {
    MonsterBase* unit = SpawnUnit();
    std::unique_ptr<MonsterSkill> skill = MonsterSkill::Load(901, unit);
    MonsterSkillHandle handle = skill->Handle();
    auto* bullet = engine::GameObject::Create("Bullet")->AddComponent<BaseBullet>();
    bullet->SetMasterDamageSource(skill.get());
    EXPECT_EQ(handle.Get(), skill.get());
    // The cast gives the skill's IDamageSource part, which is what the bullet returns, so both
    // sides have the same pointer type.
    EXPECT_EQ(bullet->DamageSource(), static_cast<IDamageSource*>(skill.get()));
    EXPECT_EQ(GameUtility::GetMasterRoot(bullet), unit);
    EXPECT_EQ(bullet->DamageSource()->GetAtk(), unit->GetAtk());

    // Destroy cuts the handle and the bullet's link while the object still exists in the
    // unique_ptr. The links must read absent from here on, not just after the memory is released
    // by the reset below.
    MonsterSkill::Destroy(skill.get());
    EXPECT_FALSE(handle);
    EXPECT_EQ(bullet->DamageSource(), nullptr);
    EXPECT_EQ(GameUtility::GetMasterRoot(bullet), nullptr);
    skill.reset();
    EXPECT_TRUE(bullet->MasterDamageSource.IsNull());

    // A unit captured by a late callback: gone once it is spawned again under a new id.
    const engine::Ref<MonsterBase> ref = unit;
    const uint64_t uid = unit->UniqueId;
    EXPECT_TRUE(MonsterSkill::SameUnit(ref, uid));
    // The unit object is still alive, so the reference alone would pass. The changed id is what
    // marks it as a new life of a reused unit.
    unit->SetUniqueId(uid - 1);
    EXPECT_FALSE(MonsterSkill::SameUnit(ref, uid));
}

TEST_F(MonsterSkillBase, TheDamageRecordCarriesTheRowsFactorAndTheUnitsAttack) {
    MonsterBase* unit = SpawnUnit();
    std::unique_ptr<MonsterSkill> skill = MonsterSkill::Load(901, unit);
    DamageParam* d = skill->GetDamageParam(nullptr, true);
    ASSERT_TRUE(d);
    EXPECT_FLOAT_EQ(d->DamageFactor(), 1.5f);
    EXPECT_EQ(d->AtkValue, unit->GetAtk());
    EXPECT_EQ(d->Attacker(), unit);
    // The record comes from the pool and belongs to the caller, who has to give it back.
    Pool::Free(d);
    MonsterSkill orphan;
    engine::LogCapture log;
    EXPECT_EQ(orphan.GetDamageParam(nullptr, false), nullptr) << "no unit: no record";
}

}  // namespace
}  // namespace skilltest
