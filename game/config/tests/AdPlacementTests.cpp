/*
 * Checks the ad placement lookups against three states of the table: rows written in the test, no
 * table, and the bundled data. Each test builds its own RecordsTestTables and calls Use before the
 * first lookup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/config/TypeToPlacement.h"
#include "game/config/tests/RecordsTestTables.h"

namespace {

std::vector<int32_t> Ids(const std::vector<TypeToPlacement*>& rows) {
    std::vector<int32_t> ids;
    for (const TypeToPlacement* r : rows) ids.push_back(r->id);
    return ids;
}

TEST(AdPlacement, LookUpsByAdTypeAndTheBatchesKeepTheFirstRowOfEachPlacement) {
    RecordsTestTables tables;
    // Each row covers a case: 9 has a scenario but no placement, 14 and 15 share one, 37 has no
    // scenario, and 2 carries batch 0.
    tables.Set("ui/ad/adPlacement",
               {"id\tAdPlacement\tload_batch\tscenario", "1\tp_revive\t1\ts_revive", "9\t\t1\ts_orphan",
                "14\tp_shop\t5\ts_buy", "15\tp_shop\t5\ts_diamond", "37\tp_box\t5\t", "2\tp_buff\t0\ts_buff"});
    tables.Use();
    EXPECT_EQ(TypeToPlacement::GetId(15), "p_shop");
    EXPECT_EQ(TypeToPlacement::GetScenarioId(15), "s_diamond");
    EXPECT_EQ(TypeToPlacement::GetId(10), "") << "no row";
    EXPECT_EQ(TypeToPlacement::GetScenarioId(9), "") << "a scenario without a placement is none";
    EXPECT_EQ(TypeToPlacement::GetDeploy(0), nullptr);
    EXPECT_EQ(TypeToPlacement::GetDeploy(-1), nullptr);

    EXPECT_EQ(Ids(TypeToPlacement::GetBatch(5)), (std::vector<int32_t>{14, 37})) << "15 shares 14's placement";
    // Row 9 stays in the batch although its placement is empty.
    EXPECT_EQ(Ids(TypeToPlacement::GetBatch(1)), (std::vector<int32_t>{1, 9}));
    EXPECT_TRUE(TypeToPlacement::GetBatch(3).empty());
    // Starting from true shows that the call itself writes false; row 2's load_batch of 0 does not
    // make batch 0 valid.
    bool ok = true;
    EXPECT_TRUE(TypeToPlacement::GetBatch(0, &ok).empty());
    EXPECT_FALSE(ok) << "a batch of 0 fails";
}

TEST(AdPlacement, AMissingTableGivesNoPlacementsAndFailsTheBatch) {
    RecordsTestTables tables;
    tables.Use(false);
    EXPECT_EQ(TypeToPlacement::GetId(15), "");
    bool ok = true;
    EXPECT_TRUE(TypeToPlacement::GetBatch(5, &ok).empty());
    EXPECT_FALSE(ok);
}

TEST(AdPlacement, TheBundledTableSharesOnePlacementBetweenTheTwoShopAds) {
    RecordsTestTables tables;
    tables.Use();
    EXPECT_EQ(TypeToPlacement::GetId(14), TypeToPlacement::GetId(15));
    EXPECT_FALSE(TypeToPlacement::GetId(1).empty());
    // These sizes count distinct placements, so they depend on the bundled table's rows for
    // batches 5 and 1.
    EXPECT_EQ(TypeToPlacement::GetBatch(5).size(), 2u);
    EXPECT_EQ(TypeToPlacement::GetBatch(1).size(), 1u);
}

}  // namespace
