// The enemy AI's attack worker: which group it starts (follow-ups, the special cool-down,
// the cover and range filters), when it may start one (at its place, not walking, with an
// enemy), and how it steps a group's skills (missing skills, refusals, blocking, the
// 15-second time-out at the first and at later skills).

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/enemies/MonsterAutoMoveMgr.h"
#include "game/enemies/MonsterHuman.h"
#include "game/enemies/ai/AttackAIActionList.h"
#include "game/enemies/ai/MoveAIActionList.h"
#include "game/enemies/tests/AiFixture.h"
#include "game/enemyskills/MonsterSkillMgr.h"
#include "game/missions/objects/SceneCover.h"

namespace {

using engine::Vector3;

// A skill whose cast is recorded; it may refuse or stay casting.
class ProbeSkill : public MonsterSkill {
public:
    // The time is logged only for an accepted cast. A refused one leaves casts empty, so a test
    // reads the attempt from the group's LastCastTime instead.
    bool Cast(MonsterSkillData*) override {
        if (!refuse) casts.push_back(engine::Time::GameTime());
        return !refuse;
    }
    bool refuse = false;
    std::vector<float> casts;
};

// Drives the attack worker by hand against one hero at z = 10. Units spawn at the origin by
// default, so ranges below 10 fail and larger ones pass. Declared after the probes it uses, each
// test fills the lists, steps and then reads the casts or the current group.
class AttackWorker : public AiFixture {
protected:
    AttackWorker() {
        hero = kit.SpawnHero({.name = "Hero", .position = {0, 0, 10}});
        GamePlayer::SetActiveCharacter(hero);
    }
    // Bare workers of the unit; the move worker's group move is done.
    void Start(MonsterBase* u) {
        unit = u;
        // Ties the unit to the AI table's rows with belongId 900, which supply the follow-up
        // groups. A unit spawned straight from the kit has not had this set yet.
        unit->Deploy()->id = UnitId;
        move = std::make_shared<MoveAIActionList>(unit, param);
        attack = std::make_unique<AttackAIActionList>(unit, param);
        // With no position list the fly-around move ends in a single update, so the attack worker
        // is not left waiting for the unit to arrive.
        move->SetData(EMonsterMoveMode::SurroundFly, nullptr);
        move->Strat();
        move->Update(attack.get(), false);
        ASSERT_TRUE(move->bOneMoveFinish());
        // The lists go in by address, so a test may fill or swap special and normal after Start.
        // Assign to these members rather than handing the worker other lists.
        attack->SetData(&special, &normal);
        attack->Start();
    }
    // A kept skill of the unit under the index (row id 100 + index; range 0: any).
    ProbeSkill* Skill(int32_t index, float distance = 0) {
        auto row = std::make_unique<MonsterSkillDeploy>();
        row->Id = 100 + index;
        row->skillIndex = index;
        row->Distance = distance;
        auto skill = std::make_unique<ProbeSkill>();
        skill->deploy = row.get();
        // The skill holds a bare pointer to its row. Moving the owner into the fixture leaves the
        // row at the same address and keeps it alive through the test body.
        skillRows.push_back(std::move(row));
        return static_cast<ProbeSkill*>(unit->SkillMgr()->AddSkill(index, std::move(skill)));
    }
    // A next of -1 names no follow-up, whereas 0 is a real one, since group 0 exists in the table.
    static std::shared_ptr<AIActionGroup> Group(MonsterBase* u, int32_t id, std::vector<int32_t> actions,
                                                int32_t coverCast = 0, float idle = 0, int32_t next = -1) {
        return std::make_shared<AIActionGroup>(u, id, 15, 0, coverCast, idle, std::move(actions), next);
    }
    // The worker updates before the clock moves, so a cast made in a step carries the time read
    // just before that step. The exact time checks below rely on this order.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            attack->Update(move.get());
            kit.Step();
        }
    }
    // -100 stands for no group, because -1 is a real group id in the cover test.
    int32_t CurrentId() const { return attack->actionGroup() ? attack->actionGroup()->Id() : -100; }

    std::vector<std::unique_ptr<MonsterSkillDeploy>> skillRows;
    std::shared_ptr<MonsterAiParam> param = std::make_shared<MonsterAiParam>();
    AIActionGroupList special;
    AIActionGroupList normal;
    TestCreature* hero = nullptr;
    MonsterBase* unit = nullptr;
    std::shared_ptr<MoveAIActionList> move;
    std::unique_ptr<AttackAIActionList> attack;
};

// In cover, CoverCast 0 and 1 pass; otherwise 0 and -1 do. The value 2 is not picked in any case.
// Being in cover takes both a current cover and a claimed group marked as cover, so the last two
// cases each lack one half.
TEST_F(AttackWorker, AHumanEnemyPicksByCoverAndFallsThroughFilteredSpecialsToItsNormalGroups) {
    MonsterHuman* human = kit.SpawnMonsterHuman({.name = "Gunman"});
    Start(human);
    Skill(3);
    special = {Group(human, 10, {3}, 2), Group(human, 11, {3}, 1)};
    normal = {Group(human, 0, {3}, 0), Group(human, 1, {3}, 1), Group(human, -1, {3}, -1), Group(human, 2, {3}, 2)};
    auto* cover = engine::GameObject::Create("Cover")->AddComponent<SceneCover>();
    auto* post = engine::GameObject::Create("Post")->AddComponent<MissionBaseRegionGroup>();
    post->SetData(human);
    // A copy, because the loop empties special for the first case and needs the groups back for
    // the later ones.
    const AIActionGroupList specials = special;
    struct Case {
        bool currCover;
        bool coverGroup;
        bool specials;
        std::set<int32_t> picked;
    };
    // Out of cover the only eligible special is filtered out: the normal pick follows.
    const Case cases[] = {{true, true, false, {0, 1}},
                          {true, true, true, {11}},
                          {true, false, true, {0, -1}},
                          {false, true, true, {0, -1}}};
    for (const Case& c : cases) {
        human->SetCurrCover(c.currCover ? cover : nullptr);
        post->IsCover = c.coverGroup;
        special = c.specials ? specials : AIActionGroupList{};
        // No cool-down, so a special picked in one round cannot hold back the special of the next.
        param->SpecialCd = 0;
        std::set<int32_t> picked;
        // The pick varies between eligible groups, so many rounds are gathered into a set.
        // Comparing whole sets catches a group wrongly let through as well as one never chosen.
        for (int i = 0; i < 60; ++i) {
            attack->SetActionGroup(nullptr);
            Step();
            picked.insert(CurrentId());
        }
        EXPECT_EQ(picked, c.picked) << c.currCover << c.coverGroup << c.specials;
    }
}

TEST_F(AttackWorker, SpecialGroupsStartAtMostOncePerSpecialCooldownTheFirstAtOnce) {
    Start(Unit());
    ProbeSkill* specialSkill = Skill(3);
    Skill(4);
    param->SpecialCd = 10;
    special = {Group(unit, 10, {3})};
    normal = {Group(unit, 1, {4})};
    const float start = engine::Time::GameTime();
    while (engine::Time::GameTime() - start < 25) Step();
    // Casts fall at about 0, 10 and 20 seconds; a fourth would need 30. The 0.2 seconds of slack
    // cover whole frames and a normal group still running when the cool-down ends.
    ASSERT_EQ(specialSkill->casts.size(), 3u);
    EXPECT_NEAR(specialSkill->casts[0], start, 1e-4f);
    for (size_t i = 1; i < specialSkill->casts.size(); ++i) {
        EXPECT_GE(specialSkill->casts[i] - specialSkill->casts[i - 1], 10.0f);
        EXPECT_LT(specialSkill->casts[i] - specialSkill->casts[i - 1], 10.2f);
    }
}

TEST_F(AttackWorker, NoGroupStartsWhileTheUnitWalksOrWithoutAnEnemyButARunningOneKeepsCasting) {
    Start(Unit());
    ProbeSkill* first = Skill(3);
    ProbeSkill* second = Skill(4);
    normal = {Group(unit, 1, {3, 4}, 0, 0)};
    GamePlayer::SetActiveCharacter(nullptr);
    Step(3);
    EXPECT_EQ(attack->actionGroup(), nullptr) << "no enemy";
    GamePlayer::SetActiveCharacter(hero);
    Step();
    ASSERT_EQ(CurrentId(), 1);
    unit->AutoMoveMgr()->AutoMoving = true;
    Step(3);
    EXPECT_EQ(first->casts.size(), 1u);
    EXPECT_EQ(second->casts.size(), 1u) << "the running group goes on while walking";
    Step(3);
    EXPECT_EQ(first->casts.size(), 1u) << "no new start while walking";
    unit->AutoMoveMgr()->AutoMoving = false;
    Step();
    // One step is enough: the pick, the start and the first cast happen in the same update.
    EXPECT_EQ(first->casts.size(), 2u);
}

TEST_F(AttackWorker, AMissingSkillIsPassedAndTheIdlePauseFollowsTheLastStep) {
    Start(Unit());
    ProbeSkill* three = Skill(3);
    normal = {Group(unit, 1, {3, 5}, 0, 2)};
    Step(3);
    EXPECT_EQ(three->casts.size(), 1u);
    // The index is one past the last of the two actions: 3 was cast at 0, and the absent 5 at 1
    // was stepped over without a wait.
    EXPECT_EQ(attack->actionGroup()->CurIndex(), 2) << "5 passed";
    kit.StepSeconds(1.8f);
    Step();
    EXPECT_EQ(three->casts.size(), 1u) << "pausing";
    kit.StepSeconds(0.3f);
    Step();
    EXPECT_EQ(three->casts.size(), 2u) << "a new start after the pause";
}

TEST_F(AttackWorker, AFinishedGroupHandsOverToTheFirstCopyOfItsFollowUp) {
    Start(Unit());
    ProbeSkill* three = Skill(3);
    ProbeSkill* four = Skill(4);
    // Without lists nothing can be picked the ordinary way, so any new group must come from a
    // follow-up.
    attack->SetData(nullptr, nullptr);
    const AIActionGroupList& next = attack->NextActionList();
    // Rows naming a follow-up, in table order: 4 names 1, 5 names 5, 6 names 0.
    ASSERT_EQ(next.size(), 3u);
    EXPECT_EQ(next[0]->Id(), 1);
    EXPECT_EQ(next[1]->Id(), 5);
    EXPECT_EQ(next[2]->Id(), 0);
    attack->SetActionGroup(Group(unit, 6, {3}, 0, 0, 0));
    // Ended before it ever cast, so skill 3 has no casts yet when the second half counts them.
    attack->actionGroup()->End();
    Step();
    EXPECT_EQ(attack->actionGroup(), next[2].get()) << "NextAction 0 names group 0";
    Step(2);
    EXPECT_EQ(four->casts.size(), 1u);

    attack->SetActionGroup(Group(unit, 5, {3}, 0, 0, 5));
    attack->actionGroup()->End();
    for (int i = 0; i < 8; ++i) {
        Step();
        EXPECT_EQ(attack->actionGroup(), next[1].get()) << "the copy repeats itself";
    }
    // Eight steps make four rounds of two: one step casts and another finishes the group and hands
    // over.
    EXPECT_EQ(three->casts.size(), 4u);
}

TEST_F(AttackWorker, TheRangeFilterPassesGroupsWithoutSkillsOrWithAMissingFirstSkill) {
    Start(Unit());
    Skill(3, 5);  // the hero stands 10 away
    Skill(4, 20);
    normal = {Group(unit, 1, {3}), Group(unit, 2, {4}), Group(unit, 3, {9}), Group(unit, 4, {})};
    std::set<int32_t> picked;
    for (int i = 0; i < 60; ++i) {
        attack->SetActionGroup(nullptr);
        Step();
        picked.insert(CurrentId());
    }
    // Group 1 drops out because its skill reaches 5 of the 10 needed. Group 2 reaches 20, skill 9
    // does not exist, and group 4 has no actions to measure.
    EXPECT_EQ(picked, (std::set<int32_t>{2, 3, 4}));
}

TEST_F(AttackWorker, TheFirstSkillWaitsForRangeAndCooldownUntilTheTimeOutAndALaterOneIsAbandoned) {
    Start(Unit());
    ProbeSkill* far = Skill(3, 5);
    ProbeSkill* blocked = Skill(4);
    blocked->InCast = true;
    attack->SetActionGroup(Group(unit, 1, {3, 4}));
    // Started by hand, since the range filter of a normal pick would turn this group away.
    attack->actionGroup()->Start();
    const float start = engine::Time::GameTime();
    while (engine::Time::GameTime() - start < 14.9f) Step();
    EXPECT_TRUE(far->casts.empty()) << "out of range";
    // Only the kit runs here, not the worker. The next step is then the first update past 15
    // seconds (14.9 + 0.2).
    kit.StepSeconds(0.2f);
    Step();
    ASSERT_EQ(far->casts.size(), 1u) << "cast anyway once timed out";
    EXPECT_EQ(attack->actionGroup()->LastCastTime, far->casts[0]);
    // The second wait is measured from the first skill's cast, not from the group's start.
    const float cast = engine::Time::GameTime();
    while (engine::Time::GameTime() - cast < 14.9f) Step();
    EXPECT_EQ(attack->actionGroup()->CurIndex(), 0) << "the blocked second skill is tried again each step";
    EXPECT_EQ(far->casts.size(), 1u);
    kit.StepSeconds(0.2f);
    Step();
    EXPECT_TRUE(attack->actionGroup()->IsEnd()) << "abandoned";
    EXPECT_TRUE(blocked->casts.empty());
}

TEST_F(AttackWorker, ACastCountsWhateverTheSkillDoesWithIt) {
    Start(Unit());
    ProbeSkill* refusing = Skill(3);
    refusing->refuse = true;  // the cast comes to nothing
    Skill(4);
    attack->SetActionGroup(Group(unit, 1, {3, 4}, 0, 5));
    attack->actionGroup()->Start();
    // Separates the cast time from the start time, so the equality below can only come from the
    // attempt itself.
    kit.StepSeconds(2);
    const float now = engine::Time::GameTime();
    Step();
    EXPECT_TRUE(refusing->casts.empty());
    EXPECT_EQ(attack->actionGroup()->LastCastTime, now);
    Step();
    EXPECT_EQ(attack->actionGroup()->CurIndex(), 1) << "the next step goes on to the next skill";
}

}  // namespace
