/*
 * Checks the values that config rows compute from their columns and the static lookups across
 * rows. Some tests fill a row by hand and call its getters. Others give tab-separated tables to
 * RecordsTestTables, or take what it has, and call Use before looking rows up through the row
 * classes or TableMgr; a Set has to come before that Use. Where a bad row or a missing entry
 * should be reported, a LogCapture is opened before the call and searched after it.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/config/ItemDeploy.h"
#include "game/config/RoleDeploy.h"
#include "game/config/TableMgr.h"
#include "game/config/tests/RecordsTestTables.h"

namespace {

ItemDeploy WithRate(std::vector<float> rate) {
    ItemDeploy d;
    d.LevelUpSuccessRate = std::move(rate);
    return d;
}

TEST(ItemRecords, LevelUpSuccessRate) {
    // The three numbers are the starting rate, the levels per step and the drop per step. The
    // number of drops is (level - 1) / 2 in whole numbers: none at levels 1 and 2, one at 3 and 4,
    // two at 5.
    ItemDeploy two = WithRate({0.9f, 2, 0.1f});
    EXPECT_FLOAT_EQ(two.GetLevelUpSuccessRate(1), 0.9f);
    EXPECT_FLOAT_EQ(two.GetLevelUpSuccessRate(2), 0.9f);
    EXPECT_EQ(two.GetLevelUpSuccessRate(3), 0.9f - 0.1f);
    EXPECT_EQ(two.GetLevelUpSuccessRate(4), 0.9f - 0.1f);
    EXPECT_EQ(two.GetLevelUpSuccessRate(5), 0.9f - 0.1f - 0.1f);  // single-precision steps
    // A step length of 0 acts as 1 and does not divide by zero: level 3 has two drops.
    ItemDeploy zero = WithRate({0.9f, 0, 0.1f});
    EXPECT_EQ(zero.GetLevelUpSuccessRate(3), 0.9f - 0.1f - 0.1f);
    // Nine drops of 0.1 from 0.2 give about -0.7, so a caller that needs a probability has to
    // limit the result itself.
    EXPECT_LT(WithRate({0.2f, 1, 0.1f}).GetLevelUpSuccessRate(10), 0);  // no lower bound
    // A row without rates gives 1 at level 7.
    EXPECT_FLOAT_EQ(ItemDeploy().GetLevelUpSuccessRate(7), 1);
}

TEST(ItemRecords, ArrayGettersTruncateAndGiveZeroOnEmpty) {
    ItemDeploy d;
    EXPECT_EQ(d.LevelUpItemId(), 0);
    EXPECT_EQ(d.Atk(), 0);
    EXPECT_FALSE(d.CanLevelUp());
    EXPECT_FALSE(d.CanCompose());
    // The columns are floats but the id and count getters return whole numbers: 3002.9 becomes
    // 3002 and is not rounded up.
    d.LevelUpNeedItem = {3002.9f, 5, 1};
    d.AtkData = {120.7f, 2.5f};
    d.Compose = {5001, 30};
    EXPECT_EQ(d.LevelUpItemId(), 3002);
    EXPECT_EQ(d.LevelUpItemCountBase(), 5);
    EXPECT_EQ(d.Atk(), 120);
    EXPECT_FLOAT_EQ(d.LeveUpAtk(), 2.5f);
    EXPECT_TRUE(d.CanLevelUp());
    EXPECT_TRUE(d.CanCompose());
    EXPECT_EQ(d.ComposeItemId(), 5001);
    EXPECT_EQ(d.ComposeItemNeed(), 30);

    engine::LogCapture log;
    d.LevelUpGold = {100};  // shorter than its readers: a table error, logged, 0
    EXPECT_FLOAT_EQ(d.LevelUpGoldAdd(), 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "LevelUpGold"));
}

TEST(ItemRecords, NamesAndKinds) {
    ItemDeploy d;
    d.name = "Rifle";
    // Rarities 0 and 6 have no colour, and the result is then an empty text and not the plain
    // name.
    const std::pair<int32_t, std::string> colours[] = {{0, ""},
                                                       {1, "<color=gray>Rifle</color>"},
                                                       {2, "<color=#97f104>Rifle</color>"},
                                                       {5, "<color=#fffe00>Rifle</color>"},
                                                       {6, ""}};
    for (const auto& [rarity, text] : colours) {
        d.rarity = rarity;
        EXPECT_EQ(d.GetColorName(), text) << rarity;
    }
    EXPECT_EQ(ItemDeploy::GetRarityName(0), "");
    EXPECT_EQ(ItemDeploy::GetRarityName(3), "蓝色品质");  // no language table: the source text
    // Gold shows its own name as its type name, while Debris below shows the name of the category.
    d.type = EItemType::Gold;
    EXPECT_FALSE(d.CheckAddLog());
    EXPECT_FALSE(d.CheckShowRarityBg());
    EXPECT_EQ(d.GetTypeName(), "Rifle");
    d.type = EItemType::Debris;
    EXPECT_TRUE(d.CheckAddLog());
    EXPECT_TRUE(d.CheckShowRarityBg());
    EXPECT_TRUE(d.IsDebrisIcon());
    EXPECT_EQ(d.GetTypeName(), "碎片");
    d.type = EItemType::Ornaments;
    EXPECT_TRUE(d.CheckShowRarityBg());
    EXPECT_FALSE(d.IsDebrisIcon());
}

TEST(ItemRecords, ComposeLinksAndDropIds) {
    RecordsTestTables tables;
    // Row 11 says that 30 of it make item 5001. The gun's own row has no Compose, so the link has
    // to be found from the fragment's side.
    tables.Set("battle/item/item", {"id\tname\ttype\ttableId\tCompose", "10\tplain\tCommonItem\t0\t",
                                    "11\tfragment\tDebris\t0\t[5001,30]", "5001\tgun\tGun\t7\t"});
    tables.Use();
    int32_t need = -1;
    EXPECT_EQ(ItemDeploy::GetNeedDebrisId(5001, need), 11);
    EXPECT_EQ(need, 30);
    // An empty Compose gives the item id 0, so searching for 0 matches row 10 and sets need to 0
    // as well. A result other than 0 is therefore no proof that the item can be composed.
    EXPECT_EQ(ItemDeploy::GetNeedDebrisId(0, need), 10);  // the first row without Compose
    EXPECT_EQ(need, 0);
    EXPECT_EQ(ItemDeploy::GetNeedDebrisId(4242, need), 0);
    ItemDeploy* gun = TableMgr::GetDeploy<ItemDeploy>(5001);
    ASSERT_NE(gun, nullptr);
    // Fragment id and amount, found by searching for the row whose Compose names this gun.
    EXPECT_EQ(gun->GetComposeNeed(), (std::vector<int32_t>{11, 30}));
    EXPECT_TRUE(TableMgr::GetDeploy<ItemDeploy>(10)->GetComposeNeed().empty());

    EXPECT_EQ(ItemDeploy::GetDropItemIdByTableId(EItemType::Gun, 7), 5001);
    engine::LogCapture log;
    // Both the type and the table id have to match. There is a Gun row, but with tableId 7, so the
    // answer is -1 and a logged error.
    EXPECT_EQ(ItemDeploy::GetDropItemIdByTableId(EItemType::Gun, 8), -1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "GetDropItemIdByTableId DropItem不存在， Type:Gun tableId:8"));
}

TEST(ItemRecords, SkinsByItem) {
    RecordsTestTables tables;
    tables.Set("battle/item/item_skin", {"id\tItemId\tSkinId\tunlockType", "1\t100\t1\tERechargeBuy",
                                         "2\t100\t2\tERechargeFree", "3\t200\t1\t"});
    tables.Use();
    // The arguments are the item id and the skin id, not the row id.
    ASSERT_NE(ItemSkinDeploy::GetDeploy(100, 2), nullptr);
    EXPECT_EQ(ItemSkinDeploy::GetDeploy(100, 2)->id, 2);
    EXPECT_EQ(ItemSkinDeploy::GetDeploy(100, 1)->unlockType, ESkinUnlock::ERechargeBuy);
    engine::LogCapture log;
    EXPECT_EQ(ItemSkinDeploy::GetDeploy(100, 3), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "GunSkinDeploy Fail, itemId:100 skinId:3"));
    std::vector<ItemSkinDeploy*> skins;
    EXPECT_TRUE(ItemSkinDeploy::TryGetSkinDeploys(100, skins));
    ASSERT_EQ(skins.size(), 2u);
    EXPECT_EQ(skins[1]->SkinId, 2);
    EXPECT_FALSE(ItemSkinDeploy::TryGetSkinDeploys(300, skins));
}

TEST(ItemRecords, OrnamentAffixValues) {
    OrnamentBuffDeploy d;
    d.NeedLevel = 3;
    d.LevelUpValue = 2;
    // The value grows by LevelUpValue for each full NeedLevel above level 1: (7 - 1) / 3 = 2
    // steps, so 10 + 2 * 2 = 14. Level 3 has no step yet and level 4 has the first.
    EXPECT_FLOAT_EQ(d.GetTotalBuffValue(10, 7), 14);
    EXPECT_FLOAT_EQ(d.GetTotalBuffValue(10, 0), 10);
    EXPECT_FLOAT_EQ(d.GetTotalBuffValue(10, 3), 10);
    EXPECT_FLOAT_EQ(d.GetTotalBuffValue(10, 4), 12);
    // A level adds something when level % NeedLevel is 1: 4 % 3 and 1 % 3 are 1, 3 % 3 is 0, and
    // -2 % 3 is -2 in C++, so the last adds nothing.
    EXPECT_FLOAT_EQ(d.GetBuffLevelUpAdd(4), 2);
    EXPECT_FLOAT_EQ(d.GetBuffLevelUpAdd(1), 2);
    EXPECT_FLOAT_EQ(d.GetBuffLevelUpAdd(3), 0);
    EXPECT_FLOAT_EQ(d.GetBuffLevelUpAdd(-2), 0);  // remainder with the sign of level

    engine::LogCapture log;
    d.NeedLevel = 0;  // a table error that must not divide by zero
    EXPECT_FLOAT_EQ(d.GetBuffLevelUpAdd(4), 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "NeedLevel"));

    OrnamentDeploy o;
    o.ExtraAtk = {1, 5, 2};
    // The middle entry is the maximum and the third is the extra. MinHpPercent reads a column that
    // was left empty and gives 0.
    EXPECT_FLOAT_EQ(o.MaxAtkPercent(), 5);
    EXPECT_FLOAT_EQ(o.AtkPercentExtra(), 2);
    EXPECT_FLOAT_EQ(o.MinHpPercent(), 0);
}

TEST(HeroRecords, LevelsByExperience) {
    RecordsTestTables tables;
    // The rows are not in order of level, so the lookup cannot rely on the order of the table.
    tables.Set("ui/role/level", {"id\tNeedExp", "3\t250", "1\t0", "2\t100"});
    tables.Use();
    // Reaching the needed amount exactly is enough (100 gives level 2), 249 is one short of level
    // 3, a large amount stays at the last level and a negative one still gives level 1.
    const std::pair<int32_t, int32_t> cases[] = {{99, 1}, {100, 2}, {249, 2}, {10000, 3}, {-5, 1}};
    for (auto [exp, level] : cases) EXPECT_EQ(LevelDeploy::GetLevelByExp(exp), level) << exp;
}

TEST(HeroRecords, HeroRowDefaultsUnlockTipsAndPropsTable) {
    RoleDeploy fresh;
    EXPECT_EQ(fresh.name, "Master");
    EXPECT_TRUE(fresh.showHurtNum);
    EXPECT_EQ(fresh.entityClass, "Character");
    EXPECT_FLOAT_EQ(fresh.modelscale, 1);

    RecordsTestTables tables;
    // Nothing is Set here, so the rows looked up below are the ones Use provides by itself.
    tables.Use();
    RoleDeploy* hero = TableMgr::GetDeploy<RoleDeploy>(1001);
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->IsOpenItem());
    EXPECT_EQ(hero->streetId, 1);
    EXPECT_EQ(hero->wayToUnlock, EWayToUnlock::Street);
    EXPECT_EQ(hero->UnlockId(), 20001);
    ASSERT_TRUE(hero->PropsTable());
    EXPECT_EQ(hero->PropsTable().table, hero->PropsTable().table);  // kept on the row

    // No unlock mission, no own tips: "使用{0}解锁" with the unlock item's name (a new
    // installation plays in English: both texts come translated).
    EXPECT_EQ(hero->GetUnLockTips(hero), "Unlock with Pistol Fragment");
    RoleDeploy closed;
    EXPECT_EQ(hero->GetUnLockTips(&closed), "");
    closed.IsOpen = 1;
    closed.UnLockTips = "soon";
    EXPECT_EQ(hero->GetUnLockTips(&closed), "soon");
    RoleDeploy byMission;
    byMission.UnLockMissionId = 2;
    // The mission comes from the row the method is called on, while the argument supplies the
    // row's own tips, as with closed above. Swapping the two rows changes the result.
    EXPECT_EQ(byMission.GetUnLockTips(hero), "Unlocked by clearing chapter 2");

    RoleDeploy orphan;
    orphan.id = 77;
    engine::LogCapture log;
    // A hero without a property table gives an empty handle and a logged error that names the hero
    // id, so callers have to test the result before using it.
    EXPECT_FALSE(orphan.PropsTable());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "未配置英雄属性表，heroid:77"));

    ASSERT_NE(DefaultEquipDeploy::Deploy(), nullptr);
    EXPECT_EQ(DefaultEquipDeploy::Deploy()->GunItemId, 10001);
    ASSERT_NE(DefaultDataDeploy::Deploy(), nullptr);
    EXPECT_EQ(DefaultDataDeploy::Deploy()->DefaultGold, 1000);
}

}  // namespace
