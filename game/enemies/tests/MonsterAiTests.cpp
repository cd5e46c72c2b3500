// The enemy AI owner, its action-group machine, the action groups and the blackboard:
// the owner's start and step rules, leaving the born phase, the enter actions, the idle
// pause and its scaling, the diagnostic text, and the removal of a unit's own region
// groups after its death.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/buffs/BuffMgr.h"
#include "game/enemies/ai/AIActionGroup.h"
#include "game/enemies/ai/AIActionGroupMgr.h"
#include "game/enemies/ai/AIBlackBoard.h"
#include "game/enemies/ai/MonsterAI_Base.h"
#include "game/enemies/ai/MoveAIActionList.h"
#include "game/enemies/tests/AiFixture.h"
#include "game/enemies/tests/MonsterFixture.h"
#include "game/enemyskills/MonsterSkillMgr.h"
#include "game/hero/StateMgr.h"
#include "game/presentation/EffectFactory.h"

namespace {

using engine::Vector3;

class MonsterAi : public AiFixture {
protected:
    // Goes through the owner straight to its private-looking member, with no null check: the unit
    // must already have an AI owner.
    static AIActionGroupMgr* Fsm(MonsterBase* unit) { return unit->AiMgr()->_aiActionGroupMgr.get(); }
    // False both when the machine has no current state yet and when it is in another one, so a
    // wait loop on it ends on either.
    static bool InState(MonsterBase* unit, EMonsterActionState expected) {
        EMonsterActionState state{};
        return Fsm(unit)->CurState(state) && state == expected;
    }
    // Kills the unit where it stands.
    static void Kill(MonsterBase* unit) { MonsterFixture::Kill(unit); }
};

// The whole sequence runs twice, once with the owner the fixture gives and once with a
// MonsterAI_Base put in its place, so both have to keep the same start and step rules.
TEST_F(MonsterAi, TheOwnerStepsOnlyOnceStartedAndAliveAndEveryStartEnablesItAndStepsAtOnce) {
    for (bool base : {false, true}) {
        MonsterBase* unit = Unit({}, base ? "Base" : "Plain");
        if (base) {
            unit->SetAiMgr(std::make_unique<MonsterAI_Base>());
            // The replacement owner has not been through the fixture's set-up, so it is tied to
            // its unit here, before it gets move points and parameters.
            unit->AiMgr()->Init(unit);
        }
        MonsterAiMgr* ai = unit->AiMgr();
        ai->SetMovePoints(List({Group("Born", {{0, 0, 4}})}), nullptr, nullptr, false);
        ai->SetAIParam(unit->Deploy());
        EXPECT_FALSE(ai->Enabled());
        kit.Step(3);
        EMonsterActionState state{};
        EXPECT_FALSE(Fsm(unit)->CurState(state)) << "no step before a start";

        // Switched off first so that the Enabled check below can only be met by the start itself.
        ai->SetEnable(false);
        ai->StartOut();
        EXPECT_TRUE(ai->Enabled()) << "a start enables a stunned AI again";
        EXPECT_TRUE(InState(unit, EMonsterActionState::Out));
        EXPECT_TRUE(Fsm(unit)->MoveAiActionList()->Started());

        ai->StartBorn();
        MoveAIActionList* move = Fsm(unit)->MoveAiActionList();
        EXPECT_TRUE(InState(unit, EMonsterActionState::Born));
        // No frame is stepped between StartBorn and this check, so a group can only have been
        // taken inside the start call.
        EXPECT_EQ(move->CurMoveGroup(), (*ai->Params()->Born)[0].Get()) << "the first group taken in the start's step";
        Kill(unit);
        // Read after the kill, so whatever the start already walked is counted and only movement
        // by a dying unit would change it.
        const int32_t posIndex = move->CurPosIndex();
        kit.Step(3);
        EXPECT_EQ(move->CurPosIndex(), posIndex) << "a dying unit's AI does not step";
    }
}

// Each unit walks two born groups of one point each, at z = 2 and z = 4, and must then enter the
// state that belongs to its row's move mode. The cover state tells the two modes apart as well:
// the born phase takes it away, Random gives it back and CloseAttack leaves it off.
TEST_F(MonsterAi, TheBornPhaseEndsWhenItsPathIsWalkedAndLeadsToItsFightingMode) {
    struct Case {
        const char* name;
        int32_t moveMode;
        EMonsterActionState after;
        bool enableCover;
    };
    const Case cases[] = {
        {"random", static_cast<int32_t>(EMonsterMoveMode::Random), EMonsterActionState::Random, true},
        {"close", static_cast<int32_t>(EMonsterMoveMode::CloseAttack), EMonsterActionState::CloseAttack, false},
    };
    for (const Case& c : cases) {
        TestHuman* unit = Unit<TestHuman>({}, c.name);
        MonsterDeploy* row = unit->Deploy();
        row->moveMode = c.moveMode;
        row->bornAiGroup = {77, 78};  // no AI rows: the unit still walks its path
        // Id 99 has no row, so the list built from {1, 99, 3} holds two groups and index 1 is id
        // 3, not a gap.
        row->normalAiGroup = {1, 99, 3};
        row->speed = 7;
        // Set by hand before the start, so its absence after StartBorn shows that entering the
        // born phase removed it.
        unit->StateMgr()->Set(EChrState::EnableCover, true);
        MonsterAiMgr* ai = unit->AiMgr();
        ai->SetMovePoints(List({Group("B1", {{0, 0, 2}}), Group("B2", {{0, 0, 4}})}), List({Group("R1", {{3, 0, 6}})}),
                          nullptr, false);
        ai->SetAIParam(row);
        EXPECT_TRUE(Fsm(unit)->BornList.empty());
        ASSERT_EQ(Fsm(unit)->NormalList.size(), 2u) << "ids without rows skipped";
        EXPECT_EQ(Fsm(unit)->NormalList[1]->Id(), 3);
        ai->StartBorn();
        EXPECT_FALSE(unit->StateMgr()->Has(EChrState::EnableCover)) << c.name;
        // Ends as soon as the state changes. If the path is not finished in 20 frames the loop
        // gives up and the state check below fails instead of the test hanging.
        for (int i = 0; i < 20 && InState(unit, EMonsterActionState::Born); ++i) kit.Step();
        EXPECT_TRUE(InState(unit, c.after)) << c.name;
        EXPECT_EQ(unit->MonsterSpeed(), 7) << "BornMoveFinish";
        EXPECT_EQ(unit->StateMgr()->Has(EChrState::EnableCover), c.enableCover) << c.name;
    }
}

// A start first hands the workers empty data and relies on the enter action to fill in the region
// groups and the skill list. When the machine is already in the requested state that action does
// not run again, so the second StartOut leaves both workers empty although the state is still Out.
TEST_F(MonsterAi, AStartOfTheCurrentStateLeavesTheWorkersWithTheStartsEmptyData) {
    MonsterBase* unit = Unit();
    MonsterAiMgr* ai = unit->AiMgr();
    unit->Deploy()->normalAiGroup = {1};
    // The third list serves the Out state; the born and fighting lists are not needed here.
    ai->SetMovePoints(nullptr, nullptr, List({Group("O1", {{0, 0, 2}}), Group("O2", {{0, 0, 4}})}), false);
    ai->SetAIParam(unit->Deploy());
    ai->StartOut();
    AIActionGroupMgr* fsm = Fsm(unit);
    EXPECT_TRUE(fsm->MoveAiActionList()->MovePos());
    EXPECT_EQ(fsm->AttackAiActionList()->ActionList, &fsm->NormalList);
    ai->StartOut();
    EXPECT_TRUE(InState(unit, EMonsterActionState::Out));
    EXPECT_FALSE(fsm->MoveAiActionList()->MovePos()) << "not entered again: no region groups";
    EXPECT_EQ(fsm->AttackAiActionList()->ActionList, nullptr);
    EXPECT_EQ(fsm->MoveAiActionList()->MoveMode(), EMonsterMoveMode::NextPoint);
}

// With a bonus of 0.5 an idle time of 4 becomes 4 * 1.5 = 6. The boss keeps 4, and so does its
// son, whose own intensity is never set: it is exempt through FatherMonster. An idle time of 0
// stays 0 however it is scaled.
TEST_F(MonsterAi, AGroupsIdlePauseFollowsItsLastStepScaledByTheHerosBonusExceptForBosses) {
    TestCreature* hero = kit.SpawnHero({.name = "Hero"});
    GamePlayer::SetActiveCharacter(hero);
    IdleTimeRule rule;
    rule.bonus = 0.5f;
    // The trigger list gets the address of a local, so the rule has to be taken out again before
    // this function returns.
    hero->BuffMgr()->GetFightTriggers().Add(&rule);
    MonsterBase* boss = Unit({}, "Boss");
    boss->SetIntensity(MonsterIntensity::Boss);
    MonsterBase* son = Unit({}, "Son");
    son->FatherMonster = boss;
    MonsterBase* normal = Unit({}, "Normal");
    struct Case {
        MonsterBase* unit;
        float idle;
        float expected;
    };
    const Case cases[] = {{normal, 4, 6}, {boss, 4, 4}, {son, 4, 4}, {normal, 0, 0}};
    for (const Case& c : cases) {
        AIActionGroup group(c.unit, 1, 15, 0, 0, c.idle, {3}, -1);
        EXPECT_FLOAT_EQ(group.EndIdleTime, c.expected) << c.unit->GetGameObject()->Name();
        EXPECT_TRUE(group.IsEnd()) << "not started";
        group.Start();
        EXPECT_FALSE(group.IsEnd());
        // Start stands before the first skill: this Next moves onto skill 3, and the second one
        // passes it and begins the pause.
        group.Next();
        EXPECT_FALSE(group.IsEnd()) << "at its only skill";
        group.Next();
        EXPECT_EQ(group.IsEnd(), c.expected == 0) << "the pause starts with the pass of the last step";
        if (c.expected > 0) {
            // For an idle time of 6 this stops at 5.9 s, still in the pause; the next 0.15 s reach
            // 6.05 s, just past it.
            kit.StepSeconds(c.expected - 0.1f);
            EXPECT_FALSE(group.IsEnd());
            kit.StepSeconds(0.15f);
            EXPECT_TRUE(group.IsEnd());
        }
        group.Start();
        group.End();
        EXPECT_TRUE(group.IsEnd()) << "End ends at once";
    }
    hero->BuffMgr()->GetFightTriggers().Remove(&rule);
}

// The cast comes 10 s after the start, so the first check falls at 24.9 s, far beyond 15 s from
// the start but only 14.9 s from the cast. The second falls 15.1 s after the cast.
TEST_F(MonsterAi, AGroupTimesOutFifteenSecondsAfterItsLastCast) {
    MonsterBase* unit = Unit();
    unit->Deploy()->normalAiGroup = {1};
    unit->AiMgr()->SetAIParam(unit->Deploy());
    AIActionGroup& group = *Fsm(unit)->NormalList[0];
    EXPECT_EQ(group.Timeout, 15);
    group.Start();
    kit.StepSeconds(10);
    group.Cast();
    kit.StepSeconds(14.9f);
    EXPECT_FALSE(group.IsTimeOut());
    kit.StepSeconds(0.2f);
    EXPECT_TRUE(group.IsTimeOut());
}

// The text shows skill indexes, not group ids: group 2 prints 3, group 1 prints 3 and 5, group 4
// prints 3. The state line is left out until a state has been started.
TEST_F(MonsterAi, TheDiagnosticTextListsTheStateAndTheGroupsWithTheCurrentStep) {
    MonsterBase* unit = Unit();
    MonsterDeploy* row = unit->Deploy();
    row->bornAiGroup = {2};
    row->specialAiGroup = {};
    row->normalAiGroup = {1, 4};
    unit->AiMgr()->SetAIParam(row);
    AIActionGroupMgr* fsm = Fsm(unit);
    EXPECT_EQ(fsm->GetDebugString(), "BornList\n        3 \nSpecialList\nNormalList\n        3   5 \n        3 \n");
    std::shared_ptr<AIActionGroup> current = fsm->NormalList[0];
    current->Start();
    // The first Next reaches skill 3 and the second reaches 5, which is why 5 carries the brackets
    // below.
    current->Next();
    current->Next();
    fsm->AttackAiActionList()->SetActionGroup(current);
    unit->AiMgr()->StartOut();
    EXPECT_EQ(fsm->GetDebugString(),
              "state:Out\nBornList\n        3 \nSpecialList\nNormalList\n    >  3  [5]\n        3 \n");
    // The current skill of the skill set, at the current step of a started group.
    auto skill = std::make_unique<MonsterSkill>();
    MonsterSkillDeploy row5;
    row5.Id = 105;
    row5.skillIndex = 5;
    skill->deploy = &row5;
    unit->SkillMgr()->AddSkill(5, std::move(skill));
    // The cast goes by the skill's id, 105, while the text compares by its index, 5; the stars
    // replace the brackets when the two meet.
    unit->SkillMgr()->LogicCastSkill(105, nullptr);
    EXPECT_EQ(current->GetDebugString(), "  3  *5*");
    current->End();
    EXPECT_EQ(current->GetDebugString(), "  3   5 ") << "ended: past its last step";
    // The skill points at row5 on this function's stack, so the skill set is emptied before row5
    // goes out of scope.
    unit->SkillMgr()->DestroyAll();
}

TEST_F(MonsterAi, TheBlackboardGivesEmptyValuesForAbsentKeysAndOtherKinds) {
    MonsterBase* unit = Unit();
    AIBlackBoard& board = unit->AiMgr()->BlackBorad;
    EXPECT_EQ(board.GetInt(EBlackBoard::GrenadesTipsId), 0);
    EXPECT_EQ(board.GetFloat("x"), 0);
    EXPECT_FALSE(board.GetBool(EBlackBoard::Follow));
    EXPECT_EQ(board.GetVector3("x"), Vector3::Zero);
    EXPECT_EQ(board.GetValue<Effect>(EBlackBoard::AimCircle), nullptr);

    board.SetValue(EBlackBoard::GrenadesTipsId, 3);
    board.SetValue(EBlackBoard::GrenadesTipsId, 4);
    EXPECT_EQ(board.GetInt(EBlackBoard::GrenadesTipsId), 4) << "the second value kept";
    EXPECT_EQ(board.GetFloat(EBlackBoard::GrenadesTipsId), 0) << "another kind reads as nothing";
    auto* effect = engine::GameObject::Create("Circle")->AddComponent<Effect>();
    // The board holds only a reference: destroying the object further down is not prevented by the
    // entry, which then reads as null.
    board.SetValue(EBlackBoard::AimCircle, effect);
    EXPECT_EQ(board.GetEffect(EBlackBoard::AimCircle), effect);
    EXPECT_EQ(board.GetValue<MonsterBase>(EBlackBoard::AimCircle), nullptr) << "another class reads as nothing";
    board.Clear();
    EXPECT_EQ(board.GetInt(EBlackBoard::GrenadesTipsId), 4) << "Clear keeps the entries";
    engine::Object::DestroyNow(effect->GetGameObject());
    EXPECT_EQ(board.GetEffect(EBlackBoard::AimCircle), nullptr) << "a destroyed object reads as null";
    board.SetValue(EBlackBoard::AimCircle, static_cast<const engine::Object*>(nullptr));
    EXPECT_EQ(board.GetEffect(EBlackBoard::AimCircle), nullptr);
}

// Time runs at half speed, so a delay counted in real time would not match the game clock read
// here. The last argument of SetMovePoints decides whether the groups go at all.
TEST_F(MonsterAi, AUnitsOwnRegionGroupsGoTenSecondsOfGameTimeAfterItsDeath) {
    engine::Time::SetTimeScale(0.5f);
    for (bool destroy : {false, true}) {
        MonsterBase* unit = Unit();
        MissionBaseRegionGroup* born = Group("Born", {{0, 0, 2}});
        MissionBaseRegionGroup* shared = Group("Shared", {{0, 0, 4}});
        // The same list is passed for two phases and also holds a null, so the removal meets one
        // group twice and an empty entry.
        RegionGroupListPtr fight = List({shared, nullptr});
        // These references turn false once their object is destroyed, which a plain pointer could
        // not show.
        engine::Ref<engine::GameObject> bornObject = born->GetGameObject();
        engine::Ref<engine::GameObject> sharedObject = shared->GetGameObject();
        unit->AiMgr()->SetMovePoints(List({born}), fight, fight, destroy);
        Kill(unit);
        const float died = engine::Time::GameTime();
        while (engine::Time::GameTime() - died < 9.9f) kit.Step();
        EXPECT_TRUE(bornObject && sharedObject) << destroy;
        kit.StepSeconds(0.2f);
        EXPECT_EQ(!bornObject, destroy);
        EXPECT_EQ(!sharedObject, destroy) << "a group listed twice goes once";
    }
    // The scale is global and would otherwise slow the tests that run after this one.
    engine::Time::SetTimeScale(1);
}

}  // namespace
