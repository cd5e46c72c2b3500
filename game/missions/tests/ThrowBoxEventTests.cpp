// The box-throw event: the box created at a pair's spawn point and thrown towards its
// direction point (impulse, spin, constant pull), the counts the wave's win reads, the
// turn held back after a revive, and a box the factory cannot make.

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterFactory.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"
#include "game/kernel/TimeUtility.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionThrowBoxEvent.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/scene/BoxThrowData.h"
#include "game/missions/scene/MissionBoxVectorRegionRoot.h"
#include "game/modes/BoxShootModeMgr.h"

namespace {

using engine::Vector3;

// The same id stands in the table row and in the event's monsterID; the event finds its box
// through it.
constexpr int32_t Box = 350;

// A tab-separated table with a header row and one box, given to the kit in place of its monster
// table. The values must follow the order of the header's columns.
std::string BoxTable() {
    return "id\tsz_name\tmodel\tentityClass\tcalcWaveCount\r\n" + std::to_string(Box) +
           "\tBox\tmonster/box/box.prefab\tMonsterBox\t1\r\n";
}

// What "MonsterCreate" and "MonsterDie" carried, and the thrown box's body at its throw.
struct Seen {
    // An entry is null when the event carried something other than a monster.
    std::vector<MonsterBase*> created, died;
    Vector3 impulse;
    bool pullOn = false;
    Vector3 pull;
};
// The listeners are plain functions and can't capture the fixture, so they reach the running
// test's record through this pointer. It must be set while they are registered, as they don't
// check it.
Seen* seen = nullptr;

// The pointer form of any_cast gives null for another type where the other form would throw.
MonsterBase* UnitOf(const EventArg& arg) {
    MonsterBase* const* unit = std::any_cast<MonsterBase*>(&arg);
    return unit ? *unit : nullptr;
}
// Runs inside the creation event, so it sees the body at the throw, before further frames let the
// pull change its velocity. Each call overwrites the body values, which therefore belong to the
// latest box.
void OnCreate(const EventArg& arg) {
    MonsterBase* box = UnitOf(arg);
    seen->created.push_back(box);
    if (!box) return;
    // For a body that starts at rest, velocity times mass gives back the impulse it received,
    // whatever the mass is.
    if (auto* body = box->GetComponent<engine::Rigidbody>()) seen->impulse = body->Velocity() * body->Mass();
    if (auto* pull = box->GetComponent<engine::ConstantForce>()) {
        seen->pullOn = pull->Enabled();
        seen->pull = pull->force;
    }
}
void OnDie(const EventArg& arg) { seen->died.push_back(UnitOf(arg)); }

// A box-vector root of two pairs high above the kit's scene; pair i throws from its spawn
// point towards spawn + offsets[i].
class ThrowBoxEventTest : public ::testing::Test {
protected:
    // The seed comes from the test's name, so each test makes the same random choices on every
    // run.
    ThrowBoxEventTest()
        : kit(CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
              {{"battle/monster/monster", BoxTable()}}) {}

    void SetUp() override {
        // If loading fails, the fatal assertion leaves SetUp and the test body is skipped, but
        // TearDown still runs.
        ASSERT_TRUE(resources.ok) << resources.error;
        resources.StartDatabase();
        mission = kit.StartMission();
        hero = kit.SpawnHero({.name = "Hero", .position = {0, -1, -10}});
        GamePlayer::SetActiveCharacter(hero);
        BoxShootModeMgr::IsTestMode = true;  // no landing misses while the tests look
        // The wall clock reads now in seconds since 1970. A test moves real time by changing that
        // member, independently of the frames it steps.
        engine::WallClock::SetSource([this] { return TimeUtility::Ticks1970 + now * TimeUtility::TicksPerSecond; });
        // With no delay added, the game's time equals now exactly, which the revive test relies on
        // to the second.
        TimeUtility::_delaySeconds = 0;
        now = 1000;
        // Set before the listeners are added, since they write through it without a check.
        seen = &record;
        GameEventCenter::AddListener(GameEventName::MonsterCreate, &OnCreate);
        GameEventCenter::AddListener(GameEventName::MonsterDie, &OnDie);

        engine::GameObject* rootGo = engine::GameObject::Create("Boxes");
        root = rootGo->AddComponent<MissionBoxVectorRegionRoot>();
        // Both offsets are 5 long, so the unit directions come out even: (0, 3, 4) becomes (0,
        // 0.6, 0.8) and (3, 0, 4) becomes (0.6, 0, 0.8).
        const Vector3 offsets[2] = {{0, 3, 4}, {3, 0, 4}};
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* pairGo = engine::GameObject::Create("Pair" + std::to_string(i));
            pairGo->GetTransform()->SetParent(rootGo->GetTransform(), false);
            auto* pair = pairGo->AddComponent<BoxThrowData>();
            engine::GameObject* spawn = engine::GameObject::Create("Spawn");
            spawn->GetTransform()->SetPosition(SpawnAt[i]);
            engine::GameObject* direction = engine::GameObject::Create("Direction");
            direction->GetTransform()->SetPosition(SpawnAt[i] + offsets[i]);
            pair->spawnPoint = spawn->GetTransform();
            pair->directionPoint = direction->GetTransform();
            root->pointPairList.emplace_back(pair);
        }
        event = engine::GameObject::Create("Throw")->AddComponent<MissionThrowBoxEvent>();
        event->monsterID = Box;
        event->regionRoot = root;
    }
    void TearDown() override {
        // The listeners go first and the pointer they write through is cleared after them.
        GameEventCenter::RemoveListener(GameEventName::MonsterCreate, &OnCreate);
        GameEventCenter::RemoveListener(GameEventName::MonsterDie, &OnDie);
        seen = nullptr;
        // The clock source holds this fixture's address and must not outlive it.
        engine::WallClock::SetSource(nullptr);
        BoxShootModeMgr::IsTestMode = false;
        // The factory keeps dead boxes for reuse, so it is emptied while the kit that owns the
        // scene still exists.
        MonsterFactory::ClearAll();
        GamePlayer::SetActiveCharacter(nullptr);
    }

    // Fires the event and gives the queue (a turn every 0.25 s) and the factory their frames.
    void Fire() {
        event->DoEvent();
        kit.StepSeconds(0.3f);
        kit.Step(10);
    }
    MonsterBase* Thrown() { return record.created.empty() ? nullptr : record.created.back(); }

    // The spawn points are 40 units apart, so the nearer one tells which pair a box came from.
    static constexpr Vector3 SpawnAt[2] = {{20, 30, 20}, {-20, 30, 20}};

    // Declared before the kit, so the resources are still there while the kit is destroyed.
    BundledResources resources;
    CombatTestKit kit;
    Mission* mission = nullptr;
    TestCreature* hero = nullptr;
    MissionBoxVectorRegionRoot* root = nullptr;
    MissionThrowBoxEvent* event = nullptr;
    Seen record;
    int64_t now = 0;
};

TEST_F(ThrowBoxEventTest, ABoxIsThrownFromItsPairTowardsTheDirectionPointAndShotDownOnce) {
    // A fresh event already counts its box as waiting, so it can't report all destroyed before it
    // has thrown.
    EXPECT_EQ(event->_waitingCount, 1);
    EXPECT_EQ(event->_aliveCount, 0);
    engine::LogCapture log;
    // DoEvent just queues the turn and sets PreFinish. IsFinish follows once the queue has run it.
    event->DoEvent();
    EXPECT_TRUE(event->PreFinish);
    EXPECT_FALSE(event->IsFinish) << "the turn waits for the queue";
    kit.Step(10);
    MonsterBase* box = Thrown();
    ASSERT_TRUE(box);
    ASSERT_EQ(record.created.size(), 1u);
    EXPECT_EQ(box->throwBoxEvent(), event);
    EXPECT_TRUE(event->IsFinish);
    // The throw moves the box from the waiting count to the alive count. IsAllDestroyed needs both
    // at zero.
    EXPECT_EQ(event->_waitingCount, 0);
    EXPECT_EQ(event->_aliveCount, 1);
    EXPECT_FALSE(event->IsAllDestroyed());

    // Which pair came decides the direction: (0, 0.6, 0.8) or (0.6, 0, 0.8), times a strength.
    const bool first = (box->GetTransform()->Position() - SpawnAt[0]).SqrMagnitude() <
                       (box->GetTransform()->Position() - SpawnAt[1]).SqrMagnitude();
    const Vector3 direction = first ? Vector3(0, 0.6f, 0.8f) : Vector3(0.6f, 0, 0.8f);
    // The direction has length 1, so the impulse's length is the strength itself.
    const float strength = record.impulse.Magnitude();
    bool listed = false;
    // The strength must be one of four values 0.1 apart, and a tolerance of 0.001 can't confuse
    // them. With 5.2 and the first pair the impulse is (0, 3.12, 4.16).
    for (float s : {5.1f, 5.2f, 5.3f, 5.4f}) listed = listed || std::fabs(strength - s) < 1e-3f;
    EXPECT_TRUE(listed) << strength;
    EXPECT_NEAR(record.impulse.x, direction.x * strength, 1e-3f);
    EXPECT_NEAR(record.impulse.y, direction.y * strength, 1e-3f);
    EXPECT_NEAR(record.impulse.z, direction.z * strength, 1e-3f);
    EXPECT_TRUE(record.pullOn);
    EXPECT_EQ(record.pull, Vector3(0, -2, 0));
    // The log line is matched in pieces, because the strength and the pair differ with the random
    // choice.
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "扔箱子 "));
    EXPECT_TRUE(log.Contains(std::string(" ") + std::to_string(Box) + " 力 "));
    EXPECT_TRUE(log.Contains(std::string(" 点 Pair") + (first ? "0" : "1")));

    // Shot down: its death and its shot both report; the count falls once.
    box->AttrMgr()->ResetMaxHp(10);
    box->AttrMgr()->SetHp(10);
    // An attack of 100 against 10 HP kills with this one hit. The pooled record is handed over to
    // Hit and is not freed here.
    box->Hit(hero, 0, box->Center(), DamageParamPool::Create(1, 100, hero), EDamageType::Bullet);
    // A second decrease for the same box would have left -1.
    EXPECT_EQ(event->_aliveCount, 0);
    EXPECT_EQ(record.died, std::vector<MonsterBase*>{box}) << "one \"MonsterDie\"";
    EXPECT_TRUE(event->IsAllDestroyed());

    // Reset and thrown again: the parked box returns, thrown from the other pair; its pull,
    // switched off meanwhile with another force, is switched on and keeps that force.
    kit.Step(3);
    auto* pull = box->GetComponent<engine::ConstantForce>();
    ASSERT_TRUE(pull);
    pull->SetEnabled(false);
    pull->force = {0, -5, 0};
    // The reset puts the box back into the waiting count, so the same event can throw once more.
    event->DoReset();
    EXPECT_EQ(event->_waitingCount, 1);
    EXPECT_FALSE(event->IsAllDestroyed());
    Fire();
    ASSERT_EQ(record.created.size(), 2u);
    // The factory returned the same object, which is why the changes made to its pull above are
    // still there.
    EXPECT_EQ(Thrown(), box);
    // Of the two pairs the unused one comes next, so the second throw names the pair that the
    // first did not.
    EXPECT_TRUE(log.Contains(std::string(" 点 Pair") + (first ? "1" : "0")));
    EXPECT_TRUE(record.pullOn);
    EXPECT_EQ(record.pull, Vector3(0, -5, 0));
}

TEST_F(ThrowBoxEventTest, NoBoxIsThrownWithinTwoSecondsOfAReviveTheTurnRetriesEveryHalfSecondOfRealTime) {
    // The revive is at 100, so the turns see gaps of 1, 2 and 3 seconds. A gap of exactly 2 still
    // waits, and 3 is the first to throw.
    now = 101;
    mission->latestReviveTime = 100;
    Fire();
    EXPECT_TRUE(record.created.empty()) << "a turn at 101 waits";
    EXPECT_EQ(event->_waitingCount, 1);
    now = 102;
    // Slightly more than the half second between tries, so a retry falls within these frames and
    // sees the new clock value.
    kit.StepSeconds(0.55f);
    EXPECT_TRUE(record.created.empty()) << "a turn at 102 waits";
    now = 103;
    kit.StepSeconds(0.55f);
    kit.Step(10);
    EXPECT_EQ(record.created.size(), 1u) << "a turn at 103 throws";
    EXPECT_EQ(event->_waitingCount, 0);
    EXPECT_EQ(event->_aliveCount, 1);
}

TEST_F(ThrowBoxEventTest, ABoxTheFactoryCannotMakeIsNoBoxAliveSoTheEventCanStillReportAllDestroyed) {
    auto* wave = engine::GameObject::Create("Wave")->AddComponent<MissionWaveRoot>();
    // A wave of this type judges its boxes by the throw events in its list.
    wave->WaveType = EWaveType::SHOOT_BOX;
    wave->ThrowBoxEvents.emplace_back(event);
    EXPECT_FALSE(wave->IsAllBoxDestroyed()) << "a box still to come";
    // The box table has no row for this id, so the factory makes nothing.
    event->monsterID = 999999;
    Fire();
    EXPECT_TRUE(record.created.empty());
    // The turn finishes although no box came, and the waiting count still falls. A count left at 1
    // would keep the wave from being won.
    EXPECT_TRUE(event->IsFinish);
    EXPECT_EQ(event->_waitingCount, 0);
    EXPECT_EQ(event->_aliveCount, 0);
    EXPECT_TRUE(event->IsAllDestroyed());
    EXPECT_TRUE(wave->IsAllBoxDestroyed()) << "the box wave can be won";

    // Without pairs to throw from: likewise, and logged.
    event->DoReset();
    // The id is valid again, so the missing pairs are the one reason left for the failure.
    event->monsterID = Box;
    root->pointPairList.clear();
    // The capture starts after the first failure, so the error found below belongs to the empty
    // pair list.
    engine::LogCapture log;
    Fire();
    EXPECT_TRUE(record.created.empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no throw pair"));
    EXPECT_TRUE(event->IsAllDestroyed());
}

}  // namespace
