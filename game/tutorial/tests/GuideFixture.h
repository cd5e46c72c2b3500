#pragma once
// The tutorial tests' world: a guide table of our own (chains, widget steps, a light
// step, the quiet step 702), the bundled tables for the rest, private storage, a new
// profile, recorded play events and SDK calls, and the manager's state reset. Patch
// replaces one patchable method while it lives.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/script/HotfixSlots.h"
#include "engine/tween/Tween.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"
#include "game/kernel/GamePause.h"
#include "game/platform/SDKUtils.h"
#include "game/storage/LogMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/tests/StorageTestSupport.h"
#include "game/tutorial/GuideMgr.h"
#include "game/tutorial/UIGuide.h"

namespace guidetest {

struct Patch {
    Patch(const char* method, std::function<void(hp::Call&)> body) : name(method), fn(std::move(body)) {
        EXPECT_TRUE(hp::InstallPatch(
            name, [](hp::Call& call) { static_cast<Patch*>(call.slot->patchData)->fn(call); }, this));
    }
    ~Patch() { hp::InstallPatch(name, nullptr); }
    Patch(const Patch&) = delete;
    Patch& operator=(const Patch&) = delete;
    const char* name;
    std::function<void(hp::Call&)> fn;
};

// id, next_to, restart_to, button_name, rect_name, not_force, tip_text, offset_y, sound,
// imagePath, headicon, tip_style, down_close, center_holl, cancel_black, head_scale.
inline const char* GuideTable() {
    return "id\tnext_to\trestart_to\tbutton_name\trect_name\tnot_force\ttip_text\toffset_y\tsound\timagePath\t"
           "headicon\ttip_style\tdown_close\tcenter_holl\tcancel_black\thead_scale\r\n"
           "10\t11\t10\t\t\t0\ttip10\t0\t0\tGuide\thead\t0\t0\t1\t0\t0\r\n"
           "11\t12\t10\t\t\t0\ttip11\t0\t0\tGuide\thead\t1\t0\t0\t0\t0\r\n"
           "12\t0\t0\t\t\t0\ttip12\t0\t0\tGuide\thead\t0\t0\t0\t0\t0\r\n"
           "20\t0\t20\tBTN_A\t\t0\ttip20\t120\t0\tGuide\thead\t1\t0\t0\t0\t1\r\n"
           "21\t0\t0\t\tRECT_A\t0\ttip21\t0\t0\tGuide\thead\t0\t0\t0\t0\t0\r\n"
           "22\t0\t0\tBTN_A\t\t1\ttip22\t0\t0\tGuide\thead\t0\t0\t0\t0\t0\r\n"
           "23\t0\t0\tBTN_B\t\t0\t\t0\t0\tGuide\thead\t0\t0\t0\t0\t0\r\n"
           "30\t31\t0\t\t\t0\ttip30\t0\t0\tGuide\thead\t0\t0\t0\t0\t0\r\n"
           "31\t0\t0\t\t\t0\t\t0\t0\tGuide\thead\t0\t0\t0\t0\t0\r\n"
           "40\t0\t0\t\t\t0\ttip40\t0\t0\tGuide\thead\t0\t0\t0\t1\t0\r\n"
           "50\t99\t0\t\t\t0\ttip50\t0\t0\tGuide\thead\t0\t0\t0\t0\t0\r\n"
           "60\t0\t0\t\t\t0\ttip60\t0\t0\tGuide\thead\t0\t1\t0\t0\t0\r\n"
           "9301\t0\t0\t\t\t0\ttip9301\t0\t0\tGuide\thead\t0\t0\t0\t0\t0\r\n"
           "702\t0\t0\tBTN_Q\t\t0\ttip702\t0\t0\tGuide\thead\t0\t0\t0\t0\t0\r\n"
           // The hooks' steps: plain tips, 1003 on a map button.
           "101\t0\t0\t\t\t0\ttip101\t0\t0\tGuide\thead\t0\t0\t0\t0\t0\r\n"
           "301\t0\t0\t\t\t0\ttip301\t0\t0\tGuide\thead\t0\t0\t0\t0\t0\r\n"
           "801\t0\t0\t\t\t0\ttip801\t0\t0\tGuide\thead\t0\t0\t0\t0\t0\r\n"
           "802\t0\t0\t\t\t0\ttip802\t0\t0\tGuide\thead\t0\t0\t0\t0\t0\r\n"
           "201\t0\t0\t\t\t0\ttip201\t0\t0\tGuide\thead\t0\t0\t0\t0\t0\r\n"
           "601\t0\t0\t\t\t0\ttip601\t0\t0\tGuide\thead\t0\t0\t0\t0\t0\r\n"
           "1001\t0\t1003\t\t\t0\ttip1001\t0\t0\tGuide\thead\t0\t0\t0\t0\t0\r\n"
           "1002\t0\t1003\t\t\t0\ttip1002\t0\t0\tGuide\thead\t0\t0\t0\t0\t0\r\n"
           "1003\t0\t1003\tBTN_MAP1\t\t0\ttip1003\t0\t0\tGuide\thead\t0\t0\t0\t0\t0\r\n"
           "1004\t0\t0\t\t\t0\ttip1004\t0\t0\tGuide\thead\t0\t0\t0\t0\t0\r\n";
}

class GuideFixture : public ::testing::Test {
protected:
    // Runs before the engine exists (the overlay tests pack their templates here).
    virtual void BeforeEngine() {}
    void SetUp() override {
        storagetest::UsePersistent();
        BeforeEngine();
        eng = std::make_unique<engine::Engine>(engine::EngineOptions{.fast = true, .frameStep = 1.0 / 30.0});
        TableSource::SetReader([](const std::string& resource) -> std::optional<std::string> {
            if (resource.find("ui/guide/guide") != std::string::npos) return std::string(GuideTable());
            return TableSource::Folder("content")(resource);
        });
        TableDatabase::UnLoadAll();
        Reset();
        LogMgr::RecordForTesting = true;
        PlayerDataMgr::CreatePlayerData(7, "guide-test");
        PlayerDataMgr::DoSaveData();
    }
    void TearDown() override {
        Reset();
        LogMgr::RecordForTesting = false;
        TableSource::ResetReader();
        TableDatabase::UnLoadAll();
        engine::Time::SetTimeScale(1.0f);
        eng.reset();
    }
    static void Reset() {
        PlayerDataMgr::ResetForTesting();
        GuideMgr::watchingGuideId = 0;
        GuideMgr::currentGuide.reset();
        GuideMgr::_onclose = nullptr;
        GuideMgr::GuideButtons.clear();
        GuideMgr::noProfileData = {};
        UIGuide::Shown = false;
        LogMgr::Events.clear();
        SDKUtils::Calls.clear();
        GamePause::Revert();
    }
    // The forgetting of a restart: the manager's memory goes, the stored profile is read.
    static void Restart() {
        GuideMgr::watchingGuideId = 0;
        GuideMgr::currentGuide.reset();
        GuideMgr::_onclose = nullptr;
        PlayerDataMgr::ResetForTesting();
        PlayerDataMgr::LoadPlayerData();
    }
    static size_t EventCount(const std::string& name) {
        size_t n = 0;
        for (const auto& e : LogMgr::Events) n += e.name == name;
        return n;
    }
    // Writes the profile as the game's loop does, which clears its save mark.
    void SaveNow() {
        for (int i = 0; i < 200 && PlayerDataMgr::NeedSave(); ++i) {
            eng->Step();
            PlayerDataMgr::Update();
        }
        ASSERT_FALSE(PlayerDataMgr::NeedSave());
    }
    void StepSeconds(double seconds) {
        const double until = engine::Time::GameTimeAsDouble() + seconds;
        while (engine::Time::GameTimeAsDouble() < until) eng->Step();
    }

    void Step(int frames = 1) { eng->Step(frames); }

    std::unique_ptr<engine::Engine> eng;
};

}  // namespace guidetest
