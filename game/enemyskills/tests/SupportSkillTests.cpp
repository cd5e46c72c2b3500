// The humanoid support and suicide skills on a humanoid of row 951 facing the real hero:
// the bomber's chase, countdown and blast, the charge's beeps and blast, the medic's draw,
// the caller's units, refusal and their death with it, the executioner, the lift, and the
// self-destruction.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemyskills/MonsterHumanCallMonsterSkill.h"
#include "game/enemyskills/MonsterHumanCureSkill.h"
#include "game/enemyskills/MonsterHumanKillHostageSkill.h"
#include "game/enemyskills/MonsterHumanRocketFlySkill.h"
#include "game/enemyskills/MonsterHumanSelfBoomSkill.h"
#include "game/enemyskills/MonsterHumanSelfDestroySkill.h"
#include "game/enemyskills/MonsterHumanSetupC4Skill.h"
#include "game/enemyskills/tests/MeleeFixture.h"
#include "game/kernel/GameEventCenter.h"
#include "game/missions/MissionBaseRegion.h"
#include "game/missions/MissionBaseRegionGroup.h"
#include "game/presentation/Sound.h"
#include "game/ui/battle/UIMonsterHudIcon.h"

namespace meleetest {
namespace {

using engine::Vector3;
using LoopAction = ThirdPersonParam::EFullLoopActionType;

// Each test casts a skill of one humanoid by its index, steps game frames and reads the outcome
// from hit points, the icon's SkillTimes and logs patched onto game methods. The hero is placed 10
// m ahead on +z, so most expected positions are plain z distances. A log has to exist before the
// cast, because some of the logged calls happen inside it. Sound::Plays and the lists of Created
// are static, so the tests that read them clear them first.
class SupportSkill : public MeleeTest {
protected:
    SupportSkill() {
        SpawnHero({0, 0, 10});
        unit = SpawnHuman();
        icon = engine::GameObject::Create("Icon")->AddComponent<UIMonsterHudIcon>();
        unit->SetHudIcon(icon);
    }
    MonsterHuman* unit = nullptr;
    UIMonsterHudIcon* icon = nullptr;
};

TEST_F(SupportSkill, BomberChasesReRoutesPastOneMetreCountsDownAndBlowsUpOnTheHeroOnce) {
    auto* bomber = Skill<MonsterHumanSelfBoomSkill>(unit, 1);
    ASSERT_TRUE(bomber);
    ArgLog<Vector3, 20> moves("MonsterAutoMoveMgr.StartAutoMove");
    ArgLog<LoopAction, 21> loops("ThirdPersonController.PlayFullBodyLoopAction");
    Cast(unit, 1);
    kit.Step();
    ASSERT_EQ(moves.Count(), 1);
    // The hero stands at z 10, so the ordered point lies 1.5 m short of it.
    EXPECT_NEAR(moves.calls[0].arg.z, 8.5f, 0.01f);
    struct Case {
        Vector3 heroAt;
        int orders;
    };
    // The order counts are cumulative, so the cases must run in this sequence. The first order was
    // given for a hero at z 10: a shift of exactly 1 m keeps it, z 11.01 is 1.01 m off and gives a
    // second order although the hero is also 5 m up, and z 11.5 is 0.49 m from that one and adds
    // none.
    for (const Case& c : std::vector<Case>{{{1.0f, 0, 10}, 1}, {{0, 5, 11.01f}, 2}, {{0, 0, 11.5f}, 2}}) {
        hero->GetTransform()->SetPosition(c.heroAt);
        kit.Step();
        EXPECT_EQ(moves.Count(), c.orders) << c.heroAt.x << "," << c.heroAt.z;
    }
    // During the whole chase the hero was out of range, so the countdown loop must not have been
    // played yet.
    EXPECT_EQ(loops.Count(), 0);

    // Exactly BombRange away horizontally (the height ignored): the countdown starts once.
    hero->GetTransform()->SetPosition({0, 4, 3});
    const int64_t hp = hero->AttrMgr()->GetCurHp();
    kit.Step();
    ASSERT_EQ(loops.Count(), 1);
    EXPECT_EQ(loops.calls[0].arg, LoopAction::SelfBomb);
    ASSERT_EQ(icon->SkillTimes.size(), 1u);
    EXPECT_FLOAT_EQ(icon->SkillTimes[0], 1);
    kit.StepSeconds(0.3f);
    // The skill is updated on many frames in these 0.3 s with the hero in range, and must not
    // start its countdown again on any of them.
    EXPECT_EQ(loops.Count(), 1);
    // The hero is moved close for the blast. About 0.7 s of the 1 s countdown is left, so the
    // unit's death is expected within the 1 s limit.
    hero->GetTransform()->SetPosition({0, 0, 1});
    StepUntil([&] { return unit->InDie(); }, 1);
    EXPECT_LT(hero->AttrMgr()->GetCurHp(), hp);
    EXPECT_EQ(kit.effectsCreated.back(), "effect/explode/baozha_huo9.prefab");
    EXPECT_FALSE(bomber->InCast);
    // The end of the cast puts CurPos back to zero, so no point of this chase is left over for a
    // later cast.
    EXPECT_EQ(bomber->CurPos, Vector3::Zero);
}

// The hero is in range from the start, so the countdown begins without a chase. The unit dies
// about 0.3 s into its 1 s, and the 1.5 s stepped afterwards run well past the moment of the
// blast. The effect count is taken before the cast, so an effect from any stage would show.
TEST_F(SupportSkill, ABomberShotDuringItsCountdownHurtsNobody) {
    hero->GetTransform()->SetPosition({0, 0, 1});
    const int64_t hp = hero->AttrMgr()->GetCurHp();
    const size_t effects = kit.effectsCreated.size();
    Cast(unit, 1);
    kit.StepSeconds(0.3f);
    unit->HitMgr()->DirectDie(EDamageType::DirectDie, false);
    EXPECT_FALSE(Skill<MonsterHumanSelfBoomSkill>(unit, 1)->InCast);
    kit.StepSeconds(1.5f);
    EXPECT_EQ(hero->AttrMgr()->GetCurHp(), hp);
    EXPECT_EQ(kit.effectsCreated.size(), effects);
}

TEST_F(SupportSkill, ChargeBeepsFasterAsItsSetupRunsAndBlowsUpOnTheHeroAtTheSkillEvent) {
    auto* charge = Skill<MonsterHumanSetupC4Skill>(unit, 2);
    ASSERT_TRUE(charge);
    ArgLog<int32_t, 22> ticks("MonsterHumanSetupC4Skill.PlaySound");
    ArgLog<LoopAction, 23> ends("ThirdPersonController.EndFullBodyLoop");
    Sound::Plays.clear();
    const float cast = engine::Time::GameTime();
    Cast(unit, 2);
    ASSERT_EQ(icon->SkillTimes.size(), 1u);
    // The icon shows 2.84 s, which is 0.84 s longer than the 2 s after which the setup loop ends.
    // Stepping 2.5 s therefore passes the end of the loop but not the full time shown.
    EXPECT_FLOAT_EQ(icon->SkillTimes[0], 2.84f);
    kit.StepSeconds(2.5f);
    ASSERT_EQ(ends.Count(), 1);
    EXPECT_EQ(ends.calls[0].arg, LoopAction::End_SetupC4);
    EXPECT_NEAR(ends.calls[0].at - cast, 2, 2 * Frame);
    // Gaps of 0.4 s up to 30 % of the setup, 0.2 s up to 60 %, then 0.1 s.
    ASSERT_GE(ticks.Count(), 8);
    // The gap depends on how much of the 2 s setup had passed at the previous tick. A tick at 0.8
    // s is at 40 %, so the next follows after 0.2 s; one at 1.4 s is at 70 %, so the next follows
    // after 0.1 s. Ticks fall on frames, hence the tolerance of one frame.
    for (int i = 1; i < ticks.Count(); ++i) {
        const float per = (ticks.calls[i - 1].at - cast) / 2;
        const float gap = ticks.calls[i].at - ticks.calls[i - 1].at;
        const float expected = per > 0.6f ? 0.1f : per > 0.3f ? 0.2f : 0.4f;
        EXPECT_NEAR(gap, expected, Frame + 0.001f) << i;
    }
    // Every second tick is heard.
    EXPECT_EQ(static_cast<int>(Sound::Plays.size()), ticks.Count() / 2);
    for (const auto& play : Sound::Plays) EXPECT_EQ(play.soundId, 11);

    const int64_t hp = hero->AttrMgr()->GetCurHp();
    // The test raises the skill event by hand. The hero still stands 10 m away, so the damage
    // can't depend on the distance.
    unit->SkillAction_1();
    EXPECT_LT(hero->AttrMgr()->GetCurHp(), hp) << "hit wherever it stands";
    EXPECT_TRUE(unit->InDie());
    EXPECT_TRUE(charge->bBomb);
    EXPECT_FALSE(charge->InCast);
}

TEST_F(SupportSkill, MedicHealsAWoundedUnitInRangeAndNobodyWhenAlone) {
    auto* medic = Skill<MonsterHumanCureSkill>(unit, 3);
    ASSERT_TRUE(medic);
    // Alone: every draw picks the medic.
    unit->AttrMgr()->SetHp(500);
    Cast(unit, 3);
    kit.StepSeconds(3.2f);
    EXPECT_FALSE(medic->InCast);
    EXPECT_EQ(unit->AttrMgr()->GetCurHp(), 500);
    ASSERT_EQ(icon->SkillTimes.size(), 1u);
    EXPECT_FLOAT_EQ(icon->SkillTimes[0], 2);

    // Both units have 100 of 1000 hit points, so their distance, 2 m against 8 m, is what decides
    // who may be healed.
    MonsterHuman* wounded = kit.SpawnMonsterHuman({.name = "Wounded", .position = {2, 0, 0}, .hp = 1000});
    MonsterHuman* far = kit.SpawnMonsterHuman({.name = "Far", .position = {8, 0, 0}, .hp = 1000});
    wounded->AttrMgr()->SetHp(100);
    far->AttrMgr()->SetHp(100);
    medic->ClearCd();
    const float cast = engine::Time::GameTime();
    Cast(unit, 3);
    kit.StepSeconds(0.9f);
    EXPECT_EQ(wounded->AttrMgr()->GetCurHp(), 100) << "still warning";
    StepUntil([&] { return !medic->InCast; }, 3);
    // The cast lasts 0.99 s of warning and then the 2 s of healing that the icon shows.
    EXPECT_NEAR(engine::Time::GameTime() - cast, 0.99f + 2, 3 * Frame);
    const int64_t healed = wounded->AttrMgr()->GetCurHp() - 100;
    EXPECT_GT(healed, 0);
    // The medic is itself among the units drawn, so the number of heals that reach the wounded
    // unit isn't fixed. Three hits, for example, add 300; the test accepts 100 to 500 in steps of
    // 100.
    EXPECT_EQ(healed % 100, 0) << "10 % of its full hit points per heal";
    EXPECT_LE(healed, 500);
    EXPECT_EQ(far->AttrMgr()->GetCurHp(), 100);
}

// Every unit announced, where it stood then.
struct Created {
    // The position is copied at the announcement because the unit may walk on before the test
    // looks at it. The cast to MonsterBase* throws if the event carries another type.
    static void On(const EventArg& a) {
        auto* m = std::any_cast<MonsterBase*>(a);
        units.push_back(m);
        at.push_back(m->GetTransform()->Position());
    }
    static inline std::vector<engine::Ref<MonsterBase>> units;
    static inline std::vector<Vector3> at;
};

TEST_F(SupportSkill, CallerCallsItsUnitsBehindItRefusesWhileOneLivesAndTakesThemAlongWhenItDies) {
    auto* caller = Skill<MonsterHumanCallMonsterSkill>(unit, 4);
    ASSERT_TRUE(caller);
    Created::units.clear();
    Created::at.clear();
    GameEventCenter::AddListener("MonsterCreate", &Created::On);
    ArgLog<ThirdPersonParam::EFullActionType, 24> actions("ThirdPersonController.PlayFullBodyAction");
    // The vector is static so that the patch, a lambda without captures, can reach it. It keeps
    // its contents if the test is repeated, hence the clear.
    static std::vector<RegionGroupListPtr> moves;
    moves.clear();
    ASSERT_TRUE(hp::InstallPatch("MonsterAiMgr.SetMovePoints", [](hp::Call& call) {
        moves.push_back(call.Arg<RegionGroupListPtr>(1));
        // The patched method still runs, so the called units do receive their points.
        call.Body();
    }));
    Cast(unit, 4);
    ASSERT_EQ(actions.Count(), 1);
    EXPECT_EQ(actions.calls[0].arg, ThirdPersonParam::EFullActionType::CallMonster);
    kit.StepSeconds(0.4f);
    EXPECT_TRUE(Created::units.empty());
    StepUntil([&] { return Created::units.size() == 3; }, 3);
    EXPECT_FALSE(caller->InCast);
    EXPECT_EQ(actions.calls.back().arg, ThirdPersonParam::EFullActionType::None);
    for (size_t i = 0; i < 3; ++i) {
        MonsterBase* called = Created::units[i].Get();
        ASSERT_TRUE(called);
        EXPECT_EQ(called->CreatorUid(), unit->UniqueId);
        // The caller stands at the origin facing +z, so z -1 is one metre behind it. All three are
        // born at the same spot and spread out only through their move points.
        EXPECT_NEAR(Created::at[i].z, -1, 0.01f) << i;
        EXPECT_NEAR(Created::at[i].x, 0, 0.01f) << i;
    }
    hp::InstallPatch("MonsterAiMgr.SetMovePoints", nullptr);
    // The move points: 3 m to the left, at the caster, 3 m to the right.
    ASSERT_EQ(moves.size(), 3u);
    const float expected[] = {-3, 0, 3};
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(moves[i] && moves[i]->size() == 1);
        MissionBaseRegionGroup* group = (*moves[i])[0].Get();
        ASSERT_TRUE(group && group->PosGroup.size() == 1);
        EXPECT_EQ(group->GetGameObject()->Name(), "Human_pos");
        EXPECT_NEAR(group->PosGroup[0].Get()->GetTransform()->Position().x, expected[i], 0.01f) << i;
    }
    GameEventCenter::RemoveListener("MonsterCreate", &Created::On);

    // Without the cool-down the living units are the one reason left for a refusal. The last cast
    // time is 0 after this, so a refused cast that stamped it would be noticed.
    caller->ClearCd();
    kit.Step();
    Cast(unit, 4);
    EXPECT_FALSE(caller->InCast) << "one of its units lives";
    EXPECT_EQ(caller->GetLastCastTime(), 0) << "no cool-down";

    // The caller dies with the call skill current: its units die with it.
    unit->HitMgr()->DirectDie(EDamageType::DirectDie, false);
    // No frame is stepped after the caller's death, so its units must die within the same call.
    for (auto& called : Created::units) EXPECT_TRUE(called.Get()->InDie());
}

}  // namespace
}  // namespace meleetest
