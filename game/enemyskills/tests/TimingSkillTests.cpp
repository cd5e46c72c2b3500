// The buff-giving skills on humanoids facing the real hero: the delayed add and removal on
// the unit itself, and the shield bearer's buff on its shield with the head exposed first.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/testing/BuffAddRecorder.h"
#include "game/enemies/MonsterShieldHuman.h"
#include "game/enemyskills/MonsterAddBuffSkill.h"
#include "game/enemyskills/MonsterDelaySkill.h"
#include "game/enemyskills/MonsterEscapeSkill.h"
#include "game/enemyskills/MonsterShieldAddBuffSkill.h"
#include "game/enemyskills/MonsterSnipeSkill.h"
#include "game/enemyskills/MonsterTurnToSkill.h"
#include "game/enemyskills/tests/MeleeFixture.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/presentation/Effect.h"

namespace timingtest {
namespace {

using engine::Vector3;
using meleetest::ArgLog;

// The tests give a unit the skills of a test row, cast them by index and compare the game time of
// each result with the delays written in SkillTable. BuffRow and StepRow are rows of that table,
// which SpawnBuffUnit writes into a unit's deploy data before equipping it; the shield bearer
// keeps its own row. Casting only starts a skill, and its delayed work happens while frames are
// stepped. Times are therefore compared within two or three frames, not exactly.
constexpr int32_t BuffRow = 980;
constexpr int32_t StepRow = 981;
constexpr int32_t BearerRow = 22;  // the bundled shield bearer with its shield son
constexpr int32_t Buff = 2;        // a lasting bundled buff

// Row 980: 1 add after 0.5 s, 2 remove after 0.2 s, 3 add at once, 4 buff id 0.
// Row 981: 1 turn after 0.5 s, 2 turn at once, 3 pause of 0.7 s, 4 escape, 5 snipe
// starting 1 beside the hero, 6 snipe starting on the hero, 7 snipe far too fast.
// Row 22: 1 the shield buff (0.5 s exposed, 1 s stay), 2 its removal.
std::string SkillTable() {
    // The header and the row lambda below must keep the same eleven columns in the same order,
    // separated by tabs. A column added to one has to be added to the other.
    std::string t =
        "Id\tSkillClass\tSkillAnimation\tDamageFactor\tbelongId\tskillIndex\tDistanceFrom\tDistance\tCd\tHitId\t"
        "js_Params\r\n";
    // The lambda fills in the columns that are equal for all rows, among them distances and a
    // cool-down of 0. The differences between the skills are thus their class, owner, index and
    // parameters.
    auto row = [&](int id, const char* cls, int belong, int index, const std::string& params) {
        t += std::to_string(id) + "\t" + cls + "\tSkill\t1\t" + std::to_string(belong) + "\t" + std::to_string(index) +
             "\t0\t0\t0\t3\t" + params + "\r\n";
    };
    const std::string b = std::to_string(Buff);
    row(80, "AddBuff", BuffRow, 1, R"({"Delay":0.5,"buffId":)" + b + "}");
    // The minus sign ends the literal and the id follows it, so with Buff 2 the parameters read
    // "buffId":-2. A negative id asks for the removal of that buff.
    row(81, "AddBuff", BuffRow, 2, R"({"Delay":0.2,"buffId":-)" + b + "}");
    row(82, "AddBuff", BuffRow, 3, R"({"Delay":0,"buffId":)" + b + "}");
    row(83, "AddBuff", BuffRow, 4, R"({"Delay":0,"buffId":0})");
    row(84, "ShieldAddBuff", BearerRow, 1,
        R"({"Delay":0.5,"StayTime":1,"Effect":"effect/buff/shield","buffId":)" + b + "}");
    row(85, "ShieldAddBuff", BearerRow, 2, R"({"Delay":0.1,"StayTime":0.5,"buffId":-)" + b + "}");
    row(86, "TurnTo", StepRow, 1, R"({"Delay":0.5})");
    row(87, "TurnTo", StepRow, 2, R"({"Delay":0})");
    row(88, "Delay", StepRow, 3, R"({"DelayTime":0.7})");
    row(89, "Escape", StepRow, 4, "");
    row(90, "Snipe", StepRow, 5, R"({"StartAimDist":1,"AimSpeed":3,"LockAimTime":0.5,"BulletId":5})");
    row(91, "Snipe", StepRow, 6, R"({"StartAimDist":0,"AimSpeed":3,"LockAimTime":0,"BulletId":5})");
    // At 500 m/s a frame of 0.02 s covers 10 m, five times the 2 m between the starting aim and
    // the hero.
    row(92, "Snipe", StepRow, 7, R"({"StartAimDist":2,"AimSpeed":500,"LockAimTime":0,"BulletId":5})");
    return t;
}

// The fixture starts a mission with SkillTable in place of the skill table and puts a hero with
// plenty of hit points 10 m ahead. The seed comes from the test's name, so a test gets the same
// one whether it runs alone or with others.
class TimingSkill : public ::testing::Test {
protected:
    TimingSkill()
        : kit(CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
              {{"battle/monster_ai/monster_skill", SkillTable()}}) {
        BulletFactory::ClearAll();
        EXPECT_TRUE(resources.ok) << resources.error;
        resources.StartDatabase();
        // The time scale is global, and the checks compare game time, so it is set to a known
        // value before the first step.
        engine::Time::SetTimeScale(1);
        kit.StartMission();
        kit.StepSeconds(0.1f);
        hero = kit.SpawnCharacter({.name = "Hero", .position = {0, 0, 10}, .hp = 100000, .attack = 10});
        GamePlayer::SetActiveCharacter(hero);
    }
    // This runs before the members are destroyed, so the global active character is cleared while
    // the hero's kit still exists.
    ~TimingSkill() override { GamePlayer::SetActiveCharacter(nullptr); }

    MonsterHuman* SpawnBuffUnit(int32_t row = BuffRow) {
        MonsterHuman* unit = kit.SpawnMonsterHuman({.name = "Buffer", .position = {}, .hp = 1000});
        // The id must be changed before the equip, because the skills are looked up for the row
        // the unit has at that moment.
        unit->Deploy()->id = row;
        unit->SkillMgr()->EquipMonsterSkill(unit->SkillMgr()->GetMonsterSkill());
        return unit;
    }
    template <class T>
    static T* Skill(MonsterBase* unit, int32_t index) {
        // A missing skill and one of another class both give null. The helper reports that but
        // still returns, so a test that uses the pointer needs its own ASSERT.
        auto* s = dynamic_cast<T*>(unit->SkillMgr()->GetSkillByIndex(index));
        EXPECT_TRUE(s) << index;
        return s;
    }
    static void Cast(MonsterBase* unit, int32_t index) {
        MonsterSkill* s = unit->SkillMgr()->GetSkillByIndex(index);
        ASSERT_TRUE(s) << index;
        // The cast takes the table id and not the index: index 1 of row 980 is cast as id 80. The
        // ASSERT above leaves only this helper, and the calling test goes on.
        unit->SkillMgr()->LogicCastSkill(s->deploy->Id, nullptr);
    }
    // Single frames until the skill stops (at most 5 s); the game time then.
    float StepUntilStopped(MonsterSkill* s) {
        // The limit keeps a skill that never stops from hanging the test. A skill that has already
        // stopped returns the current time without a step.
        const float end = engine::Time::GameTime() + 5;
        while (s->InCast && engine::Time::GameTime() < end) kit.Step();
        EXPECT_FALSE(s->InCast);
        return engine::Time::GameTime();
    }

    // Members are built in this order and destroyed in reverse, so the bundled resources exist
    // before the kit and outlive it.
    BundledResources resources;
    CombatTestKit kit;
    Character* hero = nullptr;
    static constexpr float Frame = 0.02f;
};

// One unit takes the buff and loses it again, so the removal is tested on a buff that the skill
// itself gave. The checks at 0.4 s and at the stop enclose the 0.5 s delay from both sides. The
// hero is checked too, because the skill must give the buff to its own unit.
TEST_F(TimingSkill, DelayedBuffLandsOnTheUnitAfterItsDelayWithTheUnitAsSourceAndIsRemovedByANegativeId) {
    BuffAddRecorder adds;
    MonsterHuman* unit = SpawnBuffUnit();
    auto* add = Skill<MonsterAddBuffSkill>(unit, 1);
    ASSERT_TRUE(add);
    const float cast = engine::Time::GameTime();
    Cast(unit, 1);
    kit.StepSeconds(0.4f);
    EXPECT_TRUE(add->InCast);
    EXPECT_FALSE(unit->BuffMgr()->HasBuffId(Buff)) << "still in its delay";
    const float stopped = StepUntilStopped(add);
    EXPECT_NEAR(stopped - cast, 0.5f, 2 * Frame);
    EXPECT_TRUE(unit->BuffMgr()->HasBuffId(Buff));
    EXPECT_FALSE(hero->BuffMgr()->HasBuffId(Buff));
    ASSERT_FALSE(adds.Of(unit).empty());
    const BuffAddRecorder::AddedBuff& added = adds.Of(unit).back();
    EXPECT_EQ(added.BuffId, Buff);
    EXPECT_EQ(added.Caster.Get(), unit);
    EXPECT_EQ(added.AtkValue, 0);

    auto* remove = Skill<MonsterAddBuffSkill>(unit, 2);
    Cast(unit, 2);
    StepUntilStopped(remove);
    EXPECT_FALSE(unit->BuffMgr()->HasBuffId(Buff));
    // Removing a buff it no longer has, and buff id 0, change nothing and end normally.
    const size_t addCount = adds.Of(unit).size();
    // Index 2 was cast just before, so its cool-down is cleared. Index 4 is cast for the first
    // time and needs no such step.
    remove->ClearCd();
    Cast(unit, 2);
    StepUntilStopped(remove);
    Cast(unit, 4);
    StepUntilStopped(Skill<MonsterSkill>(unit, 4));
    EXPECT_FALSE(unit->BuffMgr()->HasBuffId(Buff));
    EXPECT_EQ(adds.Of(unit).size(), addCount);
}

TEST_F(TimingSkill, ZeroDelayGivesTheBuffInTheFrameAfterTheCastAndAStopBeforeTheDelaySkipsIt) {
    MonsterHuman* unit = SpawnBuffUnit();
    auto* now = Skill<MonsterAddBuffSkill>(unit, 3);
    Cast(unit, 3);
    EXPECT_TRUE(now->InCast);
    // Even with a delay of 0 the cast itself gives nothing; the buff comes with the skill's first
    // update, one frame later.
    EXPECT_FALSE(unit->BuffMgr()->HasBuffId(Buff));
    kit.Step();
    EXPECT_FALSE(now->InCast);
    EXPECT_TRUE(unit->BuffMgr()->HasBuffId(Buff));
    // The buff is taken off by hand, or the check after the early stop would find this one.
    unit->BuffMgr()->RemoveBuffById(Buff);

    auto* later = Skill<MonsterAddBuffSkill>(unit, 1);
    Cast(unit, 1);
    kit.StepSeconds(0.2f);
    later->StopSkill();
    // The stop came at 0.2 s of the 0.5 s delay. One more second shows that no late step gives the
    // buff after all.
    kit.StepSeconds(1);
    EXPECT_FALSE(unit->BuffMgr()->HasBuffId(Buff)) << "stopped before its delay";

    // No hero: the skill stops on its first update and gives nothing.
    GamePlayer::SetActiveCharacter(nullptr);
    hero->GetGameObject()->SetActive(false);
    later->ClearCd();
    Cast(unit, 1);
    kit.StepSeconds(1);
    EXPECT_FALSE(later->InCast);
    EXPECT_FALSE(unit->BuffMgr()->HasBuffId(Buff));
}

// The buff goes to the attached shield unit while the bearer stays its caster. The head is exposed
// from the cast to the buff step at 0.5 s, and the skill then stays in cast for its StayTime of 1
// s, 1.5 s in all.
TEST_F(TimingSkill, ShieldBearerExposesItsHeadThenBuffsItsShieldWithTheEffectAndStaysInCast) {
    BuffAddRecorder adds;
    auto* bearer = kit.SpawnUnitOfRow<MonsterShieldHuman>(BearerRow, {}, 10);
    ASSERT_TRUE(bearer);
    ASSERT_FALSE(bearer->SonMonster.empty());
    MonsterBase* shield = bearer->SonMonster.front().Get();
    ASSERT_TRUE(shield);
    // The bearer keeps its row 22, for which the test table has rows of its own, so no id has to
    // be changed before equipping.
    bearer->SkillMgr()->EquipMonsterSkill(bearer->SkillMgr()->GetMonsterSkill());
    auto* skill = Skill<MonsterShieldAddBuffSkill>(bearer, 1);
    ASSERT_TRUE(skill);
    ArgLog<ThirdPersonParam::EFullActionType, 30> actions("ThirdPersonController.PlayFullBodyAction");

    const float cast = engine::Time::GameTime();
    Cast(bearer, 1);
    ASSERT_TRUE(skill->InCast);
    ASSERT_GE(actions.Count(), 1);
    EXPECT_EQ(actions.calls[0].arg, ThirdPersonParam::EFullActionType::ShieldAddBuff);
    EXPECT_TRUE(bearer->bExposedHead);
    kit.StepSeconds(0.4f);
    EXPECT_TRUE(bearer->bExposedHead);
    EXPECT_FALSE(shield->BuffMgr()->HasBuffId(Buff));
    // With the 0.4 s above this makes 0.6 s, just past the buff step at 0.5 s.
    kit.StepSeconds(0.2f);
    EXPECT_FALSE(bearer->bExposedHead) << "covered at the buff step";
    EXPECT_TRUE(shield->BuffMgr()->HasBuffId(Buff));
    EXPECT_FALSE(bearer->BuffMgr()->HasBuffId(Buff)) << "the shield takes it, not the bearer";
    ASSERT_FALSE(adds.Of(shield).empty());
    EXPECT_EQ(adds.Of(shield).back().Caster.Get(), bearer);
    kit.Step(3);
    EXPECT_TRUE(skill->InCast);
    EXPECT_TRUE(skill->_effect.Get()) << "the effect shows at the shield";
    const float stopped = StepUntilStopped(skill);
    EXPECT_NEAR(stopped - cast, 1.5f, 3 * Frame);
    EXPECT_FALSE(skill->_effect.Get()) << "handed back at the stop";

    // The removal row takes it off the shield again.
    auto* removal = Skill<MonsterShieldAddBuffSkill>(bearer, 2);
    Cast(bearer, 2);
    StepUntilStopped(removal);
    EXPECT_FALSE(shield->BuffMgr()->HasBuffId(Buff));
}

TEST_F(TimingSkill, ShieldBuffWithoutAnAttachedUnitGivesNothingAndStopsAtTheBuffStep) {
    auto* bearer = kit.SpawnUnitOfRow<MonsterShieldHuman>(BearerRow, {}, 10);
    ASSERT_TRUE(bearer);
    bearer->SkillMgr()->EquipMonsterSkill(bearer->SkillMgr()->GetMonsterSkill());
    // The bearer is spawned with its shield and the link is cut afterwards, so it is an ordinary
    // bearer apart from having no son.
    bearer->ClearFatherSonRelation();
    ASSERT_TRUE(bearer->SonMonster.empty());
    auto* skill = Skill<MonsterShieldAddBuffSkill>(bearer, 1);
    const float cast = engine::Time::GameTime();
    Cast(bearer, 1);
    const float stopped = StepUntilStopped(skill);
    // Without a shield the skill ends at the buff step: 0.5 s instead of 1.5 s, because StayTime
    // is skipped.
    EXPECT_NEAR(stopped - cast, 0.5f, 2 * Frame);
    EXPECT_FALSE(bearer->bExposedHead);
    EXPECT_FALSE(skill->_effect.Get());
    EXPECT_FALSE(bearer->BuffMgr()->HasBuffId(Buff));
}

TEST_F(TimingSkill, TurnFacesTheHeroHorizontallyAfterItsDelayAndThePauseOnlyLasts) {
    MonsterHuman* unit = SpawnBuffUnit(StepRow);
    auto* turn = Skill<MonsterTurnToSkill>(unit, 1);
    ASSERT_TRUE(turn);
    ArgLog<Vector3, 40> turns("MonsterHuman.TurnToTargetImmediate");
    // The hero is to the side and 3 m up, so both a wrong direction and a height that was kept
    // would show in the logged vector.
    hero->GetTransform()->SetPosition({10, 3, 0});
    const float cast = engine::Time::GameTime();
    Cast(unit, 1);
    kit.StepSeconds(0.4f);
    EXPECT_EQ(turns.Count(), 0);
    const float stopped = StepUntilStopped(turn);
    EXPECT_NEAR(stopped - cast, 0.5f, 2 * Frame);
    ASSERT_EQ(turns.Count(), 1);
    EXPECT_FLOAT_EQ(turns.calls[0].arg.y, 0) << "horizontal only";
    EXPECT_GT(turns.calls[0].arg.x, 9);
    EXPECT_NEAR(turns.calls[0].arg.z, 0, 0.01f);

    // Delay 0: in the frame after the cast.
    auto* now = Skill<MonsterTurnToSkill>(unit, 2);
    Cast(unit, 2);
    EXPECT_EQ(turns.Count(), 1);
    kit.Step();
    EXPECT_EQ(turns.Count(), 2);
    EXPECT_FALSE(now->InCast);

    auto* pause = Skill<MonsterDelaySkill>(unit, 3);
    ASSERT_TRUE(pause);
    const float paused = engine::Time::GameTime();
    Cast(unit, 3);
    EXPECT_NEAR(StepUntilStopped(pause) - paused, 0.7f, 2 * Frame);
    // The count is unchanged since the last turn, so the pause didn't turn the unit.
    EXPECT_EQ(turns.Count(), 2);
}

TEST_F(TimingSkill, EscapeIsCountedByTheWaveKillsTheUnitAndStopsJustAfter) {
    struct Case {
        int32_t limit;
        bool heroDies;
    };
    // One escape is counted in both cases. With a limit of 1 it reaches the limit and the hero
    // dies; with 0 the hero lives, so 0 means no limit. The fatal case comes last because both
    // share one hero.
    for (const Case c : {Case{0, false}, Case{1, true}}) {
        MissionWaveRoot wave;
        wave.MaxEscapeEnemy = c.limit;
        MissionWaveMgr::WaveMgr()->CurWave = &wave;
        MonsterHuman* unit = SpawnBuffUnit(StepRow);
        auto* escape = Skill<MonsterEscapeSkill>(unit, 4);
        ASSERT_TRUE(escape);
        Cast(unit, 4);
        EXPECT_EQ(wave.TotalEscapeEnemy, 1);
        EXPECT_TRUE(unit->InDie());
        EXPECT_EQ(unit->AttrMgr()->GetCurHp(), 0);
        EXPECT_EQ(hero->InDie(), c.heroDies) << c.limit;
        // The unit is already dead, yet the skill is still in cast. It ends within the next two
        // frames.
        EXPECT_TRUE(escape->InCast);
        kit.StepSeconds(0.04f);
        EXPECT_FALSE(escape->InCast);
        // The wave is a local of this loop, so the manager must drop its pointer before the wave
        // goes out of scope.
        MissionWaveMgr::WaveMgr()->CurWave = nullptr;
    }
}

// The test follows one shot through its phases: the aim starts 1 m beside the hero, sweeps in,
// locks, waits for LockAimTime and plays the animation. The bullet comes only from the animation's
// event, which the test raises itself.
TEST_F(TimingSkill, SnipeSweepsFromBesideTheHeroLocksCountsDownAndItsAnimationEventFiresOneBullet) {
    MonsterHuman* unit = SpawnBuffUnit(StepRow);
    auto* snipe = Skill<MonsterSnipeSkill>(unit, 5);
    ASSERT_TRUE(snipe);
    meleetest::TimeLog<50> anims("MonsterSkill.PlaySkillAnimation");
    meleetest::TimeLog<51> shots("BaseBullet.Shoot");
    const float cast = engine::Time::GameTime();
    Cast(unit, 5);
    ASSERT_TRUE(snipe->InCast);
    const Vector3 target = unit->Target();
    const Vector3 side = snipe->CurAimPos - target;
    EXPECT_NEAR(side.Magnitude(), 1, 0.01f);
    const Vector3 fire = target - unit->GetTransform()->Position();
    // The dot product leaves out y. It is 0 when the two directions are at a right angle on the
    // ground.
    EXPECT_NEAR(side.x * fire.x + side.z * fire.z, 0, 0.01f) << "at a right angle to the fire, seen from above";
    while (snipe->StartLockTime <= 0 && engine::Time::GameTime() - cast < 2) kit.Step();
    const float locked = engine::Time::GameTime();
    // The aim has 1 m to cover at 3 m/s, so the lock is due after a third of a second.
    EXPECT_NEAR(locked - cast, 1.0f / 3, 3 * Frame);
    EXPECT_LE((snipe->CurAimPos - unit->Target()).Magnitude(), MonsterSnipeSkill::LockDistance);
    EXPECT_EQ(anims.Count(), 0);
    while (anims.Count() == 0 && engine::Time::GameTime() - locked < 2) kit.Step();
    ASSERT_EQ(anims.Count(), 1);
    EXPECT_NEAR(anims.times[0] - locked, 0.5f, 2 * Frame);
    EXPECT_TRUE(snipe->InCast) << "waits for the animation's event";
    EXPECT_EQ(shots.Count(), 0);
    snipe->SkillAction_1();
    kit.Step(2);
    EXPECT_EQ(shots.Count(), 1);
    EXPECT_FALSE(snipe->InCast);
}

TEST_F(TimingSkill, SnipeOnTheHeroLocksAtTheFirstUpdateAndAFastSweepStillLocks) {
    MonsterHuman* unit = SpawnBuffUnit(StepRow);
    meleetest::TimeLog<52> anims("MonsterSkill.PlaySkillAnimation");
    auto* onHero = Skill<MonsterSnipeSkill>(unit, 6);
    Cast(unit, 6);
    kit.Step();
    EXPECT_EQ(anims.Count(), 1) << "locked, and LockAimTime 0 plays at the lock";
    // The first snipe is stopped before the next cast, so the second animation counted below can
    // only come from the fast one.
    onHero->StopSkill();
    auto* fast = Skill<MonsterSnipeSkill>(unit, 7);
    Cast(unit, 7);
    kit.Step(3);
    // A single step of the sweep is longer than the way to the hero, so the aim must stop at the
    // target and not jump past it, or it would never lock.
    EXPECT_EQ(anims.Count(), 2);
    EXPECT_TRUE(fast->InCast);
    fast->StopSkill();
    // Both times return to -1 at the stop, so a later cast doesn't start with an old lock.
    EXPECT_EQ(fast->StartAimTime, -1);
    EXPECT_EQ(fast->StartLockTime, -1);
}

}  // namespace
}  // namespace timingtest
