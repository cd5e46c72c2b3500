// The store half of the store and ad flows: a headless world on the bundled tables on a
// phone, on the controlled clock, against the local game server over HTTP. The fake
// store lists the products of the purchase table at its own prices.
//   1. Starting the store fills the prices: GetPriceStr shows the store's texts.
//   2. Buying purchase 1: the store completes, the server receives the four form fields
//      with the purchase record exactly as the store sent it and answers [1]; 60
//      diamonds are granted once, "log_recharge" goes "0" then "1", "OnRechargeSuccess"
//      carries 1 and the reward view is requested.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/net/TestServer.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "engine/testing/TempDir.h"
#include "engine/text/Paths.h"
#include "game/boot/PathUtility.h"
#include "game/config/RechargeDeploy.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"
#include "game/kernel/GameEventCenter.h"
#include "game/platform/AndroidCallBack.h"
#include "game/platform/GPGSSDK.h"
#include "game/platform/Platform.h"
#include "game/platform/RechargeMgr.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/storage/LogMgr.h"
#include "game/storage/Net.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/localserver/LocalGameServer.h"
#include "game/ui/shop/UiRewardView.h"
#include "game/ui/shop/testing/RewardViewCalls.h"

namespace {

using Json = nlohmann::json;

std::vector<int32_t> granted;
void OnGranted(const EventArg& arg) {
    if (const int32_t* id = std::any_cast<int32_t>(&arg)) granted.push_back(*id);
}

class StoreAndAdFlowsStore : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetPersistentPath(engine::testing::TempDir().string() + "/persistent");
        PathUtility::Init();
        engine::Platform::Reset();
        ::Platform::Reset();
        engine::MainThreadQueue::Clear();
        TableSource::SetReader(TableSource::Folder("content"));
        TableDatabase::UnLoadAll();
        PlayerDataMgr::ResetForTesting();
        EquipDataMgr::ResetForTesting();
        RechargeMgr::ResetForTesting();
        AutoRewardMgr::ResetForTesting();
        UiRewardView::ResetForTesting();
        GPGSSDK::CBActions().clear();
        LogMgr::Events.clear();
        LogMgr::RecordForTesting = true;
        GameEventCenter::AddListener("OnRechargeSuccess", EventListener(&OnGranted));
        granted.clear();
        ASSERT_TRUE(http.Running());
        server.Serve(http);
        Net::Reset();
        Net::Init(http.Url("/api"));
    }
    void TearDown() override {
        GameEventCenter::RemoveListener("OnRechargeSuccess");
        LogMgr::RecordForTesting = false;
        Net::Reset();
        PlayerDataMgr::ResetForTesting();
        EquipDataMgr::ResetForTesting();
        RechargeMgr::ResetForTesting();
        engine::MainThreadQueue::Clear();
        engine::Platform::Reset();
        ::Platform::Reset();
        TableSource::ResetReader();
        TableDatabase::UnLoadAll();
    }

    // Frames of the controlled clock until done (false after 30 s of wall time).
    bool Until(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            world.Step(1);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return true;
    }
    static std::vector<std::vector<std::string>> Recharges() {
        std::vector<std::vector<std::string>> lines;
        for (const LogMgr::Event& e : LogMgr::Events)
            if (e.name == "log_recharge") lines.push_back(e.pairs);
        return lines;
    }

    engine::TestServer http;
    LocalGameServer server;
    engine::Engine world{engine::EngineOptions{.fast = true, .frameStep = 1.0 / 30.0}};
    RewardViewCalls rewardGrids;  // the reward grids opened
};

TEST_F(StoreAndAdFlowsStore, AStorePurchaseIsVerifiedAndGrantedOnce) {
    engine::PlatformStandIns& standIns = engine::Platform::StandIns();
    standIns.info.facts.kind = engine::PlatformKind::Phone;
    int64_t micros = 990000;
    std::vector<std::string> prices;
    for (RechargeDeploy* row : TableMgr::GetTable<RechargeDeploy>()) {
        prices.push_back("US$" + std::to_string(micros / 1000000) + "." + std::to_string(micros / 10000 % 100));
        standIns.activity.products.push_back(engine::StoreProduct{
            .productId = row->sdkName, .price = prices.back(), .priceAmountMicros = micros, .title = row->Title});
        micros += 1000000;
    }
    ASSERT_EQ(prices.size(), 4u);
    AndroidCallBack::Instance();
    // What the store sends, on its way to the game.
    std::vector<std::string> storeReplies;
    standIns.activity.SetMessageSink([&](const std::string& method, const std::string& text) {
        if (method == "OnPurchaseSuccCallback") storeReplies.push_back(text);
        AndroidCallBack::OnMessage(method, text);
    });

    // The player's account, as the start screen's login leaves it.
    std::optional<std::pair<bool, std::string>> login;
    Net::Rpc("login", Net::FormParams{{"name", "store-buyer"}}, [&](bool ok, const std::string& answer) {
        login = {ok, answer};
    });
    ASSERT_TRUE(Until([&] { return login.has_value(); }));
    ASSERT_TRUE(login->first) << login->second;
    const Json account = Json::parse(login->second);
    ASSERT_EQ(account[0], 2);
    PlayerDataMgr::CreatePlayerData(std::stoll(account[1].get<std::string>()), "store-buyer");
    EquipDataMgr::CreateEmptyData(4);

    // 1. The store's prices.
    RechargeMgr::InitSdk();
    ASSERT_TRUE(Until([] { return RechargeMgr::rechargeSdkData.size() == 4; }));
    int32_t id = 1;
    for (const std::string& price : prices) EXPECT_EQ(RechargeMgr::GetPriceStr(id++), price);
    EXPECT_EQ(RechargeMgr::GetPriceStr(1), "US$0.99");
    EXPECT_EQ(RechargeMgr::GetPriceMark(1), "US$");
    EXPECT_FLOAT_EQ(RechargeMgr::GetRealPrice(1), 0.99f);

    // 2. A purchase of 60 diamonds.
    const int64_t diamonds = PlayerDataMgr::Money();
    RechargeMgr::DoRecharge(1);
    ASSERT_TRUE(Until([] { return !granted.empty(); }));
    world.Step(30);  // nothing more arrives

    ASSERT_EQ(storeReplies.size(), 1u);
    const std::string sent = storeReplies[0].substr(storeReplies[0].find('|') + 1);
    const std::string signature = storeReplies[0].substr(0, storeReplies[0].find('|'));
    ASSERT_EQ(server.Purchases().size(), 1u);
    const Net::FormParams fields = server.Purchases()[0];
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[0], (std::pair<std::string, std::string>{"pid", std::to_string(PlayerDataMgr::Pid())}));
    EXPECT_EQ(fields[1], (std::pair<std::string, std::string>{"name", "store-buyer"}));
    EXPECT_EQ(fields[2], (std::pair<std::string, std::string>{"PurchaseData", sent}));
    EXPECT_EQ(fields[3], (std::pair<std::string, std::string>{"PurchaseSignature", signature}));
    EXPECT_EQ(Json::parse(sent)["productId"], "com.game.diamond60");

    EXPECT_EQ(PlayerDataMgr::Money() - diamonds, 60);
    EXPECT_EQ(granted, (std::vector<int32_t>{1}));
    EXPECT_EQ(Recharges(), (std::vector<std::vector<std::string>>{{"recharge_id", "1", "success", "0"},
                                                                  {"recharge_id", "1", "success", "1"}}));
    AutoRewardMgr::Update();
    ASSERT_EQ(rewardGrids.shown.size(), 1u);
    ASSERT_EQ(rewardGrids.shown[0].size(), 1u);
    EXPECT_EQ(rewardGrids.shown[0][0].ItemId, 2);
    EXPECT_EQ(rewardGrids.shown[0][0].ItemCount, 60);
    EXPECT_TRUE(RechargeMgr::KeptReceipts().empty()) << "settled";
}

}  // namespace
