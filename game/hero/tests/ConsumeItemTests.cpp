// The pre-battle consumables: the offer list, applying the chosen ones at the mission's
// start (reported first, then loaded; the list always emptied and saved), the failures
// of one consumable, and the four kinds with the boosts' passive bonus.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/script/testing/ScopedPatch.h"
#include "game/buffs/BuffDynamicParam.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/testing/BuffAddRecorder.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/ConsumeItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/hero/ConsumeItemBase.h"
#include "game/hero/ConsumeItemMgr.h"
#include "game/hero/ConsumeItem_Buff.h"
#include "game/hero/tests/ConsumeUseRecorder.h"
#include "game/missions/MissionDataMgr.h"
#include "game/progress/HeroDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/ui/battle/UiAutoAttackBtn.h"
#include "game/ui/battle/UiAutoSelectBtn.h"

namespace {

// Bundled consumables: item 60003 the attack boost (buff 8, Factor 0.5), 60002 the
// hit-point boost (buff 7, Factor 0.3), 60004 automatic attack, 60005 the plain buff
// (buff 10). The offer table lists 60003, 60002, 60004, 60005.

class ConsumeItemTest : public ::testing::Test {
protected:
    void Start(std::map<std::string, std::string> tables = {}) {
        kit = std::make_unique<CombatTestKit>(CombatTest::SeedOf(Name()), std::move(tables));
        hero = kit->SpawnCharacter({.name = "Hero", .attack = 200});
        ASSERT_NE(hero, nullptr);
        MissionDataMgr::CreateMissionData(1, 1, 1);
    }
    static std::string Name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
    void Choose(std::vector<int32_t> items) {
        MissionDataMgr::Data().ConsumeData.clear();
        for (int32_t id : items) MissionDataMgr::Data().ConsumeData.push_back({id, 1});
    }
    float Override(const BuffAddRecorder::AddedBuff& added, EBuffAttrType type, EBuffAttrParam param) {
        float value = -1;
        if (added.DynamicParam) added.DynamicParam->ReadBuffAttrParam(type, param, value);
        return value;
    }

    std::unique_ptr<CombatTestKit> kit;
    Character* hero = nullptr;
};

TEST_F(ConsumeItemTest, OfferListsTheConsumablesWithTheirCountsAndLeavesOutOtherItems) {
    Start({{"battle/before_fight/before_fight", "id\tItemId\r\n1\t60003\r\n2\t10001\r\n3\t60004\r\n"}});
    ItemMgr::AddBagItem(60003, 3);
    engine::LogCapture log;
    std::vector<ConsumeData> offer = ConsumeItemMgr::GetBeforeFightItems();
    ASSERT_EQ(offer.size(), 2u);
    EXPECT_EQ(offer[0].ItemId, 60003);
    EXPECT_EQ(offer[0].ItemCount, 3);
    EXPECT_EQ(offer[1].ItemId, 60004);
    EXPECT_EQ(offer[1].ItemCount, 0);  // owned none: offered all the same
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "before_fight配置的道具ID类型不是消耗道具， id：2"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
}

TEST_F(ConsumeItemTest, EnteringAMissionReportsEachUseBeforeApplyingItThenEmptiesAndSavesTheList) {
    BuffAddRecorder adds;
    Start();
    HeroDataMgr::HeroInfo* info = HeroDataMgr::GetHeroInfoById(CombatTestKit::HeroRowId);
    ASSERT_NE(info, nullptr);
    info->PassivityAttrData.ConsumeItem_ATK_AddFactor = 0.2f;
    info->PassivityAttrData.ConsumeItem_HP_AddFactor = 0.5f;
    ConsumeUseRecorder recorder(hero, adds);
    Choose({60003, 60002, 60004, 60005});
    // Each mark of the record for its paced write, seen by its hook, which then runs its body.
    hp::ScopedPatch saves("MissionDataMgr.SaveMissionData", [](hp::Call& call) { call.Body(); });
    hp::ScopedPatch attackSwitch("UiAutoAttackBtn.TryShow", [](hp::Call& call) { call.Body(); });
    hp::ScopedPatch selectSwitch("UiAutoSelectBtn.TryShow", [](hp::Call& call) { call.Body(); });

    ConsumeItemMgr::OnEnterMission(hero, ESceneType::Normal);

    EXPECT_EQ(recorder.uses, (std::vector<std::string>{"60003 x1 1 buffs 0", "60002 x1 1 buffs 1", "60004 x1 1 buffs 2",
                                                       "60005 x1 1 buffs 2"}));
    const std::vector<BuffAddRecorder::AddedBuff>& added = adds.Of(hero);
    ASSERT_EQ(added.size(), 3u);
    // The attack boost: Factor 0.5 × (1 + 0.2), with the hero's attack at the add (200)
    // and as its caster.
    EXPECT_EQ(added[0].BuffId, 8);
    EXPECT_EQ(added[0].Caster.Get(), hero);
    EXPECT_EQ(added[0].AtkValue, 200);
    EXPECT_EQ(hero->GetAtk(), 320) << "raised by the boost: (1 + 0.6) × 200";
    EXPECT_FLOAT_EQ(Override(added[0], EBuffAttrType::AddAtk, EBuffAttrParam::ChangeFactor), 0.6f);
    // The hit-point boost: 0.3 × (1 + 0.5) on ChangeMaxHp's HpFactor.
    EXPECT_EQ(added[1].BuffId, 7);
    EXPECT_FLOAT_EQ(Override(added[1], EBuffAttrType::ChangeMaxHp, EBuffAttrParam::HpFactor), 0.45f);
    EXPECT_EQ(added[1].AtkValue, 320) << "the hero's attack at its add, the boost included";
    // The plain buff: attack 0, no overrides.
    EXPECT_EQ(added[2].BuffId, 10);
    EXPECT_EQ(added[2].AtkValue, 0);
    EXPECT_EQ(added[2].DynamicParam, nullptr);
    // Automatic attack.
    EXPECT_TRUE(MissionDataMgr::Data().AutoAttack);
    EXPECT_TRUE(MissionDataMgr::Data().AutoChoose);
    EXPECT_EQ(attackSwitch.calls, 1) << "the record allows the switches: they show";
    EXPECT_EQ(selectSwitch.calls, 1);

    EXPECT_TRUE(MissionDataMgr::Data().ConsumeData.empty());
    EXPECT_EQ(saves.calls, 1);

    // A resumed mission finds the list empty and applies nothing more.
    ConsumeItemMgr::OnEnterMission(hero, ESceneType::Normal);
    EXPECT_EQ(recorder.uses.size(), 4u);
    EXPECT_EQ(adds.Of(hero).size(), 3u);
    info->PassivityAttrData = {};
}

// One consumable that cannot be loaded is logged and skipped: the others are applied and
// the list is emptied and saved all the same, also for a class that names no kind.
TEST_F(ConsumeItemTest, AConsumableThatCannotLoadIsSkippedAndTheRestStillApply) {
    BuffAddRecorder adds;
    Start({{"battle/item/consume_item",
            "id\tClass\tjs_Params\tFactor\r\n"
            "1\tConsumeItem_Buff_Atk\t{\"BuffId\":1}\t0.5\r\n"
            "3\tConsumeItem_Unknown\t\t0\r\n"
            "4\tConsumeItemDeploy\t{\"BuffId\":3}\t0\r\n"}});
    ConsumeUseRecorder recorder(hero, adds);
    engine::LogCapture log;
    // 60002: its row (2) is missing; 60004: its class names nothing; 60005: a class that is
    // no consumable; 10001: no consumable at all.
    Choose({60002, 60004, 60005, 10001, 60003});
    // Each mark of the record for its paced write, seen by its hook, which then runs its body.
    hp::ScopedPatch saves("MissionDataMgr.SaveMissionData", [](hp::Call& call) { call.Body(); });

    ConsumeItemMgr::OnEnterMission(hero, ESceneType::Endless);

    EXPECT_EQ(recorder.uses.size(), 5u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "Load ConsumeItem Error, ConsumeDeploy  == null, consumeId:2  itemId:60002"));
    EXPECT_TRUE(
        log.Contains(engine::LogType::Error, "ConsumeItem 表配置了ConsumeItem_Unknown没有的类型,请检查配置文件"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "ConsumeItem 表配置了ConsumeItemDeploy没有的类型,请检查配置文件"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Load ConsumeItem Error, Item is not Consume, itemId:10001"));
    const std::vector<BuffAddRecorder::AddedBuff>& added = adds.Of(hero);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].BuffId, 1);
    EXPECT_FALSE(MissionDataMgr::Data().AutoAttack);
    EXPECT_TRUE(MissionDataMgr::Data().ConsumeData.empty());
    EXPECT_EQ(saves.calls, 1);
}

TEST_F(ConsumeItemTest, LoadConfiguresTheKindAndABuffRowWithoutParametersAddsNothing) {
    BuffAddRecorder adds;
    Start({{"battle/item/consume_item",
            "id\tClass\tjs_Params\tFactor\r\n"
            "1\tConsumeItem_Buff_Atk\t\t0.5\r\n"
            "2\tConsumeItem_Buff_HP\t{}\t1\r\n"
            "3\tConsumeItem_AutoAtk\t\t0\r\n"}});
    std::unique_ptr<ConsumeItemBase> atk = ConsumeItemBase::Load(60003, hero);
    ASSERT_NE(atk, nullptr);
    EXPECT_EQ(atk->Master.Get(), hero);
    EXPECT_EQ(atk->Deploy, TableMgr::GetDeploy<ConsumeItemDeploy>(1));
    EXPECT_EQ(atk->Params, nullptr);
    EXPECT_TRUE(adds.Of(hero).empty());

    // {} reads BuffId as 0: buff 0 is asked for; the parameters are the row's, shared.
    std::unique_ptr<ConsumeItemBase> hp = ConsumeItemBase::Load(60002, hero);
    ASSERT_NE(hp, nullptr);
    auto* typed = dynamic_cast<ConsumeItem_Buff_HP*>(hp.get());
    ASSERT_NE(typed, nullptr);
    ASSERT_NE(typed->GetParams(), nullptr);
    EXPECT_EQ(typed->GetParams()->BuffId, 0);
    EXPECT_EQ(hp->Params, TableMgr::GetDeploy<ConsumeItemDeploy>(2)->GetExtraParam());
    ASSERT_EQ(adds.Of(hero).size(), 1u);
    EXPECT_EQ(adds.Of(hero)[0].BuffId, 0);

    // A kind without parameters of its own.
    std::unique_ptr<ConsumeItemBase> autoAtk = ConsumeItemBase::Load(60004, hero);
    ASSERT_NE(autoAtk, nullptr);
    EXPECT_EQ(autoAtk->Params, nullptr);
    EXPECT_TRUE(MissionDataMgr::Data().AutoAttack);
}

}  // namespace
