// The truck's reinforcements on a truck of the bundled row 450 facing a hero: the squad at
// the doors, hidden and shown in steps, its points in the truck-to-hero frame, the
// refusals, the squad's death with the truck, short position lists and late steps that
// reach a unit gone or spawned again.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/HotfixSlots.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/CreatureRendererState.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/MonsterHuman.h"
#include "game/enemies/MonsterTruck.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/enemyskills/MonsterSkillMgr.h"
#include "game/enemyskills/MonsterTrackCallMonsterSkill.h"
#include "game/enemyskills/MonsterTrackGunShootSkill.h"
#include "game/enemyskills/tests/MeleeFixture.h"
#include "game/hero/ThirdPersonController.h"
#include "game/kernel/GameEventCenter.h"
#include "game/missions/MissionBaseRegion.h"
#include "game/missions/MissionBaseRegionGroup.h"
#include "game/weapons/guns/GunData.h"
#include "game/weapons/guns/MonsterGun.h"

namespace {

using engine::Vector3;
using meleetest::ArgLog;
using meleetest::ErrorLog;
using meleetest::TimeLog;

// The tests cast the truck's call skill and follow the squad from the cast to its units' AI: the
// delay, the arrival at the doors, the moment each unit is shown and the start of its AI. TruckRow
// is the bundled unit that is spawned, while the other three ids exist only as skill rows of
// TruckTable, which Equip gives to that truck. Arrivals come from the "MonsterCreate" event
// through the static lists of Announced, and points and AI starts come from patched methods. Both
// have to be in place before the cast.
constexpr int32_t TruckRow = 450;
constexpr int32_t SquadTruck = 9600;
constexpr int32_t ShortTruck = 9610;
constexpr int32_t PlainTruck = 9620;

// 9600: a squad of three gunmen (row 1), two squads a life, and the roof gun; 9610: one
// squad whose third entry has two numbers and whose fourth has no attack points, its
// second unit a turret (row 6, no humanoid); 9620: no parameters.
std::string TruckTable() {
    std::string t =
        "Id\tSkillClass\tSkillAnimation\tDamageFactor\tbelongId\tskillIndex\tDistanceFrom\tDistance\tCd\tHitId\t"
        "js_Params\r\n";
    // The four lists belong together by position: entry 1 of monsterId is born at entry 1 of
    // bornPos and gets entry 1 of both attack lists. Each point is given in the truck-to-hero
    // frame, with z towards the hero.
    t += "9600\tTrackCallMonster\tSkill\t1\t9600\t1\t0\t0\t0\t1\t"
         R"({"Delay":0.5,"maxWave":2,"monsterId":[1,1,1],"bornPos":[[0,0,5],[2,0,3],[-2,0,3]],)"
         R"("attackPos1":[[0,0,6],[3,0,4],[-3,0,4]],"attackPos2":[[1,0,7],[4,0,5],[-4,0,5]]})"
         "\r\n";
    t += "9601\tTrackGunShoot\tShoot\t1\t9600\t2\t0\t0\t0\t1\t{\"ShootTime\":0.2,\"HitRate\":1}\r\n";
    // The lists are uneven on purpose. Units 0 and 1 have all their points, unit 2 has a born
    // point of two numbers, and unit 3 has no entry in attackPos1. maxWave is left out, so its
    // default applies.
    t += "9610\tTrackCallMonster\tSkill\t1\t9610\t1\t0\t0\t0\t1\t"
         R"({"Delay":0.1,"monsterId":[1,6,1,1],"bornPos":[[0,0,5],[0,0,4],[1,2],[0,0,3]],)"
         R"("attackPos1":[[0,0,6],[0,0,6],[0,0,6]],"attackPos2":[[0,0,7],[0,0,7],[0,0,7],[0,0,7]]})"
         "\r\n";
    // The last column is empty, so the skill has to work from its defaults.
    t += "9620\tTrackCallMonster\tSkill\t1\t9620\t1\t0\t0\t0\t1\t\r\n";
    return t;
}

// Every unit announced by "MonsterCreate" (at its arrival), in order, and when.
struct Announced {
    static void On(const EventArg& a) {
        // The unit is kept as an engine::Ref and its arrival time is stored at the same index, so
        // units[i] and at[i] must be added and cleared together.
        units.emplace_back(std::any_cast<MonsterBase*>(a));
        at.push_back(engine::Time::GameTime());
    }
    static void Clear() {
        units.clear();
        at.clear();
    }
    static inline std::vector<engine::Ref<MonsterBase>> units;
    static inline std::vector<float> at;
};

// The born and random paths handed to each unit's AI, in order.
struct Paths {
    // The lists are static because the patch is a lambda without captures, so they are emptied for
    // each new recording. The patched method still runs and the units get their paths.
    Paths() {
        born.clear();
        move.clear();
        EXPECT_TRUE(hp::InstallPatch("MonsterAiMgr.SetMovePoints", [](hp::Call& call) {
            born.push_back(call.Arg<RegionGroupListPtr>(0));
            move.push_back(call.Arg<RegionGroupListPtr>(1));
            call.Body();
        }));
    }
    // The patch is removed in the destructor, so it also goes when a failed ASSERT leaves the test
    // early.
    ~Paths() { hp::InstallPatch("MonsterAiMgr.SetMovePoints", nullptr); }
    static Vector3 At(const RegionGroupListPtr& list, size_t i) {
        // Nothing is checked here for null or size. A test has to assert the list and its length
        // before it asks for a point.
        return (*list)[i].Get()->PosGroup[0].Get()->GetTransform()->Position();
    }
    static inline std::vector<RegionGroupListPtr> born;
    static inline std::vector<RegionGroupListPtr> move;
};

// The fixture uses TruckTable as the skill table, starts a mission and listens for arriving units.
// The hero stands on +x, not on +z, so points that were not turned into the truck-to-hero frame
// would land in visibly wrong places.
class TruckSkill : public ::testing::Test {
protected:
    TruckSkill()
        : kit(CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
              {{"battle/monster_ai/monster_skill", TruckTable()}}) {
        EXPECT_TRUE(resources.ok) << resources.error;
        resources.StartDatabase();
        engine::Time::SetTimeScale(1);
        kit.StartMission();
        kit.StepSeconds(0.1f);
        hero = kit.SpawnCharacter({.name = "Hero", .position = {10, 0, 0}, .hp = 100000, .attack = 10});
        GamePlayer::SetActiveCharacter(hero);
        // The lists may still hold units of an earlier test, so they are emptied before the
        // listener can add to them.
        Announced::Clear();
        GameEventCenter::AddListener("MonsterCreate", &Announced::On);
    }
    ~TruckSkill() override {
        // The listener is removed before the kit is destroyed, since the members go only after
        // this body has run.
        GameEventCenter::RemoveListener("MonsterCreate", &Announced::On);
        GamePlayer::SetActiveCharacter(nullptr);
    }

    // A truck of row 450 whose skills are those of the test row.
    MonsterTruck* SpawnTruck(int32_t skillRow = SquadTruck, Vector3 at = {}) {
        auto* truck = kit.SpawnUnitOfRow<MonsterTruck>(TruckRow, at, 2);
        if (!truck) return nullptr;
        Equip(truck, skillRow);
        return truck;
    }
    static void Equip(MonsterBase* unit, int32_t skillRow) {
        // The id is changed just for the skill lookup and then put back, so the truck is again a
        // unit of row 450 for everything else. The last line writes TruckRow whatever the id was
        // before, so this helper suits only trucks of that row.
        unit->Deploy()->id = skillRow;
        MonsterSkillMgr* skills = unit->SkillMgr();
        skills->EquipMonsterSkill(skills->GetMonsterSkill());
        unit->Deploy()->id = TruckRow;
    }
    static MonsterTrackCallMonsterSkill* Call(MonsterBase* unit) {
        auto* s = dynamic_cast<MonsterTrackCallMonsterSkill*>(unit->SkillMgr()->GetSkillByIndex(1));
        EXPECT_TRUE(s);
        return s;
    }
    static void Cast(MonsterBase* unit, int32_t index) {
        MonsterSkill* s = unit->SkillMgr()->GetSkillByIndex(index);
        ASSERT_TRUE(s) << index;
        unit->SkillMgr()->LogicCastSkill(s->deploy->Id, nullptr);
    }
    void StepUntil(const std::function<bool()>& done, float seconds = 5) {
        // The time is game time. If the condition already holds no frame is stepped, and if the
        // time runs out the EXPECT reports it without ending the test.
        const float end = engine::Time::GameTime() + seconds;
        while (!done() && engine::Time::GameTime() < end) kit.Step();
        EXPECT_TRUE(done());
    }
    void KillAll() {
        // Units that are gone or already dead are skipped, so the helper can be called repeatedly
        // while the list grows. The frame after it lets the game take note of the deaths before
        // the next cast.
        for (auto& u : Announced::units)
            if (MonsterBase* m = u.Get(); m && !m->InDie()) m->HitMgr()->DirectDie(EDamageType::DirectDie, false);
        kit.Step();
    }
    static bool Shown(MonsterBase* m) { return m->RendererStateMgr()->GetEnableRenderer(); }

    BundledResources resources;
    CombatTestKit kit;
    Character* hero = nullptr;
};

}  // namespace

// The test checks the timetable of one squad. The call is requested 0.5 s after the cast. Counted
// from its arrival, unit i is shown after i x 0.2 s and its AI starts after 1 + i x 0.2 s, so the
// three start at 1.0, 1.2 and 1.4 s.
TEST_F(TruckSkill, UnloadsTheSquadAtAlternateDoorsShowsItInStepsAndStartsItsAi) {
    MonsterTruck* truck = SpawnTruck();
    ASSERT_TRUE(truck);
    EXPECT_EQ(truck->callTimes, 0);
    MonsterTrackCallMonsterSkill* call = Call(truck);
    ASSERT_TRUE(call);
    Paths paths;
    ArgLog<ThirdPersonParam::EFullActionType, 40> actions("ThirdPersonController.PlayFullBodyAction");
    TimeLog<40> borns("MonsterAiMgr.StartBorn");
    TimeLog<43> requests("MonsterTrackCallMonsterSkill.CallMonster");
    Cast(truck, 1);
    ASSERT_TRUE(call->InCast);
    // The call is counted at the cast, before anyone has arrived.
    EXPECT_EQ(truck->callTimes, 1);
    const float cast = engine::Time::GameTime();
    kit.StepSeconds(0.4f);
    EXPECT_TRUE(Announced::units.empty()) << "still in Delay";
    StepUntil([&] { return Announced::units.size() == 3; });
    ASSERT_EQ(requests.Count(), 1);
    EXPECT_NEAR(requests.times[0] - cast, 0.5f, 0.03f);
    EXPECT_FALSE(call->InCast);

    const Vector3 door1 = truck->GetCommonSlot(CommonSlot::OtherSlot1)->Position();
    const Vector3 door2 = truck->GetCommonSlot(CommonSlot::OtherSlot2)->Position();
    for (size_t i = 0; i < 3; ++i) {
        MonsterBase* unit = Announced::units[i].Get();
        ASSERT_TRUE(unit);
        EXPECT_EQ(unit->CreatorUid(), truck->UniqueId);
        // The doors alternate with the index: units 0 and 2 use the first slot, unit 1 the second.
        const Vector3 door = i % 2 == 0 ? door1 : door2;
        EXPECT_LT(Vector3::Distance(unit->GetTransform()->Position(), door), 0.3f) << i;
        EXPECT_EQ(Shown(unit), i == 0) << "unit " << i << " hidden until i x 0.2 s";
    }
    // Shown i x 0.2 s after its arrival with the get-off animation; its AI 1 s later.
    for (size_t i = 1; i < 3; ++i) {
        StepUntil([&] { return Shown(Announced::units[i].Get()); });
        EXPECT_NEAR(engine::Time::GameTime() - Announced::at[i], 0.2f * static_cast<float>(i), 0.03f) << i;
    }
    int getOff = 0;
    // Each comparison adds 1 when it is true, so other body actions in the log don't count.
    for (const auto& a : actions.calls) getOff += a.arg == ThirdPersonParam::EFullActionType::BornTruck;
    EXPECT_EQ(getOff, 3);
    StepUntil([&] { return borns.Count() == 3; });
    ASSERT_EQ(borns.Count(), 3);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(borns.times[i] - Announced::at[i], 1.0f + 0.2f * static_cast<float>(i), 0.03f) << i;

    // The points in the truck-to-hero frame: the hero along +x, so local x points to -z.
    ASSERT_EQ(paths.born.size(), 3u);
    // The truck is at the origin and the hero on +x, so a local point (x, 0, z) becomes (z, 0, -x)
    // in the world. The born point [2,0,3] gives (3, 0, -2), and the second attack point [4,0,5]
    // gives (5, 0, -4).
    const Vector3 landing[] = {{5, 0, 0}, {3, 0, -2}, {3, 0, 2}};
    const Vector3 second[] = {{7, 0, -1}, {5, 0, -4}, {5, 0, 4}};
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(paths.born[i] && paths.born[i]->size() == 1);
        // The first point of the move path comes from attackPos1 and the second from attackPos2;
        // the loop compares the second.
        ASSERT_TRUE(paths.move[i] && paths.move[i]->size() == 2);
        EXPECT_LT(Vector3::Distance(Paths::At(paths.born[i], 0), landing[i]), 0.01f) << i;
        EXPECT_LT(Vector3::Distance(Paths::At(paths.move[i], 1), second[i]), 0.01f) << i;
        EXPECT_EQ((*paths.born[i])[0].Get()->GetGameObject()->Name(), truck->GetGameObject()->Name() + "_pos");
    }
}

TEST_F(TruckSkill, CallsAgainOnlyAfterTheSquadIsWipedOutAndAtMostMaxWaveTimes) {
    MonsterTruck* truck = SpawnTruck();
    ASSERT_TRUE(truck);
    MonsterTrackCallMonsterSkill* call = Call(truck);
    ASSERT_TRUE(call);
    Cast(truck, 1);
    StepUntil([&] { return Announced::units.size() == 3; });
    const float stamped = call->GetLastCastTime();
    // A frame passes so that the clock differs from the stamped time. Otherwise a refused call
    // that stamped again would look the same.
    kit.Step();
    Cast(truck, 1);
    EXPECT_FALSE(call->InCast) << "the squad lives";
    EXPECT_EQ(call->GetLastCastTime(), stamped) << "no cool-down for a refused call";

    // The truck's own sons never block it.
    MonsterBase* son = kit.SpawnUnitOfRow(6, {}, 0);
    ASSERT_TRUE(son);
    // This unit has the truck as its creator, as a squad member has, but it is also listed in
    // SonMonster. It is not an announced unit, so KillAll leaves it alive, and the next cast must
    // succeed in spite of it.
    son->SetCreator(truck->UniqueId, 0);
    truck->SonMonster.emplace_back(son);
    KillAll();
    Cast(truck, 1);
    EXPECT_TRUE(call->InCast);
    EXPECT_EQ(truck->callTimes, 2);
    StepUntil([&] { return Announced::units.size() == 6; });
    KillAll();
    Cast(truck, 1);
    // The whole squad is dead here, so the number of calls is the reason for the refusal.
    EXPECT_FALSE(call->InCast) << "maxWave 2 reached";
    EXPECT_EQ(truck->callTimes, 2);
}

TEST_F(TruckSkill, RefusedWithoutCoolDownOnAUnitThatIsNoTruck) {
    MonsterHuman* human = kit.SpawnMonsterHuman({.name = "Human", .position = {}});
    ASSERT_TRUE(human);
    // The id is set by hand because Equip would write the truck's row into this humanoid.
    human->Deploy()->id = SquadTruck;
    human->SkillMgr()->EquipMonsterSkill(human->SkillMgr()->GetMonsterSkill());
    MonsterTrackCallMonsterSkill* call = Call(human);
    ASSERT_TRUE(call);
    Cast(human, 1);
    EXPECT_FALSE(call->InCast);
    EXPECT_EQ(call->GetLastCastTime(), 0);
}

TEST_F(TruckSkill, TheSquadDiesWithTheTruckOnlyWhileTheCallIsItsCurrentSkill) {
    struct Case {
        bool gunLast;
        bool squadDies;
    };
    // The two trucks differ in which skill was cast last. After the gun skill the call is no
    // longer the current one, so the truck's death leaves its squad alive. They stand at x -20 and
    // 20, well apart.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        Announced::Clear();
        MonsterTruck* truck = SpawnTruck(SquadTruck, {c.gunLast ? 20.0f : -20.0f, 0, 0});
        ASSERT_TRUE(truck);
        Cast(truck, 1);
        StepUntil([&] { return Announced::units.size() == 3; });
        if (c.gunLast) Cast(truck, 2);
        truck->HitMgr()->DirectDie(EDamageType::DirectDie, false);
        for (auto& u : Announced::units) {
            ASSERT_TRUE(u.Get());
            EXPECT_EQ(u.Get()->InDie(), c.squadDies) << "gun last " << c.gunLast;
        }
        EXPECT_EQ(truck->callTimes, 0) << "reset at death";
        // The squad of the second case survives its truck, so it is killed here before the test
        // ends.
        KillAll();
    }
}

TEST_F(TruckSkill, ATruckDyingInItsDelayCountsTheCallAndUnloadsNobody) {
    MonsterTruck* truck = SpawnTruck();
    ASSERT_TRUE(truck);
    MonsterTrackCallMonsterSkill* call = Call(truck);
    Cast(truck, 1);
    ASSERT_TRUE(call->InCast);
    EXPECT_EQ(truck->callTimes, 1);
    // The truck dies 0.2 s into the 0.5 s delay. The next second covers the time at which the
    // squad would have been requested.
    kit.StepSeconds(0.2f);
    truck->HitMgr()->DirectDie(EDamageType::DirectDie, false);
    EXPECT_FALSE(call->InCast);
    kit.StepSeconds(1);
    EXPECT_TRUE(Announced::units.empty());
}

TEST_F(TruckSkill, ARowWithoutParametersCallsOneEmptySquadInALife) {
    MonsterTruck* truck = SpawnTruck(PlainTruck);
    ASSERT_TRUE(truck);
    MonsterTrackCallMonsterSkill* call = Call(truck);
    ASSERT_TRUE(call);
    Cast(truck, 1);
    EXPECT_TRUE(call->InCast);
    // Without parameters there is no delay and no unit to wait for, so three frames are enough for
    // the cast to end.
    kit.Step(3);
    EXPECT_FALSE(call->InCast);
    EXPECT_TRUE(Announced::units.empty());
    Cast(truck, 1);
    EXPECT_FALSE(call->InCast) << "maxWave defaults to 1";
    EXPECT_EQ(truck->callTimes, 1);
}

// Of the four entries only units 0 and 1 have all their points. Unit 0 is a gunman and is
// announced. Unit 1 is a turret, which gets no get-off step: it is neither announced nor shown,
// and its AI isn't started. The two faulty entries together give one error.
TEST_F(TruckSkill, ShortPositionListsSkipTheirUnitsWithOneErrorAndANonHumanStaysHidden) {
    ErrorLog errors;
    TimeLog<41> borns("MonsterAiMgr.StartBorn");
    MonsterTruck* truck = SpawnTruck(ShortTruck);
    ASSERT_TRUE(truck);
    Cast(truck, 1);
    StepUntil([&] { return Announced::units.size() == 1; });
    kit.StepSeconds(1.5f);
    EXPECT_EQ(Announced::units.size(), 1u) << "the turret is not announced";
    EXPECT_EQ(errors.Count("lacks a point"), 1);
    EXPECT_EQ(errors.Count("缺少下车动作 6"), 1);
    EXPECT_EQ(borns.Count(), 1);
    MonsterBase* turret = nullptr;
    // The turret is missing from the announced units, so it is searched for among all monsters by
    // its creator. The gunman has the same creator and is left out by the cast.
    MonsterBase::EntitySet.ForEach([&](MonsterBase* m) {
        if (m->CreatorUid() == truck->UniqueId && !dynamic_cast<MonsterHuman*>(m)) turret = m;
    });
    ASSERT_TRUE(turret);
    EXPECT_FALSE(Shown(turret));

    // The turret blocks the next squad until it dies; the row's error is not repeated.
    Call(truck)->ClearCd();
    // The row allows one call in a life. Resetting the count and the cool-down leaves the living
    // turret as the reason for the refusal.
    truck->callTimes = 0;
    Cast(truck, 1);
    EXPECT_FALSE(Call(truck)->InCast);
    turret->HitMgr()->DirectDie(EDamageType::DirectDie, false);
    KillAll();
    Cast(truck, 1);
    EXPECT_TRUE(Call(truck)->InCast);
    kit.StepSeconds(0.5f);
    // The second squad has passed its 0.1 s delay by now, and the faulty entries have not been
    // reported again.
    EXPECT_EQ(errors.Count("lacks a point"), 1);
}

// Each shown or started unit depends on a step that runs after its arrival. The test ends two
// units in between, one by death and one by its return to the pool, and leaves the second alone to
// show that the remaining steps still run.
TEST_F(TruckSkill, LateStepsReachNeitherADeadUnitNorOneSpawnedAgain) {
    MonsterTruck* truck = SpawnTruck();
    ASSERT_TRUE(truck);
    TimeLog<42> borns("MonsterAiMgr.StartBorn");
    Cast(truck, 1);
    StepUntil([&] { return Announced::units.size() == 3; });
    MonsterBase* first = Announced::units[0].Get();
    MonsterBase* third = Announced::units[2].Get();
    // The first dies before its AI starts; the third goes to its pool before it is shown
    // and comes back as a new spawn.
    first->HitMgr()->DirectDie(EDamageType::DirectDie, false);
    MonsterFactory::DestroyMonster(third);
    MonsterBase* again = kit.SpawnUnitOfRow(1, {30, 0, 0}, 0);
    ASSERT_TRUE(again);
    // The new spawn is hidden on purpose. If the old step for the third unit still acted on it, it
    // would become visible.
    again->EnableRenderer(false, CreatureRendererState::Skill);
    kit.StepSeconds(2);
    // The pool hands back the same object, so its address alone can't tell a late step that the
    // unit it was meant for is gone.
    EXPECT_EQ(again, third) << "the parked unit came back";
    EXPECT_EQ(borns.Count(), 1) << "only the second unit's AI starts";
    EXPECT_FALSE(Shown(again)) << "a later spawn is not shown by the old step";
}

// The bundled rows of the truck, the sniper, the shield bearer, the buffed gunman and the
// escaping gunman: each unit comes with its skills of the right classes, parsed cleanly.
TEST(BundledTruckAndTimingRows, EachUnitLoadsItsSkillsWithoutAnError) {
    CombatTestKit kit(CombatTest::SeedOf("BundledTruckAndTimingRows"));
    BundledResources resources;
    ASSERT_TRUE(resources.ok) << resources.error;
    resources.StartDatabase();
    // The log starts before the units are spawned, so errors raised while their skills are parsed
    // are caught.
    ErrorLog errors;
    struct Case {
        int32_t row;
        std::vector<std::string> classes;
    };
    const Case cases[] = {
        {450, {"MonsterTrackCallMonsterSkill", "MonsterTrackGunShootSkill"}},
        {451, {"MonsterSnipeSkill"}},
        {452, {"MonsterShieldAddBuffSkill", "MonsterHumanShootSkill"}},
        {453, {"MonsterAddBuffSkill", "MonsterHumanShootSkill"}},
        {454, {"MonsterTurnToSkill", "MonsterDelaySkill", "MonsterEscapeSkill"}},
    };
    for (const Case& c : cases) {
        // The rows are 5 m apart along x: row 450 stands at 0 and row 454 at 20.
        MonsterBase* unit = kit.SpawnUnitOfRow(c.row, {static_cast<float>(c.row - 450) * 5, 0, 0}, 2);
        ASSERT_TRUE(unit) << c.row;
        for (size_t i = 0; i < c.classes.size(); ++i) {
            // Skill indexes start at 1 and the class list at 0, so the first class belongs to
            // index 1.
            MonsterSkill* s = unit->SkillMgr()->GetSkillByIndex(static_cast<int32_t>(i) + 1);
            ASSERT_TRUE(s) << c.row << " index " << i + 1;
            EXPECT_EQ(s->GetType().Name(), c.classes[i]) << c.row;
            EXPECT_TRUE(s->Params()) << c.row << " index " << i + 1;
        }
    }
    EXPECT_EQ(errors.Count("JSON"), 0);
}

TEST(BundledTruckAndTimingRows, TheTrucksRoofGunCarriesTheDataOfItsGunRow) {
    CombatTestKit kit(CombatTest::SeedOf("TheTrucksRoofGunCarriesTheDataOfItsGunRow"));
    BundledResources resources;
    ASSERT_TRUE(resources.ok) << resources.error;
    resources.StartDatabase();
    ErrorLog errors;
    MonsterBase* truck = kit.SpawnUnitOfRow(TruckRow, {}, 2);
    ASSERT_TRUE(truck);
    auto* gunSkill = dynamic_cast<MonsterTrackGunShootSkill*>(truck->SkillMgr()->GetSkillByIndex(2));
    ASSERT_TRUE(gunSkill);
    // No skill has been cast, so the gun must already be there once the truck has spawned.
    MonsterGun* gun = gunSkill->Gun.Get();
    ASSERT_TRUE(gun);
    ASSERT_TRUE(gun->GunData);
    EXPECT_EQ(gun->GunData->ItemId, MonsterTrackGunShootSkill::GunRow);
    EXPECT_EQ(errors.Count("SourceData.id"), 0);
    EXPECT_EQ(errors.Count("no gun row"), 0);
}
