// The truck, sniper and escape phases of the vehicles battle: units of the bundled rows
// fight the hero at cover A by their own AI.

#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/HotfixSlots.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/CreatureRendererState.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterHuman.h"
#include "game/enemies/MonsterTruck.h"
#include "game/enemyskills/MonsterSkillMgr.h"
#include "game/enemyskills/MonsterSnipeSkill.h"
#include "game/enemyskills/MonsterTrackCallMonsterSkill.h"
#include "game/enemyskills/tests/acceptance/VehiclesTrucksAndSnipersFixture.h"
#include "game/kernel/GameEventCenter.h"
#include "game/missions/MissionBaseRegion.h"
#include "game/missions/MissionBaseRegionGroup.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"

namespace {

using engine::Vector3;

constexpr int32_t TruckRow = 450;
constexpr int32_t SniperRow = 451;
constexpr int32_t EscapeRow = 454;

// Units announced by "MonsterCreate", with the game time of each.
struct Announced {
    // Static, so it can be registered as a plain function pointer and needs no object. The test
    // that uses it has to clear both lists and add and remove the listener itself.
    static void On(const EventArg& a) {
        // any_cast needs the exact stored type: an event carrying a pointer to a derived class
        // would throw here.
        units.emplace_back(std::any_cast<MonsterBase*>(a));
        at.push_back(engine::Time::GameTime());
    }
    static inline std::vector<engine::Ref<MonsterBase>> units;
    static inline std::vector<float> at;
};

// The game time of each call of one patched method.
template <int N>
struct Calls {
    // N is not used in the body; it only gives each counter its own static list, which the
    // captureless patch lambda can reach. Two counters alive together need different numbers: with
    // the same N, the second constructor would clear the first one's times and both would then
    // fill one list.
    explicit Calls(const char* name) : name_(name) {
        times.clear();
        EXPECT_TRUE(hp::InstallPatch(name, [](hp::Call& call) {
            times.push_back(engine::Time::GameTime());
            call.Body();
        }));
    }
    // Runs on an early return from a failed ASSERT too, so the patch does not outlast the test
    // body. The name is kept as a bare pointer and must outlive the counter, as a string literal
    // does.
    ~Calls() { hp::InstallPatch(name_, nullptr); }
    int Count() const { return static_cast<int>(times.size()); }
    static inline std::vector<float> times;

private:
    const char* name_;
};

// Each unit's born path (its landing point), in the order handed over.
struct Landings {
    Landings() {
        points.clear();
        EXPECT_TRUE(hp::InstallPatch("MonsterAiMgr.SetMovePoints", [](hp::Call& call) {
            const RegionGroupListPtr born = call.Arg<RegionGroupListPtr>(0);
            // Paths that are null or hold any number of groups but one pass through unrecorded.
            if (born && born->size() == 1)
                points.push_back((*born)[0].Get()->PosGroup[0].Get()->GetTransform()->Position());
            call.Body();
        }));
    }
    ~Landings() { hp::InstallPatch("MonsterAiMgr.SetMovePoints", nullptr); }
    static inline std::vector<Vector3> points;
};

bool Shown(MonsterBase* m) { return m->RendererStateMgr()->GetEnableRenderer(); }

}  // namespace

TEST_F(VehiclesTrucksAndSnipers, TruckUnloadsItsSquadAtAlternateDoorsInStepsAndRefusesASecondWhileOneLives) {
    StartBattle(false);
    Announced::units.clear();
    Announced::at.clear();
    // Registered before the truck is spawned, so its first unit cannot be announced unheard.
    GameEventCenter::AddListener("MonsterCreate", &Announced::On);
    Landings landings;
    Calls<1> borns("MonsterAiMgr.StartBorn");
    auto* truck = Spawn<MonsterTruck>(TruckRow, 1);
    ASSERT_TRUE(truck);
    auto* call = dynamic_cast<MonsterTrackCallMonsterSkill*>(truck->SkillMgr()->GetSkillByIndex(1));
    ASSERT_TRUE(call);
    // Births up to here, the truck's own included if it has one, are subtracted later so that the
    // count of 3 covers the squad alone.
    const int bornsBefore = borns.Count();
    StepUntil([&] { return Announced::units.size() == 3; }, 30);
    ASSERT_EQ(Announced::units.size(), 3u);
    EXPECT_EQ(truck->callTimes, 1);
    const Vector3 door1 = truck->GetCommonSlot(CommonSlot::OtherSlot1)->Position();
    const Vector3 door2 = truck->GetCommonSlot(CommonSlot::OtherSlot2)->Position();
    for (size_t i = 0; i < 3; ++i) {
        MonsterBase* unit = Announced::units[i].Get();
        ASSERT_TRUE(unit);
        EXPECT_EQ(unit->CreatorUid(), truck->UniqueId);
        // Units 0 and 2 belong at the first door, unit 1 at the second. This is checked before the
        // clock moves on, while they still stand there.
        EXPECT_LT(Vector3::Distance(unit->GetTransform()->Position(), i % 2 == 0 ? door1 : door2), 0.5f) << i;
    }
    // Unit 0 is skipped because its delay is 0.2 * 0 = 0. Units 1 and 2 show 0.2 s and 0.4 s after
    // their own announcements; going in rising order finds unit 2 still hidden when its turn
    // comes.
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_FALSE(Shown(Announced::units[i].Get())) << i;
        StepUntil([&] { return Shown(Announced::units[i].Get()); }, 1);
        EXPECT_NEAR(engine::Time::GameTime() - Announced::at[i], 0.2f * static_cast<float>(i), 0.03f) << i;
    }
    // Each walks towards its landing point once its AI has started.
    StepUntil([&] { return borns.Count() - bornsBefore == 3; }, 2);
    // Guards the indexing below, which pairs points[i] with units[i] and so relies on paths being
    // handed over in the order of the announcements.
    ASSERT_EQ(landings.points.size(), 3u);
    std::vector<float> startDist;
    for (size_t i = 0; i < 3; ++i)
        startDist.push_back(
            Vector3::Distance(Announced::units[i].Get()->GetTransform()->Position(), landings.points[i]));
    kit.StepSeconds(1.5f);
    for (size_t i = 0; i < 3; ++i) {
        const float now = Vector3::Distance(Announced::units[i].Get()->GetTransform()->Position(), landings.points[i]);
        // Tests progress, not arrival: a unit that began 6 from its point must now be nearer than
        // 5.5.
        EXPECT_LT(now, startDist[i] - 0.5f) << "unit " << i << " walks its point";
    }

    // A second squad is refused while one of the first lives.
    call->ClearCd();
    // The cooldown was just cleared, so it cannot be what refuses this cast.
    truck->SkillMgr()->LogicCastSkill(call->deploy->Id, nullptr);
    EXPECT_FALSE(call->InCast);
    EXPECT_EQ(truck->callTimes, 1);
    GameEventCenter::RemoveListener("MonsterCreate", &Announced::On);
}

TEST_F(VehiclesTrucksAndSnipers, SniperAimStartsBesideTheHeroLocksAndItsAnimationEventFiresOneBullet) {
    StartBattle(false);
    Calls<2> anims("MonsterSkill.PlaySkillAnimation");
    Calls<3> shots("BaseBullet.Shoot");
    auto* sniper = Spawn<MonsterHuman>(SniperRow, 0);
    ASSERT_TRUE(sniper);
    auto* snipe = dynamic_cast<MonsterSnipeSkill*>(sniper->SkillMgr()->GetSkillByIndex(1));
    ASSERT_TRUE(snipe);
    StepUntil([&] { return snipe->InCast; }, 30);
    ASSERT_TRUE(snipe->InCast);
    // Measured once the cast is first seen, when the aim may already have moved, hence the looser
    // lower bound: 1.95 passes, 1.85 does not.
    const float start = (snipe->CurAimPos - sniper->Target()).Magnitude();
    EXPECT_GT(start, 1.9f) << "the sweep starts StartAimDist beside the hero";
    EXPECT_LE(start, 2.01f);
    StepUntil([&] { return snipe->StartLockTime > 0; }, 2);
    EXPECT_LE((snipe->CurAimPos - sniper->Target()).Magnitude(), MonsterSnipeSkill::LockDistance);
    StepUntil([&] { return anims.Count() == 1; }, 2);
    // Starting the animation must not fire by itself.
    EXPECT_EQ(shots.Count(), 0);
    // The snipe animation's event reaches the unit as its first skill moment.
    sniper->SkillAction_1();
    kit.Step(2);
    EXPECT_EQ(shots.Count(), 1);
    EXPECT_FALSE(snipe->InCast);
}

TEST_F(VehiclesTrucksAndSnipers, EscapeUnitRaisesTheWavesEscapeCountAndDies) {
    StartBattle(false);
    MissionWaveRoot* wave = MissionWaveMgr::WaveMgr()->CurWave;
    ASSERT_TRUE(wave);
    // Read before the spawn, so the final check holds whatever count the wave starts with.
    const int32_t before = wave->TotalEscapeEnemy;
    auto* unit = Spawn<MonsterHuman>(EscapeRow, 2);
    ASSERT_TRUE(unit);
    // The unit may be destroyed during the wait, which would leave the raw pointer dangling. The
    // wait therefore asks the Ref and takes an empty one as the end, just like a dying unit.
    const engine::Ref<MonsterBase> ref(unit);
    StepUntil([&] { return !ref.Get() || ref.Get()->InDie(); }, 30);
    EXPECT_EQ(wave->TotalEscapeEnemy, before + 1);
    EXPECT_FALSE(hero->InDie()) << "below the wave's escape limit";
}
