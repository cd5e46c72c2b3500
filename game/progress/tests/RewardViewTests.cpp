// The reward pop-up's split of a granted list: new guns and owned guns' skins get their own
// pop-ups, queued first; the rest waits in the reward queue as one grid.

#include <algorithm>

#include "game/presentation/Sound.h"
#include "game/presentation/testing/UiSoundCalls.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/tests/EconomyTestSupport.h"
#include "game/ui/herogun/UiGunReward.h"
#include "game/ui/herogun/UiGunSkinReward.h"
#include "game/ui/shop/UiRewardView.h"
#include "game/ui/shop/testing/RewardViewCalls.h"

namespace {

// A skin item whose skin row is missing.
constexpr const char* kItems =
    "70099\tlost skin\t\tfalse\t3\tSkinDebris\t\ti\t\t70099\t\t\t\t0\t20\t1\t0\t0\t\t\t\t\t\t\t\t0\t0\t0\n";

// State in the reward view, the gun pop-ups and the queue is static and would carry over from one
// test to the next, so it is cleared on both sides of each test. The tests call Show, look at what
// was queued, then alternate Update and a close call to see what opens.
class RewardViewTest : public economytest::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        // kItems has no header line and holds only 70099, while the tests also use 10002 and
        // 70001, so its row comes on top of the items already there.
        UseTables({{"+battle/item/item.tab", kItems}});
        Clear();
    }
    void TearDown() override {
        Clear();
        EconomyFixture::TearDown();
    }
    // CloseNewest ends the newest pop-up of its class. Left over from an earlier test, it would
    // point at a pop-up that is no longer part of the queue.
    static void Clear() {
        UiRewardView::ResetForTesting();
        UiGunReward::CloseNewest = nullptr;
        UiGunSkinReward::CloseNewest = nullptr;
        AutoRewardMgr::ResetForTesting();
    }
    // Gives the types in queue order, so a comparison checks both the split and who goes first.
    static std::vector<EAutoRewardType> QueueTypes() {
        std::vector<EAutoRewardType> types;
        for (const auto& e : AutoRewardMgr::RewardGetQueue) types.push_back(e.Type);
        return types;
    }
    static std::vector<int32_t> Ids(const std::vector<ItemIconData>& list) {
        std::vector<int32_t> ids;
        for (const ItemIconData& i : list) ids.push_back(i.ItemId);
        return ids;
    }
    size_t SoundsOf(int32_t id) const { return uiSounds.Count(id); }

    UiSoundCalls uiSounds;
    RewardViewCalls rewardGrids;  // the reward grids opened
};

TEST_F(RewardViewTest, GunsAndOwnedSkinsGetTheirPopUpsFirstAndTheRestWaitsAsOneGrid) {
    // Granted as the givers grant: the gun comes back with its new piece.
    std::vector<ItemIconData> grant{ItemIconData{10002, 1, nullptr, false}};
    // The gun must be granted before Show is called: 70001 counts as a skin of an owned gun only
    // because 10002 is in the bag by then. The returned piece also carries the SlotInfo that the
    // pop-up has to pass on.
    std::optional<std::vector<ItemIconData>> gun = ItemMgr::AddItems(&grant, "test");
    ASSERT_TRUE(gun && gun->size() == 1u && (*gun)[0].SlotInfo);
    const std::vector<ItemIconData> list{
        (*gun)[0],
        ItemIconData{70001, 1, nullptr, false},  // a skin of the gun just owned
        ItemIconData{70099, 1, nullptr, false},  // no skin row: logged, kept
        ItemIconData{1, 300, nullptr, false},
    };
    engine::LogCapture log;
    int closed = 0;
    // Starts as true so that the false handed over by the close action is visible.
    bool adEarned = true;
    UiRewardView::Show(list, false, [&](bool ad) {
        ++closed;
        adEarned = ad;
    });
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "SkinDeploy 不存在的Id:70099"));
    // Four items become three entries: the gun, its skin, and one grid entry for both 70099 and 1.
    EXPECT_EQ(QueueTypes(), (std::vector<EAutoRewardType>{EAutoRewardType::NewGun, EAutoRewardType::NewGunSkin,
                                                          EAutoRewardType::AnonymousRank}));
    // The sound belongs to Show and has played before an Update opens anything.
    EXPECT_EQ(SoundsOf(UiRewardView::RewardSound), 1u);
    EXPECT_TRUE(gunPopups.guns.empty() && rewardGrids.shown.empty()) << "nothing opens before the queue";

    AutoRewardMgr::Update();
    ASSERT_EQ(gunPopups.guns.size(), 1u);
    EXPECT_EQ(gunPopups.guns[0].ItemId, 10002);
    EXPECT_EQ(gunPopups.guns[0].Slot, (*gun)[0].SlotInfo);
    // The first pop-up has not been closed, so this Update must leave the skin waiting.
    AutoRewardMgr::Update();
    EXPECT_EQ(gunPopups.guns.size(), 1u) << "one pop-up at a time";
    UiGunReward::CloseNewest();

    AutoRewardMgr::Update();
    ASSERT_EQ(gunPopups.guns.size(), 2u) << "the skin gets the new-gun pop-up too";
    // The skin item 70001 reaches the pop-up translated into its gun, 10002, with skin 1.
    EXPECT_EQ(gunPopups.guns[1].ItemId, 10002);
    EXPECT_EQ(gunPopups.guns[1].SkinId(), 1);
    UiGunReward::CloseNewest();

    AutoRewardMgr::Update();
    ASSERT_EQ(rewardGrids.shown.size(), 1u);
    // The grid keeps the order of the granted list, without the two items that had their own
    // pop-ups.
    EXPECT_EQ(Ids(rewardGrids.shown[0]), (std::vector<int32_t>{70099, 1}));
    EXPECT_FALSE(rewardGrids.animated[0]);
    // Closing the two gun pop-ups does not run the action given to Show; it waits for the grid.
    EXPECT_EQ(closed, 0);
    ASSERT_TRUE(UiRewardView::Close());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(adEarned);
    EXPECT_TRUE(AutoRewardMgr::RewardGetQueue.empty());
    EXPECT_FALSE(AutoRewardMgr::IsGettingReward);
    // No grid is open any more, so a second Close reports false and the action is not run again.
    EXPECT_FALSE(UiRewardView::Close());
}

TEST_F(RewardViewTest, ASkinOfAGunNotOwnedStaysInTheGrid) {
    // The precondition that makes this differ from the test above: the same skin 70001, but its
    // gun 10002 is not in the bag, so no NewGunSkin entry is made.
    ASSERT_FALSE(EquipDataMgr::GetEquipByItemId(10002));
    UiRewardView::Show({ItemIconData{70001, 2, nullptr, false}}, true, nullptr);
    EXPECT_EQ(QueueTypes(), std::vector<EAutoRewardType>{EAutoRewardType::AnonymousRank});
    AutoRewardMgr::Update();
    ASSERT_EQ(rewardGrids.shown.size(), 1u);
    EXPECT_EQ(Ids(rewardGrids.shown[0]), std::vector<int32_t>{70001});
    EXPECT_TRUE(UiRewardView::Close());  // no close action given
    EXPECT_TRUE(AutoRewardMgr::RewardGetQueue.empty());
}

// The action given to Show is tied to the grid. If the list is empty or consists only of new guns,
// no grid is queued and the action does not run, even after the gun's pop-up closes. Callers must
// not rely on it for work that has to happen.
TEST_F(RewardViewTest, NothingLeftShowsNothingAndNeverCloses) {
    int closed = 0;
    std::vector<ItemIconData> grant{ItemIconData{10001, 1, nullptr, false}};
    std::optional<std::vector<ItemIconData>> gun = ItemMgr::AddItems(&grant, "test");
    ASSERT_TRUE(gun && gun->size() == 1u);
    UiRewardView::Show({}, true, [&](bool) { ++closed; });
    UiRewardView::Show(*gun, true, [&](bool) { ++closed; });
    // The empty list added nothing, and the gun's list added its pop-up without a grid entry
    // behind it.
    EXPECT_EQ(QueueTypes(), std::vector<EAutoRewardType>{EAutoRewardType::NewGun});
    EXPECT_EQ(SoundsOf(UiRewardView::RewardSound), 0u);
    AutoRewardMgr::Update();
    ASSERT_EQ(gunPopups.guns.size(), 1u);
    EXPECT_EQ(SoundsOf(UiGunReward::RewardSound), 1u) << "the new gun's pop-up has its own sound";
    EXPECT_EQ(gunPopups.guns[0].ItemId, 10001);
    EXPECT_EQ(gunPopups.guns[0].Slot, (*gun)[0].SlotInfo);
    UiGunReward::CloseNewest();
    AutoRewardMgr::Update();
    EXPECT_TRUE(rewardGrids.shown.empty());
    EXPECT_EQ(closed, 0);
}

}  // namespace
