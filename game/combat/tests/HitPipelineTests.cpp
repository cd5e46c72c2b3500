// The hit, death and revival pipeline: refusals, the gated make-damage hooks, deaths
// with and without credit, the undying save, instant kills and the known faults.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/CreatureRendererState.h"
#include "game/combat/creatures/CreatureSfxMgr.h"
#include "game/combat/testing/BuffProbe.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/MissionDeploy.h"
#include "game/missions/Mission.h"
#include "game/modes/PVPMgr.h"
#include "game/modes/testing/EndlessPatch.h"
#include "game/presentation/Sound.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/battle/testing/HurtNumberCalls.h"

namespace {

// Writes every hook it is asked, with its side's prefix, into one shared log.
class OrderProbe : public FightTriggerBase {
public:
    // The log is only borrowed: it must be declared before the probes that write to it and outlive
    // them. Two probes can share one log, which puts the hooks of both sides in one sequence.
    OrderProbe(std::vector<std::string>* log, std::string side) : log_(log), side_(std::move(side)) {}
    // The comma operator notes the call first and then answers false, which lets the hit go on. A
    // true here would be the refusal that the cancelled case below gets from its rule.
    bool BeforeHitMe(Creature*, const engine::Vector3&, DamageParam*, EDamageType) override {
        return Note("BeforeHitMe"), false;
    }
    void BeforeMakeDamage(Creature*, DamageParam*) override { Note("BeforeMakeDamage"); }
    int64_t OnCheckAddDamage(int64_t, DamageParam*, Creature*) override { return Note("OnCheckAddDamage"), 0; }
    double OnCalcReduceDmgPercent(DamageParam*) override { return Note("OnCalcReduceDmgPercent"), 0; }
    float OnCalcWordCritRate() override { return Note("OnCalcWordCritRate"), 0; }
    float OnCalcWordCirtDamageFactor() override { return Note("OnCalcWordCirtDamageFactor"), 0; }
    float OnCalcCritRate() override { return Note("OnCalcCritRate"), -1; }
    void OnHurt(int64_t) override { Note("OnHurt"); }
    void OnShieldBreak() override { Note("OnShieldBreak"); }
    void OnHpChange(Creature*, float, float) override { Note("OnHpChange"); }
    // False means no save, so a lethal hit runs on into the kill hooks.
    bool OnCheckUnDead() override { return Note("OnCheckUnDead"), false; }
    void AfterKilledEnemy(Creature*, DamageParam*, EDamageType) override { Note("AfterKilledEnemy"); }
    void OnKillMonster(MonsterBase*) override { Note("OnKillMonster"); }
    void AfterMakeDamage(Creature*, DamageParam*) override { Note("AfterMakeDamage"); }
    void AfterHitMe(Creature*, const engine::Vector3&, DamageParam*, EDamageType) override { Note("AfterHitMe"); }

private:
    // The side goes in front of the hook name as it stands, so the caller supplies the dot:
    // "victim." and "OnHurt" give "victim.OnHurt".
    void Note(const char* hook) { log_->push_back(side_ + hook); }
    std::vector<std::string>* log_;
    std::string side_;
};

// One hero with 100 attack against one monster with 500 hit points, each with a counting rule. The
// tests compare exact hit points and counts with these start values, so a change here moves many
// expected numbers.
class HitPipeline : public CombatTest {
public:
    // The numbers and tips asked for while the test runs.
    HurtNumberCalls hurtCalls;

protected:
    // Both creatures are tracked from the start. A monster that a test spawns itself stays out of
    // the trace until that test tracks it.
    void SetUp() override {
        attacker = kit.SpawnHero({.name = "Hero", .attack = 100});
        atk = kit.AddRule(attacker);
        victim = kit.SpawnMonster({.name = "M", .hp = 500});
        vic = kit.AddRule(victim);
        kit.recorder.Track(victim);
        kit.recorder.Track(attacker);
    }
    // Takes a record from the pool for one hit. Hit gives it back even when it refuses, so a
    // second hit needs a new record; only its InPool flag is looked at afterwards.
    DamageParam* Record(int64_t attack = 100) { return DamageParamPool::Create(1, attack, attacker); }
    // Answers what Hit answers: the damage dealt, or 0 for a refused hit. The record's attack
    // decides the damage, not the hero's own 100, so HitOnce(600) deals 600.
    float HitOnce(int64_t attack = 100, EDamageType type = EDamageType::Bullet) {
        return victim->Hit(attacker, 1, {}, Record(attack), type);
    }

    TestCreature* attacker = nullptr;
    TestRule* atk = nullptr;
    MonsterBase* victim = nullptr;
    TestRule* vic = nullptr;
};

TEST_F(HitPipeline, ALandingHitAsksTheHooksAndShowsANumber) {
    // The count is taken before the hit and compared as a difference, so numbers shown earlier do
    // not disturb the check.
    const size_t numbers = hurtCalls.numbers.size();
    DamageParam* d = Record(120);
    // The second argument is the hit id, which comes back as id=3 in the trace below. The 120 of
    // the record is dealt in full: 500 - 120 leaves 380.
    EXPECT_EQ(victim->Hit(attacker, 3, {1, 2, 3}, d, EDamageType::Bullet), 120.0f);
    EXPECT_TRUE(d->InPool);  // back in its pool
    EXPECT_EQ(victim->AttrMgr()->GetCurHp(), 380);
    EXPECT_EQ(atk->beforeMakeDamage, 1);
    EXPECT_EQ(atk->afterMakeDamage, 1);
    EXPECT_EQ(vic->beforeHitMe, 1);
    EXPECT_EQ(vic->afterHitMe, 1);
    ASSERT_EQ(hurtCalls.numbers.size(), numbers + 1);
    EXPECT_EQ(hurtCalls.numbers.back().value, 120);
    // The attacker is tracked too, but nothing happens to it, so the whole trace is the victim's
    // one line.
    EXPECT_EQ(kit.recorder.Trace(),
              std::vector<std::string>{"hit M by=Hero type=3 hurt=120 shield=0 crit=0 head=0 id=3"});
}

TEST_F(HitPipeline, ALethalHitNotifiesInTheContractOrder) {
    std::vector<std::string> log;
    OrderProbe victimSide(&log, "victim.");
    OrderProbe attackerSide(&log, "attacker.");
    // The hit of 100 uses up the 10 shield and the 50 hit points with 40 to spare, so this one
    // call passes through the shield break, the hit point change and the death.
    MonsterBase* m = kit.SpawnMonster({.name = "Ordered", .hp = 50, .shield = 10});
    m->BuffMgr()->GetFightTriggers().Add(&victimSide);
    attacker->BuffMgr()->GetFightTriggers().Add(&attackerSide);
    const size_t numbers = hurtCalls.numbers.size();
    m->Hit(attacker, 1, {}, Record(100), EDamageType::Bullet);
    // The whole list is compared, so an added, lost or moved hook fails the test. The damage is
    // worked out before OnHurt, and the shield breaks before the hit points change. The kill is
    // credited before AfterMakeDamage and AfterHitMe, so rules on those two already meet a dying
    // victim.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "victim.BeforeHitMe",
                       "attacker.BeforeMakeDamage",
                       "attacker.OnCheckAddDamage",
                       "victim.OnCalcReduceDmgPercent",
                       "attacker.OnCalcWordCritRate",
                       "attacker.OnCalcWordCirtDamageFactor",
                       "attacker.OnCalcCritRate",
                       "victim.OnHurt",
                       "victim.OnShieldBreak",
                       "victim.OnHpChange",
                       "victim.OnCheckUnDead",
                       "attacker.AfterKilledEnemy",
                       "attacker.OnKillMonster",
                       "attacker.AfterMakeDamage",
                       "victim.AfterHitMe",
                   }));
    // One number for the hit, although both the shield and the hit points took a part of it.
    EXPECT_EQ(hurtCalls.numbers.size(), numbers + 1);
    // The probe lives on this test's stack, while the attacker belongs to the fixture and lasts
    // longer, so the probe is taken out before it goes.
    attacker->BuffMgr()->GetFightTriggers().Remove(&attackerSide);
}

TEST_F(HitPipeline, RefusedHitsAnswerZeroAndStillReturnTheRecord) {
    // The finished case needs a running mission whose state it can switch.
    Mission* mission = kit.StartMission();
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void()> undo;
    };
    // Each case brings about one reason to refuse and takes it back, so the next case is refused
    // for its own reason and the last hit of the test can land.
    const Case cases[] = {
        {"pooled", [&] { victim->InCache = true; }, [&] { victim->InCache = false; }},
        {"finished mission", [&] { mission->SetMissionFinished(true); }, [&] { mission->SetMissionFinished(false); }},
        {"cancelled", [&] { vic->cancelHits = true; }, [&] { vic->cancelHits = false; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        k.arrange();
        const size_t numbers = hurtCalls.numbers.size();
        const int afterHitMe = vic->afterHitMe;
        DamageParam* d = Record();
        d->BodyVertigo = 100;
        EXPECT_EQ(victim->Hit(attacker, 1, {}, d, EDamageType::Bullet), 0.0f);
        EXPECT_TRUE(d->InPool);
        EXPECT_EQ(victim->AttrMgr()->GetCurHp(), 500);
        EXPECT_EQ(hurtCalls.numbers.size(), numbers);
        // This can be an absolute 0 because no hit lands before the loop ends; the attacker's side
        // is not asked for a refused hit.
        EXPECT_EQ(atk->beforeMakeDamage, 0);
        // The counter runs on through the cases, 1, 2 and 3, so it is compared with its value
        // before the hit.
        EXPECT_EQ(vic->afterHitMe, afterHitMe + 1);  // asked also for a refused hit
        k.undo();
    }
    // Without an active mission the hit goes on.
    EXPECT_EQ(HitOnce(), 100.0f);
}

TEST_F(HitPipeline, ADyingCreatureRefusesAndDiesOnce) {
    TestCreature* second = kit.SpawnHero({.name = "Second"});
    // Counts the death notices of the victim's buff manager, to tell one death from two.
    BuffProbe buffs(*victim->BuffMgr());
    EXPECT_EQ(HitOnce(600), 600.0f);  // the damage dealt, not capped by the hp left
    EXPECT_TRUE(victim->InDie());
    // The late hit comes from another hero and would be lethal as well. If it were let through, it
    // would replace the killer and credit a second kill.
    DamageParam* d = DamageParamPool::Create(1, 600, second);
    EXPECT_EQ(victim->Hit(second, 1, {}, d, EDamageType::Bullet), 0.0f);
    EXPECT_TRUE(d->InPool);
    EXPECT_EQ(victim->HitMgr()->Killer(), attacker);
    EXPECT_EQ(atk->afterKilledEnemy, 1);
    EXPECT_EQ(atk->killMonster, 1);
    EXPECT_EQ(buffs.Deaths(), 1);
    victim->HitMgr()->SelfDie(0, false, false);  // already dying: nothing
    EXPECT_EQ(buffs.Deaths(), 1);
    // Reborn keeps the killer, Reset forgets it.
    victim->HitMgr()->Reborn();
    // Reborn ends the dying state by itself; the killer is a separate matter, settled only by
    // Reset.
    EXPECT_FALSE(victim->InDie());
    EXPECT_EQ(victim->HitMgr()->Killer(), attacker);
    victim->HitMgr()->Reset();
    EXPECT_EQ(victim->HitMgr()->Killer(), nullptr);
}

TEST_F(HitPipeline, EffectDamageSkipsTheMakeDamageHooks) {
    // One point per hit leaves the victim at 496, so all four types meet a living creature and a
    // missing hook cannot be put down to a refused hit.
    for (EDamageType type :
         {EDamageType::FireBuff, EDamageType::DirectDie, EDamageType::AirBomb, EDamageType::ExtraBullet}) {
        HitOnce(1, type);
    }
    // The gate concerns the attacker's side only: the victim's rule is asked for each of the four
    // hits.
    EXPECT_EQ(vic->beforeHitMe, 4);
    EXPECT_EQ(atk->beforeMakeDamage, 0);
    EXPECT_EQ(atk->afterMakeDamage, 0);
    // The counter-example: grenade damage does ask the attacker, which shows that the rule is
    // attached and working.
    HitOnce(1, EDamageType::Grenades);
    EXPECT_EQ(atk->beforeMakeDamage, 1);
    // A lethal effect hit credits no AfterKilledEnemy, but the monster kill counts.
    HitOnce(1000, EDamageType::PoisonBuff);
    EXPECT_TRUE(victim->InDie());
    EXPECT_EQ(atk->afterKilledEnemy, 0);
    EXPECT_EQ(atk->killMonster, 1);
}

TEST_F(HitPipeline, SelfDieAndDirectDieCreditNobody) {
    victim->HitMgr()->SelfDie(0, false, false);
    EXPECT_TRUE(victim->InDie());
    EXPECT_EQ(victim->AttrMgr()->GetCurHp(), 0);
    // A creature that dies by itself is its own killer, so the attacker's rule hears of no monster
    // kill.
    EXPECT_EQ(victim->HitMgr()->Killer(), victim);
    MonsterBase* other = kit.SpawnMonster({.name = "Other"});
    other->HitMgr()->DirectDie(EDamageType::EnemyEscape, false);
    EXPECT_TRUE(other->InDie());
    EXPECT_EQ(atk->killMonster, 0);
    // Dying this way leaves a die line and no hit line. The second monster is missing because the
    // recorder was never told to track it.
    EXPECT_EQ(kit.recorder.Trace(), std::vector<std::string>{"die M killer=M"});
}

TEST_F(HitPipeline, TheUndyingSaveKeepsOneHp) {
    // With this switch the rule answers OnCheckUnDead with a save, so 900 damage on 500 hit points
    // does not kill.
    vic->undead = true;
    const size_t numbers = hurtCalls.numbers.size();
    HitOnce(900);
    EXPECT_FALSE(victim->InDie());
    EXPECT_EQ(victim->AttrMgr()->GetCurHp(), 1);
    // One lethal hit asks for the save once; the heal that follows does not ask again.
    EXPECT_EQ(vic->checkUnDead, 1);
    EXPECT_EQ(hurtCalls.numbers.size(), numbers + 1);  // the heal shows no number
    // The heal is scaled by the heal bonus.
    vic->cureFactor = 2;
    // Sets the start value for the second save. The hit takes the last point and the heal gives 1
    // x (1 + 2) = 3, so the 3 comes from the heal alone.
    victim->AttrMgr()->SetHp(1);
    HitOnce(900);
    EXPECT_EQ(victim->AttrMgr()->GetCurHp(), 3);
}

TEST_F(HitPipeline, AnUndyingSaveThatHealsNothingStillEnds) {
    vic->undead = true;
    vic->cureFactor = -1;  // heals 0: once looped through the heal's own death check
    HitOnce(900);
    EXPECT_FALSE(victim->InDie());
    // The heal is 1 x (1 - 1) = 0, and still one point is left: a saved creature keeps at least 1
    // whatever the bonus makes of the heal.
    EXPECT_EQ(victim->AttrMgr()->GetCurHp(), 1);
    EXPECT_EQ(vic->checkUnDead, 1);
}

TEST_F(HitPipeline, InstantKillsAndTheirHitIds) {
    struct Case {
        int32_t instantKillHitId;
        int32_t shownId;
    };
    // An InstantKillHitId of 0 means none, so the hit keeps the id it was called with, 4. Any
    // other value takes its place, here 5.
    for (const Case& k : {Case{0, 4}, Case{5, 5}}) {
        SCOPED_TRACE(k.instantKillHitId);
        MonsterBase* m = kit.SpawnMonster({.name = "K", .hp = 800, .shield = 50});
        // Each round reads the last line of the trace, so what the round before left behind is
        // cleared first.
        kit.recorder.Clear();
        kit.recorder.Track(m);
        DamageParam* d = Record();
        d->InstantKill = true;
        d->InstantKillHitId = k.instantKillHitId;
        // An instant kill adds the hit points and the shield to the record's own damage, so it
        // gets through the shield and kills in one hit.
        EXPECT_EQ(m->Hit(attacker, 4, {}, d, EDamageType::Bullet), 950.0f);  // 800 + 50 + 100
        EXPECT_TRUE(m->InDie());
        const std::vector<std::string> trace = kit.recorder.Trace();
        // Must stop the test here, since back() of an empty vector is undefined.
        ASSERT_FALSE(trace.empty());
        EXPECT_NE(trace.back().find(" id=" + std::to_string(k.shownId)), std::string::npos) << trace.back();
    }
}

TEST_F(HitPipeline, ManyHitsInOneFrameEachShowANumberAndASound) {
    // With 100000 hit points the twenty hits of 1 cannot kill, so no refusal by a dying creature
    // cuts the counts short. The sound plan gives the monster its hit sound.
    MonsterBase* m = kit.SpawnMonster({.name = "Loud", .hp = 100000, .soundPlanId = 1});
    ASSERT_TRUE(m->SfxMgr()->soundDeploy);
    const size_t numbers = hurtCalls.numbers.size();
    const size_t sounds = Sound::Plays.size();
    // No frame is stepped between the hits, so all twenty fall into the same one; merging or
    // limiting them per frame would lower both counts.
    for (int i = 0; i < 20; ++i) m->Hit(attacker, 1, {}, Record(1), EDamageType::Bullet);
    EXPECT_EQ(hurtCalls.numbers.size(), numbers + 20);
    EXPECT_EQ(Sound::Plays.size(), sounds + 20);
    EXPECT_EQ(Sound::Plays.back().soundId, 10);  // the row's hit sound
}

TEST_F(HitPipeline, StunComesFromTheHeadOrBodyValue) {
    // The clock has to move past 3 seconds first, or the check of the last stun time at the end
    // could not hold.
    kit.StepSeconds(3.1f);
    DamageParam* d = Record(1);
    // The two values lie far apart on purpose: for a head hit the 25 must count. If the body's 1
    // were used, it would stay on the meter and no stun would come.
    d->HitHead = true;
    d->HeadVertigo = 25;
    d->BodyVertigo = 1;
    victim->Hit(attacker, 1, {}, d, EDamageType::Bullet);
    EXPECT_EQ(victim->AttrMgr()->GetVertigo(), 0);  // 25 > 20: stunned and reset
    EXPECT_GT(victim->AttrMgr()->LastVertigoTime(), 3.0f);
}

TEST_F(HitPipeline, AMissingAttackerAsksNothing) {
    engine::LogCapture log;
    DamageParam* d = Record();
    EXPECT_EQ(victim->Hit(nullptr, 1, {}, d, EDamageType::Bullet), 0.0f);
    EXPECT_TRUE(d->InPool);
    EXPECT_EQ(victim->Hit(attacker, 1, {}, nullptr, EDamageType::Bullet), 0.0f);
    // Neither call gets as far as the victim's rule. This differs from a refused hit, which still
    // asks AfterHitMe.
    EXPECT_EQ(vic->beforeHitMe + vic->afterHitMe, 0);
    EXPECT_EQ(victim->AttrMgr()->GetCurHp(), 500);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Creature hit attacker 不能为空！！"));
}

TEST_F(HitPipeline, APooledRecordIsLoggedAndStillUsed) {
    DamageParam* d = Record(70);
    Pool::Free(d);
    d = Record(70);  // the same record taken again, then marked as pooled by hand
    d->InPool = true;
    engine::LogCapture log;
    // The flag costs only a log entry: the hit runs on and deals its full 70.
    EXPECT_EQ(victim->Hit(attacker, 1, {}, d, EDamageType::Bullet), 70.0f);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "使用了在池中的DamageParam！"));
}

TEST_F(HitPipeline, AReusedCreatureStartsFresh) {
    HitOnce(600);
    victim->ImmuneMgr()->Set(EImmuneState::Aoe, true);
    // Called by hand in place of a removal. It has to undo the death, the immunity and the
    // attached rules, or the next user of the object would inherit them.
    victim->OnPreDestroy();
    EXPECT_FALSE(victim->InDie());
    EXPECT_EQ(victim->AttrMgr()->GetCurHp(), 0);  // a fresh sheet
    EXPECT_FALSE(victim->ImmuneMgr()->Has(EImmuneState::Aoe));
    // The fixture's own rule was attached in SetUp, so 0 shows that it was removed too. The vic
    // counters are of no use after this.
    EXPECT_EQ(victim->BuffMgr()->GetFightTriggers().Count(), 0u);
}

TEST_F(HitPipeline, ModeKillsAreCountedByTheMissionKind) {
    kit.StartMission();
    // A reference to the running mission's own row: writing SceneType switches the mode in the
    // middle of the mission, without starting another.
    MissionDeploy& row = *kit.MissionRow();
    row.SceneType = ESceneType::Endless;
    EndlessPatch endlessKill("EndlessMgr.OnKillMonster");
    HitOnce(1000);
    EXPECT_EQ(endlessKill.calls, 1);
    row.SceneType = ESceneType::PVP;
    // Counts the calls and passes each one on through Body, so the mode's own handling still runs.
    hp::ScopedPatch pvpKill("PVPMgr.OnKillMonster", [](hp::Call& call) { call.Body(); });
    MonsterBase* second = kit.SpawnMonster({.name = "Second", .hp = 10});
    second->Hit(attacker, 1, {}, Record(), EDamageType::Bullet);
    EXPECT_EQ(pvpKill.calls, 1);
    EXPECT_EQ(endlessKill.calls, 1);
    // Only monsters count.
    TestCreature* other = kit.SpawnCreature({.name = "Other", .hp = 10});
    other->Hit(attacker, 1, {}, Record(), EDamageType::Bullet);
    EXPECT_EQ(pvpKill.calls, 1);
    // The monsters are the victim and Second. The plain creature counts as a killed enemy but not
    // as a monster, hence 2 here and 3 below.
    EXPECT_EQ(atk->killMonster, 2);
    EXPECT_EQ(atk->afterKilledEnemy, 3);
}

TEST_F(HitPipeline, TheBoneCacheRestoresAReusedModel) {
    engine::Transform* arm = victim->GetCommSlotObj(CommonSlot::Center);
    ASSERT_TRUE(arm);
    // A copy by value, so moving the bone below does not change what it is compared with.
    const engine::Vector3 local = arm->LocalPosition();
    // Must come before the bone is changed, since ResetBoneTransform puts back what was cached
    // here.
    victim->CacheBone();
    arm->SetLocalPosition({5, 5, 5});
    arm->SetLocalScale({2, 2, 2});
    victim->ResetBoneTransform();
    EXPECT_EQ(arm->LocalPosition(), local);
    EXPECT_EQ(arm->LocalScale(), engine::Vector3(1, 1, 1));
}

TEST_F(HitPipeline, FramesStepTheBuffsAndRememberThePosition) {
    BuffProbe buffs(*victim->BuffMgr());
    victim->GetTransform()->SetPosition({1, 0, 2});
    kit.Step(3);
    // One buff update per frame. The position remembered is the transform's own, which was set
    // before the frames ran.
    EXPECT_EQ(buffs.Updates(), 3);
    EXPECT_EQ(victim->LastPosition, engine::Vector3(1, 0, 2));
}

TEST(ImmuneStates, BitsAreSetAndClearedIndependently) {
    ImmuneMgr m;
    m.Set(EImmuneState::NotEnemy | EImmuneState::BulletHit, true);
    // Has answers yes if any of the asked bits is set: Aoe is not, NotEnemy is. Code that needs
    // both states has to ask for each by itself.
    EXPECT_TRUE(m.Has(EImmuneState::Aoe | EImmuneState::NotEnemy));
    m.Set(EImmuneState::BulletHit, false);
    EXPECT_TRUE(m.Has(EImmuneState::NotEnemy));
    EXPECT_FALSE(m.Has(EImmuneState::BulletHit));
    // None shares no bit with any state, so it is never reported, even now while NotEnemy is set.
    EXPECT_FALSE(m.Has(EImmuneState::None));
    m.ResetAll();
    EXPECT_FALSE(m.Has(EImmuneState::NotEnemy));
}

TEST_F(HitPipeline, RenderReasonsStackAndRenderersFollow) {
    engine::GameObject* mesh = engine::GameObject::Create("Mesh");
    // The renderer hangs on a child object, so the switch has to reach down the victim's
    // hierarchy.
    mesh->GetTransform()->SetParent(victim->GetTransform(), false);
    auto* renderer = mesh->AddComponent<engine::MeshRenderer>();
    victim->EnableRenderer(false, CreatureRendererState::Skill);
    victim->EnableRenderer(false, CreatureRendererState::SlashSkill);
    victim->EnableRenderer(true, CreatureRendererState::Skill);
    // Two reasons hid the creature and only Skill was taken back, so SlashSkill still keeps it
    // hidden. A plain on/off flag would show it too early.
    EXPECT_FALSE(renderer->Enabled());
    victim->EnableRenderer(true, CreatureRendererState::Shadow);  // never set: nothing changes
    EXPECT_TRUE(victim->RendererStateMgr()->GetDisableRenderer());
    victim->EnableRenderer(true, CreatureRendererState::SlashSkill);
    EXPECT_TRUE(renderer->Enabled());
    // The Dead reason also switches the collider off.
    victim->RendererStateMgr()->SetDisableState(CreatureRendererState::Dead, true);
    EXPECT_FALSE(victim->RendererStateMgr()->GetEnableCollider());
    victim->EnableRenderer(false, CreatureRendererState::Skill);
    // Clears the reasons that are still set, Dead and Skill, so both the renderer and the collider
    // come back without each reason being taken back.
    victim->InitAlways(false);  // set-up shows it again
    EXPECT_TRUE(renderer->Enabled());
    EXPECT_TRUE(victim->RendererStateMgr()->GetEnableCollider());
}

}  // namespace
