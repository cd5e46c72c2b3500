// Granting items by type, reward lists, the multiplier, random items and boxes, and the
// debris rule that composes a full set on arrival.

#include "engine/core/Log.h"
#include "game/config/ModeDeploy.h"
#include "game/config/TableMgr.h"
#include "game/progress/tests/InventoryTestSupport.h"

namespace {

using inventorytest::InventoryFixture;

class ItemTest : public InventoryFixture {};

// Bundled items: gold 1, diamonds 2, guns 10001 (owned: the starting gun), 10002, 10003;
// debris 20001/20002/20003 (sets of 10/20/30); stone 60001, medkit 60002, rifle skin
// debris 70001, random gun 80001 (green), random white debris 80002, box 65202, hero items
// 90001 (street 2) and 90002 (skin 1002), badge 90003.
TEST_F(ItemTest, AddItemByTypeGivesTheResultCountsAndLogs) {
    struct Case {
        const char* what;
        int32_t item;
        int64_t held;  // stored before (bag items only)
        int64_t add;
        int32_t ret;
        int32_t grantedId;
        int64_t grantedCount;
        int64_t countAfter;  // GetItemCount(item) afterwards
        bool logged;         // a "log_item" event
    };
    const Case cases[] = {
        {"0 gold", 1, 0, 0, 1, 1, 0, 1000, false},
        {"too much gold", 1, 0, -2000, -2, 0, 0, 1000, false},
        {"diamonds", 2, 0, 5, 1, 2, 5, 5, false},
        {"debris short", 20003, 3, -5, -2, 0, 0, 3, false},
        {"stone", 60001, 1, 4, 1, 60001, 4, 5, true},
        {"medkit removed", 60002, 2, -2, 1, 60002, -2, 0, true},
        {"badge", 90003, 0, 1, 1, 90003, 1, 0, true},
        {"three of a gun", 10002, 0, 3, 1, 10002, 1, 0, true},
        {"unknown", 999999, 0, 1, -1, 0, 0, 0, false},
        {"grenade", 30001, 0, 1, -4, 0, 0, 0, false},
        {"skill", 40001, 0, 1, -4, 0, 0, 0, false},
        {"box through AddItem", 65202, 0, 1, -4, 0, 0, 0, false},
        {"random white debris", 80002, 0, 2, 1, 20001, 2, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.held) EquipDataMgr::Data()->BagItemData[c.item] = c.held;
        LogMgr::Events.clear();
        const size_t bag = EquipDataMgr::Data()->BagEquipData.size();
        AddItemResult r = ItemMgr::AddItem(c.item, c.add, "test");
        EXPECT_EQ(r.Ret, c.ret);
        EXPECT_EQ(r.ItemId, c.grantedId);
        EXPECT_EQ(r.ItemCount, c.grantedCount);
        EXPECT_EQ(ItemMgr::GetItemCount(c.item), c.countAfter);
        EXPECT_EQ(EventCount("log_item") > 0, c.logged);
        EXPECT_EQ(EquipDataMgr::Data()->BagEquipData.size() - bag, c.item == 10002 ? 1u : 0u);
    }
    EXPECT_EQ(ItemMgr::GetItemCount(20001), 2);  // the random debris
    EXPECT_EQ(ItemMgr::GetItemCount(10001), 0);  // owned equipment is not counted

    // The analytics call carries seven arguments, the counts of the requested item.
    SDKUtils::Calls.clear();
    ItemMgr::AddItem(60001, 2, "shop");
    ASSERT_EQ(SDKUtils::Calls.size(), 1u);
    const auto& args = SDKUtils::Calls[0].args;
    ASSERT_EQ(args.size(), 7u);
    EXPECT_EQ(std::any_cast<std::string>(args[0]), "60001");
    EXPECT_EQ(std::any_cast<std::string>(args[2]), "add");
    EXPECT_EQ(std::any_cast<int64_t>(args[4]), 5);
    EXPECT_EQ(std::any_cast<int64_t>(args[5]), 7);
    EXPECT_EQ(std::any_cast<std::string>(args[6]), "shop");
    EXPECT_EQ(LogMgr::Events.back().pairs,
              (std::vector<std::string>{"item_id", "60001", "value", "2", "left", "7", "reason", "shop"}));
}

TEST_F(ItemTest, DebrisComposeOnArrivalOnlyForAGunNotOwned) {
    // 60 debris of an unowned gun needing 30 make two guns: the removal of the first set
    // composes the second while the gun is not yet owned.
    AddItemResult r = ItemMgr::AddItem(20003, 60, "drop");
    EXPECT_EQ(r.ItemId, 10003);
    EXPECT_EQ(r.ItemCount, 1);
    ASSERT_NE(r.SlotInfo, nullptr);
    EXPECT_EQ(r.SlotInfo->ItemData->ItemId, 10003);
    EXPECT_EQ(Pieces(10003), 2u);
    EXPECT_EQ(ItemMgr::GetItemCount(20003), 0);
    EXPECT_EQ(EventCount("log_equip_compose"), 2u);
    EXPECT_TRUE(EquipDataMgr::CheckItemIsNew(10003));
    // The same set for an owned gun stays debris.
    r = ItemMgr::AddItem(20001, 10, "drop");
    EXPECT_EQ(r.ItemId, 20001);
    EXPECT_EQ(ItemMgr::GetItemCount(20001), 10);
    EXPECT_EQ(Pieces(10001), 1u);
    // One full set: one gun, the set taken.
    r = ItemMgr::AddItem(20002, 25, "drop");
    EXPECT_EQ(r.ItemId, 10002);
    EXPECT_EQ(Pieces(10002), 1u);
    EXPECT_EQ(ItemMgr::GetItemCount(20002), 5);

    // Skin debris activates the skin of an owned gun; for an unowned gun it only counts.
    r = ItemMgr::AddItem(70001, 1, "drop");
    EXPECT_EQ(r.ItemCount, 1);
    EXPECT_NE(r.SlotInfo, nullptr);
    EXPECT_TRUE(EquipDataMgr::CheckHaveSkin(10002, 1));
    EXPECT_EQ(ItemMgr::GetItemCount(70001), 1);  // the automatic skin composition clears it
}

TEST_F(ItemTest, SkinDebrisForAGunNotOwnedOnlyCounts) {
    engine::LogCapture log;
    AddItemResult r = ItemMgr::AddItem(70001, 2, "drop");
    EXPECT_EQ(r.ItemId, 70001);
    EXPECT_EQ(r.ItemCount, 2);
    EXPECT_EQ(r.SlotInfo, nullptr);
    EXPECT_TRUE(log.Contains("加枪械皮肤失败，还没有这个枪械, itemId:70001"));
    EXPECT_FALSE(EquipDataMgr::CheckHaveSkin(10002, 1));
    EXPECT_EQ(ItemMgr::GetItemCount(70001), 2);
}

TEST_F(ItemTest, RewardListsGrantInOrderAndRefuseNegativeCounts) {
    std::vector<ItemIconData> bad = {{1, 100}, {60001, -1}};
    engine::LogCapture log;
    EXPECT_FALSE(ItemMgr::AddItems(&bad, "x").has_value());
    EXPECT_TRUE(log.Contains("AddItems 不允許負數，ItemId: 60001 count:-1"));
    EXPECT_EQ(PlayerDataMgr::Gold(), 1000);
    EXPECT_FALSE(ItemMgr::AddItems(nullptr, "x").has_value());

    std::vector<ItemIconData> list = {{1, 100}, {999999, 1}, {10002, 1}};
    std::optional<std::vector<ItemIconData>> granted = ItemMgr::AddItems(&list, "x");
    ASSERT_TRUE(granted.has_value());
    ASSERT_EQ(granted->size(), 2u);
    EXPECT_TRUE(log.Contains("AddItem Error:999999"));
    EXPECT_EQ(PlayerDataMgr::Gold(), 1100);
    EXPECT_NE(list[2].SlotInfo, nullptr);  // the caller's entry knows its piece
    EXPECT_EQ((*granted)[1].SlotInfo, list[2].SlotInfo);

    // A box entry opens one box, whatever its count; its contents replace it.
    std::vector<ItemIconData> boxes = {{65202, 3}};
    granted = ItemMgr::AddItems(&boxes, "x");
    ASSERT_TRUE(granted.has_value());
    bool extra = false;
    for (const ItemIconData& e : *granted) {
        EXPECT_NE(e.ItemId, 65202);
        extra = extra || e.IsExtraItem;
    }
    EXPECT_TRUE(extra);
    // Box 1 draws 2 items, its street-1 gold (100), the extra item and its cash.
    int64_t debris = 0;
    for (const ItemIconData& e : *granted)
        if (e.ItemId != 1 && !e.IsExtraItem) debris += e.ItemCount;
    EXPECT_EQ(debris, 2);
}

TEST_F(ItemTest, MultiplierTruncatesAndRandomGunsComeAsDebris) {
    ItemMgr::AddItem(1, 3 - 1000, "x");
    ItemIconData e{1, 3};
    EXPECT_EQ(ItemMgr::MultipleItem(e, 0.5f, "ad").ItemCount, 4);
    EXPECT_EQ(PlayerDataMgr::Gold(), 4);
    EXPECT_EQ(ItemMgr::MultipleItem(e, 0, "ad").ItemCount, 4);

    // The only green gun (10002) is not owned: a full set, composed at once.
    AddItemResult r = ItemMgr::AddItem(80001, 1, "x");
    EXPECT_EQ(r.ItemId, 10002);
    EXPECT_EQ(Pieces(10002), 1u);
    // Now owned: the random gun row's tableId (5) pieces of debris.
    r = ItemMgr::AddItem(80001, 1, "x");
    EXPECT_EQ(r.ItemId, 20002);
    EXPECT_EQ(ItemMgr::GetItemCount(20002), 5);

    // No gun of the rarity: nothing granted, Ret -1 for item 0.
    TableMgr::GetDeploy<ItemDeploy>(80001)->rarity = 5;
    r = ItemMgr::AddItem(80001, 1, "x");
    EXPECT_EQ(r.Ret, -1);
    EXPECT_EQ(r.ItemId, 0);
    TableMgr::GetDeploy<ItemDeploy>(80002)->rarity = 5;
    EXPECT_EQ(ItemMgr::AddItem(80002, 1, "x").Ret, -2);
}

TEST_F(ItemTest, BoxContentsFollowTheStreet) {
    PVPBoxDeploy* box = TableMgr::GetDeploy<PVPBoxDeploy>(1);
    ASSERT_NE(box, nullptr);
    box->cashRange = {10, 11};
    box->itemNum1 = 0;
    struct Case {
        int32_t street;
        int64_t fixedGold;
    };
    for (const Case& c : {Case{1, 100}, Case{3, 200}, Case{5, 250}}) {
        SCOPED_TRACE(c.street);
        StreetDataMgr::CurrentStreetId = c.street;
        std::optional<std::vector<ItemIconData>> list = ItemMgr::GetPVPBoxReward(box);
        ASSERT_TRUE(list.has_value());
        ASSERT_EQ(list->size(), 3u);  // the fixed gold, the extra item, the cash
        EXPECT_EQ((*list)[0].ItemId, 1);
        EXPECT_EQ((*list)[0].ItemCount, c.fixedGold);
        EXPECT_TRUE((*list)[1].IsExtraItem);
        EXPECT_EQ((*list)[1].ItemId, 20001);
        EXPECT_EQ((*list)[1].ItemCount, box->vipItemNum);
        EXPECT_EQ((*list)[2].ItemCount, 10);
    }
    // The street filter: at street 0 only white items (rarity 1) can be drawn.
    box->itemNum1 = 20;
    StreetDataMgr::CurrentStreetId = 0;
    std::optional<std::vector<ItemIconData>> list = ItemMgr::GetPVPBoxReward(box);
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ((*list)[0].ItemId, 20001);
    EXPECT_EQ((*list)[0].ItemCount, 20);
}

TEST_F(ItemTest, ABoxThatCannotBeDrawnIsSkipped) {
    std::vector<ItemIconData> list = {{65202, 1}, {60001, 2}};
    TableMgr::GetDeploy<ItemDeploy>(65202)->tableId = 999;  // no such box row
    engine::LogCapture log;
    std::optional<std::vector<ItemIconData>> granted = ItemMgr::AddItems(&list, "x");
    ASSERT_TRUE(granted.has_value());
    ASSERT_EQ(granted->size(), 1u);
    EXPECT_EQ((*granted)[0].ItemId, 60001);
    EXPECT_TRUE(log.Contains("AddItem Error:65202"));
    // Pools empty after the street filter: refused the same way.
    TableMgr::GetDeploy<ItemDeploy>(65202)->tableId = 1;
    PVPBoxDeploy* box = TableMgr::GetDeploy<PVPBoxDeploy>(1);
    box->ItemPool = {{20003, 1}};  // blue: needs street 2
    StreetDataMgr::CurrentStreetId = 1;
    EXPECT_FALSE(ItemMgr::GetPVPBoxReward(box).has_value());
    box->ItemPool = {{20001, 1}};
    box->VipItemPool.clear();
    EXPECT_FALSE(ItemMgr::GetPVPBoxReward(box).has_value());
}

TEST_F(ItemTest, HeroItemsUnlockOnce) {
    // The street-2 hero by its sign-in item; a second one finds it unlocked.
    AddItemResult r = ItemMgr::AddItem(90001, 1, "sign");
    EXPECT_EQ(r.ItemId, 90001);
    EXPECT_TRUE(HeroDataMgr::CheckHeroUnlocked(2001));
    engine::LogCapture log;
    r = ItemMgr::AddItem(90001, 1, "sign");
    EXPECT_EQ(r.ItemId, -4);
    EXPECT_EQ(r.Ret, 1);
    EXPECT_TRUE(log.Contains("已经拥有 2001 号英雄"));
    // The skin hero of street 1.
    EXPECT_EQ(ItemMgr::AddItem(90002, 1, "x").ItemId, 90002);
    EXPECT_NE(HeroDataMgr::GetHeroDataById(1002), nullptr);
    EXPECT_EQ(ItemMgr::AddItem(90002, 1, "x").ItemId, -4);
    EXPECT_EQ(HeroDataMgr::UnlockHeros()->size(), 1u);
}

}  // namespace
