// The base unit through the factory: its spawn set-up, the removal delays, the frame step
// (weak point, the fall, nothing more once parked), the hit bar and flash, death and the
// clean-up of what it holds, the body collider, the speed factor and the aim point.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/script/HotfixSlots.h"
#include "engine/script/testing/ScopedPatch.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/testing/BuffAddRecorder.h"
#include "game/combat/triggers/FightTriggerBase.h"
#include "game/enemies/tests/MonsterFixture.h"
#include "game/enemyskills/MonsterSkillMgr.h"
#include "game/hero/Character.h"
#include "game/hero/StateMgr.h"
#include "game/kernel/Layers.h"
#include "game/missions/MissionBaseRegionGroup.h"
#include "game/missions/MissionCreateMonsterEvent.h"
#include "game/missions/MissionCreateMultiMonsterEvent.h"
#include "game/missions/MissionThrowBoxEvent.h"
#include "game/ui/battle/UIMonsterHudAttackWarn.h"

namespace {

using Fixture = MonsterFixture;

// Answers the two move-speed hooks.
class SpeedRule : public FightTriggerBase {
public:
    // Each value answers one hook only: the first is heard when the rule sits on the hero, the
    // second when it sits on the unit itself. A test passes 0 for the side it does not use.
    explicit SpeedRule(float monster, float own) : monster_(monster), own_(own) {}
    float OnCalcMonsterMoveSpeed() override { return monster_; }
    float OnCalcMoveSpeed() override { return own_; }

private:
    float monster_, own_;
};

// Sends a bullet hit with a factor of 1 through the unit's real Hit path, with the attacker's
// centre as the hit point. The attack value is cast to unsigned, so it must not be negative.
void HitFor(MonsterBase* unit, Creature* attacker, int64_t atk) {
    DamageParam* d = DamageParamPool::Create(1.0f, static_cast<uint64_t>(atk), attacker);
    unit->Hit(attacker, 0, attacker->Center(), d, EDamageType::Bullet);
}

// Fixes the ceiling at 1000 before setting the hp, so the outcome of a hit does not hang on the
// row's own figures. Callers stay within 0 to 1000.
void SetHp(MonsterBase* unit, int64_t hp) {
    unit->AttrMgr()->ResetMaxHp(1000);
    unit->AttrMgr()->SetHp(hp);
}

}  // namespace

TEST_F(Fixture, ASpawnSetsItsSpeedBuffsIconParamsAndLayers) {
    // Has to exist before the spawn, because the buffs are added while the unit is being made.
    BuffAddRecorder adds;
    MonsterBase* unit = Make(101);
    ASSERT_TRUE(unit);
    EXPECT_FLOAT_EQ(unit->MonsterSpeed(), 1) << "the born speed";
    unit->BornMoveFinish();
    EXPECT_FLOAT_EQ(unit->MonsterSpeed(), 2);
    EXPECT_TRUE(unit->MoveEndLookAtTarget());
    const auto& added = adds.Of(unit);
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0].BuffId, 7);
    EXPECT_EQ(added[1].BuffId, 8);
    // The unit is the caster of its own spawn buffs, and they carry no attack value.
    EXPECT_EQ(added[0].Caster.Get(), unit);
    EXPECT_EQ(added[0].AtkValue, 0);
    for (int i = 0; i < 30 && !unit->HudIcon(); ++i) kit.Step();  // the pool loads its template
    ASSERT_NE(unit->HudIcon(), nullptr);
    EXPECT_EQ(UIMonsterHudIcon::Binds.size(), 1u);
    ASSERT_NE(unit->Params(), nullptr);
    EXPECT_FALSE(unit->Params()->bAnimationMove);
    // The unit's root and its body collider sit on different layers, which DisableBodyCollider
    // later swaps around.
    EXPECT_EQ(unit->GetGameObject()->Layer(), Layers::Monster);
    EXPECT_EQ(unit->SlotBind()->BodyColldier->GetGameObject()->Layer(), Layers::OutAim);
    EXPECT_EQ(unit->IntensityDeploy(), TableMgr::GetDeploy<MonsterIntensityDeploy>(MonsterIntensity::Normal));
}

TEST_F(Fixture, AMissingOrBadParameterTextGivesTheClassDefaultsSharedByTheRow) {
    MonsterBase* plain = Make(107);
    ASSERT_TRUE(plain && plain->Params());
    EXPECT_TRUE(plain->Params()->bAnimationMove);
    // Opened before the first spawn of row 116 and kept over both, so a count of one shows that
    // the second spawn reused the result instead of reading the bad text again.
    engine::LogCapture log;
    MonsterBase* a = Make(116);
    MonsterBase* b = Make(116);
    ASSERT_TRUE(a && b && a->Params());
    EXPECT_TRUE(a->Params()->bAnimationMove);
    // Same address, not just equal values: a change made through one unit's parameters would show
    // in every unit of the row.
    EXPECT_EQ(a->Params(), b->Params());
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u) << "the bad text is reported once";
}

TEST_F(Fixture, EverySpawnMakesOneFreshAiOwnerOfTheAiFamilyOnly) {
    MonsterBase* unit = Make(101);
    ASSERT_TRUE(unit && unit->AiMgr());
    const MonsterAiMgr* first = unit->AiMgr();
    EXPECT_EQ(first->Master.Get(), unit);
    MonsterFactory::DestroyMonster(unit);
    Answer again;
    Spawn(101, again);
    // The pool hands back the same unit object, so anything new about it must come from the spawn.
    ASSERT_EQ(again.unit.Get(), unit);
    ASSERT_TRUE(unit->AiMgr());
    // The count is checked instead of the owner's address, since a new owner may be allocated
    // where the old one was. An owner carried over from the first life would show 2.
    EXPECT_EQ(static_cast<ProbeAi*>(unit->AiMgr())->InitCount, 1) << "a new owner, initialised once";

    MonsterBase* unknown = Make(114);
    ASSERT_TRUE(unknown->AiMgr()) << "an unknown name gives the plain owner";
    EXPECT_EQ(&unknown->AiMgr()->GetType(), &MonsterAiMgr::StaticType());
    engine::LogCapture log;
    MonsterBase* notAi = Make(115);
    // The row names a type outside the AI family, which is reported as an error and leaves the
    // unit without an owner; a merely unknown name, as in row 114, falls back to the plain one.
    EXPECT_EQ(notAi->AiMgr(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "MonsterDeploy"));
    EXPECT_EQ(Make(107)->AiMgr(), nullptr) << "no name: no AI";
    // Patch scripts reach the choice by its name: a patch answering no owner leaves none.
    static int patched = 0;
    // The patch is a plain function pointer and cannot capture, so its counter is static. It is
    // set back here because a static keeps its value when the test is repeated in one process.
    patched = 0;
    ASSERT_TRUE(hp::InstallPatch(
        "MonsterBase.InitAiManager", +[](hp::Call& call) {
            ++patched;
            // The body is never called, so this empty pointer is the whole answer and the fallback
            // to the plain owner does not step in.
            call.SetResult(std::unique_ptr<MonsterAiMgr>());
        }));
    MonsterBase* bare = Make(114);
    // Taken off right after the one spawn it is meant for; unlike a ScopedPatch it would stay
    // installed.
    hp::InstallPatch("MonsterBase.InitAiManager", nullptr);
    EXPECT_EQ(patched, 1);
    EXPECT_EQ(bare->AiMgr(), nullptr);
}

// Row 107 follows the unit's setting but raises it to at least 0.1 s, so 0 and 0.05 both give 0.1.
// Row 103 gives 0.1 even with a setting of 3.5. With DieDestory off the unit stays, whatever the
// delay.
TEST_F(Fixture, TheRemovalDelayFollowsTheRowAndTheUnitsSettings) {
    struct Case {
        int32_t row;
        float prevent;
        bool dieDestory;
        float delay;  // < 0: never removed
    };
    const Case cases[] = {{107, 3.5f, true, 3.5f},  {103, 3.5f, true, 0.1f}, {107, 0, true, 0.1f},
                          {107, 0.05f, true, 0.1f}, {107, 1, true, 1},       {107, 3.5f, false, -1}};
    for (const Case& c : cases) {
        MonsterBase* unit = Make(c.row);
        ASSERT_TRUE(unit);
        unit->PreventDieNoDestroy = c.prevent;
        unit->DieDestory = c.dieDestory;
        kit.Step();
        const float died = engine::Time::GameTime();
        Kill(unit);
        // A unit that is never removed still gets a removal time, worked out from its setting: 3.5
        // s after death in the last case.
        EXPECT_NEAR(unit->DieDestroyTime() - died, c.delay < 0 ? c.prevent : c.delay, 1e-4f) << c.row;
        if (c.delay >= 0) {
            // The two waits bracket the moment: for a delay of 0.1 the unit is still there at 0.06
            // s and parked at 0.12 s. A unit that must stay is watched for 10 s instead.
            kit.StepSeconds(c.delay - 0.04f);
            EXPECT_FALSE(unit->InCache) << c.row << " " << c.delay;
        }
        kit.StepSeconds(c.delay < 0 ? 10 : 0.06f);
        EXPECT_EQ(unit->InCache, c.delay >= 0) << c.row << " " << c.delay;
        // The last case leaves a dead unit standing, so what remains is cleared between cases.
        MonsterFactory::DestroyAllMonster();
    }
}

TEST_F(Fixture, ParkedInItsOwnStepTheUnitRunsNothingMore) {
    MonsterBase* unit = Make(101);
    ASSERT_TRUE(unit && unit->AiMgr());
    Kill(unit);
    // Stops shortly before the removal so that the loop below can walk up to it one frame at a
    // time.
    kit.StepSeconds(3.4f);
    ASSERT_FALSE(unit->InCache);
    int updates = static_cast<ProbeAi*>(unit->AiMgr())->UpdateCount;
    for (int i = 0; i < 20 && !unit->InCache; ++i) {
        // Read before each step, so after the loop it holds the count from just before the frame
        // that parked the unit. One more update in that frame would make the two differ.
        updates = static_cast<ProbeAi*>(unit->AiMgr())->UpdateCount;
        kit.Step();
    }
    ASSERT_TRUE(unit->InCache);
    EXPECT_EQ(static_cast<ProbeAi*>(unit->AiMgr())->UpdateCount, updates)
        << "the AI did not run in the frame that parked it";
}

TEST_F(Fixture, TheWeakPointShowsAfterThreeSecondsThenEveryFiveButNotWhilePaused) {
    MonsterBase* unit = Make(101);
    ASSERT_TRUE(unit);
    // Counts the calls and still runs the real body, so the circle is shown as usual.
    hp::ScopedPatch circles("UIMonsterHudAttackWarn.ShowWeeknessCircle", [&](hp::Call& call) {
        EXPECT_EQ(call.self, unit->HudAtkWarn());
        call.Body();
    });
    kit.StepSeconds(2.9f);
    EXPECT_EQ(circles.calls, 0);
    kit.StepSeconds(0.2f);
    EXPECT_EQ(circles.calls, 1);
    // This brings the time to 8.0 s with the second circle still to come; it is out by 8.2 s, five
    // seconds after the first.
    kit.StepSeconds(4.9f);
    EXPECT_EQ(circles.calls, 1);
    kit.StepSeconds(0.2f);
    EXPECT_EQ(circles.calls, 2);
    unit->SetSelfPause(true);
    hp::ScopedPatch paused("MonsterSkillMgr.UpdateInSelfPause", [](hp::Call& call) { call.Body(); });
    // Longer than the five-second interval, so a timer that kept running through the pause would
    // have shown a third circle.
    kit.StepSeconds(6);
    EXPECT_EQ(circles.calls, 2);
    EXPECT_GT(paused.calls, 0) << "the skills still tick while paused";
}

// Brightness is preferred when the material has both properties, colour is the fallback, and a
// material with neither gives no flash. Either way the unit's own material ends with the values it
// started with.
TEST_F(Fixture, TheHitFlashDependsOnTheMaterial) {
    Creature* hero = kit.SpawnHero({.name = "Hero", .attack = 10});
    struct Case {
        const char* name;
        bool color, brightness;
    };
    const Case cases[] = {{"both", true, true}, {"colour", true, false}, {"neither", false, false}};
    const engine::Color grey(0.5f, 0.5f, 0.5f, 1);
    // Row 102 is never pooled: every spawn is a fresh object probing its material.
    TableMgr::GetDeploy<MonsterDeploy>(102)->HitFlash = true;
    for (const Case& c : cases) {
        auto mat = std::make_shared<engine::Material>();
        if (c.color) mat->SetColor("_Color", grey);
        if (c.brightness) mat->SetFloat("_Brightness", 1);
        // Put in place before the spawn, because the unit looks at its material while it is being
        // made.
        ProbeMonster::material = mat;
        MonsterBase* unit = Make(102);
        ASSERT_TRUE(unit);
        // High enough to survive the hit of 10; a killing hit would not flash.
        SetHp(unit, 1000);
        engine::Renderer* r = unit->GetGameObject()->GetComponentInChildren<engine::Renderer>();
        HitFor(unit, hero, 10);
        EXPECT_EQ(unit->InHitFlash(), c.color || c.brightness) << c.name;
        if (c.brightness) {
            EXPECT_FLOAT_EQ(r->GetMaterial()->GetFloat("_Brightness"), 200) << c.name;
            EXPECT_EQ(r->GetMaterial()->GetColor("_Color"), grey) << "brightness wins";
        } else if (c.color) {
            EXPECT_EQ(r->GetMaterial()->GetColor("_Color"), engine::Color(1, 0, 0, 1)) << c.name;
        }
        kit.Step();
        // The fade begins with the next frame and closes part of the remaining gap, so the value
        // stands at 140.3 here and not yet at 1.
        if (c.brightness) {
            // One frame of 0.02 s: 200 + (1 - 200) * 0.3.
            EXPECT_NEAR(r->GetMaterial()->GetFloat("_Brightness"), 200 - 199 * 0.3f, 1e-3f) << c.name;
        }
        kit.StepSeconds(2);
        EXPECT_FALSE(unit->InHitFlash()) << c.name;
        if (c.color) EXPECT_EQ(r->GetMaterial()->GetColor("_Color"), grey) << c.name;
        if (c.brightness) EXPECT_NEAR(r->GetMaterial()->GetFloat("_Brightness"), 1, 1e-3f) << c.name;
        EXPECT_EQ(mat->HasProperty("_Color"), c.color) << "the shared material is only read";
        MonsterFactory::DestroyMonster(unit);
    }
}

// The bar is bound early in the hit, before the damage lands: 5 hp against an attack of 100 still
// leaves one bind. The second hit finds no hp and adds none, yet both hits reach the skill set.
TEST_F(Fixture, TheBarIsBoundBeforeTheKillingHitButNotOnceTheHpIsGone) {
    Creature* hero = kit.SpawnHero({.name = "Hero", .attack = 100});
    MonsterBase* unit = Make(101);
    ASSERT_TRUE(unit);
    SetHp(unit, 5);
    hp::ScopedPatch skillHits("MonsterSkillMgr.Hit", [&](hp::Call& call) {
        EXPECT_EQ(call.self, unit->SkillMgr()) << "only this unit was hit";
        call.Body();
    });
    HitFor(unit, hero, 100);
    EXPECT_TRUE(unit->InDie());
    ASSERT_EQ(UIMonsterHUD::Binds.size(), 1u);
    for (int i = 0; i < 30 && !unit->Hud(); ++i) kit.Step();  // the pool loads its template
    EXPECT_NE(unit->Hud(), nullptr);
    EXPECT_FALSE(unit->InHitFlash()) << "a dying unit does not flash";
    HitFor(unit, hero, 100);
    EXPECT_EQ(UIMonsterHUD::Binds.size(), 1u);
    EXPECT_EQ(skillHits.calls, 2) << "the skills hear both hits";
}

TEST_F(Fixture, DeathTellsTheSpawnersAndTheCleanUpDropsWhatTheUnitHeld) {
    MonsterBase* unit = Make(101);
    ASSERT_TRUE(unit);
    for (int i = 0; i < 30 && !unit->HudIcon(); ++i) kit.Step();  // the pool loads its template
    engine::GameObject* mission = engine::GameObject::Create("Mission");
    auto* single = mission->AddComponent<MissionCreateMonsterEvent>();
    auto* multi = mission->AddComponent<MissionCreateMultiMonsterEvent>();
    auto* box = mission->AddComponent<MissionThrowBoxEvent>();
    auto* group = mission->AddComponent<MissionBaseRegionGroup>();
    unit->SetCreateData(single);
    unit->SetCreateDataMM(multi);
    // Each spawner counts one unit of its own alive and records the deaths it is told of.
    std::vector<MonsterBase*> singleDied, multiDied;
    // Starting from 1, a single report of the death brings a counter to 0, and a second one would
    // take it below.
    single->AliveCount = multi->AliveCount = box->_aliveCount = 1;
    single->DieAction = [&](MonsterBase* m) { singleDied.push_back(m); };
    multi->DieAction = [&](MonsterBase* m) { multiDied.push_back(m); };
    unit->SetthrowBoxEvent(box);
    group->SetData(unit);
    // The warning exists only once somebody asks for it, and one that was never made could not
    // hear the death counted below.
    ASSERT_NE(unit->HudAtkWarn(), nullptr);  // made on first ask
    const auto body = [](hp::Call& call) { call.Body(); };
    hp::ScopedPatch warnDeath("UIMonsterHudAttackWarn.OnEnterDie", body);
    hp::ScopedPatch skillsDeath("MonsterSkillMgr.OnEnterDie", body);
    SetHp(unit, 500);
    Kill(unit);
    EXPECT_EQ(unit->AttrMgr()->GetCurHp(), 0);
    // Comparing whole lists checks three things at once: that the spawner was told, that it was
    // told once, and that it was given this unit.
    EXPECT_EQ(singleDied, std::vector<MonsterBase*>{unit});
    EXPECT_EQ(multiDied, std::vector<MonsterBase*>{unit});
    EXPECT_EQ(box->_aliveCount, 0) << "the throw event was told of the death";
    EXPECT_EQ(warnDeath.calls, 1) << "the warning heard the death once";
    EXPECT_EQ(skillsDeath.calls, 1) << "the skills heard the death once";
    // Death alone does not drop the icon. It has to be there now, or its absence after
    // DestroyMonster would prove nothing.
    ASSERT_NE(unit->HudIcon(), nullptr);

    // Kept only to compare addresses; the old set is gone after the clean-up and must not be used
    // through this pointer.
    MonsterSkillMgr* const oldSkills = unit->SkillMgr();
    std::vector<void*> emptied;
    // Installed after the kill, so only the emptying done by the clean-up is recorded.
    hp::ScopedPatch destroyAll("MonsterSkillMgr.DestroyAll", [&](hp::Call& call) {
        emptied.push_back(call.self);
        call.Body();
    });
    // The unit of this row goes back to the pool and is not freed, which is why it can still be
    // read below.
    MonsterFactory::DestroyMonster(unit);
    EXPECT_EQ(unit->DieDestroyTime(), 0);
    EXPECT_EQ(unit->Hud(), nullptr);
    EXPECT_EQ(unit->HudIcon(), nullptr);
    EXPECT_EQ(unit->RegionGroup(), nullptr);
    // The link is cut on both sides: the unit forgets its region group and the group forgets the
    // unit.
    EXPECT_FALSE(group->Monster);
    EXPECT_EQ(unit->CreateData(), nullptr);
    EXPECT_EQ(unit->CreateDataMM(), nullptr);
    EXPECT_EQ(unit->throwBoxEvent(), nullptr);
    // The skill set is made anew; the old one was emptied and dropped.
    EXPECT_NE(unit->SkillMgr(), nullptr);
    EXPECT_EQ(emptied, std::vector<void*>{oldSkills});
}

TEST_F(Fixture, AUnitBelowTheWorldDiesByItself) {
    MonsterBase* unit = Make(107);
    ASSERT_TRUE(unit);
    // Nothing hits or kills the unit; its own frame step has to notice the height, and one frame
    // is enough.
    unit->GetTransform()->SetPosition({0, -1001, 0});
    kit.Step();
    EXPECT_TRUE(unit->InDie());
}

TEST_F(Fixture, TheBodyColliderSwitchesOnlyOnAChange) {
    MonsterBase* unit = Make(107);
    ASSERT_TRUE(unit);
    engine::GameObject* body = unit->SlotBind()->BodyColldier->GetGameObject();
    // A head hit collider as a human enemy's template has one.
    engine::GameObject* head = engine::GameObject::Create("HeadHit");
    head->SetLayer(Layers::OutAim);
    head->GetTransform()->SetParent(unit->GetTransform(), false);
    unit->SlotBind()->HeadColldier = head->GetTransform();
    // The collider is already on after a spawn, so this call changes nothing and the layers stay
    // as they were.
    unit->DisableBodyCollider(false);
    EXPECT_TRUE(body->ActiveSelf());
    EXPECT_EQ(head->Layer(), Layers::OutAim);
    // True means off. The body object goes inactive, the root moves to the Character layer, and
    // the head takes over the Monster layer the root had.
    unit->DisableBodyCollider(true);
    EXPECT_FALSE(body->ActiveSelf());
    EXPECT_EQ(unit->GetGameObject()->Layer(), Layers::Character);
    EXPECT_EQ(head->Layer(), Layers::Monster) << "the head is left where shots and the crosshair meet it";
    // Switched on behind the unit's back: a repeated call that still did its work would turn it
    // off again, so finding it active shows that the call returned early.
    body->SetActive(true);
    unit->DisableBodyCollider(true);
    EXPECT_TRUE(body->ActiveSelf()) << "the second call changed nothing";
    // A real change again, so the root and the head get back the layers they had before.
    unit->DisableBodyCollider(false);
    EXPECT_TRUE(body->ActiveSelf());
    EXPECT_EQ(unit->GetGameObject()->Layer(), Layers::Monster);
    EXPECT_EQ(head->Layer(), Layers::OutAim);
}

// The factor is 1 plus both bonuses: 1 + 0.2 + 0.3 = 1.5. Sums of zero or less give 0.1, as with 1
// - 0.5 - 0.5 = 0 and 1 - 1.5 = -0.5. A small positive sum is kept as it is: 1 - 0.95 = 0.05.
TEST_F(Fixture, TheSpeedFactorAddsBothBonusesAndNeverFallsBelowATenth) {
    struct Case {
        bool hero;
        float heroBonus, ownBonus, factor;
    };
    const Case cases[] = {{true, 0.2f, 0.3f, 1.5f},
                          {false, 0.9f, 0.5f, 1.5f},
                          {true, -0.5f, -0.5f, 0.1f},
                          {true, -1.5f, 0, 0.1f},
                          {true, 0, -0.95f, 0.05f}};
    Creature* hero = kit.SpawnHero({.name = "Hero"});
    MonsterBase* unit = Make(107);
    ASSERT_TRUE(unit);
    for (const Case& c : cases) {
        SpeedRule heroRule(c.heroBonus, 0), ownRule(0, c.ownBonus);
        hero->BuffMgr()->GetFightTriggers().Add(&heroRule);
        unit->BuffMgr()->GetFightTriggers().Add(&ownRule);
        // In the second case the hero still carries its rule of 0.9 but is not the active
        // character, so it is not asked and only 1 + 0.5 counts.
        GamePlayer::SetActiveCharacter(c.hero ? hero : nullptr);
        EXPECT_NEAR(unit->GetMoveSpeedFactor(), c.factor, 1e-5f) << c.heroBonus << " " << c.ownBonus;
        // Both rules are locals of this pass and are listed by address, so they leave the lists
        // before the pass ends; otherwise the next case would add them up too.
        hero->BuffMgr()->GetFightTriggers().Remove(&heroRule);
        unit->BuffMgr()->GetFightTriggers().Remove(&ownRule);
    }
}

TEST_F(Fixture, TheAimPointIsTheHerosUpperBodyOrCentreWhileCrouching) {
    MonsterBase* unit = Make(107);
    ASSERT_TRUE(unit);
    // With no active character there is nothing to aim at, and the answer is the zero vector.
    EXPECT_EQ(unit->Target(), engine::Vector3::Zero);
    // A creature that is no Character has no crouch to ask about, so the upper body is used.
    Creature* dummy = kit.SpawnHero({.name = "Dummy", .position = {0, 0, 4}});
    GamePlayer::SetActiveCharacter(dummy);
    EXPECT_EQ(unit->Target(), dummy->UpBody());
    Character* hero = kit.SpawnCharacter({.name = "Hero", .position = {3, 0, 4}});
    ASSERT_TRUE(hero);
    GamePlayer::SetActiveCharacter(hero);
    EXPECT_EQ(unit->Target(), hero->UpBody());
    hero->StateMgr()->Set(EChrState::InCoverMove, true);  // crouched while it runs between covers
    // Checks the premise first: if the state no longer counted as crouching, the test would stop
    // here and not blame the aim point.
    ASSERT_TRUE(hero->ActionController()->InCrouch());
    EXPECT_EQ(unit->Target(), hero->Center());
}

TEST_F(Fixture, SkillMomentsReachTheSkillSet) {
    MonsterBase* unit = Make(107);
    ASSERT_TRUE(unit);
    std::vector<int> moments;
    hp::ScopedPatch reached("MonsterSkillMgr.SkillAction", [&](hp::Call& call) {
        EXPECT_EQ(call.self, unit->SkillMgr());
        moments.push_back(call.Arg<int>(0));
        call.Body();
    });
    unit->SkillAction_1();
    // No frame has been stepped and no skill cast since the spawn, so the link between unit and
    // skill set must already exist.
    EXPECT_EQ(moments, std::vector<int>{1}) << "the skill set binds the moments when made";
    unit->SkillAction_5();
    unit->SkillAction_5();
    // The same moment raised twice arrives twice; repeats are not merged.
    EXPECT_EQ(moments, (std::vector<int>{1, 5, 5}));

    // The unit's animations raise them by name on its object.
    engine::AnimationEvent moment;
    // The event finds its method by this text, so renaming the unit's SkillAction methods would
    // cut off the animations that raise them.
    moment.functionName = "SkillAction_3";
    EXPECT_EQ(engine::AnimationEvents::Dispatch(*unit->GetGameObject(), moment), 1);
    EXPECT_EQ(moments, (std::vector<int>{1, 5, 5, 3}));
}
