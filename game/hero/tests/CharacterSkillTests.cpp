// The active-skill framework on the real hero and the controlled clock: loading by class
// name, charges and cool-downs, durations, the cast gate and the cast's reports, the
// head-shot cut, and the manager's slot changes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/script/HotfixSlots.h"
#include "engine/script/testing/ScopedPatch.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/hero/EquipsLoadedData.h"
#include "game/hero/skills/CharacterSkill.h"
#include "game/hero/skills/CharacterSkillData.h"
#include "game/hero/skills/CharacterSkillMgr.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/platform/testing/BattleLogLines.h"
#include "game/progress/ItemSourceData.h"
#include "game/ui/battle/UISkillAnimation.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/battle/testing/HurtNumberCalls.h"

namespace {

// A skill class of the tests: counts its steps and answers its cast condition.
class ProbeSkill : public CharacterSkill {
    ENGINE_TYPE(ProbeSkill, CharacterSkill)
public:
    // Hides the base class's Param inside ProbeSkill, so ParamsAs<Param>() in Value() means this
    // type. The default 7 differs from the 11 and 1 used in the table rows, which lets a test tell
    // a default from a parsed value.
    class Param : public CharacterSkill::Param {
        ENGINE_TYPE(Param, CharacterSkill::Param)
    public:
        int32_t Value = 7;
    };
    void OnInit() override { ++inits; }
    bool CheckCastCondition() override { return condition; }
    // Calls the base step before counting, so the override adds a count and replaces nothing. A
    // refused cast shows up as an unchanged count.
    void LogicCast() override {
        CharacterSkill::LogicCast();
        ++casts;
    }
    // Counts ends of both kinds: an effect that runs out and one cut short by StopSkill each add
    // one.
    void LogicOver() override {
        CharacterSkill::LogicOver();
        ++overs;
    }
    int32_t Value() const { return ParamsAs<Param>().Value; }

    bool condition = true;
    int inits = 0;
    int casts = 0;
    int overs = 0;
};

// Fixed answers for the skill hooks, and the casts it was told of.
class SkillRule : public FightTriggerBase {
public:
    // Added to a base capacity of one charge: 2 here means up to three charges.
    int32_t extraLayers = 0;
    // A share added to 1 before multiplying the row's Cd: -0.9 on 20 s gives 2 s, 0.5 on 10 s
    // gives 15 s.
    float cdFactor = 0;
    // Works like cdFactor but on the duration: 0.5 turns a 10 s effect into 15 s.
    float contFactor = 0;
    std::vector<CharacterSkillData*> casts;
    int32_t OnGetSkillExtraMaxLayer(CharacterSkillData*) override { return extraLayers; }
    float OnCalcSkillCd(CharacterSkillData*) override { return cdFactor; }
    float OnGetCharacterSkillContTimeFactor(CharacterSkillDeploy*) override { return contFactor; }
    void AfterCastSkill(CharacterSkillData* skill) override { casts.push_back(skill); }
};

// A global because Dying is installed as a plain function and has no object to keep state in. The
// fixture's destructor clears it for the next test.
bool g_dying = false;

}  // namespace

// The table names the class by string, so registration is what lets a row reach it. Nested ties
// the Param type to the class, so that the parameters can be created from the class found by name.
ENGINE_REGISTER(ProbeSkill) {
    r.Family("CharacterSkill");
    r.Nested<ProbeSkill::Param>();
}
// The field name has to match the key in js_Params, as in {"Value":11}.
ENGINE_REGISTER(ProbeSkill::Param) { r.Field("Value", &ProbeSkill::Param::Value); }

namespace {

// Rows: 1 the hero's own (Cast, no duration), 2 Over with a 10 s effect, 3 never castable,
// 4 a head-shot cut of 1.5 s, 5 without parameters; then the names that are no skill.
const char* const SkillTable =
    "id\tName\tClass\tCd\tCdType\tCanCast\tContTime\tHitId\tReleaseSound\tEndSound\tLoopSound\tDamageFactor\t"
    "HitHeadSubCd\tjs_Params\r\n"
    "1\tprobe\tProbeSkill\t10\tCast\t1\t0\t3\t\t\t\t2\t0\t{\"Value\":11}\r\n"
    "2\tlong\tProbeSkill\t20\tOver\t1\t10\t3\t\t\t\t1\t0\t{\"Value\":1}\r\n"
    "3\tlocked\tProbeSkill\t10\tCast\t0\t0\t3\t\t\t\t1\t0\t{\"Value\":1}\r\n"
    "4\thead\tProbeSkill\t10\tCast\t1\t5\t3\t\t\t\t1\t1.5\t{\"Value\":1}\r\n"
    "5\tbare\tProbeSkill\t10\tCast\t1\t0\t3\t\t\t\t1\t0\t\r\n"
    "6\tnone\tNoSuchSkill\t10\tCast\t1\t0\t3\t\t\t\t1\t0\t\r\n"
    "7\tbase\tCharacterSkill\t10\tCast\t1\t0\t3\t\t\t\t1\t0\t\r\n"
    "8\tforeign\tPassivitySkill\t10\tCast\t1\t0\t3\t\t\t\t1\t0\t\r\n";

// A patch of Creature::InDie: dying while g_dying is set.
void Dying(hp::Call& call) {
    // With the flag clear the patched method runs its own body, so creatures behave normally while
    // the patch is installed.
    if (g_dying) call.SetResult(true);
    else call.Body();
}

// Common setup of the framework tests: one hero with SkillRule among its triggers, the small skill
// table above, and recorders for log lines, tips and banners. Tests usually call Equip to choose a
// row, Ready to get a charge, then cast through the manager and step the clock.
class SkillFramework : public ::testing::Test {
public:
    // The numbers and tips asked for while the test runs.
    HurtNumberCalls hurtCalls;

protected:
    // The seed comes from the test's name, so each test keeps its own seed whatever order the
    // tests run in.
    SkillFramework()
        : kit(CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
              {{"battle/character/CharacterSkill", SkillTable}}) {
        battlelog::Record();
        hurtCalls.tips.clear();
        hero = kit.SpawnCharacter({.name = "Hero", .attack = 100});
        hero->BuffMgr()->GetFightTriggers().Add(&rule);
        // Makes this hero the local player's, which the banner checks depend on.
        GamePlayer::SetActiveCharacter(hero);
        Mission::InitFinish = true;
    }
    // Puts back the static state that the constructor and the tests change, so nothing carries
    // over to the next test. Members are destroyed after this body, so the kit still exists while
    // the pointers to its objects are cleared.
    ~SkillFramework() override {
        Mission::InitFinish = false;
        g_dying = false;
        GamePlayer::SetActiveCharacter(nullptr);
        MissionWaveMgr::WaveMgr()->CurWave = nullptr;
    }

    // A loaded record of the skill row in the slot of the hero's loadout (its own skill is
    // replaced when the slot is Skill).
    CharacterSkillData* Equip(int32_t row, EEquipSlot slot = EEquipSlot::Skill) {
        auto item = std::make_shared<ItemSourceData>();
        item->Id = 500 + static_cast<uint64_t>(row);
        // Tid selects the row of the skill table; ItemId stays the same for every row.
        item->Tid = row;
        item->ItemId = 40001;  // a skill item: its type puts the record among the skills
        item->Level = 1;
        auto record = std::make_shared<CharacterSkillData>();
        record->SetData(item);
        // Writes straight into the loadout, without the slot check of PickUpSkill. That is why
        // tests can place a skill record in the Helmet slot.
        hero->EquipsData->LoadedEquips[slot] = record;
        // Rebuilds the manager's skills from the loadout. It can be run repeatedly: the trigger
        // list ends with one entry per loaded skill, not one more per call. Fetch skill pointers
        // again after it.
        hero->SkillMgr()->Init();
        // The caller gets a plain pointer and owns nothing. It should not be used once another
        // record has taken the slot.
        return record.get();
    }
    // Steps until the first charge has come.
    void Ready(CharacterSkillData* s) {
        // Charges are handed out by updates, so at least one step is needed after loading. The
        // limit of five makes a skill that never charges fail the check below instead of looping
        // forever.
        for (int i = 0; i < 5 && s->CurrLayer == 0; ++i) kit.Step();
        // A fatal assertion in a helper returns from the helper alone; the calling test goes on to
        // its next line.
        ASSERT_EQ(s->CurrLayer, 1);
    }
    static float Now() { return engine::Time::GameTime(); }

    CombatTestKit kit;
    SkillRule rule;
    Character* hero = nullptr;
    // The skill banners asked for, by name.
    std::vector<std::string> banners;
    // Notes the name, then lets the real method run. Declared after banners, so it is destroyed
    // before the vector its lambda writes to.
    hp::ScopedPatch banner{"UISkillAnimation.Show", [this](hp::Call& call) {
                               banners.push_back(call.Arg<std::string>(0));
                               call.Body();
                           }};
};

// ---- Loading ----

TEST_F(SkillFramework, TheHeroLoadsItsOwnSkillByNameAndSharesTheRowsParameters) {
    CharacterSkillData* own = hero->SkillMgr()->GetSkill(EEquipSlot::Skill);
    ASSERT_TRUE(own);
    auto* probe = dynamic_cast<ProbeSkill*>(own->Skill.get());
    ASSERT_TRUE(probe) << "hero 1001's skill item names row 1";
    EXPECT_EQ(probe->SkillData, own);
    EXPECT_EQ(probe->Master.Get(), hero);
    EXPECT_EQ(probe->inits, 1);
    EXPECT_EQ(probe->Value(), 11);
    EXPECT_FLOAT_EQ(own->DamageFactor, 2);
    EXPECT_EQ(hero->SkillMgr()->GetFightTriggers().Count(), 1u);

    // A second record of the same row shares the parsed parameters.
    CharacterSkillData* other = Equip(1, EEquipSlot::Helmet);
    ASSERT_TRUE(other->Skill);
    // Compares the parameter objects by address, so equal contents in two copies would not pass.
    // The first skill is read again through the manager because Equip has run Init since.
    EXPECT_EQ(other->Skill->Params, hero->SkillMgr()->GetSkill(EEquipSlot::Skill)->Skill->Params);
    EXPECT_EQ(hero->SkillMgr()->GetFightTriggers().Count(), 2u);
}

TEST_F(SkillFramework, ANameThatIsNoSkillLosesOnlyItsOwnRecord) {
    struct Case {
        int32_t row;
        const char* log;
    };
    // Three ways to fail: a name with no class, the base class itself, and a class that exists but
    // is no character skill. The last gives the same message as an unknown name.
    const Case cases[] = {
        {6, "skill表配置了NoSuchSkill没有的技能类型,请检查配置文件"},
        {7, "Load Skill Error:CharacterSkill"},
        {8, "skill表配置了PassivitySkill没有的技能类型,请检查配置文件"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // A new capture for each case, so a message from an earlier row cannot satisfy this one.
        engine::LogCapture log;
        // The bad record comes first in slot order; the hero's own skill still loads.
        CharacterSkillData* bad = Equip(c.row, EEquipSlot::Helmet);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, c.log));
        // The record stays in the loadout without a skill, and the trigger count below shows that
        // it adds no entry.
        EXPECT_FALSE(bad->Skill);
        ASSERT_TRUE(hero->SkillMgr()->GetSkill(EEquipSlot::Skill)->Skill);
        EXPECT_EQ(hero->SkillMgr()->GetFightTriggers().Count(), 1u);
    }
}

TEST_F(SkillFramework, ARowWithoutParametersGetsTheClassDefaultsLoggedOnce) {
    engine::LogCapture log;
    CharacterSkillData* bare = Equip(5);
    ASSERT_TRUE(bare->Skill);
    EXPECT_EQ(static_cast<ProbeSkill*>(bare->Skill.get())->Value(), 7);
    EXPECT_TRUE(bare->Skill->Params);
    Equip(5, EEquipSlot::Helmet);
    // The row has been loaded into two slots by now. One error in total means the default
    // parameters made the first time are reused without another message.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
}

// ---- Charges, cool-downs and durations ----

TEST_F(SkillFramework, ChargesComeOnTheFirstUpdateAndThenOneCoolDownApartNeverWhileCasting) {
    CharacterSkillData* s = Equip(2);  // Cd 20, Over, 10 s effect
    CharacterSkill* skill = s->Skill.get();
    // Capacity becomes 3 before the first charge, so the recharge has room to go on after it.
    rule.extraLayers = 2;
    Ready(s);
    const float first = Now();
    EXPECT_NEAR(s->CdOverTime, first + 20, 1e-3);
    kit.StepSeconds(20.1f);
    EXPECT_EQ(skill->GetCurrLayer(), 2);

    // A cast restarts the recharge (several charges: at the cast whatever the type); with a
    // 2 s cool-down its end passes during the 10 s effect, but no charge comes before the end.
    rule.cdFactor = -0.9f;
    hero->SkillMgr()->CastSkill(s);
    EXPECT_EQ(s->CurrLayer, 1);
    EXPECT_TRUE(s->InCast);
    EXPECT_NEAR(s->CdOverTime, Now() + 2, 1e-3);
    kit.StepSeconds(9.9f);
    EXPECT_TRUE(s->InCast);
    EXPECT_FALSE(s->Skill->InSkillCd());
    EXPECT_EQ(s->CurrLayer, 1) << "no charge while casting";
    // 9.9 + 0.2 = 10.1 s passes the end of the 10 s effect. The recharge was due about 8 s
    // earlier, yet a single charge arrives, not one for each 2 s gone by.
    kit.StepSeconds(0.2f);
    EXPECT_FALSE(s->InCast);
    EXPECT_EQ(s->CurrLayer, 2) << "the charge comes once the effect is over";
    rule.cdFactor = 0;

    // A capacity that shrinks drops the surplus at the next read.
    rule.extraLayers = 0;
    // The order matters: GetCurrLayer is the read that trims 2 to 1 and stores it, and the field
    // checked next would still hold 2 without it.
    EXPECT_EQ(skill->GetCurrLayer(), 1);
    EXPECT_EQ(s->CurrLayer, 1);
    rule.extraLayers = 2;
    // 1 + 5 would be 6, but the sum is cut to the capacity of 3.
    skill->AddCurrLayer(5);
    EXPECT_EQ(s->CurrLayer, 3);
}

TEST_F(SkillFramework, ThreeChargesCastInARow) {
    CharacterSkillData* s = hero->SkillMgr()->GetSkill(EEquipSlot::Skill);  // Cd 10, no effect
    rule.extraLayers = 2;
    // Fills all three charges at once, so the test needs no recharge time.
    hero->SkillMgr()->AddSkillCastLayer(3);
    for (int i = 0; i < 3; ++i) {
        hero->SkillMgr()->CastSkill(s);
        kit.Step();
    }
    EXPECT_EQ(static_cast<ProbeSkill*>(s->Skill.get())->casts, 3);
    EXPECT_EQ(s->CurrLayer, 0);
    // With no charge left the call is ignored, and the count stays at 3.
    hero->SkillMgr()->CastSkill(s);
    EXPECT_EQ(static_cast<ProbeSkill*>(s->Skill.get())->casts, 3);
}

TEST_F(SkillFramework, TheEffectiveCoolDownIsNeverBelowOneSecond) {
    CharacterSkill* skill = hero->SkillMgr()->GetSkill(EEquipSlot::Skill)->Skill.get();  // Cd 10
    const struct {
        float factor;
        // Expected result of 10 * (1 + factor) with a floor of 1: -0.5 gives 5, while -0.95 gives
        // 0.5 and -3 gives -20, both raised to 1.
        float seconds;
    } cases[] = {{0, 10}, {-0.5f, 5}, {-0.95f, 1}, {-1, 1}, {-3, 1}, {0.5f, 15}};
    for (const auto& c : cases) {
        rule.cdFactor = c.factor;
        EXPECT_FLOAT_EQ(skill->GetSkillCDTime(), c.seconds) << c.factor;
    }
}

TEST_F(SkillFramework, OverStartsTheCoolDownAtTheEndAndCastAtTheCast) {
    struct Case {
        int32_t row;
        bool coolDownDuringEffect;
    };
    // Row 2: Over, 10 s. Row 4: Cast, 5 s.
    for (const Case& c : {Case{2, false}, Case{4, true}}) {
        SCOPED_TRACE(c.row);
        CharacterSkillData* s = Equip(c.row);
        Ready(s);
        // A recharge period starts with the first charge. If it were still running at the cast,
        // row 2 would report a cool-down too and the two types could not be told apart.
        kit.StepSeconds(21);  // the first recharge period is over
        hero->SkillMgr()->CastSkill(s);
        ASSERT_TRUE(s->InCast);
        EXPECT_EQ(s->Skill->InSkillCd(), c.coolDownDuringEffect);
        const float contTime = static_cast<float>(s->Deploy->ContTime);
        EXPECT_NEAR(s->ContOverTime, Now() + contTime, 1e-3);
        kit.StepSeconds(contTime + 0.1f);
        EXPECT_FALSE(s->InCast);
        EXPECT_EQ(static_cast<ProbeSkill*>(s->Skill.get())->overs, 1);
        // The effect ended up to 0.1 s before this moment, and its cool-down was counted from
        // there, hence the wider tolerance.
        if (!c.coolDownDuringEffect) EXPECT_NEAR(s->CdOverTime, Now() + 20, 0.12f);
    }
}

TEST_F(SkillFramework, ContPercentRunsAgainstTheConfiguredDuration) {
    CharacterSkillData* s = Equip(2);
    Ready(s);
    EXPECT_FLOAT_EQ(s->Skill->ContPercent(), 1) << "not casting";
    rule.contFactor = 0.5f;
    hero->SkillMgr()->CastSkill(s);
    // The value is 1 minus the remaining time over the configured 10 s, so a lengthened effect
    // starts below zero: 1 - 15 / 10 = -0.5. Near the end, 1 - 0.02 / 10 is almost 1.
    EXPECT_NEAR(s->Skill->ContPercent(), -0.5f, 1e-3);
    kit.StepSeconds(14.98f);
    EXPECT_TRUE(s->InCast);
    EXPECT_NEAR(s->Skill->ContPercent(), 1, 0.01f);
    kit.StepSeconds(0.1f);
    EXPECT_FALSE(s->InCast) << "the effect lasted 15 s";
}

TEST_F(SkillFramework, SubCdAndResetCdMoveTheCoolDownEnd) {
    CharacterSkillData* s = Equip(2);  // Cd 20
    Ready(s);
    hero->SkillMgr()->CastSkill(s);
    kit.StepSeconds(10.1f);  // the effect is over: 20 s of cool-down from now
    ASSERT_FALSE(s->InCast);
    const float end = s->CdOverTime;
    // The share is taken of the full 20 s, not of what remains, so -0.5 moves the end 10 s
    // earlier.
    hero->SkillMgr()->SubSkillCdPercent(-0.5f);
    EXPECT_FLOAT_EQ(s->CdOverTime, end - 10);
    // CdPercent is the part already elapsed: about 10 of 20 s.
    EXPECT_NEAR(s->Skill->CdPercent(), 0.5f, 0.01f);
    hero->SkillMgr()->SubSkillCdPercent(-0.6f);  // the end is in the past now
    // Moving the end into the past grants nothing by itself; the charge arrives with the next
    // update. ResetAllSkillCd below behaves the same way.
    EXPECT_EQ(s->CurrLayer, 0);
    kit.Step();
    EXPECT_EQ(s->CurrLayer, 1);
    EXPECT_NEAR(s->Skill->CdPercent(), 0, 0.01f) << "a new recharge period";

    hero->SkillMgr()->CastSkill(s);
    kit.StepSeconds(10.1f);
    hero->SkillMgr()->ResetAllSkillCd();
    EXPECT_FLOAT_EQ(s->CdOverTime, Now());
    kit.Step();
    EXPECT_EQ(s->CurrLayer, 1);
}

// ---- The cast ----

TEST_F(SkillFramework, ACastReportsToTheLogTheTriggersAndTheLocalHerosBanner) {
    ASSERT_NE(kit.StartMission({.id = 301, .waveCount = 3}), nullptr);
    // The wave number in the cast's log line comes from this current wave.
    MissionWaveMgr::WaveMgr()->CurWave = kit.MissionWave(3);

    CharacterSkillData* s = hero->SkillMgr()->GetSkill(EEquipSlot::Skill);
    Ready(s);
    hero->SkillMgr()->CastSkill(s);
    const std::vector<battlelog::Line> casts = battlelog::Lines("log_castskill");
    ASSERT_EQ(casts.size(), 1u);
    EXPECT_EQ(casts[0].Int("mission"), 301);
    EXPECT_EQ(casts[0].Int("wave"), 3);
    // The log carries the skill's item id, not the row id 1.
    EXPECT_EQ(casts[0].Int("skillid"), 40001);
    EXPECT_EQ(rule.casts, std::vector<CharacterSkillData*>{s});
    EXPECT_EQ(banners, std::vector<std::string>{"probe"});
    EXPECT_EQ(s->CurrLayer, 0);
    EXPECT_NEAR(s->CastTime, Now(), 1e-4);
    EXPECT_FALSE(s->InCast) << "no duration";

    // Another player's hero shows no banner.
    hero->SkillMgr()->ResetAllSkillCd();
    kit.Step();
    // A different id makes the hero count as another player's. The charge was restored first, and
    // the second log line proves that this cast really happened, so the unchanged banner count is
    // not just a refusal.
    hero->UniqueId = 1;
    hero->SkillMgr()->CastSkill(s);
    EXPECT_EQ(battlelog::Lines("log_castskill").size(), 2u);
    EXPECT_EQ(banners.size(), 1u);
}

TEST_F(SkillFramework, TheGateRefusesInItsOrderAndARefusalLeavesNoTrace) {
    ASSERT_TRUE(hp::InstallPatch("Creature.InDie", &Dying));
    struct Case {
        const char* name;
        int32_t row;
        bool selfPause, dying, condition, castable;
    };
    const Case cases[] = {
        {"ready", 1, false, false, true, true},
        {"self-paused", 1, true, false, true, false},
        {"dying", 1, false, true, true, false},
        {"the class refuses", 1, false, false, false, false},
        {"a row that may never be cast", 3, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new record, so a charge spent or a condition changed in one case does
        // not reach the next.
        CharacterSkillData* s = Equip(c.row);
        Ready(s);
        // Starts the log afresh, so the counts below belong to this case alone.
        battlelog::Record();
        banners.clear();
        static_cast<ProbeSkill*>(s->Skill.get())->condition = c.condition;
        hero->SetSelfPause(c.selfPause);
        // Set after Ready has finished stepping and cleared right after the cast, so no update
        // runs with the hero dying.
        g_dying = c.dying;
        EXPECT_EQ(hero->SkillMgr()->CheckCanCast(s), c.castable);
        // Called even when the check above said no: CastSkill has to refuse by itself, keeping the
        // charge and sending no log line or banner.
        hero->SkillMgr()->CastSkill(s);
        g_dying = false;
        hero->SetSelfPause(false);
        EXPECT_EQ(s->CurrLayer, c.castable ? 0 : 1);
        EXPECT_EQ(battlelog::Lines("log_castskill").size(), c.castable ? 1u : 0u);
        EXPECT_EQ(banners.size(), c.castable ? 1u : 0u);
    }
    // This patch was installed without a scope object, so it is removed by hand.
    hp::InstallPatch("Creature.InDie", nullptr);

    // Row 3 still recharges and still answers as a trigger.
    CharacterSkillData* locked = Equip(3);
    Ready(locked);
    // The skill's own answer is yes because it holds a charge; the CanCast column is applied by
    // the manager's CheckCanCast, which refused this row above.
    EXPECT_TRUE(locked->Skill->CanCastSkill());
    EXPECT_EQ(hero->SkillMgr()->GetFightTriggers().Count(), 1u);
}

// ---- The head-shot cut ----

TEST_F(SkillFramework, AHeadShotKillCutsARunningCoolDownOnlyOutsideTheEffect) {
    CharacterSkillData* s = Equip(4);  // cut 1.5 s, Cast, 5 s effect
    Ready(s);
    TestCreature* victim = kit.SpawnCreature({.name = "Victim"});
    DamageParam head;
    head.HitHead = true;
    DamageParam body;

    struct Case {
        const char* name;
        bool cast;     // cast first (a 5 s effect, cool-down from the cast)
        float wait;    // then this long
        bool hitHead;  // the kill's record
        bool cut;
    };
    // Row 4 has a 10 s cool-down from the cast and a 5 s effect. After 1 s the effect still blocks
    // the cut; after 6 s it is over with about 4 s left to recharge, and a head kill takes 1.5 s
    // off.
    const Case cases[] = {
        {"no cool-down runs", false, 0, true, false},
        {"during the effect", true, 1, true, false},
        {"after the effect, a body kill", true, 6, false, false},
        {"after the effect, a head kill", true, 6, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->SkillMgr()->ResetAllSkillCd();
        // The reset needs an update before the charge comes, and the cast below needs that charge.
        kit.StepSeconds(0.1f);
        if (c.cast) hero->SkillMgr()->CastSkill(s);
        kit.StepSeconds(c.wait);
        // Cleared after the last step, so a tip found later comes from the direct call to
        // AfterKilledEnemy.
        hurtCalls.tips.clear();
        const float end = s->CdOverTime;
        s->Skill->AfterKilledEnemy(victim, c.hitHead ? &head : &body, EDamageType::Bullet);
        EXPECT_FLOAT_EQ(s->CdOverTime, c.cut ? end - 1.5f : end);
        if (!c.cut) {
            EXPECT_TRUE(hurtCalls.tips.empty());
            continue;
        }
        ASSERT_EQ(hurtCalls.tips.size(), 1u);
        const HurtNumberCalls::Tip& tip = hurtCalls.tips[0];
        EXPECT_EQ(tip.creature.Get(), hero);
        EXPECT_EQ(tip.text, "Skill cool-down -1.5 s");
        EXPECT_EQ(tip.color, engine::Color(1, 0.92f, 0.016f, 1));
        EXPECT_EQ(tip.iconItemId, 0);
    }
}

// ---- Slot changes ----

TEST_F(SkillFramework, PickUpClearAndStopChangeTheSlotAndTheTriggerList) {
    CharacterSkillMgr* skills = hero->SkillMgr();
    CharacterSkillData* s = Equip(2);
    Ready(s);
    skills->StopSkill(EEquipSlot::Skill);  // not casting: nothing
    EXPECT_EQ(static_cast<ProbeSkill*>(s->Skill.get())->overs, 0);
    skills->CastSkill(s);
    // Ends the 10 s effect early, and LogicOver still runs, as the count shows.
    skills->StopSkill(EEquipSlot::Skill);
    EXPECT_FALSE(s->InCast);
    EXPECT_EQ(static_cast<ProbeSkill*>(s->Skill.get())->overs, 1);

    // A pick-up ends the running effect, destroys the old skill and loads the new one.
    skills->CastSkill(s);
    kit.StepSeconds(21);
    // Ready's charge is already spent, and the cast that follows must succeed for a running effect
    // to be there at the pick-up.
    skills->AddSkillCastLayer(1);
    skills->CastSkill(s);
    ASSERT_TRUE(s->InCast);
    auto item = std::make_shared<ItemSourceData>();
    item->Id = 900;
    item->Tid = 1;
    item->ItemId = 40001;
    item->Level = 1;
    skills->PickUpSkill(item, EEquipSlot::Skill);
    CharacterSkillData* picked = skills->GetSkill(EEquipSlot::Skill);
    ASSERT_TRUE(picked);
    // From the pick-up on, s is compared but not read, because its record has left the slot.
    ASSERT_NE(picked, s);
    ASSERT_TRUE(picked->Skill);
    EXPECT_EQ(picked->Deploy->id, 1);
    EXPECT_EQ(skills->GetFightTriggers().Count(), 1u);
    // The list holds trigger interface pointers, so the skill is cast to that base before the
    // addresses are compared.
    EXPECT_EQ(*skills->GetFightTriggers().begin(), static_cast<IFightTrigger*>(picked->Skill.get()));

    skills->ClearSkill(EEquipSlot::Skill);
    // Clearing removes the skill and its charges but leaves the record itself, which can still be
    // read here.
    EXPECT_FALSE(picked->Skill);
    EXPECT_EQ(picked->CurrLayer, 0);
    EXPECT_EQ(skills->GetFightTriggers().Count(), 0u);
    skills->ClearSkill(EEquipSlot::Helmet);  // no record: nothing

    // A refused slot loads nothing.
    engine::LogCapture log;
    skills->PickUpSkill(item, EEquipSlot::Helmet);
    EXPECT_EQ(skills->GetFightTriggers().Count(), 0u);
    EXPECT_TRUE(log.Contains("Slot 不合法"));

    skills->Reset();
    EXPECT_EQ(skills->GetFightTriggers().Count(), 0u);
}

}  // namespace

namespace {

// ---- The bundled rows ----

TEST(BundledSkillRows, EveryRowNamesASkillClassAndParsesItsParameters) {
    // A plain TEST with no table override: the SkillFramework fixture would put its own small
    // skill table in place of the bundled one.
    CombatTestKit kit(CombatTest::SeedOf("BundledSkillRows"));
    engine::LogCapture log;
    int rows = 0;
    for (CharacterSkillDeploy* row : TableMgr::GetTable<CharacterSkillDeploy>()) {
        SCOPED_TRACE(row->Class);
        ++rows;
        const engine::TypeInfo* type = CharacterSkill::FindClass(row->Class);
        // Fatal, because the type is dereferenced right after; the same goes for the parameters
        // and the item below.
        ASSERT_TRUE(type);
        EXPECT_TRUE(type->CanCreate());
        CharacterSkill::Param* params = row->GetExtraParam();
        ASSERT_TRUE(params);
        // The parsed object must be of the Param type nested in the row's own class, or derived
        // from it. Skills read it through that type.
        EXPECT_TRUE(params->GetType().IsA(*type->FindNestedDeriving(CharacterSkill::Param::StaticType())));
        // Its skill item points back at it.
        const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(40000 + row->id);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->type, EItemType::Skill);
        EXPECT_EQ(item->tableId, row->id);
    }
    // Keeps an empty table from passing unnoticed. Adding or removing a bundled row means changing
    // this number.
    EXPECT_EQ(rows, 8);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

}  // namespace
