#pragma once
// The shop tab's test world, over the shop widgets' one: purchases on, a fixed server
// time, the play events and dispatches recorded, and the purchase, the tip and the server
// time sync replaced by recorders (each test decides how the time sync answers).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/config/LanguageMgr.h"
#include "game/config/TableMgr.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/TimeUtility.h"
#include "game/platform/MaincityBtnClick.h"
#include "game/platform/RechargeDataMgr.h"
#include "game/platform/RechargeMgr.h"
#include "game/platform/SDKUtils.h"
#include "game/platform/testing/ButtonClicks.h"
#include "game/platform/testing/RechargeSwitches.h"
#include "game/progress/Sign7DayMgr.h"
#include "game/storage/LogMgr.h"
#include "game/storage/SystemDataMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/shop/UiBoxHelp.h"
#include "game/ui/shop/UiShopWindow.h"
#include "game/ui/shop/UiTimingBox.h"
#include "game/ui/shop/testing/ShopWindowCalls.h"
#include "game/ui/shop/testing/TimingBoxCalls.h"
#include "game/ui/shop/tests/ShopFixture.h"

class ShopTabTest : public ShopTest {
protected:
    ButtonClicks clickCalls;      // the presses reported to the click telemetry
    TimingBoxCalls timingBoxes;   // the gift-box windows asked for
    ShopWindowCalls shopWindows;  // the shop windows asked for

    static constexpr int32_t kNow = 1800000000;

    void SetUp() override {
        // The server clock moves only where a test sets it: a wall second passing during a
        // slow test would take one off every countdown.
        engine::WallClock::SetFixedUtc(engine::DateTime(2026, 3, 10, 12, 0, 0));
        ShopTest::SetUp();
        SystemDataMgr::SetCurrentLanguage(LanguageType::SimpleCN);
        TimeUtility::SetServerTimeStamp(kNow);
        rechargetest::SetOpenRecharge(true);
        LogMgr::Events.clear();
        LogMgr::RecordForTesting = true;
        SDKUtils::Calls.clear();
        clickCalls.clicks.clear();
        GuideMgr::FinishedGuides.clear();
        GuideMgr::GuideButtons.clear();
        Sign7DayMgr::ResetForTesting();
        recharges.clear();
        tips.clear();
        recharge = std::make_unique<ShopPatch>("RechargeMgr.DoRecharge",
                                               [this](hp::Call& call) { recharges.push_back(call.Arg<int32_t>(0)); });
        tip = std::make_unique<ShopPatch>("UiPanelTips.Show",
                                          [this](hp::Call& call) { tips.push_back(call.Arg<std::string>(0)); });
        sync = std::make_unique<ShopPatch>("TimeUtility.SyncTime", [this](hp::Call& call) {
            ++syncs;
            auto done = call.Arg<std::function<void(bool)>>(0);
            if (syncAnswer.has_value() && done) done(*syncAnswer);
        });
    }
    void TearDown() override {
        sync.reset();
        tip.reset();
        recharge.reset();
        LogMgr::RecordForTesting = false;
        Sign7DayMgr::ResetForTesting();
        ShopTest::TearDown();
        engine::WallClock::Reset();
    }

    // A row added to the loaded table of T (gone with the next unload).
    template <class T>
    static T* AddRow(int32_t id, const std::function<void(T&)>& fill) {
        auto row = std::make_unique<T>();
        row->id = id;
        fill(*row);
        T* raw = row.get();
        TableMgr::GetTable<T>().SetSection(id, std::move(row));
        return raw;
    }
    // The names of a transform's active children, in order.
    static std::vector<std::string> ActiveChildren(engine::Transform* t) {
        std::vector<std::string> out;
        for (int i = 0; t && i < t->ChildCount(); ++i)
            if (engine::Transform* c = t->GetChild(i); c && c->GetGameObject()->ActiveSelf())
                out.push_back(c->GetGameObject()->Name());
        return out;
    }
    static bool Active(const engine::Component* c) { return c && c->GetGameObject()->ActiveSelf(); }
    template <class C>
    static bool Active(const engine::Ref<C>& c) {
        return c && c->GetGameObject()->ActiveSelf();
    }
    static bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->ActiveSelf(); }
    // Shown through its canvas group.
    template <class C>
    static bool Shown(const engine::Ref<C>& c) {
        return c && c->CanvasGroupIsActive;
    }
    static bool Shown(const engine::Ref<XUI_Button>& b) { return b && b->GetActive(); }
    // The play events of a name, as key/value lists, in order.
    static std::vector<std::vector<std::string>> Events(const std::string& name) {
        std::vector<std::vector<std::string>> found;
        for (const LogMgr::Event& e : LogMgr::Events)
            if (e.name == name) found.push_back(e.pairs);
        return found;
    }
    static std::vector<SDKUtils::Call> Dispatched(const std::string& action) {
        std::vector<SDKUtils::Call> found;
        for (const SDKUtils::Call& c : SDKUtils::Calls)
            if (c.prefix == action) found.push_back(c);
        return found;
    }
    // Reward grids asked for: waiting in the reward queue or already opened.
    size_t RewardsAsked() const {
        size_t n = rewardGrids.shown.size();
        for (const std::string& c : QueueComments()) n += c == "UiRewardView.Show";
        return n;
    }
    // The Multi views of T that are shown, oldest first.
    template <class T>
    static std::vector<T*> Views() {
        std::vector<T*> out;
        for (T* v : engine::GameObject::FindObjectsOfType<T>(false)) out.push_back(v);
        return out;
    }

    std::vector<int32_t> recharges;  // purchases started
    std::vector<std::string> tips;   // floating tips shown
    std::optional<bool> syncAnswer;  // how the server time sync answers (none: never)
    int syncs = 0;
    std::unique_ptr<ShopPatch> recharge, tip, sync;
};
