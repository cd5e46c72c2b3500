// The unit's skill set: loading by index (a repeated index, a row that gives no skill),
// the range check, casting by id, forwarding to the current skill, and destroying.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Transform.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/enemyskills/MonsterHumanShootSkill.h"
#include "game/enemyskills/tests/SkillFixture.h"

namespace {

// Records what reaches it.
class ProbeSkill : public MonsterSkill {
    ENGINE_TYPE(ProbeSkill, MonsterSkill)
public:
    // The base cast runs before the refusal is answered, so InCast is set even when this returns
    // false. Nothing here calls StopSkill, which lets a test look at a refused skill that is still
    // in cast.
    bool Cast(MonsterSkillData* data) override {
        MonsterSkill::Cast(data);
        *sink += "cast ";
        return !refuse;
    }
    // The overrides write through sink without a null check, so a test has to set it before the
    // manager can reach the skill.
    void Update() override { *sink += "update "; }
    void LateUpdate() override { *sink += "late "; }
    void UpdateInSelfPause() override { *sink += "paused "; }
    void SkillAction_3() override { *sink += "action3 "; }
    void Hit(Creature*, int32_t, const engine::Vector3&, DamageParam*, EDamageType) override { *sink += "hit "; }
    void OnMasterStateChanged(int32_t, int32_t) override { *sink += "state "; }
    void MoveActionFinish() override { *sink += "move "; }
    void OnEnterDie(EDamageType) override { *sink += "die "; }
    void OnDestroy() override {
        *sink += "destroy ";
        MonsterSkill::OnDestroy();
    }
    bool refuse = false;
    // What reached the skill; the test's, so that it outlives the skill.
    std::string* sink = nullptr;
};

}  // namespace

ENGINE_REGISTER(ProbeSkill) {}

namespace skilltest {
namespace {

using SkillSet = SkillTest;

// The two errors come from two steps. GetMonsterSkill maps each index to a row id and names the
// repeated index; EquipMonsterSkill builds the skills and meets the class that is no skill. Each
// step has its own capture, so an error logged in the wrong step fails.
TEST_F(SkillSet, ARepeatedIndexKeepsTheFirstRowAndARowWithoutSkillLeavesItsIndexEmpty) {
    MonsterBase* unit = SpawnUnit();
    MonsterSkillMgr* skills = unit->SkillMgr();
    engine::OrderedMap<int32_t, int32_t> rows;
    {
        engine::LogCapture log;
        rows = skills->GetMonsterSkill();
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "903")) << "the second row of index 1 is named";
    }
    EXPECT_EQ(*rows.Find(1), 901);
    // The count still includes the row whose class is no skill: the class is looked at when the
    // skills are built, not when the rows are gathered.
    EXPECT_EQ(rows.Size(), 7u);
    {
        engine::LogCapture log;
        skills->EquipMonsterSkill(rows);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "invald skill type"));
    }
    EXPECT_EQ(&skills->GetSkillByIndex(1)->GetType(), &MonsterHumanShootSkill::StaticType());
    EXPECT_EQ(skills->GetSkillByIndex(3), nullptr) << "the class that is no skill";
    EXPECT_EQ(skills->GetSkillById(905), skills->GetSkillByIndex(4));
    EXPECT_EQ(skills->GetSkillById(910), nullptr);

    // A second skill for a kept index is destroyed at once.
    MonsterSkill* kept = skills->GetSkillByIndex(1);
    CallLog<2> destroyed("MonsterSkill.OnDestroy");
    // Index 1 is taken, so row 903 is loaded and then dropped. The single OnDestroy together with
    // the unchanged pointer shows that the newcomer went and not the kept skill.
    skills->EquipMonsterSkill({{1, 903}});
    EXPECT_EQ(skills->GetSkillByIndex(1), kept);
    EXPECT_EQ(destroyed.Count(), 1);
    skills->DestroyAll();
}

// The skills keep the table's order, not their indexes' order, from the rows to the loads.
TEST_F(SkillSet, SkillsKeepTheTablesOrder) {
    MonsterBase* unit = SpawnUnit();
    // The rows are looked up by the unit's deploy id, so it must change before GetMonsterSkill is
    // called.
    unit->Deploy()->id = 778;
    MonsterSkillMgr* skills = unit->SkillMgr();
    const engine::OrderedMap<int32_t, int32_t> rows = skills->GetMonsterSkill();
    // The table lists index 2 before index 1. A map sorted by key would give 1, 2 here and would
    // load row 912 first.
    EXPECT_EQ(rows.Keys(), (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(rows.Values(), (std::vector<int32_t>{911, 912}));
    // The patch is a plain function pointer and can capture nothing, so the list it fills has to
    // be static, and is cleared in case the test runs more than once in a process.
    static std::vector<int32_t> loaded;
    loaded.clear();
    hp::InstallPatch(
        "MonsterSkill.Load", +[](hp::Call& call) {
            loaded.push_back(call.Arg<int32_t>(0));
            call.Body();
        });
    skills->EquipMonsterSkill(rows);
    // The patch is taken out by hand because no guard object owns it; left in, it would go on
    // recording loads in later tests.
    hp::InstallPatch("MonsterSkill.Load", nullptr);
    EXPECT_EQ(loaded, (std::vector<int32_t>{911, 912}));
    EXPECT_EQ(skills->GetSkillByIndex(2), skills->GetSkillById(911));
    skills->DestroyAll();
}

TEST_F(SkillSet, TheRangeIsOpenBelowClosedAboveAndFreeWithoutALimit) {
    MonsterBase* unit = SpawnUnit();
    MonsterSkillMgr* skills = unit->SkillMgr();
    skills->EquipMonsterSkill(skills->GetMonsterSkill());
    MonsterSkill* ranged = skills->GetSkillByIndex(2);     // (5, 20]
    MonsterSkill* unlimited = skills->GetSkillByIndex(4);  // Distance 0
    EXPECT_FALSE(skills->CheckDistance(ranged)) << "no enemy";
    EXPECT_TRUE(skills->CheckDistance(unlimited)) << "no range: no enemy needed";

    // The hero comes after the two checks above because they need a unit without an enemy.
    SpawnEnemyHero();
    const struct {
        engine::Vector3 at;
        bool inRange;
    } cases[] = {{{0, 0, 4}, false}, {{0, 0, 5}, false},     {{0, 0, 5.5f}, true},
                 {{0, 0, 20}, true}, {{0, 0, 20.5f}, false}, {{0, 12, 16}, true} /* 3D: 20 */};
    for (const auto& c : cases) {
        hero->GetTransform()->SetPosition(c.at);
        EXPECT_EQ(skills->CheckDistance(ranged), c.inRange) << c.at.y << "," << c.at.z;
    }
}

TEST_F(SkillSet, TheCastSkillStaysCurrentAndOnlyHitsAndStateChangesWaitForTheCast) {
    MonsterBase* unit = SpawnUnit();
    MonsterSkillMgr* skills = unit->SkillMgr();
    // The skill keeps a bare pointer to its row, so the row is owned by the test and outlives the
    // DestroyAll below.
    auto row = std::make_unique<MonsterSkillDeploy>();
    row->Id = 77;
    auto probe = std::make_unique<ProbeSkill>();
    probe->deploy = row.get();
    probe->refuse = true;
    std::string seen;
    probe->sink = &seen;
    // Ownership passes to the manager here. The returned pointer is good until DestroyAll and must
    // not be used after it.
    auto* skill = static_cast<ProbeSkill*>(skills->AddSkill(1, std::move(probe)));
    {
        engine::LogCapture log;
        skills->LogicCastSkill(78, nullptr);
        EXPECT_TRUE(
            log.Contains(engine::LogType::Error, "LogicCastMonsterSkill为空，这个情况理论不应该出现， skillId:78"));
        EXPECT_EQ(skills->CurrSkill(), nullptr);
    }
    skills->StopSkill();  // no current skill: nothing
    // The probe answers false but leaves InCast set, so the manager counts it as casting and
    // MonsterCanCast says no.
    skills->LogicCastSkill(77, nullptr);
    EXPECT_EQ(skills->CurrSkill(), skill) << "current though the cast was refused";
    EXPECT_TRUE(skills->CurrSkillInCast());
    EXPECT_FALSE(skills->MonsterCanCast());
    skills->Hit(nullptr, 0, {}, nullptr, EDamageType::Bullet);
    skills->OnStateChanged(1, 2);

    skills->StopSkill();
    EXPECT_EQ(skills->CurrSkill(), skill) << "a stop keeps it current";
    // Cleared so that the string compared below holds just what arrives after the stop.
    seen.clear();
    skills->Hit(nullptr, 0, {}, nullptr, EDamageType::Bullet);
    skills->OnStateChanged(1, 2);
    // This one enters through the unit, which passes the animation action on to the manager's
    // current skill; the calls after it go to the manager directly.
    unit->DoSkillAction_3();
    skills->OnUpdate();
    skills->OnLateUpdate();
    skills->MoveActionFinish();
    skills->OnEnterDie(EDamageType::Bullet);
    EXPECT_EQ(seen, "action3 update late move die ") << "after the stop: no hit, no state change";

    // A self-paused unit: the paused update only, through the unit's own frame; no casting.
    seen.clear();
    unit->SetSelfPause(true);
    EXPECT_FALSE(skills->MonsterCanCast());
    kit.Step(1);
    EXPECT_EQ(seen, "paused ");
    unit->SetSelfPause(false);
    EXPECT_TRUE(skills->MonsterCanCast());
    EXPECT_TRUE(skills->CheckCanCast(skill));
    EXPECT_TRUE(skills->CheckSkillCanMove());
    // The answer is true although the probe still refuses, so it does not tell whether the skill
    // accepted the cast.
    EXPECT_TRUE(skills->CastSkill(skill));
    EXPECT_FALSE(skills->CheckSkillCanMove());
    skills->StopSkill();

    seen.clear();
    skills->DestroyAll();
    EXPECT_EQ(seen, "destroy ");
    EXPECT_EQ(skills->CurrSkill(), nullptr);
    skills->DestroyAll();  // again: harmless
    skills->OnUpdate();
    unit->DoSkillAction_3();
    EXPECT_EQ(skills->GetRandomSkillIndex(), 0) << "an empty set";

    // A dying unit casts no more.
    unit->HitMgr()->SelfDie(0, false, false);
    EXPECT_FALSE(skills->MonsterCanCast());
}

TEST_F(SkillSet, ARandomIndexIsAKeptOneAndClearingCooldownsReachesEverySkill) {
    MonsterBase* unit = SpawnUnit();
    MonsterSkillMgr* skills = unit->SkillMgr();
    skills->EquipMonsterSkill(skills->GetMonsterSkill());
    // Index 3 has a row but no skill. Twenty draws make it likely that a choice among the table's
    // indexes, instead of the kept ones, would hit it and fail.
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(skills->GetSkillByIndex(skills->GetRandomSkillIndex()));
    MonsterSkill* shoot = skills->GetSkillByIndex(1);
    SpawnEnemyHero();
    skills->LogicCastSkill(901, nullptr);
    EXPECT_TRUE(shoot->InSkillCd());
    skills->ClearAllSkillCd();
    // The stamp is read instead of InSkillCd, because a stamp of 0 still counts as cooling while
    // game time is below the row's Cd.
    EXPECT_EQ(shoot->GetLastCastTime(), 0);
    skills->DestroyAll();
}

}  // namespace
}  // namespace skilltest
