#pragma once
// The shop widgets' test world: the bundled content packed and loaded through the resource
// database, a 1080 x 1920 UI root, a fresh profile (gold, diamonds, the starting gun 10001)
// and a fast engine clock; the pop-ups these widgets open but do not own are stand-ins
// whose records start empty.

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
#include "engine/tween/Tween.h"
#include "game/combat/testing/BundledResources.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/platform/AdMgr.h"
#include "game/platform/testing/AdAnswers.h"
#include "game/presentation/Sound.h"
#include "game/presentation/testing/UiSoundCalls.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/progress/MailDataMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_CacheInstance.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/testing/TestUiRoot.h"
#include "game/ui/herogun/UiGunLevelUpDialog.h"
#include "game/ui/herogun/UiGunReward.h"
#include "game/ui/herogun/testing/GunRewardCalls.h"
#include "game/ui/maincity/UiGoldPower.h"
#include "game/ui/modes/UIPVPBoxSimpleInfo.h"
#include "game/ui/modes/testing/PVPBoxInfoCalls.h"
#include "game/ui/shop/UiItemDrop.h"
#include "game/ui/shop/UiItemNotEnough.h"
#include "game/ui/shop/UiRewardIcon.h"
#include "game/ui/shop/UiRewardView.h"
#include "game/ui/shop/testing/ItemNotEnoughCalls.h"
#include "game/ui/shop/testing/RewardViewCalls.h"
#include "game/ui/shop/tests/ShopPatch.h"

class ShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(resources.ok) << resources.error;
        TableSource::SetReader(TableSource::Folder("content"));
        TableDatabase::UnLoadAll();
        resources.StartDatabase();
        MakeRoot();
        PlayerDataMgr::ResetForTesting();
        EquipDataMgr::ResetForTesting();
        PlayerDataMgr::CreatePlayerData(7, "shop");
        EquipDataMgr::CreateEmptyData(4);
        MailDataMgr::CreateMailData();
        Sound::ResetForTesting();
        AutoRewardMgr::ResetForTesting();
        UiGoldPower::ResetForTesting();
        AdAnswers::Reset();
        UiRewardView::ResetForTesting();
        UiGunReward::CloseNewest = nullptr;
        sourceViews.clear();
        // The item source view is recorded, not opened: its own tests open it.
        sources = std::make_unique<ShopPatch>("UiItemDrop.Show",
                                              [this](hp::Call& call) { sourceViews.push_back(call.Arg<int32_t>(0)); });
        flights = std::make_unique<ShopPatch>("GlidexUtility.PlayAnimation", [this](hp::Call& call) {
            flown.push_back({call.Arg<int32_t>(0), call.Arg<int64_t>(1)});
            call.Body();
        });
    }
    void TearDown() override {
        flights.reset();
        sources.reset();
        AdAnswers::Reset();
        AutoRewardMgr::ResetForTesting();
        UiRewardView::ResetForTesting();
        XUI_CacheInstance::ClearAll();
        XUI_Manager::InstDic.clear();
        PlayerDataMgr::ResetForTesting();
        EquipDataMgr::ResetForTesting();
        TableSource::ResetReader();
        TableDatabase::UnLoadAll();
    }

    // The UI root of the test: one built in code (the acceptance takes the launcher's).
    virtual void MakeRoot() { TestUiRoot::Make(true, {1080, 1920}); }
    void Step(int frames = 1) { engine.Step(frames); }
    bool StepUntil(const std::function<bool()>& done, int frames = 120) {
        for (int i = 0; i < frames && !done(); ++i) engine.Step(1);
        return done();
    }
    void StepReal(float seconds) {
        const float end = engine::Time::UnscaledTime() + seconds - 1e-4f;
        while (engine::Time::UnscaledTime() < end) engine.Step(1);
    }
    static ItemIconData Stack(int32_t itemId, int64_t count) { return ItemIconData{itemId, count, nullptr, false}; }
    // The reward queue's waiting pop-ups, in order.
    static std::vector<std::string> QueueComments() {
        std::vector<std::string> out;
        for (const auto& e : AutoRewardMgr::RewardGetQueue) out.push_back(e.Comment);
        return out;
    }
    // Runs the reward queue until a reward view not seen before is up and filled (null
    // when none came).
    UiRewardView* NextRewardView() {
        UiRewardView* shown = nullptr;
        StepUntil([&] {
            AutoRewardMgr::Update();
            for (UiRewardView* v : engine::GameObject::FindObjectsOfType<UiRewardView>(false)) {
                if (std::find(seenViews.begin(), seenViews.end(), engine::Ref<UiRewardView>(v)) != seenViews.end())
                    continue;
                const bool extra = v->Bind() && v->Bind()->extraRewardVIP &&
                                   v->Bind()->extraRewardVIP->GetGameObject()->ActiveSelf();
                if (!v->RewardIcons().empty() || extra) shown = v;
            }
            return shown != nullptr;
        });
        if (shown) seenViews.emplace_back(shown);
        return shown;
    }
    // The Single view of T once the manager has delivered it and it is active.
    template <class T>
    T* OpenView() {
        StepUntil([] {
            T* v = XUI_Manager::GetInstance<T>();
            return v && v->GetGameObject()->ActiveSelf();
        });
        T* v = XUI_Manager::GetInstance<T>();
        return v && v->GetGameObject()->ActiveSelf() ? v : nullptr;
    }
    // The text as the code set it (before the label's own translation).
    static std::string TextOf(const engine::Ref<XUI_Text>& t) { return t ? t->GetBaseText() : "<none>"; }
    static void Press(const engine::Ref<XUI_Button>& b) {
        ASSERT_TRUE(b);
        b->onClick.Invoke();
    }
    // The pending rewarded ad ends, watched or not (false when none is pending). Every
    // answer to an ad in these tests goes through here.
    static bool AnswerAd(bool watched) { return AdAnswers::FinishAd(watched); }
    size_t SoundsOf(int32_t id) const { return uiSounds.Count(id); }

    struct Flight {
        int32_t itemId;
        int64_t count;
        bool operator==(const Flight&) const = default;
    };

    BundledResources resources;
    engine::Engine engine{engine::EngineOptions{.fast = true}};
    UiSoundCalls uiSounds;
    PVPBoxInfoCalls boxInfos;      // the PVP box pop-ups asked for
    GunRewardCalls gunPopups;      // the new-gun and new-skin pop-ups asked for
    RewardViewCalls rewardGrids;   // the reward grids opened
    ItemNotEnoughCalls shortages;  // the not-enough pop-ups asked for
    std::vector<Flight> flown;
    std::vector<engine::Ref<UiRewardView>> seenViews;
    std::unique_ptr<ShopPatch> flights;
    std::vector<int32_t> sourceViews;  // item ids the item source view was asked for
    std::unique_ptr<ShopPatch> sources;
};
