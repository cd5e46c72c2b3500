// A grant outside a battle, as the player meets it: on the bundled tables and templates,
// under the launcher scene's UI root, on the controlled clock. A new gun, the skin of a gun
// the profile owns and 500 gold go to the reward view; the reward queue shows the two
// new-gun pop-ups, then the grid; collecting flies the gold and ends the queue.

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/UiDump.h"
#include "game/progress/SlotInfo.h"
#include "game/ui/shop/UiRewardIcon.h"
#include "game/ui/shop/UiRewardView.h"
#include "game/ui/shop/tests/ShopFixture.h"

namespace {

class RewardFlow : public ShopTest {
protected:
    void MakeRoot() override { ASSERT_TRUE(TestUiRoot::FromLauncherScene()); }
    // The world's tick as the game runs it: the reward queue every frame.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            AutoRewardMgr::Update();
            Step();
        }
    }
    static std::vector<std::string> DumpLines() {
        std::vector<std::string> lines;
        std::istringstream in(engine::UiDump::DumpAll());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    static size_t CountLines(const std::vector<std::string>& lines, const std::string& part) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
};

TEST_F(RewardFlow, GrantedGunSkinAndGoldReachThePlayerInTurn) {
    // 1. The grant: gun 10003 with the record the inventory made, the skin item of the
    //    owned gun 10002, 500 gold.
    std::shared_ptr<SlotInfo> rifle = EquipDataMgr::AutoGenEquipInBag(10002, 1);
    ASSERT_TRUE(rifle);
    std::vector<ItemIconData> granted{Stack(10003, 1), Stack(70001, 1), Stack(1, 500)};
    std::optional<std::vector<ItemIconData>> added = ItemMgr::AddItems(&granted, "test");
    ASSERT_TRUE(added && added->size() == 3u);
    ASSERT_TRUE((*added)[0].SlotInfo) << "the new gun's record";
    std::vector<bool> closes;
    UiRewardView::Show(*added, true, [&](bool ad) { closes.push_back(ad); });

    // 2. The queue: the two new-gun pop-ups, then the grid.
    EXPECT_EQ(QueueComments(),
              (std::vector<std::string>{"RewardView_NewGun", "RewardView_NewGunSkin", "UiRewardView.Show"}));
    for (size_t i = 0; i < 2; ++i) {
        for (int f = 0; f < 10 && !UiGunReward::CloseNewest; ++f) Frames(1);
        ASSERT_EQ(gunPopups.guns.size(), i + 1);
        ASSERT_TRUE(UiGunReward::CloseNewest);
        Frames(3);
        EXPECT_EQ(gunPopups.guns.size(), i + 1) << "one pop-up at a time";
        auto close = std::move(UiGunReward::CloseNewest);
        UiGunReward::CloseNewest = nullptr;
        close();
    }
    EXPECT_EQ(gunPopups.guns[0].ItemId, 10003);
    EXPECT_EQ(gunPopups.guns[0].Slot, (*added)[0].SlotInfo);
    EXPECT_EQ(gunPopups.guns[1].ItemId, 10002);
    EXPECT_EQ(gunPopups.guns[1].SkinId(), 1);
    EXPECT_EQ(gunPopups.guns[1].Slot, rifle);

    // 3. One reward view, its panel 760 high, the gold icon at "X500".
    UiRewardView* view = nullptr;
    for (int f = 0; f < 60 && !view; ++f) {
        Frames(1);
        for (UiRewardView* v : engine::GameObject::FindObjectsOfType<UiRewardView>(false))
            if (!v->RewardIcons().empty()) view = v;
    }
    ASSERT_TRUE(view);
    StepReal(0.3f);
    const std::vector<std::string> lines = DumpLines();
    EXPECT_EQ(CountLines(lines, "UiRewardView rect="), 1u);
    EXPECT_EQ(CountLines(lines, "ViewRect rect="), 1u);
    EXPECT_EQ(CountLines(lines, " 640x760)"), 1u) << engine::UiDump::DumpAll();
    EXPECT_EQ(CountLines(lines, "Text(\"X500\""), 1u);
    EXPECT_EQ(CountLines(lines, "UiRewardIcon rect="), 1u) << "the gold alone in the grid";

    // 4. Collect: one flying gold icon, the giver's close once, the queue done.
    Press(view->Bind()->Btn);
    EXPECT_EQ(flown, (std::vector<Flight>{{1, 500}}));
    StepReal(0.3f);
    Frames(2);
    EXPECT_EQ(closes, std::vector<bool>{false});
    EXPECT_TRUE(AutoRewardMgr::RewardGetQueue.empty());
    EXPECT_FALSE(AutoRewardMgr::IsGettingReward);
    for (UiRewardView* v : engine::GameObject::FindObjectsOfType<UiRewardView>(false))
        EXPECT_TRUE(v->RewardIcons().empty()) << "the shown view is gone";
    Frames(30);
    EXPECT_EQ(closes.size(), 1u);
}

}  // namespace
