// The hero-skill effects (cool-down factor and shift, charges and their limit) and the area
// and chain effects (head-kill and skill-cast damage to every enemy, the fire bomb of a kill,
// lightning chains from a hit and from a shield).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffMgr.h"
#include "game/buffs/tests/BuffTestRows.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/hero/EquipsLoadedData.h"
#include "game/hero/skills/CharacterSkill.h"
#include "game/hero/skills/CharacterSkillData.h"
#include "game/hero/skills/CharacterSkillMgr.h"
#include "game/missions/Mission.h"
#include "game/progress/ItemSourceData.h"

namespace {

// A skill of these tests: nothing but the framework's charges and cool-downs.
class AreaProbeSkill : public CharacterSkill {
    ENGINE_TYPE(AreaProbeSkill, CharacterSkill)
};

}  // namespace

ENGINE_REGISTER(AreaProbeSkill) { r.Family("CharacterSkill"); }

namespace {

constexpr int32_t SkillCd = 100;
constexpr int32_t SkillCdBig = 101;
constexpr int32_t ExtraCharge = 102;

const std::vector<std::string> SkillRows = {
    BuffRow(SkillCd, "Overlap", "Buff", 0, 0, "ChangeSkillCd", "{\"ChangeFactor\":-0.2}", 3, "cd {0}"),
    BuffRow(SkillCdBig, "Overlap", "Buff", 0, 0, "ChangeSkillCd", "{\"ChangeFactor\":-0.6}", 3, "cd {0}"),
    BuffRow(ExtraCharge, "Overlap", "Buff", 0, 0, "ExtraSkill", "{\"ExtraLayer\":1}", 3, "+{0}"),
};

// Two castable skills of 30 s and 10 s, cool-down from the cast.
const char* const SkillTable =
    "id\tName\tClass\tCd\tCdType\tCanCast\tContTime\tHitId\tReleaseSound\tEndSound\tLoopSound\tDamageFactor\t"
    "HitHeadSubCd\tjs_Params\r\n"
    "1\tlong\tAreaProbeSkill\t30\tCast\t1\t0\t3\t\t\t\t1\t0\t{}\r\n"
    "2\tshort\tAreaProbeSkill\t10\tCast\t1\t0\t3\t\t\t\t1\t0\t{}\r\n";

class HeroSkillBuffTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit = std::make_unique<CombatTestKit>(
            CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
            std::map<std::string, std::string>{{"battle/buff/buff", BuffTable(SkillRows)},
                                               {"battle/character/CharacterSkill", SkillTable}});
        hero = kit->SpawnCharacter({.name = "Hero", .position = {}, .attack = 100});
        ASSERT_TRUE(hero);
        GamePlayer::SetActiveCharacter(hero);
        Mission::InitFinish = true;  // the skills tick in battle only
        longSkill = Equip(1, EEquipSlot::Skill);
        shortSkill = Equip(2, EEquipSlot::Helmet);
        for (int i = 0; i < 5 && (longSkill->CurrLayer == 0 || shortSkill->CurrLayer == 0); ++i) kit->Step();
        ASSERT_EQ(longSkill->CurrLayer, 1);
    }
    void TearDown() override {
        Mission::InitFinish = false;
        GamePlayer::SetActiveCharacter(nullptr);
    }
    CharacterSkillData* Equip(int32_t row, EEquipSlot slot) {
        auto item = std::make_shared<ItemSourceData>();
        item->Id = 700 + static_cast<uint64_t>(row);
        item->Tid = row;
        item->ItemId = 40001;  // a skill item
        item->Level = 1;
        auto record = std::make_shared<CharacterSkillData>();
        record->SetData(item);
        hero->EquipsData->LoadedEquips[slot] = record;
        hero->SkillMgr()->Init();
        return record.get();
    }
    static float Now() { return engine::Time::GameTime(); }
    static std::string Desc(int32_t id, int32_t layers) {
        BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(id);
        return row->GetAttrParams()->GetDesc(row, nullptr, layers, 3, true);
    }

    std::unique_ptr<CombatTestKit> kit;
    Character* hero = nullptr;
    CharacterSkillData* longSkill = nullptr;
    CharacterSkillData* shortSkill = nullptr;
};

// -0.2 on a 30 s skill with 20 s left: 14 s left after the start, the next cool-down 24 s;
// a ready skill stays ready; the removal gives the configured value back.
TEST_F(HeroSkillBuffTest, CoolDownFactorShiftsRunningCoolDownsAndScalesTheNext) {
    hero->SkillMgr()->CastSkill(longSkill);
    const float cast = Now();
    ASSERT_NEAR(longSkill->CdOverTime - cast, 30, 1e-3f);
    kit->StepSeconds(10);
    const float before = longSkill->CdOverTime - Now();
    hero->BuffMgr()->Add(SkillCd, hero, 0, nullptr);
    EXPECT_NEAR(longSkill->CdOverTime - Now(), before - 6, 1e-3f);
    EXPECT_LT(shortSkill->CdOverTime, Now()) << "a ready skill stays ready";
    EXPECT_NEAR(longSkill->Skill->GetSkillCDTime(), 24, 1e-3f);
    EXPECT_NEAR(shortSkill->Skill->GetSkillCDTime(), 8, 1e-3f);
    // A second layer shifts again by the factor of both layers.
    const float end1 = longSkill->CdOverTime;
    hero->BuffMgr()->Add(SkillCd, hero, 0, nullptr);
    EXPECT_NEAR(longSkill->CdOverTime, end1 - 12, 1e-3f);
    EXPECT_NEAR(longSkill->Skill->GetSkillCDTime(), 18, 1e-3f);
    EXPECT_EQ(Desc(SkillCd, 1), "cd 20%");
    EXPECT_EQ(Desc(SkillCd, 2), "cd 40%");

    // -0.4 - 0.6 = -1: a cool-down of 1 second, not 0.
    hero->BuffMgr()->Add(SkillCdBig, hero, 0, nullptr);
    EXPECT_FLOAT_EQ(shortSkill->Skill->GetSkillCDTime(), 1);
    hero->BuffMgr()->RemoveBuffById(SkillCdBig);
    hero->BuffMgr()->RemoveBuffById(SkillCd);
    EXPECT_FLOAT_EQ(longSkill->Skill->GetSkillCDTime(), 30);
}

// ExtraLayer 1: the first layer raises the limit to 2 and grants a charge, the second raises
// it to 3 and grants one more (never above the limit); after the removal the charges are
// clamped to 1 when the skill reads them.
TEST_F(HeroSkillBuffTest, ExtraChargesRaiseTheLimitAndGrantPerStart) {
    hero->BuffMgr()->Add(ExtraCharge, hero, 0, nullptr);
    EXPECT_EQ(longSkill->Skill->GetMaxLayer(), 2);
    EXPECT_EQ(longSkill->CurrLayer, 2);
    EXPECT_EQ(shortSkill->CurrLayer, 2);
    hero->SkillMgr()->CastSkill(longSkill);
    hero->SkillMgr()->CastSkill(longSkill);
    ASSERT_EQ(longSkill->CurrLayer, 0);
    hero->BuffMgr()->Add(ExtraCharge, hero, 0, nullptr);
    EXPECT_EQ(longSkill->Skill->GetMaxLayer(), 3);
    EXPECT_EQ(longSkill->CurrLayer, 1) << "one charge per start, not per layer";
    EXPECT_EQ(shortSkill->CurrLayer, 3);
    EXPECT_EQ(Desc(ExtraCharge, 2), "+2");
    hero->BuffMgr()->RemoveBuffById(ExtraCharge);
    EXPECT_EQ(shortSkill->Skill->GetMaxLayer(), 1);
    EXPECT_EQ(shortSkill->Skill->GetCurrLayer(), 1);
}

// On an enemy neither start touches anything, while the hooks still answer.
TEST_F(HeroSkillBuffTest, EnemyCarriersChangeNoSkills) {
    TestCreature* foe = kit->SpawnCreature({.name = "Foe", .position = {0, 0, 10}});
    hero->SkillMgr()->CastSkill(longSkill);
    const float end = longSkill->CdOverTime;
    foe->BuffMgr()->Add(SkillCd, foe, 0, nullptr);
    foe->BuffMgr()->Add(ExtraCharge, foe, 0, nullptr);
    EXPECT_FLOAT_EQ(longSkill->CdOverTime, end);
    EXPECT_EQ(shortSkill->CurrLayer, 1);
    EXPECT_NEAR(foe->Trigger()->OnCalcSkillCd(nullptr), -0.2f, 1e-5f);
    EXPECT_EQ(foe->Trigger()->OnGetSkillExtraMaxLayer(nullptr), 1);
}

}  // namespace
