// The enemy AI's move worker: the order in which each mode takes the region groups, the
// gate (walking, a running action group, the wait at a reached point), the walk of a
// group's positions, and the close attack at the hero's cover. Without a navigation
// graph every move arrives at once, so one worker step takes one group.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/testing/ScopedPatch.h"
#include "game/combat/testing/HeroCoverScene.h"
#include "game/enemies/MonsterAutoMoveMgr.h"
#include "game/enemies/ai/AttackAIActionList.h"
#include "game/enemies/ai/MoveAIActionList.h"
#include "game/enemies/tests/AiFixture.h"
#include "game/enemyskills/MonsterSkillMgr.h"
#include "game/missions/MissionBlindageObjectRoot.h"
#include "game/missions/MissionBlindageRegionGroup.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/objects/SceneCover.h"

namespace {

using engine::Vector3;

// Start builds the unit and its two action lists, and Walk then drives the worker by calling
// Update directly, with the attack list passed in so that the worker can see a running action
// group. Walk never steps the kit, so a test that needs game time to pass does that itself.
class MoveWorker : public AiFixture {
protected:
    // CloseAttack points this shared manager at a wave that is a member of the fixture. Clearing
    // the pointer here keeps the next test from reading a wave that went away with this one.
    ~MoveWorker() override { MissionWaveMgr::WaveMgr()->CurWave = nullptr; }

    // A worker of a fresh unit at the origin, started in the mode over the list.
    void Start(EMonsterMoveMode mode, RegionGroupListPtr list) {
        // Each call replaces the unit and both lists, so a test may call Start several times. Only
        // param is kept, which means a value set in it before Start also holds for later starts in
        // the same test.
        unit = Unit();
        move = std::make_shared<MoveAIActionList>(unit, param);
        attack = std::make_unique<AttackAIActionList>(unit, param);
        move->SetData(mode, std::move(list));
        move->Strat();
    }
    // The names of the groups taken in each of the steps ("-" for none).
    std::vector<std::string> Walk(int steps, bool wait = false) {
        std::vector<std::string> names;
        for (int i = 0; i < steps; ++i) {
            // Update runs before the group is read, so entry i is the state after step i + 1. A
            // repeated name means the group is still current; it does not prove that it was taken
            // again.
            move->Update(attack.get(), wait);
            MissionBaseRegionGroup* g = move->CurMoveGroup();
            names.push_back(g ? g->GetGameObject()->Name() : "-");
        }
        return names;
    }
    // Groups A, B, C, ... one position each, 2 apart along +z from z = 2.
    RegionGroupListPtr Groups(int count) {
        auto list = std::make_shared<RegionGroupList>();
        // Index 2, for example, gives group "C" at z = 2 + 2 * 2 = 6.
        for (int i = 0; i < count; ++i)
            list->push_back(Group(std::string(1, static_cast<char>('A' + i)), {{0, 0, 2.0f + 2 * i}}));
        return list;
    }
    // A living unit of another kind holding the group.
    void Occupy(MissionBaseRegionGroup* group) { group->SetData(kit.SpawnMonster({.name = "Other"})); }

    std::shared_ptr<MonsterAiParam> param = std::make_shared<MonsterAiParam>();
    MonsterBase* unit = nullptr;
    std::shared_ptr<MoveAIActionList> move;
    std::unique_ptr<AttackAIActionList> attack;
};

using Names = std::vector<std::string>;

TEST_F(MoveWorker, EachModeTakesTheGroupsInItsOrderSkippingOccupiedOnes) {
    struct Case {
        const char* name;
        EMonsterMoveMode mode;
        int groups;
        int occupied;  // index of a group held by another unit, or -1
        // Its length is also the number of steps walked, so a longer list checks more steps.
        Names taken;
        bool allDone;
    };
    // In the first row B is held: the steps give A, then C, and the two steps left stay on C with
    // everything finished. Going back and forth does not repeat the end group (A, B, C, B, A), and
    // with a single group it ends as finished, unlike the longer lists.
    const Case cases[] = {
        {"once through", EMonsterMoveMode::NextPoint, 3, 1, {"A", "C", "C", "C"}, true},
        {"back and forth", EMonsterMoveMode::NextPointBack, 3, -1, {"A", "B", "C", "B", "A", "B", "C"}, false},
        {"back and forth over two", EMonsterMoveMode::NextPointBack, 2, -1, {"A", "B", "A", "B"}, false},
        {"back and forth over one", EMonsterMoveMode::NextPointBack, 1, -1, {"A", "A"}, true},
        {"loop", EMonsterMoveMode::NextPointLoop, 3, -1, {"A", "B", "C", "A", "B", "C"}, false},
        {"loop skipping", EMonsterMoveMode::NextPointLoop, 3, 0, {"B", "C", "B", "C"}, false},
        {"close attack out of cover", EMonsterMoveMode::CloseAttack, 2, -1, {"A", "A"}, false},
    };
    for (const Case& c : cases) {
        RegionGroupListPtr list = Groups(c.groups);
        Start(c.mode, list);
        // The group is occupied after Strat but before the first Update, so the worker has to look
        // at who holds a group when it takes one, not when it is started.
        if (c.occupied >= 0) Occupy((*list)[c.occupied].Get());
        EXPECT_EQ(Walk(static_cast<int>(c.taken.size())), c.taken) << c.name;
        EXPECT_EQ(move->bAllMoveFinish(), c.allDone) << c.name;
        EXPECT_EQ(unit->RegionGroup(), move->CurMoveGroup()) << c.name << ": the unit claims what it walks to";
    }
}

// With three groups the draw is between the two others each time. Starting last at "-" makes the
// first step prove that a group was taken at all.
TEST_F(MoveWorker, ARandomMoveGoesToAnotherFreeGroupAndWaitsWhenNoneIsFree) {
    RegionGroupListPtr list = Groups(3);
    Start(EMonsterMoveMode::Random, list);
    std::string last = "-";
    for (const std::string& name : Walk(12)) {
        EXPECT_NE(name, last) << "the unit's own group is never free for itself";
        last = name;
    }
    // All three are occupied because the draw leaves open which one the unit holds by now. Its own
    // group passes to the other unit too, so nothing is left to draw.
    Occupy((*list)[0].Get());
    Occupy((*list)[1].Get());
    Occupy((*list)[2].Get());
    Walk(1);
    EXPECT_TRUE(move->bOneMoveFinish());
    EXPECT_TRUE(move->bAllMoveFinish());
    EXPECT_TRUE(move->Started()) << "tried again at the next open gate";
}

// Three kinds of "nothing to take" are kept apart: an empty list stops the worker, while a list
// with all groups held and a null list both leave it started.
TEST_F(MoveWorker, AnEmptyListStopsTheWorkerAndAFullOneReportsTheGroupMoveDone) {
    for (EMonsterMoveMode mode : {EMonsterMoveMode::Random, EMonsterMoveMode::NextPoint,
                                  EMonsterMoveMode::NextPointBack, EMonsterMoveMode::NextPointLoop}) {
        Start(mode, std::make_shared<RegionGroupList>());
        Walk(1);
        EXPECT_FALSE(move->Started()) << static_cast<int>(mode);
        EXPECT_TRUE(move->bOneMoveFinish() && move->bAllMoveFinish()) << static_cast<int>(mode);
    }
    for (EMonsterMoveMode mode :
         {EMonsterMoveMode::NextPoint, EMonsterMoveMode::NextPointBack, EMonsterMoveMode::NextPointLoop}) {
        RegionGroupListPtr list = Groups(2);
        Start(mode, list);
        // The unit holds no group yet when both are taken from it, which is why the steps below
        // give "-" and not the name of an earlier group.
        Occupy((*list)[0].Get());
        Occupy((*list)[1].Get());
        EXPECT_EQ(Walk(2), (Names{"-", "-"})) << static_cast<int>(mode);
        EXPECT_TRUE(move->bOneMoveFinish()) << static_cast<int>(mode);
        EXPECT_TRUE(move->Started());
    }
    Start(EMonsterMoveMode::NextPoint, nullptr);
    EXPECT_EQ(Walk(2), (Names{"-", "-"})) << "a missing list is nothing to walk";
    EXPECT_TRUE(move->Started());
}

TEST_F(MoveWorker, AGroupOfSeveralPositionsIsPatrolledAndOneOfOnePositionFinishesTheMove) {
    MissionBaseRegionGroup* patrol = Group("Patrol", {{0, 0, 2}, {0, 0, 4}});
    Start(EMonsterMoveMode::NextPoint, List({patrol}));
    // The mover belongs to the unit, so it has to be fetched after Start, which makes a new one.
    MonsterAutoMoveMgr* mover = unit->AutoMoveMgr();
    std::vector<float> targets;
    for (int i = 0; i < 5; ++i) {
        Walk(1);
        targets.push_back(mover->TargetPos().z);
        EXPECT_FALSE(move->bOneMoveFinish()) << "no action group starts while the unit patrols";
    }
    // After the second position the patrol wraps to the first, and the move is never reported
    // finished in between.
    EXPECT_EQ(targets, (std::vector<float>{2, 4, 2, 4, 2}));

    MissionBaseRegionGroup* post = Group("Post", {{0, 0, 2}});
    Start(EMonsterMoveMode::NextPoint, List({post}));
    Walk(1);
    EXPECT_FALSE(move->bOneMoveFinish());
    // The patch is set after the first step, so it counts only from the step that finds no
    // position left in the post. It also checks that the call goes to the skill manager of this
    // unit.
    hp::ScopedPatch finishes("MonsterSkillMgr.MoveActionFinish", [&](hp::Call& call) {
        EXPECT_EQ(call.self, unit->SkillMgr());
        call.Body();
    });
    Walk(1);
    EXPECT_TRUE(move->bOneMoveFinish());
    EXPECT_EQ(finishes.calls, 1) << "the skill set is told once";
    // Further steps on the finished post must not report the finish again.
    Walk(3);
    EXPECT_EQ(finishes.calls, 1);
}

// From the origin, Near is about 0.32 away (the root of 0.09 + 0.01) and Far is 0.5 away, so the
// reach distance has to lie between the two. Near is passed without moving, which leaves the unit
// at the origin for the second measurement.
TEST_F(MoveWorker, APositionWithinReachIsPassedWithoutAMoveAndAnArrivalIsStamped) {
    MissionBaseRegionGroup* near = Group("Near", {{0.3f, 0, 0.1f}});
    MissionBaseRegionGroup* far = Group("Far", {{0.3f, 0, 0.4f}});
    Start(EMonsterMoveMode::NextPoint, List({near, far}));
    kit.Step();
    Walk(1);
    // The index has gone past the only position although the unit did not move, so the next step
    // turns to Far.
    EXPECT_EQ(move->CurPosIndex(), 1);
    EXPECT_EQ(move->lastDoMoveTime(), std::numeric_limits<float>::lowest()) << "no move, no arrival";
    Walk(1);
    EXPECT_EQ(move->CurMoveGroup(), far);
    EXPECT_EQ(move->lastDoMoveTime(), engine::Time::GameTime());
}

TEST_F(MoveWorker, WithTheWaitFlagTheUnitStaysAtAReachedPointForTheConditionValue) {
    param->MoveConditionValue = 3;
    Start(EMonsterMoveMode::NextPointLoop, Groups(2));
    EXPECT_EQ(Walk(1, true), Names{"A"}) << "the first group at once";
    const float arrived = engine::Time::GameTime();
    // The loop checks the wait up to 2.95 after the arrival. The 0.1 added below brings the time
    // to at least 3.05, past the condition value of 3, so the test does not depend on hitting the
    // limit exactly.
    while (engine::Time::GameTime() - arrived < 2.95f) {
        EXPECT_EQ(Walk(1, true), Names{"A"});
        kit.Step();
    }
    kit.StepSeconds(0.1f);
    EXPECT_EQ(Walk(1, true), Names{"B"});
    // No kit step lies between the arrival at B and this call, so only the missing flag can let
    // the unit go on.
    EXPECT_EQ(Walk(1, false), Names{"A"}) << "without the flag no wait";
}

TEST_F(MoveWorker, ARunningGroupHoldsTheUnitUnlessItMayMoveAndAWalkingUnitTakesNoGroup) {
    for (int32_t movingCast : {0, 1}) {
        MissionBaseRegionGroup* patrol = Group("Patrol", {{0, 0, 2}, {0, 0, 4}});
        // First has a single position, so without a hold the next step would leave it for Patrol.
        Start(EMonsterMoveMode::NextPointLoop, List({Group("First", {{0, 0, 6}}), patrol}));
        EXPECT_EQ(Walk(1), Names{"First"});
        auto group = std::make_shared<AIActionGroup>(unit, 1, 15, movingCast, 0, 0, std::vector<int32_t>{3}, -1);
        group->Start();
        attack->SetActionGroup(group);
        // With movingCast 1 the worker goes on to Patrol and back round to First. With 0 it stays
        // on First for both steps.
        const Names expected = movingCast == 1 ? Names{"Patrol", "First"} : Names{"First", "First"};
        EXPECT_EQ(Walk(2), expected) << movingCast;
        // Both cases stand on First again at this point, so the same next group, Patrol, is
        // expected for both.
        group->End();
        EXPECT_EQ(Walk(1), Names{"Patrol"}) << "an ended group holds nothing";
    }
    Start(EMonsterMoveMode::NextPointLoop, Groups(2));
    // The flag is set by hand to imitate a walk under way. Once it is cleared the unit gets A, so
    // the blocked steps did not use up a group.
    unit->AutoMoveMgr()->AutoMoving = true;
    EXPECT_EQ(Walk(2), (Names{"-", "-"})) << "walking";
    unit->AutoMoveMgr()->AutoMoving = false;
    EXPECT_EQ(Walk(1), Names{"A"});
}

TEST_F(MoveWorker, InNoneModeTheUnitOnlyFinishesAGroupLeftFromTheEarlierPhase) {
    Start(EMonsterMoveMode::None, Groups(2));
    EXPECT_EQ(Walk(3), (Names{"-", "-", "-"}));
    EXPECT_FALSE(move->bOneMoveFinish()) << "so no action group would ever start";

    // The same worker gets new data here instead of a new Start, because a new unit would not hold
    // the group left from the earlier mode.
    move->SetData(EMonsterMoveMode::NextPoint, List({Group("Left", {{0, 0, 2}})}));
    move->Strat();
    Walk(1);
    move->SetData(EMonsterMoveMode::None, Groups(2));
    move->Strat();
    // Left has used its one position, so this step finishes it. The name stays because None takes
    // nothing from the new list.
    EXPECT_EQ(Walk(1), Names{"Left"});
    EXPECT_TRUE(move->bOneMoveFinish());
}

TEST_F(MoveWorker, AMoveOutlivingItsWorkerEndsWithoutCallingIt) {
    // The path mover stays with the unit across spawns; its owner's worker may not.
    HeroCoverScene scene;
    // With a navigation mesh the move takes time, so the unit is still walking when the worker is
    // released.
    ASSERT_TRUE(scene.BakeNavMesh());
    Start(EMonsterMoveMode::NextPoint, List({Group("Far", {scene.a.StandPos(false)})}));
    Walk(1);
    MonsterAutoMoveMgr* mover = unit->AutoMoveMgr();
    ASSERT_TRUE(mover->AutoMoving);
    move.reset();
    // The limit of 600 steps makes a walk that never ends fail the test instead of hanging it.
    for (int i = 0; i < 600 && mover->AutoMoving; ++i) kit.Step();
    EXPECT_FALSE(mover->AutoMoving) << "the stuck unit was put at its target";
}

// Adds what the close attack looks up: a current wave with covers and cover regions, and a hero as
// the active character. The tests steer the search by changing hero->cover, and the base fixture
// detaches the wave afterwards.
class CloseAttack : public MoveWorker {
protected:
    CloseAttack() {
        MissionWaveMgr::WaveMgr()->CurWave = &wave;
        wave.BlindageObjectRoot = &root;
        hero = kit.SpawnHuman({.name = "Hero", .team = ::TeamType::Self});
        GamePlayer::SetActiveCharacter(hero);
    }
    SceneCover* Cover(const Vector3& at) {
        engine::GameObject* go = engine::GameObject::Create("Cover");
        go->GetTransform()->SetPosition(at);
        auto* cover = go->AddComponent<SceneCover>();
        root.SceneCovers.push_back(cover);
        return cover;
    }
    // An empty trigger list is allowed and used on purpose. Regions are appended in call order,
    // which matters where the first region with groups is drawn from.
    MissionBlindageRegionGroup* Blindage(const Vector3& at, std::initializer_list<MissionBaseRegionGroup*> triggers) {
        engine::GameObject* go = engine::GameObject::Create("Blindage");
        go->GetTransform()->SetPosition(at);
        auto* blindage = go->AddComponent<MissionBlindageRegionGroup>();
        for (MissionBaseRegionGroup* t : triggers) blindage->Triggers.push_back(t);
        wave.blindageRegionGroups.push_back(blindage);
        return blindage;
    }

    MissionWaveRoot wave;
    MissionBlindageObjectRoot root;
    TestHuman* hero = nullptr;
};

// The regions lie 1 from their covers and 20 from each other, so each belongs clearly to one
// cover. Held is the first trigger at the west cover and has to be skipped because another unit
// has it.
TEST_F(CloseAttack, TheUnitTakesAFreeTriggerGroupOfTheHerosCoverAndStaysUntilTheHeroMoves) {
    SceneCover* west = Cover({-10, 0, 10});
    SceneCover* east = Cover({10, 0, 10});
    MissionBaseRegionGroup* held = Group("Held", {{-9, 0, 8}});
    MissionBaseRegionGroup* westFree = Group("WestFree", {{-11, 0, 8}});
    MissionBaseRegionGroup* eastFree = Group("EastFree", {{11, 0, 8}});
    Blindage({-10, 0, 9}, {});  // a cover region without trigger groups
    Blindage({-10, 0, 9}, {held, westFree});
    Blindage({10, 0, 9}, {eastFree});
    Occupy(held);
    hero->cover = west;
    Start(EMonsterMoveMode::CloseAttack, List({Group("Fight", {{0, 0, 4}})}));
    EXPECT_EQ(Walk(4), (Names{"WestFree", "WestFree", "WestFree", "WestFree"}));
    EXPECT_EQ(westFree->Monster.Get(), unit);
    // The change shows one step late: the first step finds the new group and resets the walk while
    // WestFree is still current, and the second takes EastFree.
    hero->cover = east;
    EXPECT_EQ(Walk(2), (Names{"WestFree", "EastFree"})) << "the free group found first resets the walk";
    hero->cover = nullptr;
    EXPECT_EQ(Walk(1), Names{"EastFree"}) << "out of cover: the first group of the last result";
}

// The first half has only a region without triggers, so both draws come up empty and even the free
// Fight group of the list is not used.
TEST_F(CloseAttack, CoverRegionsWithoutTriggerGroupsAreSkippedInBothDraws) {
    SceneCover* west = Cover({-10, 0, 10});
    Cover({10, 0, 10});
    MissionBaseRegionGroup* far = Group("Far", {{11, 0, 8}});
    Blindage({-10, 0, 9}, {});
    hero->cover = west;
    Start(EMonsterMoveMode::CloseAttack, List({Group("Fight", {{0, 0, 4}})}));
    EXPECT_EQ(Walk(1), Names{"-"});
    EXPECT_FALSE(move->Started()) << "nothing found: stopped as for an empty list";

    Blindage({10, 0, 9}, {far});
    // Far is held by another unit and is taken all the same, so this second draw does not ask
    // whether a group is free.
    Occupy(far);
    // The first worker has stopped, so the second half needs a new one.
    Start(EMonsterMoveMode::CloseAttack, List({Group("Fight", {{0, 0, 4}})}));
    EXPECT_EQ(Walk(1), Names{"Far"}) << "none at the hero's cover: a draw from the first region with groups";
}

}  // namespace
