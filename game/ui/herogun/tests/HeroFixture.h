#pragma once
// The hero screens' test world: the bundled content, a 1080 x 1920 UI root, a fresh
// profile with its hero cache built, and a fast engine clock. HeroPatch replaces one
// patchable method while alive (a recorder calls the body on).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/script/HotfixSlots.h"
#include "engine/script/testing/ScopedPatch.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/testing/BundledResources.h"
#include "game/config/TableDatabase.h"
#include "game/kernel/Dbg.h"
#include "game/modes/StreetDataMgr.h"
#include "game/platform/SDKUtils.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/HeroDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/progress/MailDataMgr.h"
#include "game/storage/LogMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/testing/TestUiRoot.h"
#include "game/ui/shop/testing/ItemNotEnoughCalls.h"

using HeroPatch = hp::ScopedPatch;

class HeroScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(resources.ok) << resources.error;
        TableSource::SetReader(TableSource::Folder("content"));
        TableDatabase::UnLoadAll();
        resources.StartDatabase();
        TestUiRoot::Make(true, {1080, 1920});
        PlayerDataMgr::ResetForTesting();
        PlayerDataMgr::CreatePlayerData(7301, "hero");
        EquipDataMgr::CreateEmptyData(4);
        MailDataMgr::CreateMailData();
        LogMgr::Events.clear();
        LogMgr::RecordForTesting = true;
        SDKUtils::Calls.clear();
        Dbg::isDebugBuild = false;
        HeroDataMgr::Init();
        // A new profile names no hero row as its battle hero: street 1's default one.
        StreetDataMgr::GetStreetInfo(1);
        HeroDataMgr::SelectCurEquipHero(1001);
    }
    void TearDown() override {
        XUI_Manager::InstDic.clear();
        PlayerDataMgr::ResetForTesting();
        TableSource::ResetReader();
        TableDatabase::UnLoadAll();
    }

    void Step(int frames = 1) { engine.Step(frames); }
    bool StepUntil(const std::function<bool()>& done, int frames = 120) {
        for (int i = 0; i < frames && !done(); ++i) engine.Step(1);
        return done();
    }
    // Steps until that much game time has passed.
    void StepSeconds(float seconds) {
        const float end = engine::Time::GameTime() + seconds - 1e-4f;
        while (engine::Time::GameTime() < end) engine.Step(1);
    }
    template <class T>
    T* ShowView() {
        T* shown = nullptr;
        XUI_Manager::Show<T>([&shown](T* v) { shown = v; });
        StepUntil([&] { return shown != nullptr; });
        return shown;
    }
    // The shown view of T (Single or Multi) under its layer, or null.
    template <class T>
    static T* Find() {
        if (T* single = XUI_Manager::GetInstance<T>()) return single->GetGameObject()->ActiveSelf() ? single : nullptr;
        const XUIInfo* info = XUI_Manager::GetUiInfo<T>();
        engine::RectTransform* layer = info ? XUI_Manager::GetCanvas(info->Layer) : nullptr;
        if (!layer) return nullptr;
        T* found = layer->GetGameObject()->template GetComponentInChildren<T>();
        return found && !found->GetGameObject()->IsDestroyed() ? found : nullptr;
    }
    // The view of T once an opener has asked for it.
    template <class T>
    T* Await() {
        StepUntil([] { return Find<T>() != nullptr; });
        return Find<T>();
    }
    static std::string TextOf(const engine::Ref<XUI_Text>& t) { return t ? t->GetText() : "<none>"; }
    static void Press(const engine::Ref<XUI_Button>& b) {
        ASSERT_TRUE(b);
        b->onClick.Invoke();
    }
    static bool Active(const engine::Component* c) { return c && c->GetGameObject()->ActiveSelf(); }
    static void SetPoints(int64_t n) { ItemMgr::AddItem(6, n - ItemMgr::GetItemCount(6), "test"); }

    BundledResources resources;
    engine::Engine engine{engine::EngineOptions{.fast = true}};
    ItemNotEnoughCalls shortages;  // the not-enough pop-ups asked for
};
