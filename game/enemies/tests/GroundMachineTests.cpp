// The ground machines: the robot's protection stages, its stored-direction turning and
// its move turns, its footfalls and the checks its gun skill asks; the truck's heading
// at a path end and its wreck.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "engine/script/HotfixSlots.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/CreatureSfxMgr.h"
#include "game/enemies/MonsterRobot.h"
#include "game/enemies/MonsterTruck.h"
#include "game/enemies/tests/MachineTestUnits.h"
#include "game/hero/ThirdPersonController.h"
#include "game/presentation/Sound.h"

namespace {

using engine::Vector3;
constexpr float Frame = 0.02f;

class GroundMachineTest : public MachineUnitTest {
protected:
    static void Kill(MonsterBase* m) { m->HitMgr()->SelfDie(0, false, false); }
    static bool Protected(MonsterBase* m) {
        return m->ImmuneMgr()->Has(EImmuneState::Aoe) && m->ImmuneMgr()->Has(EImmuneState::BulletHit);
    }
    // A robot with sons in the slots given (201 to 206).
    MonsterRobot* RobotWithSons(const std::vector<int>& slots, std::vector<Monster*>* sons = nullptr) {
        auto* robot = SpawnAs<MonsterRobot>({.name = "Robot"});
        for (int slot : slots) {
            Monster* son = AddSon(robot, static_cast<CommonSlot>(slot));
            // Pushed in the order of the slots, so sons[i] is the son in slots[i]; the tests below
            // pick sons by that index.
            if (sons) sons->push_back(son);
        }
        return robot;
    }
};

// ---- Robot: stages ----

TEST_F(GroundMachineTest, RobotWaitsProtectedForExactlyFiveSons) {
    // One son too few, the right number and one too many. With four or six the robot must stay at
    // stage 0, still protected, through all three steps.
    const std::vector<std::vector<int>> layouts = {
        {201, 202, 203, 204}, {201, 202, 203, 204, 205}, {201, 202, 203, 204, 205, 206}};
    for (const auto& slots : layouts) {
        SCOPED_TRACE(slots.size());
        MonsterRobot* robot = RobotWithSons(slots);
        EXPECT_TRUE(Protected(robot));
        kit.Step(3);
        EXPECT_EQ(robot->stage, slots.size() == 5 ? 1 : 0);
        EXPECT_TRUE(Protected(robot));
    }
}

TEST_F(GroundMachineTest, RobotOpensUpWhenOneSonIsLeftWhicheverItIs) {
    struct Case {
        const char* name;
        std::vector<int> slots;
        // Index of the son left alive.
        size_t survivor;
    };
    // The survivors are chosen to show that the count of living sons decides, not which one is
    // left. The third layout has five sons but none in 205, so stage 1 is reached with no second
    // target to hide.
    const Case cases[] = {
        {"the hidden last target", {201, 202, 203, 204, 205}, 4},
        {"a gun", {201, 202, 203, 204, 205}, 0},
        {"no son in slot 205", {201, 202, 203, 204, 206}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Monster*> sons;
        MonsterRobot* robot = RobotWithSons(c.slots, &sons);
        kit.Step();
        ASSERT_EQ(robot->stage, 1);
        Monster* hidden = c.slots[4] == 205 ? sons[4] : nullptr;
        EXPECT_EQ(robot->SecondTarget(), hidden ? hidden->GetGameObject() : nullptr);
        if (hidden) EXPECT_FALSE(hidden->GetGameObject()->ActiveSelf());
        for (size_t i = 0; i < sons.size(); ++i) {
            if (i == c.survivor) continue;
            // One son dies per step, so the list goes 4, 3, 2, 1. The stage has to hold at 1, with
            // the protection up, until exactly one is left, and then both change in that same
            // step.
            Kill(sons[i]);
            kit.Step();
            const bool last = robot->SonMonster.size() == 1;
            EXPECT_EQ(robot->stage, last ? 2 : 1);
            EXPECT_EQ(Protected(robot), !last);
        }
        EXPECT_EQ(robot->ImmuneMgr()->State(), EImmuneState::None);
        // In the "a gun" case the hidden son is itself the last one killed. Its object must still
        // be shown when the robot opens up, although another son is the survivor.
        if (hidden) EXPECT_TRUE(hidden->GetGameObject()->ActiveSelf()) << "shown as the last target";

        // Death resets the stage; a new life is protected again.
        Kill(robot);
        // Read straight after the kill with no step between, so the reset belongs to the death
        // itself and not to a later frame update.
        EXPECT_EQ(robot->stage, 0);
        robot->OnPreDestroy();
        robot->InitAlways(false);
        EXPECT_TRUE(Protected(robot));
    }
}

TEST_F(GroundMachineTest, RobotGunsStopWhenTheirSonIsGoneOrDying) {
    std::vector<Monster*> sons;
    MonsterRobot* robot = RobotWithSons({202, 203}, &sons);
    EXPECT_EQ(robot->GetMonsterBySlot(202), sons[0]);
    EXPECT_EQ(robot->GetMonsterBySlot(204), nullptr);
    EXPECT_FALSE(robot->CheckStopSkill(202));
    EXPECT_TRUE(robot->CheckStopSkill(204)) << "no son there";
    // Dying but still listed (its father hears of it before it leaves the list).
    Kill(sons[1]);
    // Put into the list by hand, so the lookup finds a son that is there but dying. That is
    // another way to a stop than the empty slot 204 above, where no son is found at all.
    robot->SonMonster.emplace_back(sons[1]);
    EXPECT_TRUE(robot->CheckStopSkill(203));
}

// ---- Robot: turning ----

TEST_F(GroundMachineTest, RobotTurnsTowardItsStoredDirectionPitchIncludedOnlyWhileStanding) {
    auto* robot = SpawnAs<MonsterRobot>({});
    // Up and to the right at 45 degrees, and deliberately not of length one: the stored direction
    // is compared with exactly this vector.
    const Vector3 goal{1, 1, 0};
    robot->TurnToTarget(goal);
    EXPECT_EQ(robot->TurnDirection(), goal);
    EXPECT_LT(AngleTo(robot, {0, 0, 1}), 1e-3f) << "stored, not turned yet";
    const float start = AngleTo(robot, goal);
    kit.Step();
    // One frame covers 15 * 0.02 = 0.3 of the angle still open. The start is 90 degrees, so 63 are
    // left after this step; the 60 steps that follow shrink the rest by 0.7 each time, to
    // practically nothing.
    EXPECT_NEAR(AngleTo(robot, goal), start * (1 - 15 * Frame), 0.05f) << "blended by frame time x 15";
    kit.Step(60);
    EXPECT_LT(AngleTo(robot, goal), 0.1f);
    // At the goal the forward vector's height is sin 45 = 0.71. A turn that kept to the ground
    // plane would leave it at 0.
    EXPECT_GT(robot->GetTransform()->Forward().y, 0.6f) << "nose up toward the goal";

    // A near-zero request is ignored.
    robot->TurnToTarget({1e-7f, 0, 0});
    EXPECT_EQ(robot->TurnDirection(), goal);

    // Walking: suspended (the move turns it); standing again: back toward the goal.
    robot->StartMove({0, 0, 10});
    EXPECT_TRUE(robot->StopTurn());
    // Faced away from the goal, so any turning during the walk would show: ten frames of blending
    // would leave only 0.7^10, about 3 percent, of the angle.
    robot->GetTransform()->SetRotation(engine::Quaternion::LookRotation({0, 0, -1}));
    kit.Step(10);
    EXPECT_LT(AngleTo(robot, {0, 0, -1}), 1e-3f);
    robot->StopMove();
    EXPECT_FALSE(robot->StopTurn());
    kit.Step(60);
    EXPECT_LT(AngleTo(robot, goal), 0.1f);

    // Dying: never.
    Kill(robot);
    // A fresh request from a dying robot must not turn it; after ten frames it still faces the old
    // goal.
    robot->TurnToTarget({-1, 0, 0});
    kit.Step(10);
    EXPECT_LT(AngleTo(robot, goal), 0.1f);
}

TEST_F(GroundMachineTest, RobotMoveTurnsAt360DegreesASecondAndLandsOnAGoalItFaces) {
    struct Case {
        const char* name;
        Vector3 toward;
        // Degrees left after one move: 90 - 7.2 = 82.8 and 60 - 7.2 = 52.8. In the last case the
        // angle is zero from the start, which must neither overshoot nor divide by zero; hence the
        // check for finite components.
        float angleLeft;
    };
    const Case cases[] = {
        {"a quarter turn", {1, 0, 0}, 90 - 360 * Frame},
        {"60 degrees", {std::sin(60 * 0.0174533f), 0, std::cos(60 * 0.0174533f)}, 60 - 360 * Frame},
        {"already facing it", {0, 0, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* robot = SpawnAs<MonsterRobot>({.name = c.name});
        kit.Step();
        robot->Move(c.toward);
        EXPECT_NEAR(AngleTo(robot, c.toward), c.angleLeft, 0.01f);
        const engine::Quaternion q = robot->GetTransform()->Rotation();
        for (float v : {q.x, q.y, q.z, q.w}) EXPECT_TRUE(std::isfinite(v));
        // The heading of a move and the direction kept by TurnToTarget are separate. No
        // TurnToTarget was called here, so the stored one is still the zero vector.
        EXPECT_EQ(robot->TurnDirection(), Vector3()) << "a move turn stores nothing";
    }
}

// ---- Robot: footfalls and parameters ----

struct ShakeRecord {
    // Hooks the screen shake for the lifetime of this object. Each call is noted with its first
    // two arguments and then passed on through Body, so the shake itself still takes place.
    ShakeRecord() {
        seen.clear();
        EXPECT_TRUE(hp::InstallPatch("GameUtility.ShakeScreenRandomCircle", [](hp::Call& call) {
            seen.push_back({call.Arg<float>(0), call.Arg<float>(1)});
            call.Body();
        }));
    }
    // Installing null takes the hook out again, so later tests run without it.
    ~ShakeRecord() { hp::InstallPatch("GameUtility.ShakeScreenRandomCircle", nullptr); }
    // Static, because the hook's lambda captures nothing and has no object to reach. The list
    // therefore outlives a single record, which is why the constructor empties it.
    static inline std::vector<std::pair<float, float>> seen;
};

TEST_F(GroundMachineTest, EveryFootfallOfTheRobotThudsAndShakesTheScreen) {
    auto* robot = SpawnAs<MonsterRobot>({});
    ShakeRecord shakes;
    // Drops whatever was played while the robot spawned, so the count below comes from the two
    // footfalls alone.
    Sound::Plays.clear();
    ThirdPersonAnimatorEvent* relay = robot->AnimatorMgr()->AnimatorEvent.Get();
    ASSERT_TRUE(relay);
    relay->AnimationEventAction1();
    relay->AnimationEventAction1();
    ASSERT_EQ(Sound::Plays.size(), 2u);
    for (const Sound::PlayRecord& play : Sound::Plays) {
        EXPECT_EQ(play.soundId, 6172);
        EXPECT_TRUE(play.oneShot);
        EXPECT_EQ(play.volume, 1.0f);
        EXPECT_EQ(play.source, robot->SfxMgr()->MainAudioSource());
    }
    const std::vector<std::pair<float, float>> expected = {{0.2f, 0.3f}, {0.2f, 0.3f}};
    EXPECT_EQ(ShakeRecord::seen, expected);
}

TEST_F(GroundMachineTest, RobotRowKeepsItsFirstStageList) {
    auto* robot = SpawnAs<MonsterRobot>({.extraParam = R"({"bAnimationMove":false,"FirstStageMonster":[401,402]})"});
    ASSERT_TRUE(robot->Params());
    EXPECT_EQ(robot->Params()->FirstStageMonster, (std::vector<int32_t>{401, 402}));
    EXPECT_FALSE(robot->Params()->bAnimationMove);
    auto* plain = SpawnAs<Monster>({});
    // The cast gives null for parameters of another type and also when there are none, so the
    // check holds in either case.
    EXPECT_EQ(dynamic_cast<MonsterRobot::Param*>(plain->Params()), nullptr);
}

TEST_F(MachineRowTest, RobotOfItsRowHidesItsCoreBehindFourGunsAndThudsAtEveryStep) {
    auto* robot = SpawnRow<MonsterRobot>(machine_rows::Robot);
    ASSERT_TRUE(robot);
    ASSERT_TRUE(robot->Params());
    EXPECT_EQ(robot->Params()->FirstStageMonster.size(), 4u);
    // The four sons of the first-stage list and the core in slot 205 make five, the number that
    // stage 1 needs.
    AwaitSons(robot, 5);
    kit.Step();
    ASSERT_EQ(robot->stage, 1);
    MonsterBase* core = robot->GetMonsterBySlot(205);
    ASSERT_TRUE(core);
    EXPECT_EQ(core->Deploy()->id, machine_rows::Core);
    EXPECT_FALSE(core->GetGameObject()->ActiveSelf());

    // Two seconds of its walk (a 1.2 s loop with footfalls at 0.3 and 0.9 s): three thuds.
    Sound::Plays.clear();
    for (int i = 0; i < 100; ++i) {
        robot->Move({0, 0, 1});
        kit.Step();
    }
    // In 100 steps of 0.02 s the footfalls come at 0.3, 0.9 and 1.5 s; the next would be at 2.1.
    // Only plays with the thud's id are counted, so other sounds do not matter.
    int thuds = 0;
    for (const Sound::PlayRecord& play : Sound::Plays) thuds += play.soundId == 6172;
    EXPECT_EQ(thuds, 3);
    robot->StopMove();

    // Each gun is looked up afresh just before it dies, so the list may shrink between the passes.
    // With all four gone the core is the one son left, which opens the robot in the next step.
    for (int32_t slot = 201; slot <= 204; ++slot) robot->GetMonsterBySlot(slot)->HitMgr()->SelfDie(0, false, false);
    EXPECT_TRUE(robot->CheckStopSkill(201));
    kit.Step();
    EXPECT_EQ(robot->stage, 2);
    EXPECT_TRUE(core->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(robot->ImmuneMgr()->Has(EImmuneState::Aoe));
}

// The bundled robot rows move by their animation: the walk clip carries the robot ahead, or it
// stood where it spawned until the stuck rescue put it at its goal.
TEST(BundledRobot, TheWalkClipCarriesTheRobotAhead) {
    CombatTestKit kit(CombatTest::SeedOf("BundledRobot"), {});
    ASSERT_TRUE(kit.EnsureResources());
    kit.StartMission();
    auto* robot = dynamic_cast<MonsterRobot*>(kit.SpawnMonsterOfRow(402, {.name = "Robot"}));
    ASSERT_TRUE(robot);
    const float from = robot->GetTransform()->Position().z;
    for (int i = 0; i < 60; ++i) {
        robot->Move({0, 0, 1});
        kit.Step();
    }
    EXPECT_GT(robot->GetTransform()->Position().z - from, 1.0f);
    // Called by hand because a plain TEST has no fixture whose teardown could clear the spawned
    // units.
    MonsterFactory::ClearAll();
}

TEST_F(MachineRowTest, TruckOfItsRowLeavesItsWreck) {
    auto* truck = SpawnRow<MonsterTruck>(machine_rows::Truck, {2, 0, 2});
    ASSERT_TRUE(truck && truck->Params());
    EXPECT_FALSE(truck->MoveEndLookAtTarget());
    truck->HitMgr()->SelfDie(0, false, false);
    engine::GameObject* wreck = nullptr;
    // Waits up to 30 frames for the wreck and stops as soon as it is found; the assertion after
    // the loop reports a wreck that never came.
    for (int i = 0; i < 30 && !wreck; ++i) {
        kit.Step();
        wreck = engine::GameObject::Find("armoredcar_wreck");
    }
    ASSERT_TRUE(wreck);
    EXPECT_LT((wreck->GetTransform()->Position() - engine::Vector3(2, 0, 2)).Magnitude(), 1e-3f);
}

// ---- Truck ----

class TruckTest : public GroundMachineTest {
protected:
    TruckTest() { EXPECT_TRUE(kit.EnsureResources()); }
    MonsterTruck* Truck(const std::string& dieModel) {
        // An empty name leaves the dieModel key out altogether instead of giving it an empty
        // value. Otherwise the name is spliced between two raw strings, giving for example
        // {"bAnimationMove":false,"dieModel":"monster/none.prefab"}.
        const std::string params = dieModel.empty() ? R"({"bAnimationMove":false})"
                                                    : R"({"bAnimationMove":false,"dieModel":")" + dieModel + R"("})";
        auto* truck = SpawnAs<MonsterTruck>({.name = "Truck", .position = {3, 0, 4}, .extraParam = params});
        truck->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 30, 0));
        return truck;
    }
    // Frames without game time until the resource queues are empty.
    void AwaitLoads() {
        // With the time scale at 0, frames go by and loads proceed while game time stands still,
        // so waiting does not eat into the wreck's two seconds. The old scale is put back at the
        // end.
        const float scale = engine::Time::TimeScale();
        engine::Time::SetTimeScale(0);
        for (int i = 0; i < 30 && !(ResourcesDatabase::ToLoadList.empty() && ResourcesDatabase::LoadingList.empty());
             ++i)
            kit.Step();
        kit.Step();
        engine::Time::SetTimeScale(scale);
    }
    static engine::GameObject* Wreck() { return engine::GameObject::Find("armoredcar_wreck"); }
};

TEST_F(TruckTest, KeepsItsHeadingAtAPathEnd) {
    MonsterTruck* truck = Truck("");
    EXPECT_FALSE(truck->MoveEndLookAtTarget());
}

TEST_F(TruckTest, LeavesItsWreckWhereItDiedForTwoSeconds) {
    MonsterTruck* truck = Truck("monster/armoredcar/armoredcar_wreck.prefab");
    kit.Step();
    Kill(truck);
    // Moved after its death: the wreck takes the place of the death.
    truck->GetTransform()->SetPosition({50, 0, 50});
    AwaitLoads();
    engine::Ref<engine::GameObject> wreck = Wreck();
    ASSERT_TRUE(wreck.Get());
    EXPECT_LT((wreck.Get()->GetTransform()->Position() - Vector3(3, 0, 4)).Magnitude(), 1e-3f);
    EXPECT_LT(engine::Quaternion::Angle(wreck.Get()->GetTransform()->Rotation(), engine::Quaternion::Euler(0, 30, 0)),
              1e-2f);
    // Loading took no game time, so the wreck's life is measured from here: present at 1.9 s, gone
    // at 2.1 s.
    kit.StepSeconds(1.9f);
    EXPECT_TRUE(wreck.Get());
    kit.StepSeconds(0.2f);
    EXPECT_FALSE(wreck.Get());
}

TEST_F(TruckTest, WithoutAWreckOrWithOneThatFailsToLoadNothingIsLeft) {
    engine::LogCapture log;
    Kill(Truck(""));
    // Looked at before any step, while a request made by the death would still be waiting in the
    // list.
    EXPECT_TRUE(ResourcesDatabase::ToLoadList.empty()) << "nothing asked for";
    // Here a model is asked for but cannot be loaded. The death must still go through, with an
    // error that names the path and no wreck in the scene.
    Kill(Truck("monster/none.prefab"));
    AwaitLoads();
    EXPECT_FALSE(Wreck());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "monster/none.prefab"));
}

}  // namespace
