/*
 * Checks economy and menu rows: free-box delays, sign-in date windows, per-shop goods tables,
 * purchase lookups, loading tips and scene names. Rules that depend on one row alone are tested on
 * a row built and filled in the test. The rest read rows through TableMgr, so those tests first
 * create a RecordsTestTables, replace a table with Set where they need special rows, and call Use
 * before the first lookup. Replacement tables are lines of tab-separated text with the column
 * names first.
 */
#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "game/config/BoxDeploy.h"
#include "game/config/Day7RewardsDeploy.h"
#include "game/config/LoadingTipDeploy.h"
#include "game/config/RechargeDeploy.h"
#include "game/config/SceneDeploy.h"
#include "game/config/ShopListDeploy.h"
#include "game/config/TableMgr.h"
#include "game/config/tests/RecordsTestTables.h"

namespace {

using engine::DateTime;

TEST(EconomyRecords, MainBoxDelayByIndex) {
    MainBoxDeploy box;
    box.specialFreeSec = {{1, 60}, {2, 300}, {2, 900}};
    box.RecoveryFreeSec = 3600;
    EXPECT_EQ(box.GetSecByIndex(2), 300);  // the first pair wins
    EXPECT_EQ(box.GetSecByIndex(1), 60);
    // No pair has index 5, so the general RecoveryFreeSec answers.
    EXPECT_EQ(box.GetSecByIndex(5), 3600);
    box.specialFreeSec.clear();
    EXPECT_EQ(box.GetSecByIndex(1), 3600);
}

// The window includes its start and excludes its end: midnight on 1 March is inside, midnight on 8
// March is outside, so 7 March is the last day that counts.
TEST(EconomyRecords, SignInDateWindows) {
    Day7RewardsDeploy row;
    row.start_date = "2021-03-01";
    row.end_date = "2021-03-08";
    EXPECT_FALSE(row.IsDefault());
    EXPECT_TRUE(row.InDuration(DateTime(2021, 3, 1)));
    EXPECT_TRUE(row.InDuration(DateTime(2021, 3, 7, 23, 59, 0)));
    EXPECT_FALSE(row.InDuration(DateTime(2021, 3, 8)));
    EXPECT_FALSE(row.InDuration(DateTime(2021, 2, 28, 23, 59, 59)));

    row.start_date = "2021/03/01";  // slashes are read too
    row.end_date = "2021/03/08";
    EXPECT_TRUE(row.InDuration(DateTime(2021, 3, 2)));
    // 2 March lies inside the window, but a caller that names a format gets only that format: the
    // slashed dates fail to match and the answer is false.
    EXPECT_FALSE(row.InDurationWithFmt(DateTime(2021, 3, 2), "yyyy-MM-dd"));

    row.start_date = "2021-03-01 12:00:00";  // a time of day after the date
    row.end_date = "2021-03-08";
    EXPECT_FALSE(row.InDuration(DateTime(2021, 3, 1, 11, 0, 0)));
    EXPECT_TRUE(row.InDuration(DateTime(2021, 3, 1, 12, 0, 0)));

    // One unreadable date closes the window even when the other is valid. 30 February must be
    // rejected, not rolled over: it would become 2 March, the very moment checked below, and the
    // window would be open.
    for (auto [start, end] : {std::pair{"-", "2021-03-08"},
                              {"2021-03-01", "-"},
                              {"soon", "2021-03-08"},
                              {"2021-02-30", "2021-03-08"},
                              {"", ""}}) {
        row.start_date = start;
        row.end_date = end;
        EXPECT_FALSE(row.InDuration(DateTime(2021, 3, 2))) << start << " " << end;
    }
}

TEST(EconomyRecords, ShopTablesArePerShopAndKept) {
    RecordsTestTables tables;
    tables.Use();
    ShopListDeploy* common = TableMgr::GetDeploy<ShopListDeploy>(1);
    ASSERT_NE(common, nullptr);
    TableT<ShopPoolCommonDeploy> goods = common->GetPoolTable();
    ASSERT_TRUE(goods);
    // The same table object must come back on the second call, not an equal copy.
    EXPECT_EQ(goods.table, common->GetPoolTable().table);
    EXPECT_EQ(goods.GetSection(1)->GiveItemId, 1);

    ShopListDeploy* debris = TableMgr::GetDeploy<ShopListDeploy>(2);
    ASSERT_NE(debris, nullptr);
    EXPECT_EQ(debris->ShopType, EShopType::RandomDebris);
    ASSERT_TRUE(debris->GetRandomDebrisTable());
    EXPECT_TRUE(debris->GetRandomDebrisTable().GetSection(3)->AdBuy);

    ShopListDeploy* diamonds = TableMgr::GetDeploy<ShopListDeploy>(3);
    ASSERT_NE(diamonds, nullptr);
    EXPECT_FALSE(diamonds->GetPoolTable());  // empty TabUrl

    ShopListDeploy missing;
    missing.TabUrl = "nothing_here";
    engine::LogCapture log;
    EXPECT_FALSE(missing.GetPoolTable());
    EXPECT_FALSE(missing.GetPoolTable());  // not cached: loaded (and reported) again
    // A lower bound, since one failed load may log more than one error.
    EXPECT_GE(log.Count(engine::LogType::Error), 2u);
}

TEST(EconomyRecords, PurchaseRowsAndTimedBoxes) {
    RecordsTestTables tables;
    tables.Use();
    EXPECT_EQ(RechargeTimingBoxDeploy::GetBoxIdByRechargeId(3), 1);
    // 0 means that no timed box belongs to the purchase.
    EXPECT_EQ(RechargeTimingBoxDeploy::GetBoxIdByRechargeId(99), 0);
    RechargeTimingBoxDeploy* box = TableMgr::GetDeploy<RechargeTimingBoxDeploy>(1);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->CheckTiming, ETimingBoxCheck::EnterMainView);
    RechargeDeploy* pack = TableMgr::GetDeploy<RechargeDeploy>(3);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->Type, ERechargeType::Timing);
    EXPECT_FLOAT_EQ(pack->Doller, 1.99f);
    ASSERT_NE(TableMgr::GetDeploy<RechargeSwitchDeploy>(1), nullptr);
    EXPECT_TRUE(TableMgr::GetDeploy<RechargeSwitchDeploy>(1)->OpenRechargeGift);
}

// The store's product ids lead back to purchase rows: the first row in table order wins.
TEST(EconomyRecords, PurchaseIdOfAStoreProduct) {
    RecordsTestTables tables;
    tables.Set("ui/recharge/recharge", {"id\tsdkName\tTitle", "5\tpack.a\tA", "2\tpack.b\tB", "9\tpack.a\tA again"});
    tables.Use();
    EXPECT_EQ(RechargeDeploy::GetIdBySdkName("pack.a"), 5);
    EXPECT_EQ(RechargeDeploy::GetIdBySdkName("pack.b"), 2);
    // An unknown product and an empty name both give 0, so callers must check for 0 before using
    // the id.
    EXPECT_EQ(RechargeDeploy::GetIdBySdkName("pack.c"), 0);
    EXPECT_EQ(RechargeDeploy::GetIdBySdkName(""), 0);
}

TEST(MiscRecords, LoadingTipsAndSceneNames) {
    RecordsTestTables tables;
    tables.Use();
    const std::string tip = LoadingTipDeploy::RandomOne();
    bool known = false;
    // The pick is random, so the test accepts any tip in the table.
    for (LoadingTipDeploy* row : TableMgr::GetTable<LoadingTipDeploy>()) known = known || row->tip == tip;
    EXPECT_TRUE(known) << tip;
    EXPECT_EQ(SceneDeploy::GetSceneTypeName(ESceneType::Endless), "Tournament");
    EXPECT_EQ(SceneDeploy::GetSceneTypeName(ESceneType::ShootBox), "");
    // Id 0 is a real key here, and its row has no scene class.
    ASSERT_NE(TableMgr::GetDeploy<SceneDeploy>(0), nullptr);
    EXPECT_TRUE(TableMgr::GetDeploy<SceneDeploy>(0)->SceneClass.empty());
}

TEST(MiscRecords, NoTipsGiveTheEmptyText) {
    RecordsTestTables tables;
    // Only the header line, so the table loads with no rows to pick from.
    tables.Set("ui/loading/loadingTips", {"id\ttip"});
    tables.Use();
    EXPECT_EQ(LoadingTipDeploy::RandomOne(), "");
}

}  // namespace
