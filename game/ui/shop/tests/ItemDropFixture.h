#pragma once
// The item source view's and the box opening's test world: the bundled content packed and
// loaded through the resource database, a 1080 x 1920 UI root, a fresh profile, the effect
// factory and a fast engine clock. Steps tick the reward queue as the game world does.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/script/HotfixSlots.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/testing/BundledResources.h"
#include "game/config/LanguageMgr.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"
#include "game/modes/SeasonDataMgr.h"
#include "game/platform/MaincityBtnClick.h"
#include "game/platform/SDKUtils.h"
#include "game/platform/testing/ButtonClicks.h"
#include "game/presentation/EffectFactory.h"
#include "game/presentation/Sound.h"
#include "game/presentation/testing/UiSoundCalls.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/storage/LockDataMgr.h"
#include "game/storage/LogMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/SystemDataMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/testing/TestUiRoot.h"
#include "game/ui/shop/UiBoxItemBind.h"
#include "game/ui/shop/UiItemNotEnough.h"
#include "game/ui/shop/UiRewardView.h"
#include "game/ui/shop/UiShopWindow.h"
#include "game/ui/shop/testing/ItemNotEnoughCalls.h"
#include "game/ui/shop/testing/RewardViewCalls.h"
#include "game/ui/shop/testing/ShopWindowCalls.h"
#include "game/ui/shop/tests/ShopPatch.h"

class ItemSourceAndBoxTest : public ::testing::Test {
protected:
    ButtonClicks clickCalls;       // the presses reported to the click telemetry
    ShopWindowCalls shopWindows;   // the shop windows asked for
    RewardViewCalls rewardGrids;   // the reward grids opened
    ItemNotEnoughCalls shortages;  // the not-enough pop-ups asked for

    struct Jump {
        EGoto to = EGoto::None;
        int32_t param = 0;
        bool operator==(const Jump&) const = default;
    };

    void SetUp() override {
        ASSERT_TRUE(resources.ok) << resources.error;
        TableSource::SetReader(TableSource::Folder("content"));
        TableDatabase::UnLoadAll();
        // The captions and names read as their source texts.
        SystemDataMgr::SetCurrentLanguage(LanguageType::SimpleCN);
        resources.StartDatabase();
        TestUiRoot::Make(true, {1080, 1920});
        PlayerDataMgr::ResetForTesting();
        PlayerDataMgr::CreatePlayerData(7001, "shop");
        EquipDataMgr::CreateEmptyData(4);
        LogMgr::Events.clear();
        LogMgr::RecordForTesting = true;
        SDKUtils::Calls.clear();
        Sound::ResetForTesting();
        AutoRewardMgr::ResetForTesting();
        UiRewardView::ResetForTesting();
        clickCalls.clicks.clear();
        SeasonDataMgr::SeasonInited = false;
        SeasonDataMgr::SeasonList().clear();
        EffectFactory::Init();
        // A jump acts only in the main city; the tests read where it was asked to go.
        goToView = std::make_unique<ShopPatch>("LockDataMgr.GoToView", [this](hp::Call& call) {
            jumps.push_back({call.Arg<EGoto>(0), call.Arg<int32_t>(1)});
            call.SetVoidResult();
        });
    }
    void TearDown() override {
        goToView.reset();
        SeasonDataMgr::SeasonInited = false;
        SeasonDataMgr::SeasonList().clear();
        UiRewardView::ResetForTesting();
        AutoRewardMgr::ResetForTesting();
        EffectFactory::ClearAll();
        XUI_Manager::InstDic.clear();
        PlayerDataMgr::ResetForTesting();
        SystemDataMgr::SetCurrentLanguage(LanguageType::English);
        LanguageMgr::DestroyInstance();
        TableSource::ResetReader();
        TableDatabase::UnLoadAll();
    }

    // One frame, then the reward queue's tick.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(1);
            AutoRewardMgr::Update();
        }
    }
    bool StepUntil(const std::function<bool()>& done, int frames = 120) {
        for (int i = 0; i < frames && !done(); ++i) Step();
        return done();
    }
    // Steps until that much unscaled time has passed.
    void StepReal(float seconds) {
        const float end = engine::Time::UnscaledTime() + seconds - 1e-4f;
        while (engine::Time::UnscaledTime() < end) Step();
    }
    // The Single view of T once the manager has delivered it.
    template <class T>
    T* Instance() {
        StepUntil([] {
            T* v = XUI_Manager::GetInstance<T>();
            return v && v->InOpen;
        });
        return XUI_Manager::GetInstance<T>();
    }
    static std::vector<std::string> QueueComments() {
        std::vector<std::string> out;
        for (const AutoRewardMgr::AutoRewardGetData& e : AutoRewardMgr::RewardGetQueue) out.push_back(e.Comment);
        return out;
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

    // A box entry as the shop's box strip holds it, under the Main layer, filled for boxId.
    static UiBoxItemBind* MakeBoxEntry(int32_t boxId) {
        engine::RectTransform* root = engine::RectTransform::Create("BoxItem", XUI_Manager::GetCanvas(XUI_Layer::Main));
        root->GetGameObject()->SetActive(false);
        auto child = [root](const char* name) { return engine::RectTransform::Create(name, root)->GetGameObject(); };
        auto* entry = root->GetGameObject()->AddComponent<UiBoxItemBind>();
        entry->Title = child("Title")->AddComponent<XUI_Text>();
        entry->Icon = child("Icon")->AddComponent<XUI_Image>();
        entry->IconBg = child("IconBg")->AddComponent<XUI_Image>();
        entry->Btn = child("Btn")->AddComponent<XUI_Button>();
        entry->Desc = child("Desc")->AddComponent<XUI_Text>();
        entry->NeedTxt = child("NeedTxt")->AddComponent<XUI_Text>();
        entry->NeedIcon = child("NeedIcon")->AddComponent<XUI_Image>();
        root->GetGameObject()->SetActive(true);
        entry->Refersh(boxId);
        return entry;
    }
    // The sounds of the interface played so far.
    int Played(int32_t soundId) const { return static_cast<int>(uiSounds.Count(soundId)); }

    BundledResources resources;
    engine::Engine engine{engine::EngineOptions{.fast = true}};
    UiSoundCalls uiSounds;
    std::vector<Jump> jumps;
    std::unique_ptr<ShopPatch> goToView;
};
