// An enemy unit's skill set as its AI uses it: loading a row's skills by index, casting
// by row id, the cast gate and range, and the human enemies' shooting burst under the
// shooting limiter.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/HotfixSlots.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/MissionDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterHuman.h"
#include "game/enemies/ai/MonsterHitRateCenterMgr.h"
#include "game/enemyskills/MonsterHumanShootSkill.h"
#include "game/enemyskills/MonsterSkill.h"
#include "game/enemyskills/MonsterSkillMgr.h"
#include "game/hero/StateMgr.h"
#include "game/missions/Mission.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

// Checks how an enemy's skills are loaded, cast and refused, using a small skill table handed to
// the test kit. GetMonsterSkill turns the unit's row id into a map from index to skill row,
// EquipMonsterSkill builds the skills from that map, and LogicCastSkill finds one by row id and
// makes it current, so the calls have to come in that order. The shooting tests add a mission, a
// hero and an armed gunman. The shooting block, the active mission and the active character are
// static state that outlives a test, so the fixtures reset them.
constexpr int32_t UnitRow = 900;

// Row 900's skills: 901 shoots (index 1, range 0..30, cd 2), 902 has an unknown class
// (index 2, range 5..20), 903 repeats index 1 without a range; 904 belongs to another row.
std::string SkillTable() {
    // Cells are matched to the header by position, so a row needs all eleven, including the empty
    // last one after its final tab.
    std::string t =
        "Id\tSkillClass\tSkillAnimation\tDamageFactor\tbelongId\tskillIndex\tDistanceFrom\tDistance\tCd\tHitId\t"
        "js_Params\r\n";
    t += "901\tHumanShoot\tShoot\t1\t900\t1\t0\t30\t2\t1\t\r\n";
    t += "902\tNoSuchThing\tShoot\t1\t900\t2\t5\t20\t0\t1\t\r\n";
    t += "903\tHumanShoot\tShoot\t1\t900\t1\t0\t0\t0\t1\t\r\n";
    t += "904\tHumanShoot\tShoot\t1\t777\t3\t0\t0\t0\t1\t\r\n";
    return t;
}

class MonsterSkillStandInTest : public ::testing::Test {
protected:
    // The seed comes from the running test's name, so renaming a test may change its random
    // sequence.
    MonsterSkillStandInTest()
        : kit(CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
              {{"battle/monster_ai/monster_skill", SkillTable()}}) {
        MonsterHitRateCenterMgr::blockMonsterShoot = false;
        unit = kit.SpawnMonster({.name = "Unit", .position = {0, 0, 0}});
        // Has to match the belongId of the table's rows before GetMonsterSkill is called,
        // otherwise 901 and 902 are not found for this unit.
        unit->Deploy()->id = UnitRow;
        unit->Deploy()->bCenterHitRateControl = true;
    }
    // A destructor's body runs before the members are destroyed, so the static pointers are
    // cleared while the kit still exists. The block is lifted here as well, in case a test stopped
    // early with it on.
    ~MonsterSkillStandInTest() override {
        MonsterHitRateCenterMgr::blockMonsterShoot = false;
        Mission::SetActiveMission(nullptr);
        GamePlayer::SetActiveCharacter(nullptr);
    }

    // Declared before the kit, so it is built first and destroyed last.
    BundledResources resources;
    CombatTestKit kit;
    MonsterBase* unit = nullptr;
};

TEST_F(MonsterSkillStandInTest, TheRowsSkillsLoadByIndexOnePerIndex) {
    MonsterSkillMgr* skills = unit->SkillMgr();
    const std::map<int32_t, int32_t> rows = skills->GetMonsterSkill();
    // 903 is dropped because 901 already holds index 1, and 904 because it belongs to row 777.
    EXPECT_EQ(rows, (std::map<int32_t, int32_t>{{1, 901}, {2, 902}})) << "the first row of an index wins";
    skills->EquipMonsterSkill(rows);
    MonsterSkill* shoot = skills->GetSkillByIndex(1);
    MonsterSkill* plain = skills->GetSkillByIndex(2);
    ASSERT_TRUE(shoot && plain);
    // Comparing type addresses demands the exact class, so a derived skill would not pass as a
    // plain one.
    EXPECT_EQ(&shoot->GetType(), &MonsterHumanShootSkill::StaticType()) << "\"Monster\" + SkillClass + \"Skill\"";
    EXPECT_EQ(&plain->GetType(), &MonsterSkill::StaticType()) << "an unknown class gives a plain skill";
    EXPECT_EQ(shoot->master.Get(), unit);
    EXPECT_EQ(skills->GetSkillByIndex(3), nullptr);

    engine::LogCapture log;
    // Equipping again adds to the set instead of replacing it. Index 1 is already held, so 903 is
    // ignored; 999 has no row, so it logs an error and leaves index 4 empty.
    skills->EquipMonsterSkill({{1, 903}, {4, 999}});
    EXPECT_EQ(skills->GetSkillByIndex(1), shoot) << "a taken index keeps its skill";
    EXPECT_EQ(skills->GetSkillByIndex(4), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "999"));
}

TEST_F(MonsterSkillStandInTest, CastingByRowIdMakesTheSkillCurrentAndStartsItsCooldown) {
    MonsterSkillMgr* skills = unit->SkillMgr();
    skills->EquipMonsterSkill(skills->GetMonsterSkill());
    {
        engine::LogCapture log;
        skills->LogicCastSkill(999, nullptr);
        EXPECT_TRUE(
            log.Contains(engine::LogType::Error, "LogicCastMonsterSkill为空，这个情况理论不应该出现， skillId:999"));
        EXPECT_EQ(skills->CurrSkill(), nullptr);
    }
    MonsterSkill* shoot = skills->GetSkillByIndex(1);
    EXPECT_FALSE(shoot->InSkillCd()) << "never cast";
    // A unit without guns: the burst cannot start and the cast ends at once.
    skills->LogicCastSkill(901, shoot->GetSkillData());
    EXPECT_EQ(skills->CurrSkill(), shoot);
    EXPECT_FALSE(skills->CurrSkillInCast());
    EXPECT_TRUE(shoot->InSkillCd());
    // The two waits lie either side of the cooldown of 2: still running at 1.9 seconds, over at
    // 2.1.
    kit.StepSeconds(1.9f);
    EXPECT_TRUE(shoot->InSkillCd());
    kit.StepSeconds(0.2f);
    EXPECT_FALSE(shoot->InSkillCd()) << "Cd 2";

    skills->LogicCastSkill(902, nullptr);
    EXPECT_EQ(skills->CurrSkill(), skills->GetSkillByIndex(2));
    EXPECT_FALSE(skills->CurrSkill()->InCast()) << "a plain skill ends at once";

    // Clears both the current skill and the lookup by index, so skill pointers fetched earlier
    // must not be used after this.
    skills->DestroyAll();
    EXPECT_EQ(skills->CurrSkill(), nullptr);
    EXPECT_EQ(skills->GetSkillByIndex(1), nullptr);
}

TEST_F(MonsterSkillStandInTest, TheRangeIsOpenBelowAndClosedAbove) {
    MonsterSkillMgr* skills = unit->SkillMgr();
    skills->EquipMonsterSkill(skills->GetMonsterSkill());
    MonsterSkill* ranged = skills->GetSkillByIndex(2);  // (5, 20]
    // Loaded directly because equipping would drop 903 in favour of 901. The test owns this skill;
    // the set does not.
    std::unique_ptr<MonsterSkill> unlimited = MonsterSkill::Load(903, unit);
    EXPECT_FALSE(skills->CheckDistance(ranged)) << "no enemy";
    EXPECT_TRUE(skills->CheckDistance(unlimited.get())) << "no range: no enemy needed";

    TestCreature* hero = kit.SpawnHero({.name = "Hero", .position = {}});
    GamePlayer::SetActiveCharacter(hero);
    // Tries both edges of the range 5 to 20: exactly 5 is out and exactly 20 is in. The unit
    // stands at the origin, so the hero's z is the distance.
    const struct {
        float distance;
        bool inRange;
    } cases[] = {{4, false}, {5, false}, {5.5f, true}, {20, true}, {20.5f, false}};
    for (const auto& c : cases) {
        hero->GetTransform()->SetPosition({0, 0, c.distance});
        EXPECT_EQ(skills->CheckDistance(ranged), c.inRange) << c.distance;
    }
}

// A gunman with its gun, in a mission whose limiter the test drives.
class HumanShootTest : public MonsterSkillStandInTest {
protected:
    // A constructor can't use ASSERT, so failures here are only recorded and the test body still
    // runs. That is why the shooting tests begin by asserting that shoot is set.
    HumanShootTest() {
        EXPECT_TRUE(resources.ok) << resources.error;
        resources.StartDatabase();
        Mission::InitFinish = true;
        missionRow.id = 1;
        missionRow.SceneType = ESceneType::Normal;
        mission = engine::GameObject::Create("Mission")->AddComponent<Mission>();
        // The mission is given the row's address, so the row is a member and not a local of this
        // constructor.
        mission->SetMissionDeploy(&missionRow);
        Mission::SetActiveMission(mission);
        hero = kit.SpawnHero({.name = "Hero", .position = {0, 0, 10}});
        GamePlayer::SetActiveCharacter(hero);
        gunman = kit.SpawnMonsterHuman({.name = "Gunman", .position = {}});
        gunman->Deploy()->id = UnitRow;
        gunman->Deploy()->bCenterHitRateControl = true;
        gunman->PickUpGun(10101);  // the bundled enemy rifle item
        kit.Step(5);
        EXPECT_TRUE(gunman->GunMgr()->GetMasterGun());
        MonsterSkillMgr* skills = gunman->SkillMgr();
        skills->EquipMonsterSkill(skills->GetMonsterSkill());
        // The cast checks nothing at run time. It relies on index 1 being row 901, whose class is
        // HumanShoot.
        shoot = static_cast<MonsterHumanShootSkill*>(skills->GetSkillByIndex(1));
    }
    // Runs before the base destructor, which then clears the active mission and character.
    ~HumanShootTest() override { Mission::InitFinish = false; }

    void Cast() { gunman->SkillMgr()->LogicCastSkill(901, nullptr); }
    bool Aiming() { return gunman->StateMgr()->Has(EChrState::Aiming); }

    MissionDeploy missionRow;
    Mission* mission = nullptr;
    TestCreature* hero = nullptr;
    MonsterHuman* gunman = nullptr;
    MonsterHumanShootSkill* shoot = nullptr;
};

// Counts the shots of every gun while alive.
struct ShotCount {
    // Hooks the shooting method for as long as this object lives. Body() still carries out the
    // shot, so counting doesn't change what the guns do.
    ShotCount() {
        count = 0;
        EXPECT_TRUE(hp::InstallPatch("Gun.GunShootBase", [](hp::Call& call) {
            ++count;
            call.Body();
        }));
    }
    // A null handler takes the hook out again; otherwise later tests would go on counting.
    ~ShotCount() { hp::InstallPatch("Gun.GunShootBase", nullptr); }
    // Static because the hook captures nothing. The constructor sets it to 0, so two counters
    // alive at once would disturb each other.
    static inline int count = 0;
};

TEST_F(HumanShootTest, AnAllowedGunmanAimsAndHoldsTheTriggerForAShortBurst) {
    ASSERT_TRUE(shoot);
    ShotCount shots;
    Cast();
    EXPECT_TRUE(shoot->InBurst());
    EXPECT_TRUE(shoot->InCast());
    EXPECT_TRUE(Aiming());
    EXPECT_FALSE(gunman->SkillMgr()->MonsterCanCast()) << "a skill is casting";
    // Looks 0.1 seconds before the end of the burst and then 0.1 after it. The count taken there
    // must not grow during a further half second.
    kit.StepSeconds(MonsterHumanShootSkill::BurstSeconds - 0.1f);
    EXPECT_TRUE(shoot->InBurst());
    EXPECT_GT(ShotCount::count, 0) << "the held trigger fires once the aiming pose is up";
    kit.StepSeconds(0.2f);
    const int fired = ShotCount::count;
    kit.StepSeconds(0.5f);
    EXPECT_EQ(ShotCount::count, fired) << "no shot after the burst";
    EXPECT_FALSE(shoot->InCast());
    EXPECT_FALSE(Aiming()) << "the trigger is let go";
    EXPECT_TRUE(gunman->SkillMgr()->MonsterCanCast());
}

TEST_F(HumanShootTest, ABannedGunmanIsRefusedAtOnce) {
    ASSERT_TRUE(shoot);
    MonsterHitRateCenterMgr* limiter = mission->MonsterHitRateCenterMgr();
    limiter->ControlCt = 0;
    // Confirms that a control count of 0 really bans this gunman, so the refusal below can't have
    // another cause.
    ASSERT_TRUE(limiter->CheckBanAttack(gunman));
    Cast();
    EXPECT_EQ(gunman->SkillMgr()->CurrSkill(), shoot) << "the skill stays current though it refused";
    EXPECT_FALSE(shoot->InCast());
    // Unlike the unit without guns, whose cast ends at once but still starts the cooldown, a
    // refused cast leaves the cooldown untouched.
    EXPECT_FALSE(shoot->InSkillCd()) << "no cast began";
    EXPECT_FALSE(Aiming());
}

TEST_F(HumanShootTest, TheBurstWaitsOutTheBlockedPhaseOnRealTime) {
    ASSERT_TRUE(shoot);
    MonsterHitRateCenterMgr::blockMonsterShoot = true;
    // With scaled time standing still, a wait counted in game time would never end, so the burst
    // starting later proves that real seconds are used.
    engine::Time::SetTimeScale(0);  // the wait runs on real seconds
    Cast();
    EXPECT_TRUE(shoot->InCast());
    EXPECT_FALSE(shoot->InBurst());
    kit.Step(25);  // 0.5 s
    EXPECT_FALSE(shoot->InBurst());
    MonsterHitRateCenterMgr::blockMonsterShoot = false;
    // Eleven frames are 0.22 seconds, just over one interval of 0.2, so a check must fall among
    // them wherever the last one was.
    kit.Step(11);  // the next 0.2 s check
    EXPECT_TRUE(shoot->InBurst());
    EXPECT_TRUE(Aiming());
    // The time scale is global and the fixture does not reset it, so the test has to.
    engine::Time::SetTimeScale(1);
}

TEST_F(HumanShootTest, DeathEndsTheCastAndADestroyedSkillStopsWaiting) {
    ASSERT_TRUE(shoot);
    Cast();
    ASSERT_TRUE(shoot->InBurst());
    // No step follows, so death has to end the cast within the call itself.
    gunman->HitMgr()->SelfDie(0, false, false);
    EXPECT_FALSE(shoot->InCast());
    EXPECT_FALSE(shoot->InBurst());

    // A wait for the signal stops with the skill set.
    MonsterHitRateCenterMgr::blockMonsterShoot = true;
    std::unique_ptr<MonsterSkill> waiting = MonsterSkill::Load(901, unit);
    int called = 0;
    waiting->WaitSignal([&called] { ++called; });
    // Destroying the skill must cancel its wait. The block is lifted afterwards and 20 frames, or
    // 0.4 seconds, pass, enough for two checks that would otherwise run the callback.
    waiting.reset();
    MonsterHitRateCenterMgr::blockMonsterShoot = false;
    kit.Step(20);
    EXPECT_EQ(called, 0);
}

// No skills are equipped here, so the gate depends on the unit's state alone. The pause is tried
// first because it can be undone, while death is final for this test.
TEST_F(MonsterSkillStandInTest, NoCastWhilePausedOrDying) {
    MonsterSkillMgr* skills = unit->SkillMgr();
    EXPECT_TRUE(skills->MonsterCanCast());
    unit->SetSelfPause(true);
    EXPECT_FALSE(skills->MonsterCanCast());
    unit->SetSelfPause(false);
    unit->HitMgr()->SelfDie(0, false, false);
    EXPECT_FALSE(skills->MonsterCanCast());
}

}  // namespace
