/*
 * Puts the game's static managers, tables and UI root into a known state before a case and resets
 * part of it afterwards, since those statics outlive a single test. Derived fixtures run this
 * SetUp first; they or their cases then make a profile and open views through ShowView, LoadCity
 * or helpers of their own. Frames run when a Step helper asks for them, so views, routines and
 * timers advance under the test's control. Cases press buttons or send events and read back what
 * the managers and views hold.
 */
#pragma once
// The main-city screens' test world: the bundled content packed and loaded through the
// resource database, a 1080 x 1920 UI root, a fresh profile and a fast engine clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/script/HotfixSlots.h"
#include "engine/script/testing/ScopedPatch.h"
#include "game/combat/testing/BundledResources.h"
#include "game/config/G.h"
#include "game/config/TableDatabase.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/platform/SDKUtils.h"
#include "game/presentation/Sound.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/MailDataMgr.h"
#include "game/storage/LogMgr.h"
#include "game/storage/Net.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/testing/TestUiRoot.h"
#include "game/ui/maincity/UiGoldPower.h"
#include "game/ui/maincity/UiMainCityView.h"

using CityPatch = hp::ScopedPatch;

class MainCityTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(resources.ok) << resources.error;
        // The reader is set and the loaded tables are dropped before the database starts, so
        // tables from an earlier case are not reused.
        TableSource::SetReader(TableSource::Folder("content"));
        TableDatabase::UnLoadAll();
        resources.StartDatabase();
        TestUiRoot::Make(true, {1080, 1920});
        PlayerDataMgr::ResetForTesting();
        LogMgr::Events.clear();
        LogMgr::RecordForTesting = true;
        SDKUtils::Calls.clear();
        Sound::ResetForTesting();
        AutoRewardMgr::ResetForTesting();
        UiGoldPower::ResetForTesting();
        UiMainCityView::_isFirstInit = true;
        Dbg::isDebugBuild = false;
        Net::Reset();
    }
    void TearDown() override {
        Net::Reset();
        Dbg::isDebugBuild = false;
        XUI_Manager::InstDic.clear();
        PlayerDataMgr::ResetForTesting();
        TableSource::ResetReader();
        TableDatabase::UnLoadAll();
    }

    // A profile as a login makes it: player, equipment and mail records.
    static void NewProfile(int64_t pid, const std::string& name) {
        PlayerDataMgr::CreatePlayerData(pid, name);
        EquipDataMgr::CreateEmptyData(4);
        MailDataMgr::CreateMailData();
    }
    void Step(int frames = 1) { engine.Step(frames); }
    // The condition is tested before each frame and once more for the result, so it costs no frame
    // when already true and must give the same answer if asked twice.
    bool StepUntil(const std::function<bool()>& done, int frames = 120) {
        for (int i = 0; i < frames && !done(); ++i) engine.Step(1);
        return done();
    }
    void StepReal(float seconds) {
        // The slack of 0.0001 s keeps float rounding from adding a frame: 0.3 s asked for at time
        // 2 runs until about 2.2999.
        const float end = engine::Time::UnscaledTime() + seconds - 1e-4f;
        while (engine::Time::UnscaledTime() < end) engine.Step(1);
    }
    // The Single view of T once the manager has delivered it.
    template <class T>
    T* ShowView() {
        T* shown = nullptr;
        XUI_Manager::Show<T>([&shown](T* v) { shown = v; });
        StepUntil([&] { return shown != nullptr; });
        return shown;
    }
    // The shell loaded as the scene flow loads it, with the currency bar; the reported
    // progress is summed.
    UiMainCityView* LoadCity() {
        bar = ShowView<UiGoldPower>();
        bool done = false;
        engine::Routine show = UiMainCityView::Show([this](float step) { progress += step; });
        // wrap takes the routine and the flag as parameters because a coroutine frame keeps its
        // parameters, while a lambda's captures stay in the lambda object.
        auto wrap = [](engine::Routine inner, bool* flag) -> engine::Routine {
            co_await inner;
            *flag = true;
        };
        engine::Routines::StartOnWorld(wrap(std::move(show), &done));
        StepUntil([&] { return done; }, 300);
        EXPECT_TRUE(done);
        return XUI_Manager::GetInstance<UiMainCityView>();
    }
    static std::string TextOf(const engine::Ref<XUI_Text>& t) { return t ? t->GetText() : "<none>"; }
    static void Press(const engine::Ref<XUI_Button>& b) {
        // A null button fails the test but leaves just this helper; the caller goes on.
        ASSERT_TRUE(b);
        b->onClick.Invoke();
    }
    static int Count(const std::vector<std::string>& v, const std::string& s) {
        return static_cast<int>(std::count(v.begin(), v.end(), s));
    }

    BundledResources resources;
    // Declared after resources, so it is built after them and destroyed before them.
    engine::Engine engine{engine::EngineOptions{.fast = true}};
    UiGoldPower* bar = nullptr;
    float progress = 0.0f;
};
