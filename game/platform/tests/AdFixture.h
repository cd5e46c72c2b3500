/*
 * Gives ad tests a fresh, frame-driven setting and short questions to ask of global state. SetUp
 * puts the statics of the ad, pause, sound and log code back to known values, since they outlive a
 * single test. Step moves everything on: it hands over the ad network's answers and then runs an
 * engine frame, and StepUntil and StepReal are both built on it. The remaining helpers read the
 * pause flag, the volume, the recorded log lines and facade calls, or the open view.
 */
#pragma once
// A world for the ad manager and its layers: the engine on a controlled clock (30 frames
// a second), a UI root with the ad templates packed, the bundled tables (with per-test
// overrides), the platform's stand-ins as a phone, and the play-event log recorded.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "engine/text/File.h"
#include "game/config/TableDatabase.h"
#include "game/config/tests/RecordsTestTables.h"
#include "game/kernel/GamePause.h"
#include "game/platform/AdMgr.h"
#include "game/platform/Platform.h"
#include "game/platform/SDKUtils.h"
#include "game/presentation/Sound.h"
#include "game/storage/LogMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/testing/TestUiRoot.h"
#include "game/ui/shop/UIAdLoading.h"

class AdFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 30.0;

    // A failed ASSERT in here leaves SetUp at once and skips the test body, yet TearDown still
    // runs; its resets then act on null pointers, which unique_ptr allows.
    void SetUp() override {
        std::map<std::string, std::string> files;
        for (const char* path : {"ui/prefabsx/loading/UIAdLoading.prefab", "ui/prefabsx/debug/UiDebugAdView.prefab",
                                 "ui/prefabsx/common/UIDialog.prefab", "ui/prefabsx/common/UiPanelTips.prefab"}) {
            const auto text = engine::File::ReadAllText(std::string("content/") + path);
            ASSERT_TRUE(text.Ok()) << path;
            // The key is the path without the "content/" prefix, which serves the file read alone.
            files[path] = text.value;
        }
        packed_ = std::make_unique<PackedTemplates>(files);
        ASSERT_TRUE(packed_->ok()) << packed_->error();
        // Two classes named Platform hold state, the engine's and the game's. Both are reset, and
        // the leading :: on the second call picks the global one.
        engine::Platform::Reset();
        ::Platform::Reset();
        engine::MainThreadQueue::Clear();
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{.fast = true, .frameStep = kFrame});
        packed_->StartDatabase();
        TestUiRoot::Make();
        tables.Use();
        // On a phone, requests go to the fake network; a test of the desktop dialog changes the
        // kind itself.
        StandIns().info.facts.kind = engine::PlatformKind::Phone;
        SDKUtils::Calls.clear();
        SDKUtils::enableLog = true;
        LogMgr::RecordForTesting = true;
        LogMgr::Events.clear();
        GamePause::Revert();
        Sound::ResetForTesting();
        PlayerDataMgr::CreatePlayerData(42, "guest-42");
        // These statics would carry a request from one test into the next: a load still marked as
        // running, or an overlay still tied to an old callback.
        AdMgr::isLoading = false;
        AdMgr::canShowFightAd = true;
        UIAdLoading::adcb = nullptr;
        UIAdLoading::isShow = false;
        UIAdLoading::lastOpenTime = -1.0;
    }
    void TearDown() override {
        // Some tests stop the game with a time scale of 0, which must not reach the next test.
        engine::Time::SetTimeScale(1.0f);
        LogMgr::RecordForTesting = false;
        engine_.reset();
        packed_.reset();
        engine::MainThreadQueue::Clear();
        engine::Platform::Reset();
        ::Platform::Reset();
    }

    engine::PlatformStandIns& StandIns() { return engine::Platform::StandIns(); }
    engine::FakeAdNetwork& Ads() { return StandIns().ads; }
    // One frame, after the network's thread delivered what it holds.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Ads().Flush();
            engine_->Step(1);
        }
    }
    template <class F>
    bool StepUntil(F done, int frames = 90) {
        // The condition is checked before the first step, so one that already holds costs no
        // frame, and once more after the last step. The default of 90 frames is 3 s; on a timeout
        // the result is false.
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    // Adding 0.5 rounds to the nearest frame, as the division may land just under a whole number:
    // 1.5 s gives 45 frames, not 44.
    void StepReal(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

    // Looks at the ad's own flag among the pause sources, so a pause from elsewhere does not
    // count.
    static bool Paused() { return (GamePause::_stateFrom & EPauseFrom::Ad) == EPauseFrom::Ad; }
    static bool Muted() { return Sound::GlobalAudioVolume() == 0.0f; }
    // The "log_ad_reward" lines, each as its pairs.
    static std::vector<std::vector<std::string>> AdLines() {
        std::vector<std::vector<std::string>> out;
        for (const LogMgr::Event& e : LogMgr::Events)
            if (e.name == "log_ad_reward") out.push_back(e.pairs);
        return out;
    }
    // The facade actions dispatched, by name.
    static size_t Dispatched(const std::string& action) {
        size_t n = 0;
        for (const SDKUtils::Call& c : SDKUtils::Calls) n += c.prefix == action;
        return n;
    }
    template <class T>
    static T* Open() {
        T* view = XUI_Manager::GetInstance<T>();
        // A view that exists but is inactive gives null as well, so a null result means "not on
        // screen".
        return view && view->GetGameObject()->ActiveSelf() ? view : nullptr;
    }
    // -1 stands for no player data, which keeps it apart from a count of 0.
    static int32_t AdCount() { return PlayerDataMgr::Data() ? PlayerDataMgr::Data()->AdCount : -1; }

    RecordsTestTables tables;
    std::unique_ptr<PackedTemplates> packed_;
    // Declared after packed_, so the engine is destroyed before the templates even without
    // TearDown, which keeps the same order.
    std::unique_ptr<engine::Engine> engine_;
};
