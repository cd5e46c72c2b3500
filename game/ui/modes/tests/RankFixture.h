#pragma once
// The rank and season screens' test world: the bundled content packed and loaded through
// the resource database, a 1080 x 1920 UI root, a fresh profile, a fixed server time and a
// fast engine clock of 20 frames a second (0.1 s is two frames exactly); the floating tip
// is recorded.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/HotfixSlots.h"
#include "engine/script/testing/ScopedPatch.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/SpriteAtlasMgr.h"
#include "game/combat/testing/BundledResources.h"
#include "game/config/LanguageMgr.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"
#include "game/kernel/TimeUtility.h"
#include "game/platform/MaincityBtnClick.h"
#include "game/platform/testing/ButtonClicks.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/SystemDataMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_CacheInstance.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/testing/TestUiRoot.h"

using RankPatch = hp::ScopedPatch;

class RankTest : public ::testing::Test {
protected:
    ButtonClicks clickCalls;  // the presses reported to the click telemetry

    static constexpr int32_t kNow = 1800000000;

    void SetUp() override {
        ASSERT_TRUE(resources.ok) << resources.error;
        TableSource::SetReader(TableSource::Folder("content"));
        TableDatabase::UnLoadAll();
        resources.StartDatabase();
        TestUiRoot::Make(true, {1080, 1920});
        PlayerDataMgr::ResetForTesting();
        EquipDataMgr::ResetForTesting();
        PlayerDataMgr::CreatePlayerData(7, "rank");
        EquipDataMgr::CreateEmptyData(4);
        SystemDataMgr::SetCurrentLanguage(LanguageType::SimpleCN);
        // The device clock stands still, so the server time is what the test sets.
        engine::WallClock::SetFixedUtc(engine::DateTime(2027, 1, 1, 12, 0, 0));
        TimeUtility::SetServerTimeStamp(kNow);
        AutoRewardMgr::ResetForTesting();
        clickCalls.clicks.clear();
        GuideMgr::GuideButtons.clear();
        tips.clear();
        tip = std::make_unique<RankPatch>("UiPanelTips.Show",
                                          [this](hp::Call& call) { tips.push_back(call.Arg<std::string>(0)); });
    }
    void TearDown() override {
        tip.reset();
        AutoRewardMgr::ResetForTesting();
        XUI_CacheInstance::ClearAll();
        XUI_Manager::InstDic.clear();
        PlayerDataMgr::ResetForTesting();
        EquipDataMgr::ResetForTesting();
        TableSource::ResetReader();
        TableDatabase::UnLoadAll();
        engine::WallClock::Reset();
    }

    void Step(int frames = 1) { engine.Step(frames); }
    bool StepUntil(const std::function<bool()>& done, int frames = 120) {
        for (int i = 0; i < frames && !done(); ++i) engine.Step(1);
        return done();
    }
    // Game time passes.
    void StepGame(float seconds) {
        const float end = engine::Time::GameTime() + seconds - 1e-4f;
        while (engine::Time::GameTime() < end) engine.Step(1);
    }
    void StepReal(float seconds) {
        const float end = engine::Time::UnscaledTime() + seconds - 1e-4f;
        while (engine::Time::UnscaledTime() < end) engine.Step(1);
    }
    // The Multi views of T that are shown, oldest first.
    template <class T>
    static std::vector<T*> Views() {
        std::vector<T*> out;
        for (T* v : engine::GameObject::FindObjectsOfType<T>(false)) out.push_back(v);
        return out;
    }
    // The first view of T not among before, once the manager has made it (null when none came).
    template <class T>
    T* NewView(const std::vector<T*>& before = {}) {
        T* found = nullptr;
        StepUntil([&] {
            for (T* v : Views<T>())
                if (std::find(before.begin(), before.end(), v) == before.end()) found = v;
            return found != nullptr;
        });
        return found;
    }
    static std::string TextOf(const engine::Ref<XUI_Text>& t) { return t ? t->GetBaseText() : "<none>"; }
    template <class C>
    static bool Shown(const engine::Ref<C>& c) {
        return c && c->CanvasGroupIsActive;
    }
    static void Press(const engine::Ref<XUI_Button>& b) {
        ASSERT_TRUE(b);
        b->onClick.Invoke();
    }
    static std::shared_ptr<engine::Sprite> IconSprite(const std::string& atlas, const std::string& name) {
        std::shared_ptr<engine::Sprite> found;
        SpriteAtlasMgr::LoadSprite(atlas, [&](std::shared_ptr<engine::SpriteAtlas> a) {
            if (a) found = a->GetSprite(name);
        });
        return found;
    }
    template <class T>
    static T* AddRow(int32_t id, const std::function<void(T&)>& fill) {
        auto row = std::make_unique<T>();
        row->id = id;
        fill(*row);
        T* raw = row.get();
        TableMgr::GetTable<T>().SetSection(id, std::move(row));
        return raw;
    }

    BundledResources resources;
    engine::Engine engine{engine::EngineOptions{.fast = true, .frameStep = 0.05}};
    std::vector<std::string> tips;  // floating tips shown
    std::unique_ptr<RankPatch> tip;
};
