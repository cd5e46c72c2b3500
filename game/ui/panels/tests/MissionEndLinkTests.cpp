// The get-stronger links: one per table row in order with their guide anchors, the guide
// and the loss recorded, the clicks of the hero and equipment links, every way back to the
// city with its jump after the city is entered, the pause and InShow.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/boot/GameWorld.h"
#include "game/config/MissionDeploy.h"
#include "game/config/TableMgr.h"
#include "game/platform/MaincityBtnClick.h"
#include "game/platform/testing/ButtonClicks.h"
#include "game/storage/LockDataMgr.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/panels/UIMissionEndLink.h"
#include "game/ui/panels/tests/PanelsFixture.h"
#include "game/ui/shop/UiItemDropIconBind.h"

namespace {

// Opens the link screen shown after a loss and checks its links, its queued guide entry and its
// ways back to the city. Jumps are caught by a patch on LockDataMgr.GoToView and the return to the
// city by the fixture's cityCallback, which the tests call by hand to play the arrival. That split
// lets them check the order: press, view closed and pause released, city entered, and only then
// the jump. InShow is static and outlives a view, so it is cleared after every test.
class MissionEndLinkTest : public PanelsFixture {
protected:
    ButtonClicks clickCalls;  // the presses reported to the click telemetry

    void SetUp() override {
        PanelsFixture::SetUp();
        clickCalls.clicks.clear();
        // Packs both arguments into one number, target * 100 + parameter: target 3 with parameter
        // 0 is recorded as 300. The lambda only records and does not call Body().
        goToView = std::make_unique<PanelPatch>("LockDataMgr.GoToView", [this](hp::Call& call) {
            jumps.push_back(static_cast<int32_t>(call.Arg<EGoto>(0)) * 100 + call.Arg<int32_t>(1));
        });
    }
    void TearDown() override {
        // The patch goes first, while the jumps vector it writes to and the base fixture are still
        // in place.
        goToView.reset();
        UIMissionEndLink::InShow = false;
        PanelsFixture::TearDown();
    }
    // Show sets InShow at once, but the view arrives some frames later. The newest view is
    // returned, or null when none came in time, so callers must check it.
    UIMissionEndLink* Open(int32_t missionId) {
        UIMissionEndLink::Show(missionId);
        EXPECT_TRUE(UIMissionEndLink::InShow) << "set before the view exists";
        EXPECT_TRUE(StepUntil([] { return !Views<UIMissionEndLink>().empty(); }));
        std::vector<UIMissionEndLink*> views = Views<UIMissionEndLink>();
        return views.empty() ? nullptr : views.back();
    }
    std::vector<int32_t> jumps;
    // Held by pointer so that its life runs from SetUp to TearDown and not from construction to
    // destruction of the fixture.
    std::unique_ptr<PanelPatch> goToView;
};

TEST_F(MissionEndLinkTest, OneLinkPerRowInTableOrderThenTheGuideAndTheLoss) {
    std::vector<int32_t> failedMissions;
    PanelPatch failed("RechargeDataMgr.OnMissionFail",
                      [&](hp::Call& call) { failedMissions.push_back(call.Arg<int32_t>(0)); });
    UIMissionEndLink* v = Open(5);
    ASSERT_TRUE(v);
    EXPECT_TRUE(Paused(EPauseFrom::Dead));
    EXPECT_FALSE(GameWorld::InBattle()) << "the links end the battle";
    std::vector<int32_t> ids;
    // The expected ids come from the table itself, so added or reordered rows need no change here;
    // the loop below then compares position by position.
    for (MissionEndLinkDeploy* row : TableMgr::GetTable<MissionEndLinkDeploy>()) ids.push_back(row->id);
    ASSERT_EQ(v->Items().size(), ids.size());
    ASSERT_GE(ids.size(), 3u) << "the bundled rows with the jumps 3, 4 and 0";
    for (size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(ids[i]);
        UiItemDropIconBind* link = v->Items()[i].Get();
        ASSERT_TRUE(link);
        EXPECT_EQ(link->GetTransform()->Parent(), v->Bind()->Grid.Get());
        EXPECT_EQ(link->Name->GetText(), TableMgr::GetDeploy<MissionEndLinkDeploy>(ids[i])->Name);
        // The guide finds a link by this key; row id 3, for example, is registered as
        // MISSIONENDLINK_ITEM_3.
        EXPECT_EQ(GuideMgr::GuideButtons["MISSIONENDLINK_ITEM_" + std::to_string(ids[i])].Get(), link->Btn.Get());
    }
    ASSERT_EQ(AutoRewardMgr::RewardGetQueue.size(), 1u);
    EXPECT_EQ(AutoRewardMgr::RewardGetQueue.front().Comment, "MissionLoseGuide");
    EXPECT_EQ(AutoRewardMgr::RewardGetQueue.front().Type, EAutoRewardType::AnonymousRank);
    int closed = 0;
    // Runs the queued entry by hand, passing the callback that reports it done. It shows guide 501
    // and has to hold that callback back until the guide closes.
    AutoRewardMgr::RewardGetQueue.front().Action([&] { ++closed; });
    EXPECT_EQ(guides.shown, (std::vector<int32_t>{501}));
    GuideMgr::OnGuideClose();  // the step's overlay closes, which ends its chain
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(failedMissions, (std::vector<int32_t>{5}));
    // Once the guide has been shown, a later loss's entry ends at once instead of waiting.
    GuideMgr::SetFinished(501);
    // The same entry is run a second time. No guide is closed in between, so closed can only reach
    // 2 if the entry reports back immediately.
    AutoRewardMgr::RewardGetQueue.front().Action([&] { ++closed; });
    EXPECT_EQ(closed, 2);

    // Refreshing again replaces the links.
    v->Refresh(5);
    // The list is compared at once, the grid's children only after a frame; an equal count there
    // means the old links are gone and not merely dropped from the list.
    EXPECT_EQ(v->Items().size(), ids.size());
    kit.Step();
    EXPECT_EQ(static_cast<size_t>(v->Bind()->Grid->ChildCount()), ids.size());
}

TEST_F(MissionEndLinkTest, EveryWayOutGoesBackToTheCityAndJumpsOnceItIsEntered) {
    struct Case {
        const char* what;
        int jumpTo;  // -1: the close button
        std::vector<EButtonType> clicks;
        std::vector<int32_t> jumps;
    };
    const Case cases[] = {
        {"hero", 3, {EButtonType::MissionEnd_Hero}, {300}},
        {"equipment", 4, {EButtonType::MissionEnd_Equip}, {400}},
        {"no jump", 0, {}, {}},
        {"close button", -1, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one fixture, so every record is emptied first. The null cityCallback
        // matters most: the later ASSERT then proves that this case's press set it.
        calls.clear();
        jumps.clear();
        cityCallback = nullptr;
        clickCalls.clicks.clear();
        UIMissionEndLink* v = Open(5);
        ASSERT_TRUE(v);
        XUI_Button* button = v->Bind()->BtnClose.Get();
        if (c.jumpTo >= 0) {
            // Finds the first row with the wanted jump; its index also fits Items(), because links
            // follow table order. Without a match i ends at the row count and the ASSERT below
            // stops the test before a bad access.
            size_t i = 0;
            for (MissionEndLinkDeploy* row : TableMgr::GetTable<MissionEndLinkDeploy>()) {
                if (row->JumpTo == c.jumpTo) break;
                ++i;
            }
            ASSERT_LT(i, v->Items().size());
            button = v->Items()[i]->Btn.Get();
        }
        Press(button);
        EXPECT_EQ(clickCalls.clicks, c.clicks);
        EXPECT_EQ(calls, (std::vector<std::string>{"BackToCity"}));
        EXPECT_FALSE(Paused(EPauseFrom::Dead)) << "closing resumes";
        EXPECT_TRUE(jumps.empty()) << "no jump before the city is entered";
        ASSERT_TRUE(cityCallback);
        // Plays the arrival in the city. For jump 0 and the close button the callback still exists
        // but must not jump.
        cityCallback();
        EXPECT_EQ(jumps, c.jumps);
        kit.Step();
        EXPECT_TRUE(Views<UIMissionEndLink>().empty());
        EXPECT_FALSE(UIMissionEndLink::InShow) << "cleared with the view";
    }
}

}  // namespace
