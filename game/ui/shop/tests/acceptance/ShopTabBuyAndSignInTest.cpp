// The shop tab as the player meets it: on the bundled tables and templates, under the
// launcher scene's UI root, on the controlled clock, on a phone whose store and ad
// network are the engine's stand-ins and whose purchases are verified by the local game
// server over HTTP.
//   1. The tab: the box strip, then the panes in sort order (the UI dump).
//   2. Goods entry 1 through the confirmation: the currencies change once, the reward
//      view is asked for.
//   3. Fragments sold: the gold pop-up, then the dialog closes and "log_shop" is written.
//   4. The scroll to shop 3 tweens to the computed target.
//   5. Store product 1: verified, granted once; the sales carousel is not rebuilt.
//   6. The diamond ad: its diamonds once, the counter one lower.
//   7. The shop window of shop 6: 810 high, the pane's title hidden.
//   8. Signing day 1 of the first cycle with the server time synced: day 1 masked, the
//      button disabled, the reward view asked for, the day-2 banner.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/MainThreadQueue.h"
#include "engine/net/TestServer.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiDump.h"
#include "game/platform/AndroidCallBack.h"
#include "game/platform/GPGSSDK.h"
#include "game/platform/Platform.h"
#include "game/platform/RechargeMgr.h"
#include "game/progress/SignData.h"
#include "game/storage/Net.h"
#include "game/storage/localserver/LocalGameServer.h"
#include "game/ui/shop/UI7DayView.h"
#include "game/ui/shop/UiShopBuy.h"
#include "game/ui/shop/UiShopContainer.h"
#include "game/ui/shop/UiShopDiamoadAd.h"
#include "game/ui/shop/UiShopRecharge.h"
#include "game/ui/shop/UiShopSales.h"
#include "game/ui/shop/UiShopSell.h"
#include "game/ui/shop/UiShopView.h"
#include "game/ui/shop/UiShopWindow.h"
#include "game/ui/shop/tests/ShopTabFixture.h"

namespace {

using Json = nlohmann::json;

std::vector<int32_t> granted;
void OnGranted(const EventArg& arg) {
    if (const int32_t* id = std::any_cast<int32_t>(&arg)) granted.push_back(*id);
}

class ShopTabAcceptance : public ShopTabTest {
protected:
    void MakeRoot() override { ASSERT_TRUE(TestUiRoot::FromLauncherScene()); }
    void SetUp() override {
        ShopTabTest::SetUp();
        recharge.reset();  // purchases go through the store and the server here
        engine::MainThreadQueue::Clear();
        GPGSSDK::CBActions().clear();
        RechargeMgr::ResetForTesting();
        granted.clear();
        GameEventCenter::AddListener("OnRechargeSuccess", EventListener(&OnGranted));
        ASSERT_TRUE(http.Running());
        server.Serve(http);
        Net::Reset();
        Net::Init(http.Url("/api"));

        engine::PlatformStandIns& standIns = engine::Platform::StandIns();
        standIns.info.facts.kind = engine::PlatformKind::Phone;
        for (RechargeDeploy* row : TableMgr::GetTable<RechargeDeploy>())
            standIns.activity.products.push_back(engine::StoreProduct{.productId = row->sdkName, .title = row->Title});
        AndroidCallBack::Instance();

        // The player's account, as the start screen's login leaves it.
        std::optional<std::pair<bool, std::string>> login;
        Net::Rpc("login", Net::FormParams{{"name", "shopper"}}, [&](bool ok, const std::string& answer) {
            login = {ok, answer};
        });
        ASSERT_TRUE(Until([&] { return login.has_value(); }));
        ASSERT_TRUE(login->first) << login->second;
        const Json account = Json::parse(login->second);
        PlayerDataMgr::ResetForTesting();
        EquipDataMgr::ResetForTesting();
        PlayerDataMgr::CreatePlayerData(std::stoll(account[1].get<std::string>()), "shopper");
        EquipDataMgr::CreateEmptyData(4);
        RechargeMgr::InitSdk();
        Until([] { return !RechargeMgr::rechargeSdkData.empty(); });
    }
    void TearDown() override {
        GameEventCenter::RemoveListener("OnRechargeSuccess");
        Net::Reset();
        RechargeMgr::ResetForTesting();
        engine::MainThreadQueue::Clear();
        engine::Platform::Reset();
        ::Platform::Reset();
        ShopTabTest::TearDown();
    }
    // Frames until done, the reward queue ticking as in the game (false after 30 s of wall time).
    bool Until(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            AutoRewardMgr::Update();
            Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }
    // The names of the dumped objects one level below the dump's first line.
    static std::vector<std::string> DumpedChildren(const engine::Transform* root) {
        std::vector<std::string> names;
        std::istringstream in(engine::UiDump::Dump(root));
        std::string line;
        std::getline(in, line);
        const size_t depth = line.find_first_not_of(' ') + 2;
        while (std::getline(in, line)) {
            if (line.find_first_not_of(' ') != depth) continue;
            names.push_back(line.substr(depth, line.find(' ', depth) - depth));
        }
        return names;
    }

    engine::TestServer http;
    LocalGameServer server;
};

TEST_F(ShopTabAcceptance, BuySellScrollStoreAdWindowAndSignIn) {
    ItemMgr::AddItem(2, 10, "test");
    ItemMgr::AddItem(20001, 5, "test");

    // 1. The tab, built at its first show.
    XUI_Manager::Show<UiShopView>(nullptr);
    UiShopView* view = OpenView<UiShopView>();
    ASSERT_TRUE(view);
    view->OnSwitch(true);
    Step(2);
    engine::Transform* grid = view->Bind()->Grid.Get();
    std::vector<std::string> expected{"Box"};
    std::vector<ShopListDeploy*> rows;
    for (ShopListDeploy* row : TableMgr::GetTable<ShopListDeploy>()) rows.push_back(row);
    std::stable_sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->Sort < b->Sort; });
    for (ShopListDeploy* row : rows) {
        UiShopGridBase* pane = view->Pane(row->id);
        ASSERT_TRUE(pane) << row->id;
        if (pane->GetGameObject()->ActiveSelf()) expected.push_back(pane->GetGameObject()->Name());
    }
    EXPECT_EQ(DumpedChildren(grid), expected) << engine::UiDump::Dump(grid);
    EXPECT_EQ(expected[1], "UiShopContainer");
    EXPECT_EQ(expected[3], "UiShopDiamoadAd");

    // 2. Goods entry 1: 1000 gold for 10 diamonds, confirmed.
    auto* goods = static_cast<UiShopContainer*>(view->Pane(1));
    const int64_t gold = ItemMgr::GetItemCount(1);
    Press(goods->Icons()[0]->Bind()->Btn);
    UiShopBuy* buy = OpenView<UiShopBuy>();
    ASSERT_TRUE(buy);
    Press(buy->Bind()->Ok);
    Step(3);
    EXPECT_EQ(ItemMgr::GetItemCount(1), gold + 1000);
    EXPECT_EQ(ItemMgr::GetItemCount(2), 0);
    EXPECT_EQ(RewardsAsked(), 1u);
    UiRewardView* reward = NextRewardView();
    ASSERT_TRUE(reward);
    ASSERT_TRUE(UiRewardView::Close());
    Until([] { return !UiRewardView::IsOpen(); });

    // 3. Five fragments sold.
    view->OnSwitch(true);
    auto* sellPane = static_cast<UiShopContainer*>(view->Pane(5));
    ASSERT_EQ(sellPane->Icons().size(), 1u);
    Press(sellPane->Icons()[0]->Bind()->Btn);
    UiShopSell* sell = OpenView<UiShopSell>();
    ASSERT_TRUE(sell);
    ASSERT_TRUE(Until([&] { return sell->InOpen; }));
    Press(sell->Bind()->Ok);
    UiRewardView* goldView = NextRewardView();
    ASSERT_TRUE(goldView);
    EXPECT_TRUE(sell->InOpen);
    EXPECT_TRUE(Events("log_shop").size() == 1u) << "only the purchase so far";
    ASSERT_TRUE(UiRewardView::Close());
    ASSERT_TRUE(Until([&] { return !sell->InOpen; }));
    EXPECT_EQ(Events("log_shop").size(), 2u);
    EXPECT_EQ(ItemMgr::GetItemCount(20001), 0);

    // 4. The scroll to the diamond-ad pane.
    view->Bind()->ScrollRect->SetVerticalNormalizedPosition(0);
    float total = 0, top = -1;
    for (int i = 0; i < grid->ChildCount(); ++i) {
        engine::GameObject* go = grid->GetChild(i)->GetGameObject();
        auto* pane = go->GetComponent<UiShopGridBase>();
        if (!pane || !go->ActiveSelf()) continue;
        if (pane->ShopId == 3) top = total + 10;
        total += pane->RectTransform()->GetRect().height;
    }
    const float viewport = view->Bind()->ScrollRect->ViewRect()->GetRect().height;
    view->ScrollToShopId(3);
    StepReal(0.4f);
    EXPECT_NEAR(view->Bind()->ScrollRect->VerticalNormalizedPosition(), UiShopView::ScrollTarget(top, total, viewport),
                1e-4);

    // 5. Store product 1, 60 diamonds, through the store and the server.
    int salesRefreshes = 0;
    ShopPatch salesRefresh("UiShopSales.Refresh", [&](hp::Call& call) {
        ++salesRefreshes;
        call.Body();
    });
    auto* store = static_cast<UiShopRecharge*>(view->Pane(4));
    ASSERT_FALSE(store->Icons().empty());
    ASSERT_EQ(store->Icons()[0]->Bind()->Data()->RechargeId, 1);
    const int64_t diamonds = ItemMgr::GetItemCount(2);
    Press(store->Icons()[0]->Bind()->Btn);
    ASSERT_TRUE(Until([] { return !granted.empty(); }));
    Step(10);
    EXPECT_EQ(granted, std::vector<int32_t>{1});
    EXPECT_EQ(server.Purchases().size(), 1u);
    EXPECT_EQ(ItemMgr::GetItemCount(2), diamonds + 60);
    EXPECT_EQ(salesRefreshes, 0) << "a plain product leaves the sales packs";
    if (UiRewardView* v = NextRewardView()) {
        (void)v;
        UiRewardView::Close();
    }

    // 6. One diamond ad.
    auto* ad = static_cast<UiShopDiamoadAd*>(view->Pane(3));
    const ShopDiamondAdDeploy* adRow = TableMgr::GetDeploy<ShopDiamondAdDeploy>(1);
    EXPECT_EQ(TextOf(ad->Bind()->TodayBuyCount),
              "(" + std::to_string(adRow->DayCount) + "/" + std::to_string(adRow->DayCount) + ")");
    AdAnswers::AnswerLater();
    const int64_t before = ItemMgr::GetItemCount(2);
    Press(ad->Bind()->BtnAd);
    ASSERT_TRUE(AnswerAd(true));
    Step(3);
    EXPECT_EQ(ItemMgr::GetItemCount(2), before + adRow->GiveCount);
    EXPECT_EQ(TextOf(ad->Bind()->TodayBuyCount),
              "(" + std::to_string(adRow->DayCount - 1) + "/" + std::to_string(adRow->DayCount) + ")");
    if (NextRewardView()) UiRewardView::Close();

    // 7. The diamond shop window.
    UiShopWindow::Show(UiShopWindow::EShopId::Diamond);
    UiShopWindow* window = nullptr;
    ASSERT_TRUE(Until([&] {
        for (UiShopWindow* w : Views<UiShopWindow>())
            if (w->ShopInfo()) window = w;
        return window != nullptr;
    }));
    EXPECT_FLOAT_EQ(window->Bind()->View->SizeDelta().y, 810);
    EXPECT_FALSE(static_cast<UiShopRecharge*>(window->ShopInfo())->Bind()->TitleContainer->ActiveSelf());
    Press(window->Bind()->BtnClose);

    // 8. Day 1 of the first cycle.
    syncAnswer = true;
    UI7DayView::Show(nullptr);
    UI7DayView* signIn = nullptr;
    ASSERT_TRUE(Until([&] {
        for (UI7DayView* v : Views<UI7DayView>()) signIn = v;
        return signIn != nullptr;
    }));
    ASSERT_TRUE(signIn->Bind()->SignBtn->isEnable());
    const size_t asked = RewardsAsked();
    const int synced = syncs;
    Press(signIn->Bind()->SignBtn);
    EXPECT_EQ(syncs, synced + 1) << "the sign-in asks for the server time";
    EXPECT_TRUE(signIn->Day(1)->SignMask->ActiveSelf());
    EXPECT_FALSE(signIn->Bind()->SignBtn->isEnable());
    EXPECT_EQ(RewardsAsked(), asked + 1);
    EXPECT_TRUE(signIn->Bind()->specialBG->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(signIn->Bind()->day2Banner->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(signIn->Bind()->day3Banner->GetGameObject()->ActiveSelf());
}

}  // namespace
