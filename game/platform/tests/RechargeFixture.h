#pragma once
// The purchase tests' world: the platform's stand-ins on a phone with the fake store
// listing the purchase table's products, the bundled tables (some replaced by the
// test's own rows), a fresh profile known to the local game server, which answers
// "purchase", the play events, dispatches and "OnRechargeSuccess" recorded, and a UI
// root with the purchase dialog and the message box.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/script/HotfixSlots.h"
#include "engine/testing/StillClock.h"
#include "engine/text/File.h"
#include "game/config/RechargeDeploy.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GamePause.h"
#include "game/kernel/TimeUtility.h"
#include "game/platform/AndroidCallBack.h"
#include "game/platform/GPGSSDK.h"
#include "game/platform/RechargeDataMgr.h"
#include "game/platform/RechargeMgr.h"
#include "game/platform/tests/PlatformFixture.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/storage/LogMgr.h"
#include "game/storage/Net.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/localserver/LocalGameServer.h"
#include "game/tutorial/GuideMgr.h"
#include "game/tutorial/UIGuide.h"
#include "game/ui/framework/testing/TestUiRoot.h"
#include "game/ui/shop/UiRewardView.h"
#include "game/ui/shop/UiTimingBox.h"
#include "game/ui/shop/testing/RewardViewCalls.h"

class RechargeTest : public PlatformTest {
protected:
    engine::testing::StillClock stillClock;  // server stamps are compared to the second
    void SetUp() override {
        PlatformTest::SetUp();
        templates = std::make_unique<PackedTemplates>(std::map<std::string, std::string>{
            {"ui/prefabsx/debug/UiDebugRecharge.prefab",
             engine::File::ReadAllText("content/ui/prefabsx/debug/UiDebugRecharge.prefab").value},
            {"ui/prefabsx/common/UIDialog.prefab",
             engine::File::ReadAllText("content/ui/prefabsx/common/UIDialog.prefab").value}});
        ASSERT_TRUE(templates->ok()) << templates->error();
        UseTables({});
        Engine();
        templates->StartDatabase();
        TestUiRoot::Make();
        StandIns().info.facts.kind = engine::PlatformKind::Phone;
        for (RechargeDeploy* row : TableMgr::GetTable<RechargeDeploy>())
            StandIns().activity.products.push_back(
                engine::StoreProduct{.productId = row->sdkName, .title = row->Title});
        GPGSSDK::CBActions().clear();
        GPGSSDK::iabActivity = nullptr;
        AndroidCallBack::Instance();

        PlayerDataMgr::ResetForTesting();
        EquipDataMgr::ResetForTesting();
        const LocalGameServer::Answer login = server.Call("login", {{"name", "buyer-1"}});
        ASSERT_TRUE(login.ok);
        PlayerDataMgr::CreatePlayerData(server.Accounts().back().pid, "buyer-1");
        EquipDataMgr::CreateEmptyData(4);
        server.InstallResponder();

        RechargeMgr::ResetForTesting();
        LogMgr::Events.clear();
        LogMgr::RecordForTesting = true;
        AutoRewardMgr::ResetForTesting();
        UiRewardView::ResetForTesting();
        timingBoxes.clear();
        timingBoxAuto.clear();
        // The gift-box window is recorded and closes at once (its own tests open it).
        EXPECT_TRUE(hp::InstallPatch(
            "UiTimingBox.Show",
            [](hp::Call& call) {
                auto* self = static_cast<RechargeTest*>(call.slot->patchData);
                self->timingBoxes.push_back(call.Arg<const TimingBoxData>(0));
                self->timingBoxAuto.push_back(call.Arg<bool>(1));
                if (const std::function<void()>& onClose = call.Arg<std::function<void()>>(2)) onClose();
            },
            this));
        GuideMgr::FinishedGuides = {301};
        UIGuide::Shown = false;
        GamePause::Init();
        TimeUtility::SetServerTimeStamp(kNow);
        GameEventCenter::AddListener("OnRechargeSuccess", EventListener(&OnRechargeSuccessEvent));
        Granted().clear();
    }
    void TearDown() override {
        hp::InstallPatch("UiTimingBox.Show", nullptr);
        GameEventCenter::RemoveListener("OnRechargeSuccess");
        LocalGameServer::UninstallResponder();
        Net::Reset();
        LogMgr::RecordForTesting = false;
        XUI_Manager::InstDic.clear();
        PlayerDataMgr::ResetForTesting();
        EquipDataMgr::ResetForTesting();
        RechargeMgr::ResetForTesting();
        GamePause::Init();
        PlatformTest::TearDown();
        templates.reset();
        TableSource::ResetReader();
        TableDatabase::UnLoadAll();
    }

    static constexpr int32_t kNow = 1800000000;

    // The bundled tables, with those whose path ends in a key replaced by its rows
    // (tab-separated, "\n" between rows).
    static void UseTables(std::map<std::string, std::string> tables) {
        for (auto& [_, text] : tables) {
            std::string crlf;
            for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
            text = crlf;
        }
        TableDatabase::UnLoadAll();
        auto bundled = TableSource::Folder("content");
        TableSource::SetReader([tables = std::move(tables), bundled](const std::string& path) {
            for (const auto& [key, text] : tables)
                if (path.size() >= key.size() && path.compare(path.size() - key.size(), key.size(), key) == 0)
                    return std::optional<std::string>(text);
            return bundled(path);
        });
    }

    // The store's answers reach the game in the next frame.
    void Deliver() {
        StandIns().activity.Flush();
        Engine().Step(1);
    }

    // The values of the play events of a name, as key/value lists, in order.
    static std::vector<std::vector<std::string>> Events(const std::string& name) {
        std::vector<std::vector<std::string>> found;
        for (const LogMgr::Event& e : LogMgr::Events)
            if (e.name == name) found.push_back(e.pairs);
        return found;
    }
    // The dispatches of an action, in order.
    static std::vector<SDKUtils::Call> Dispatched(const std::string& action) {
        std::vector<SDKUtils::Call> found;
        for (const SDKUtils::Call& c : SDKUtils::Calls)
            if (c.prefix == action) found.push_back(c);
        return found;
    }
    static int64_t Diamonds() { return PlayerDataMgr::Money(); }
    static std::string Field(const Net::FormParams& fields, const std::string& name) {
        for (const auto& [key, value] : fields)
            if (key == name) return value;
        return "<missing>";
    }

    // The ids "OnRechargeSuccess" carried, in order.
    static std::vector<int32_t>& Granted() {
        static std::vector<int32_t> granted;
        return granted;
    }
    static void OnRechargeSuccessEvent(const EventArg& arg) {
        if (const int32_t* id = std::any_cast<int32_t>(&arg)) Granted().push_back(*id);
    }

    LocalGameServer server;
    std::unique_ptr<PackedTemplates> templates;
    // The gift-box windows asked for, and whether each opened on its own.
    std::vector<TimingBoxData> timingBoxes;
    std::vector<bool> timingBoxAuto;
    RewardViewCalls rewardGrids;  // the reward grids opened
};
