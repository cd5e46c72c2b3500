// Composition, level-up costs and rolls, decomposition, selling and the automatic
// composition on entering the main city.

#include "engine/core/Log.h"
#include "game/config/TableMgr.h"
#include "game/kernel/GameEventCenter.h"
#include "game/platform/RechargeDataMgr.h"
#include "game/progress/tests/InventoryTestSupport.h"

namespace {

using inventorytest::InventoryFixture;

// The tests change table rows through the pointer TableMgr::GetDeploy hands out; ItemMgr reads the
// same rows, so an edit takes effect at the next call without a reload.
class UpgradeTest : public InventoryFixture {
protected:
    // Uses EXPECT_NE and not ASSERT_NE because a fatal assertion returns without a value and
    // compiles only in a void function. A failed creation is therefore reported here but still
    // handed on as null. The piece goes straight into the bag, so each call leaves one more helmet
    // there.
    static std::shared_ptr<SlotInfo> Helmet(int32_t level) {
        std::shared_ptr<SlotInfo> s = EquipDataMgr::AutoGenEquipInBag(50001, level);
        EXPECT_NE(s, nullptr);
        return s;
    }
};

// Walks through the result codes of ComposeDebris: -1 for an id without an item row, -2 for an
// item that composes into nothing, -3 for too few pieces, 1 for success. The last failure, -4,
// needs a broken row and has its own test below.
TEST_F(UpgradeTest, ComposeDebrisCodes) {
    std::shared_ptr<SlotInfo> out;
    engine::LogCapture log;
    EXPECT_EQ(ItemMgr::ComposeDebris(999999, out), -1);
    EXPECT_TRUE(log.Contains("Item表找不到碎片Id:999999"));
    EXPECT_EQ(ItemMgr::ComposeDebris(60001, out), -2);
    EXPECT_TRUE(log.Contains("这个物品不能合成:60001"));
    // Nine is one short of the set of ten, so the refusal tests the boundary. The count is written
    // into the record directly, which leaves ItemMgr::AddItem and its own attempt at composing out
    // of the picture.
    EquipDataMgr::Data()->BagItemData[20001] = 9;
    EXPECT_EQ(ItemMgr::ComposeDebris(20001, out), -3);
    EXPECT_TRUE(log.Contains("碎片数量不足，不能合成，需求：10"));
    EXPECT_FALSE(ItemMgr::CheckCanComposeDebris(20001));
    EquipDataMgr::Data()->BagItemData[20001] = 10;
    EXPECT_TRUE(ItemMgr::CheckCanComposeDebris(20001));
    ASSERT_NE(RechargeDataMgr::Data(), nullptr);
    // Has to be 0 beforehand, otherwise the match with the gun's rarity further down could be left
    // over from something other than this composition.
    ASSERT_EQ(RechargeDataMgr::Data()->MaxGunRarity, 0);
    EXPECT_EQ(ItemMgr::ComposeDebris(20001, out), 1);  // an owned gun composes when asked
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->ItemData->ItemId, 10001);
    // The whole set is spent: 10 held, 10 needed, 0 left.
    EXPECT_EQ(ItemMgr::GetItemCount(20001), 0);
    EXPECT_EQ(RechargeDataMgr::Data()->MaxGunRarity, TableMgr::GetDeploy<ItemDeploy>(10001)->rarity)
        << "the purchase record learns the composed gun's rarity";
    EXPECT_EQ(LogMgr::Events.back().name, "log_equip_compose");
    // The pairs are a flat list of key, value, key, value. Type 1 marks a composition;
    // decomposition logs the same two keys with type 2.
    EXPECT_EQ(LogMgr::Events.back().pairs, (std::vector<std::string>{"type", "1", "itemid", "10001"}));
}

// When the piece cannot be made the set is put back and nothing is announced.
TEST_F(UpgradeTest, ACompositionWhosePieceCannotBeMadeGivesTheSetBack) {
    TableMgr::GetDeploy<ItemDeploy>(10003)->tableId = 999;  // no gun row
    // Thirty pieces are a full set, so AddItem tries to compose the unowned gun by itself. The
    // result names the debris 20003 and not the gun 10003, which is how a caller sees that the
    // attempt came to nothing.
    AddItemResult r = ItemMgr::AddItem(20003, 30, "drop");
    EXPECT_EQ(r.ItemId, 20003);
    EXPECT_EQ(ItemMgr::GetItemCount(20003), 30);
    std::shared_ptr<SlotInfo> out;
    // The row and the count both pass, so the call gets beyond -1 to -3 and fails only while
    // making the piece. All 30 pieces must still be there afterwards, or a broken row would cost
    // the player the set.
    EXPECT_EQ(ItemMgr::ComposeDebris(20003, out), -4);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(ItemMgr::GetItemCount(20003), 30);
    EXPECT_EQ(RechargeDataMgr::Data()->MaxGunRarity, 0);
    EXPECT_EQ(EventCount("log_equip_compose"), 0u);
    EXPECT_EQ(Pieces(10003), 0u);
}

TEST_F(UpgradeTest, LevelCostsAndRates) {
    // Helmet 50001: gold [100, 50], stone 60001 [1, 1].
    struct Case {
        int32_t level;
        int64_t gold, material;
    };
    // The level passed in is the one being reached, not the current one. Gold is 100 + 50 * (level
    // - 2): level 3 gives 150 and level 5 gives 250; stones follow as 1 + 1 * (level - 2), so
    // level 5 takes 4. Level 1 would fall below the first price by that sum, and gets the price of
    // level 2 instead.
    for (const Case& c : {Case{2, 100, 1}, Case{3, 150, 2}, Case{5, 250, 4}, Case{1, 100, 1}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(ItemMgr::GetCurrLevelUpGold(50001, c.level), c.gold);
        EXPECT_EQ(ItemMgr::GetLevelUpItemCount(50001, c.level), c.material);
    }
    // The three numbers are the starting rate, the number of levels per drop, and the drop. Level
    // 3 is one drop below 0.9 and level 5 is two drops below it, which gives 0.8 and 0.7.
    const ItemDeploy* helmet = TableMgr::GetDeploy<ItemDeploy>(50001);  // [0.9, 2, 0.1]
    EXPECT_FLOAT_EQ(helmet->GetLevelUpSuccessRate(1), 0.9f);
    EXPECT_FLOAT_EQ(helmet->GetLevelUpSuccessRate(3), 0.8f);
    EXPECT_FLOAT_EQ(helmet->GetLevelUpSuccessRate(5), 0.7f);

    // The check's order.
    std::shared_ptr<SlotInfo> s = Helmet(1);
    // Neither the gold nor the stone is there yet, so -2 shows that gold is looked at before
    // material. One more coin moves the answer on to -3.
    PlayerDataMgr::SetGold(99);
    EXPECT_EQ(ItemMgr::CheckCanLevelUp(s.get()), -2);
    PlayerDataMgr::SetGold(100);
    EXPECT_EQ(ItemMgr::CheckCanLevelUp(s.get()), -3);
    EXPECT_FALSE(EquipDataMgr::CheckLevelUpRedDot());
    ItemMgr::AddItem(60001, 1, "x");
    EXPECT_EQ(ItemMgr::CheckCanLevelUp(s.get()), 1);
    EXPECT_TRUE(EquipDataMgr::CheckLevelUpRedDot());
    // At level 10 the answer is -1 even though 100 gold and one stone could not pay for so high a
    // step. The level limit is thus checked ahead of the costs.
    s->ItemData->Level = 10;
    EXPECT_EQ(ItemMgr::CheckCanLevelUp(s.get()), -1);
    // A row without costs cannot be levelled.
    s->ItemData->Level = 1;
    ItemDeploy* row = TableMgr::GetDeploy<ItemDeploy>(50001);
    row->LevelUpGold.clear();
    row->LevelUpNeedItem.clear();
    EXPECT_EQ(ItemMgr::CheckCanLevelUp(s.get()), -4);
    // Starts at -1 so that the 0 below proves the call writes its output on failure too. The codes
    // of EquipLevelUp are its own: the missing costs are -4 in the check above and -2 here.
    int64_t used = -1;
    EXPECT_EQ(ItemMgr::EquipLevelUp(s, used), -2);
    EXPECT_EQ(used, 0);
}

TEST_F(UpgradeTest, LevelUpPaysRollsAndReports) {
    ItemDeploy* row = TableMgr::GetDeploy<ItemDeploy>(50001);
    // A starting rate of 1 with a drop of 0 makes every roll succeed, and {0, 1, 0} further down
    // makes every roll fail. This keeps chance out of the expected numbers.
    row->LevelUpSuccessRate = {1, 1, 0};
    std::shared_ptr<SlotInfo> s = Helmet(1);
    int levelUps = 0;
    // The listener is a plain function pointer, so its lambda cannot capture levelUps and reaches
    // it through this static pointer. The pointer outlives the local it refers to, which is why
    // the listener has to be removed before the test returns.
    static int* counter = nullptr;
    counter = &levelUps;
    GameEventCenter::AddListener(
        "Equip_LevelUp", +[](const EventArg&) { ++*counter; });

    // Not enough material after the gold: the gold comes back.
    PlayerDataMgr::SetGold(1000);
    int64_t used = -1;
    engine::LogCapture log;
    EXPECT_EQ(ItemMgr::EquipLevelUp(s, used), -5);
    EXPECT_TRUE(log.Contains("材料不足，Id:60001"));
    EXPECT_EQ(PlayerDataMgr::Gold(), 1000);
    EXPECT_EQ(s->ItemData->Level, 1);
    EXPECT_EQ(levelUps, 0);

    // There are still no stones either, so -4 shows that the gold is asked for first, as in
    // CheckCanLevelUp.
    PlayerDataMgr::SetGold(50);
    EXPECT_EQ(ItemMgr::EquipLevelUp(s, used), -4);
    EXPECT_TRUE(log.Contains("金币不足"));

    PlayerDataMgr::SetGold(1000);
    ItemMgr::AddItem(60001, 10, "x");
    // Going from level 1 to 2 costs 100 gold and one stone: 1000 becomes 900 and 10 becomes 9.
    EXPECT_EQ(ItemMgr::EquipLevelUp(s, used), 1);
    EXPECT_EQ(used, 1);
    EXPECT_EQ(s->ItemData->Level, 2);
    EXPECT_EQ(PlayerDataMgr::Gold(), 900);
    EXPECT_EQ(ItemMgr::GetItemCount(60001), 9);
    EXPECT_EQ(levelUps, 1);

    // A failed roll still costs everything.
    row->LevelUpSuccessRate = {0, 1, 0};
    // The step to level 3 costs 150 gold and two stones, so 900 drops to 750 and 9 to 7 although
    // the level stays at 2. The event is sent for a failed roll as well, so a listener must not
    // take it as proof of a higher level.
    EXPECT_EQ(ItemMgr::EquipLevelUp(s, used), 2);
    EXPECT_EQ(s->ItemData->Level, 2);
    EXPECT_EQ(PlayerDataMgr::Gold(), 750);
    EXPECT_EQ(ItemMgr::GetItemCount(60001), 7);
    EXPECT_EQ(levelUps, 2);

    // The first ornament level-up of the player's life always succeeds.
    ItemDeploy* orn = TableMgr::GetDeploy<ItemDeploy>(50003);
    orn->LevelUpSuccessRate = {0, 1, 0};
    std::shared_ptr<SlotInfo> o = EquipDataMgr::AutoGenEquipInBag(50003, 1);
    // With a rate of 0 only the first-time rule can produce the 1. The second attempt goes through
    // the normal roll and returns 2.
    EXPECT_EQ(ItemMgr::EquipLevelUp(o, used), 1);
    EXPECT_EQ(ItemMgr::EquipLevelUp(o, used), 2);
    GameEventCenter::RemoveListener("Equip_LevelUp");
}

TEST_F(UpgradeTest, DecompositionAndSelling) {
    // A level-1 gun whose set is 30 debris at rate 0.5: 15 debris, no gold.
    TableMgr::GetDeploy<ItemDeploy>(10003)->DeComposeRate_Compose = 0.5f;
    std::shared_ptr<SlotInfo> sniper = EquipDataMgr::AutoGenEquipInBag(10003, 1);
    std::optional<std::vector<ItemIconData>> got = ItemMgr::DeComposeEquip(sniper);
    ASSERT_TRUE(got.has_value());
    ASSERT_EQ(got->size(), 1u);
    EXPECT_EQ((*got)[0].ItemId, 20003);
    EXPECT_EQ((*got)[0].ItemCount, 15);
    EXPECT_EQ(ItemMgr::GetItemCount(20003), 15);
    EXPECT_EQ(Pieces(10003), 0u);
    EXPECT_EQ(LogMgr::Events.back().pairs, (std::vector<std::string>{"type", "2", "itemid", "10003"}));

    // A level-1 helmet gives nothing of its own: 100 gold.
    std::optional<std::vector<ItemIconData>> rewards = ItemMgr::GetComposeRewards(Helmet(1).get());
    ASSERT_TRUE(rewards.has_value());
    ASSERT_EQ(rewards->size(), 1u);
    EXPECT_EQ((*rewards)[0].ItemId, 1);
    EXPECT_EQ((*rewards)[0].ItemCount, 100);
    // Level 3: half the stones (1 + 2) and half the gold (100 + 150) spent on it.
    rewards = ItemMgr::GetComposeRewards(Helmet(3).get());
    ASSERT_TRUE(rewards.has_value());
    ASSERT_EQ(rewards->size(), 2u);
    EXPECT_EQ((*rewards)[0].ItemId, 60001);
    EXPECT_EQ((*rewards)[0].ItemCount, 1);
    EXPECT_EQ((*rewards)[1].ItemId, 1);
    EXPECT_EQ((*rewards)[1].ItemCount, 125);

    // Only bag pieces decompose.
    std::shared_ptr<SlotInfo> worn = Helmet(1);
    EquipDataMgr::AutoEquipFromBag(worn);
    engine::LogCapture log;
    // Equipping puts a new SlotInfo into the slot, so the worn one has to be fetched again. The
    // helmets made above are still in the bag under the same item id; the lookup works here
    // because it prefers worn pieces.
    EXPECT_FALSE(ItemMgr::DeComposeEquip(EquipDataMgr::GetEquipByItemId(50001)).has_value());
    EXPECT_TRUE(log.Contains("不在背包中的装备不能分解！"));

    // Selling.
    int64_t total = -1;
    EXPECT_EQ(ItemMgr::SellItem(70001, 0, total), -3);
    EXPECT_TRUE(log.Contains("出售数量不能为0"));
    EXPECT_EQ(ItemMgr::SellItem(999999, 1, total), -1);
    EXPECT_EQ(ItemMgr::SellItem(30001, 1, total), -2);  // a grenade has no price
    // Code -3 covers both a count of zero and a count larger than what is held; only the log text
    // tells them apart.
    EXPECT_EQ(ItemMgr::SellItem(70001, 5, total), -3);
    EXPECT_TRUE(log.Contains("持有的物品数量不足, bagCount:0 sellCount:5"));
    EquipDataMgr::Data()->BagItemData[70001] = 6;
    PlayerDataMgr::SetGold(0);
    // Five pieces at 20 gold each bring 100, and one of the six stays. The output holds the gold
    // earned, not the number sold.
    EXPECT_EQ(ItemMgr::SellItem(70001, 5, total), 1);
    EXPECT_EQ(total, 100);
    EXPECT_EQ(PlayerDataMgr::Gold(), 100);
    EXPECT_EQ(ItemMgr::GetItemCount(70001), 1);
}

TEST_F(UpgradeTest, EnteringTheCityComposesOnTheNextTick) {
    // Two full sets, written into the record directly because AddItem would try to compose them on
    // arrival and leave nothing for the tick to do.
    EquipDataMgr::Data()->BagItemData[20003] = 60;  // an unowned gun needing 30
    EquipDataMgr::Data()->BagItemData[70001] = 1;   // skin debris of the rifle, not owned
    ItemMgr::Update();
    EXPECT_EQ(Bag(20003), 60);  // nothing before the main city is entered
    // Entering the view only requests the check; the next Update carries it out. Both sets are
    // used in that one Update, 60 / 30 = 2 guns, although the gun is already owned after the
    // first.
    ItemMgr::OnEnterMainView();
    ItemMgr::Update();
    EXPECT_EQ(Pieces(10003), 2u);
    EXPECT_EQ(Bag(20003), 0);
    ASSERT_EQ(AutoRewardMgr::RewardGetQueue.size(), 1u);  // one pop-up for the two guns
    EXPECT_EQ(AutoRewardMgr::RewardGetQueue[0].Type, EAutoRewardType::NewGun);
    EXPECT_EQ(AutoRewardMgr::RewardGetQueue[0].Comment, "UpdateCheckAutoCompose");
    // The skin debris of a gun not owned is dropped without a pop-up.
    EXPECT_FALSE(EquipDataMgr::Data()->BagItemData.Contains(70001));
    EXPECT_FALSE(EquipDataMgr::CheckHaveSkin(10002, 1));

    // Owned now: the next entry activates the skin and queues its pop-up.
    ItemMgr::AddItem(20002, 20, "x");
    EquipDataMgr::Data()->BagItemData[70001] = 1;
    ItemMgr::OnEnterMainView();
    ItemMgr::Update();
    EXPECT_TRUE(EquipDataMgr::CheckHaveSkin(10002, 1));
    ASSERT_EQ(AutoRewardMgr::RewardGetQueue.size(), 2u);
    EXPECT_EQ(AutoRewardMgr::RewardGetQueue[1].Type, EAutoRewardType::NewGunSkin);
    // The queue opens the new-gun pop-up first.
    AutoRewardMgr::Update();
    ASSERT_EQ(gunPopups.guns.size(), 1u);
    EXPECT_EQ(gunPopups.guns[0].ItemId, 10003);
    EXPECT_TRUE(gunPopups.skins.empty());
    // The gun pop-up is closed before the queue is updated again, and only then is the skin pop-up
    // expected; after the first Update the skin list was still empty.
    UiGunReward::CloseNewest();
    AutoRewardMgr::Update();
    ASSERT_EQ(gunPopups.skins.size(), 1u);
    EXPECT_EQ(gunPopups.skins[0].SkinId(), 1);
}

}  // namespace
