// The shop: fixed lists, daily random debris offers, selling debris, buying and the
// diamonds for ads.

#include <set>

#include "game/progress/ShopDataMgr.h"
#include "game/progress/tests/EconomyTestSupport.h"
#include "game/tutorial/GuideMgr.h"

namespace {

// ShopType decides where a shop's entries come from. The Normal and RandomDebris shops name a
// table in TabUrl; shop 4 is filled from the bag and shop 5 has no item list, so theirs is empty.
constexpr const char* kShops =
    "id\tSort\tTitle\tHelpClass\tTabUrl\tShopType\n"
    "1\t1\tcommon\t\tshop_common\tNormal\n"
    "2\t2\tstreet\t\tshop_street\tNormal\n"
    "3\t3\tdebris\t\tshop_debris\tRandomDebris\n"
    "4\t4\tsell\t\t\tSellDebris\n"
    "5\t5\tdiamonds\t\t\tDiamondAd\n";

constexpr const char* kCommon =
    "id\tGiveItemId\tGiveItemCount\tNeedItemId\tNeedItemCount\n"
    "1\t60001\t3\t1\t500\n"
    "2\t30001\t1\t1\t100\n";  // an item the bag cannot hold

// Both rows give item 56 and differ only in count and price, so a test can tell whether just the
// first is swapped.
constexpr const char* kStreet =
    "id\tGiveItemId\tGiveItemCount\tNeedItemId\tNeedItemCount\n"
    "1\t56\t1\t1\t10\n"
    "2\t56\t2\t1\t20\n";

// These rows name a rarity instead of an item; the debris itself is drawn when the offers are
// made. The second row can be had for an ad.
constexpr const char* kDebris =
    "id\tRarity\tGiveCount\tNeedItemId\tNeedItemCount\tb_AdBuy\n"
    "1\t1\t5\t1\t300\tfalse\n"
    "2\t3\t1\t2\t20\ttrue\n";

// No debris of rarity 4 exists in the test's items, so drawing for this row finds nothing.
constexpr const char* kRarity4 =
    "id\tRarity\tGiveCount\tNeedItemId\tNeedItemCount\tb_AdBuy\n"
    "1\t4\t5\t1\t300\tfalse\n";

// Debris with a price, one of a far street, one of rarity 5, and the tutorial's items.
constexpr const char* kItems =
    "20011\tsold\t\tfalse\t2\tDebris\t\ti\t\t0\t\t\t\t\t30\t0\t\t\t\t\t\t\t\t\t\t\t\t\n"
    "20012\tfar\t\tfalse\t2\tDebris\t\ti\t\t0\t\t\t\t\t30\t3\t\t\t\t\t\t\t\t\t\t\t\t\n"
    "20015\trare\t\tfalse\t5\tDebris\t\ti\t\t0\t\t\t\t\t10\t0\t\t\t\t\t\t\t\t\t\t\t\t\n"
    "56\tpart\t\tfalse\t1\tCommonItem\t\ti\t\t0\t\t\t\t\t0\t0\t\t\t\t\t\t\t\t\t\t\t\t\n"
    "67\tother\t\tfalse\t1\tCommonItem\t\ti\t\t0\t\t\t\t\t0\t0\t\t\t\t\t\t\t\t\t\t\t\t\n";

// A fixed time in seconds, so that the daily refresh is moved only by SetNow.
constexpr int64_t kNow = 1800000000;

// Each test starts from the same tables, clock and empty guide list, and listens for Shop_BuyItem
// so that SentCount can tell whether a purchase was announced. Finished guides are static and
// change what shop 2 offers, hence the clearing before and after.
class ShopTest : public economytest::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        Use(kDebris);
        SetNow(kNow);
        GuideMgr::FinishedGuides.clear();
        Listen("Shop_BuyItem");
    }
    void TearDown() override {
        GuideMgr::FinishedGuides.clear();
        EconomyFixture::TearDown();
    }
    // Takes the debris table as a parameter so that a test can replace it after SetUp, as long as
    // it does so before asking for the day's offers.
    static void Use(const char* debris) {
        UseTables({{"ui/shop/shoplist.tab", kShops},
                   {"ui/shop/shop_common.tab", kCommon},
                   {"ui/shop/shop_street.tab", kStreet},
                   {"ui/shop/shop_debris.tab", debris},
                   {"ui/shop/shopDiamondAd.tab", "id\tDayCount\tGiveCount\n1\t5\t10\n"},
                   {"+battle/item/item.tab", kItems}});
    }
    static std::vector<int32_t> Gives(const ShopItemList& list) {
        std::vector<int32_t> ids;
        for (const auto& e : list) ids.push_back(e->GiveId);
        return ids;
    }
};

TEST_F(ShopTest, EntriesFollowTheShopType) {
    auto common = ShopDataMgr::GetShopItems(1);
    ASSERT_TRUE(common);
    ASSERT_EQ(common->size(), 2u);
    EXPECT_EQ((*common)[0]->EType, EShopType::Normal);
    EXPECT_EQ((*common)[0]->GiveCT, 3);
    EXPECT_EQ((*common)[0]->NeedCT, 500);
    engine::LogCapture log;
    // A diamond shop is no item shop: the result is an empty optional with a logged error, not an
    // empty list.
    EXPECT_FALSE(ShopDataMgr::GetShopItems(5));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "获取商店物品信息失败，shopId：5"));
}

TEST_F(ShopTest, RandomOffersAreKeptUntilTheNextDayAndSurviveRestarts) {
    ShopItemList first = ShopDataMgr::GetShopRandomItem(3);
    ASSERT_EQ(first.size(), 2u);
    // Offers drawn at some hour today last until midnight at the start of the next day, not for a
    // full 24 hours.
    EXPECT_EQ(ShopDataMgr::GetShopNextRefreshTime(3), TimeUtility::GetTodayHour0(kNow + 86400));
    EXPECT_EQ(first[0]->EType, EShopType::RandomDebris);
    EXPECT_EQ(first[0]->GiveId, 20001);  // the only debris of rarity 1
    EXPECT_EQ(first[1]->GiveId, 20003);
    EXPECT_TRUE(first[1]->CanAd);

    std::optional<std::vector<ItemIconData>> got;
    // The offer is passed by reference, and BuyItem marks that very object as sold out.
    ASSERT_EQ(ShopDataMgr::BuyItem(3, *first[0], got), 1);
    ShopItemList again = ShopDataMgr::GetShopRandomItem(3);
    // This compares pointers: asking again on the same day returns the same offer object, which is
    // why the sold-out mark shows.
    EXPECT_EQ(again[0], first[0]);
    EXPECT_TRUE(again[0]->Soldout);

    std::string error;
    // Writing the player data to JSON and reading it back takes the place of a restart. The
    // objects are new, so values are compared here instead of pointers.
    auto back = PlayerData::FromJson(PlayerDataMgr::Data()->ToJson(), &error);
    ASSERT_TRUE(back && back->ShopData) << error;
    const ShopItemList* saved = back->ShopData->Items.Find(3);
    ASSERT_TRUE(saved && saved->size() == 2u);
    EXPECT_TRUE((*saved)[0]->Soldout);
    EXPECT_EQ((*saved)[0]->GiveId, first[0]->GiveId);

    // The refresh moment itself already belongs to the new day.
    SetNow(ShopDataMgr::GetShopNextRefreshTime(3));
    ShopItemList fresh = ShopDataMgr::GetShopRandomItem(3);
    // Pointers again, because a new draw may well give the same debris: rarity 1 has only 20001 to
    // offer.
    EXPECT_NE(fresh[0], first[0]);
    EXPECT_FALSE(fresh[0]->Soldout);
}

TEST_F(ShopTest, RandomDebrisKeepsToTheRarityAndTheStreetsReached) {
    std::set<int32_t> seen;
    // Sixty draws make it very unlikely that one of the two candidates is missed by chance.
    for (int i = 0; i < 60; ++i) seen.insert(ShopDataMgr::RandomDebrisId(2));
    EXPECT_EQ(seen, (std::set<int32_t>{20002, 20011}));  // 20012 belongs to street 3
    StreetDataMgr::CurrentStreetId = 3;
    // The set is not emptied, but 20012 was not in it after the first round, so finding it proves
    // that street 3 opened it up.
    for (int i = 0; i < 60; ++i) seen.insert(ShopDataMgr::RandomDebrisId(2));
    EXPECT_TRUE(seen.count(20012));
    engine::LogCapture log;
    // Id 0 means that no debris was found; BuyItem has to cope with such an offer.
    EXPECT_EQ(ShopDataMgr::RandomDebrisId(4), 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "随机碎片失败，没有该品质碎片，品质：4"));
}

TEST_F(ShopTest, AnOfferOfNoItemIsRefusedBeforePaying) {
    Use(kRarity4);
    // More than the price of 300, so the refusal below cannot come from a lack of gold.
    PlayerDataMgr::SetGold(1000);
    ShopItemList offers = ShopDataMgr::GetShopRandomItem(3);
    ASSERT_EQ(offers.size(), 1u);
    ASSERT_EQ(offers[0]->GiveId, 0);
    std::optional<std::vector<ItemIconData>> got;
    // The offer is turned down before payment: the gold stays at 1000, the offer is not marked as
    // sold, and neither the log nor the event goes out.
    EXPECT_EQ(ShopDataMgr::BuyItem(3, *offers[0], got), -2);
    EXPECT_FALSE(got);
    EXPECT_EQ(PlayerDataMgr::Gold(), 1000);
    EXPECT_FALSE(offers[0]->Soldout);
    EXPECT_EQ(EventCount("log_shop"), 0u);
    EXPECT_EQ(SentCount("Shop_BuyItem"), 0);
}

TEST_F(ShopTest, BuyingPaysGrantsAndReports) {
    PlayerDataMgr::SetGold(600);
    // A copy, so the changes made below do not reach the shop's own entry.
    ShopItemData entry = *(*ShopDataMgr::GetShopItems(1))[0];
    std::optional<std::vector<ItemIconData>> got;
    ASSERT_EQ(ShopDataMgr::BuyItem(1, entry, got), 1);
    ASSERT_TRUE(got);
    // 600 gold minus the price of 500 from the first row of kCommon.
    EXPECT_EQ(PlayerDataMgr::Gold(), 100);
    EXPECT_EQ(Bag(60001), 3);
    EXPECT_FALSE(entry.Soldout);  // fixed entries are never sold out
    ASSERT_EQ(EventCount("log_shop"), 1u);
    const auto& e = LogMgr::Events.back();
    EXPECT_EQ(e.name, "log_shop");
    EXPECT_EQ(e.pairs, (std::vector<std::string>{"shop_id", "1", "item_type", "Normal", "buy_item_id", "60001",
                                                 "buy_item_count", "3", "use_item_id", "1", "use_item_count", "500"}));
    ASSERT_FALSE(SDKUtils::Calls.empty());
    EXPECT_EQ(SDKUtils::Calls.back().prefix, "TrackShopBuy");
    EXPECT_EQ(SentCount("Shop_BuyItem"), 1);

    // Too little gold: nothing changes.
    EXPECT_EQ(ShopDataMgr::BuyItem(1, entry, got), -2);
    // got still held the first purchase before this call, so a failed purchase also has to empty
    // it.
    EXPECT_FALSE(got);
    EXPECT_EQ(Bag(60001), 3);
    EXPECT_EQ(PlayerDataMgr::Gold(), 100);

    // An ad entry leaves the price item alone and still logs its price.
    ShopItemData ad = entry;
    // With CanAd set the purchase works although 100 gold would not cover 500, and the bag goes
    // from 3 to 6.
    ad.CanAd = true;
    ASSERT_EQ(ShopDataMgr::BuyItem(1, ad, got), 1);
    EXPECT_EQ(PlayerDataMgr::Gold(), 100);
    EXPECT_EQ(Bag(60001), 6);
    // The pairs alternate name and value, so index 11 is the value of use_item_count.
    EXPECT_EQ(LogMgr::Events.back().pairs[11], "500");

    // A grant that fails gives the price back and reports nothing.
    ShopItemData grenade = *(*ShopDataMgr::GetShopItems(1))[1];
    // The second row costs 100, exactly the gold left, so it is affordable and the failure comes
    // from the grant. Gold is 100 again afterwards and no further log entry appears.
    const size_t logs = EventCount("log_shop");
    EXPECT_EQ(ShopDataMgr::BuyItem(1, grenade, got), -2);
    EXPECT_FALSE(got);
    EXPECT_EQ(PlayerDataMgr::Gold(), 100);
    EXPECT_EQ(EventCount("log_shop"), logs);
    // The two successful purchases, the paid one and the one for an ad.
    EXPECT_EQ(SentCount("Shop_BuyItem"), 2);
}

// The list of shop 4 is built from the debris in the bag. Of the three kinds added only 20011
// qualifies, and its entry trades one piece for the price in its item row.
TEST_F(ShopTest, SellingEntriesPayGoldForOneDebris) {
    ItemMgr::AddItem(20011, 4, "test");
    ItemMgr::AddItem(20015, 2, "test");  // rarity 5: not sellable
    ItemMgr::AddItem(20002, 1, "test");
    ItemMgr::AddItem(20002, -1, "test");  // count 0: not listed
    auto sell = ShopDataMgr::GetShopItems(4);
    ASSERT_TRUE(sell);
    ASSERT_EQ(sell->size(), 1u);
    const ShopItemData& e = *(*sell)[0];
    EXPECT_EQ(e.EType, EShopType::SellDebris);
    EXPECT_EQ(e.NeedId, 20011);
    // One piece per sale, although four are held: after buying once, 3 remain and the gold has
    // grown by 30.
    EXPECT_EQ(e.NeedCT, 1);
    EXPECT_EQ(e.GiveId, 1);
    EXPECT_EQ(e.GiveCT, 30);
    const int64_t gold = PlayerDataMgr::Gold();
    std::optional<std::vector<ItemIconData>> got;
    ASSERT_EQ(ShopDataMgr::BuyItem(4, *(*sell)[0], got), 1);
    EXPECT_EQ(PlayerDataMgr::Gold(), gold + 30);
    EXPECT_EQ(Bag(20011), 3);
}

TEST_F(ShopTest, TheTutorialSwapsTheFirstItem56) {
    struct Case {
        bool guide801, guide802;
        int32_t street, battles;
        std::vector<int32_t> gives;
    };
    // The first case meets all four conditions: guide 801 finished, 802 not, street 2 and one
    // battle in mission 5. Each later case changes one of them and gets the plain list back. In
    // the first case only the first 56 becomes 67.
    const Case cases[] = {
        {true, false, 2, 1, {67, 56}}, {false, false, 2, 1, {56, 56}}, {true, true, 2, 1, {56, 56}},
        {true, false, 1, 1, {56, 56}}, {true, false, 2, 0, {56, 56}},
    };
    for (const Case& c : cases) {
        // The guides are static and shared between the cases, so one case's guides must not stay
        // for the next.
        GuideMgr::FinishedGuides.clear();
        if (c.guide801) GuideMgr::FinishedGuides.insert(801);
        if (c.guide802) GuideMgr::FinishedGuides.insert(802);
        StreetDataMgr::CurrentStreetId = c.street;
        PlayerDataMgr::GetMissionSaveData(5)->BattleCount = c.battles;
        EXPECT_EQ(Gives(ShopDataMgr::GetShopCommonItemList(2)), c.gives)
            << c.guide801 << c.guide802 << " street " << c.street << " battles " << c.battles;
    }
    GuideMgr::FinishedGuides = {801};
    EXPECT_EQ(Gives(ShopDataMgr::GetShopCommonItemList(1)), (std::vector<int32_t>{60001, 30001}));
}

TEST_F(ShopTest, DiamondsForAdsHaveADailyLimit) {
    const int64_t money = PlayerDataMgr::Money();
    std::vector<ItemIconData> got;
    for (int i = 0; i < 5; ++i) ASSERT_EQ(ShopDataMgr::GetAdDiamondReward(5, got), 1) << i;
    // Each call replaces the contents of got: after five rewards it holds one item with 10, not
    // five items.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].ItemId, 2);
    EXPECT_EQ(got[0].ItemCount, 10);
    // Five ads a day at 10 diamonds each, as the shopDiamondAd table says.
    EXPECT_EQ(PlayerDataMgr::Money(), money + 50);
    // The sixth call of the day returns -1 and empties got, so a caller cannot show the previous
    // reward again.
    EXPECT_EQ(ShopDataMgr::GetAdDiamondReward(5, got), -1);
    EXPECT_TRUE(got.empty());
    SetNow(ShopDataMgr::GetShopNextRefreshTime(5));
    EXPECT_EQ(ShopDataMgr::GetDiamoadAdTodayCount(5), 0);
    EXPECT_EQ(ShopDataMgr::GetAdDiamondReward(5, got), 1);
    // The count restarted with the new day, so it is 1 and not 6.
    EXPECT_EQ(ShopDataMgr::Data()->DiamondAdCT, 1);
}

}  // namespace
