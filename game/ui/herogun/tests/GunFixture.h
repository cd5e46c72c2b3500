/*
 * Builds and tears down the state that the gun-screen tests share: SetUp resets static managers
 * and installs patches that push intercepted calls into vectors on the fixture, and TearDown
 * removes the patches before it resets state again. Table overrides are looked up when a table is
 * read, so replacing one means storing its text and dropping what is loaded. Views arrive over
 * engine frames, so the helpers ask for one and step the engine until it exists or the frames run
 * out. Model requests wait in a list with their callbacks until Deliver answers one by index.
 */
#pragma once
// The gun screens' test world: the bundled content packed and loaded through the resource
// database (tables may be replaced by name), a 1080 x 1920 UI root, a fresh profile with
// the starting gun 10001 and a fast engine clock. Tips, the item source view, the timed
// box checkpoints, jumps and gun models are recorded through patches; a model request is
// answered only when a test delivers it.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/script/HotfixSlots.h"
#include "engine/script/testing/ScopedPatch.h"
#include "game/combat/testing/BundledResources.h"
#include "game/config/RechargeDeploy.h"
#include "game/config/SeasonDeploy.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"
#include "game/modes/StreetDataMgr.h"
#include "game/platform/SDKUtils.h"
#include "game/presentation/Sound.h"
#include "game/presentation/testing/UiSoundCalls.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/progress/MailDataMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/tutorial/testing/GuideCalls.h"
#include "game/ui/framework/UIModelUtil.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_CacheInstance.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/testing/TestUiRoot.h"
#include "game/ui/herogun/UiGunReward.h"
#include "game/ui/herogun/UiGunSkinReward.h"
#include "game/ui/herogun/UiGunView.h"
#include "game/ui/herogun/testing/GunRewardCalls.h"
#include "game/ui/shop/UiItemNotEnough.h"
#include "game/ui/shop/UiRewardView.h"
#include "game/ui/shop/testing/ItemNotEnoughCalls.h"

using GunPatch = hp::ScopedPatch;

class GunTest : public ::testing::Test {
protected:
    // The captured arguments of one CreateGunModel call; the callback is kept so that Deliver can
    // run it later.
    struct ModelRequest {
        std::string path;
        engine::Ref<engine::Transform> parent;
        UIModelUtil::GunCallback callback;
    };

    void SetUp() override {
        ASSERT_TRUE(resources.ok) << resources.error;
        TableSource::SetReader([this, folder = TableSource::Folder("content")](const std::string& path) {
            // An override applies when its name occurs anywhere in the path, and the first match
            // in the map's alphabetical order wins, so a short name can replace several tables.
            for (const auto& [name, text] : tables)
                if (path.find(name) != std::string::npos) return std::optional<std::string>(text);
            return folder(path);
        });
        // Drops tables loaded before the new reader was set, so that later lookups go through it.
        TableDatabase::UnLoadAll();
        resources.StartDatabase();
        TestUiRoot::Make(true, {1080, 1920});
        PlayerDataMgr::ResetForTesting();
        EquipDataMgr::ResetForTesting();
        PlayerDataMgr::CreatePlayerData(7, "gun");
        EquipDataMgr::CreateEmptyData(4);
        MailDataMgr::CreateMailData();
        StreetDataMgr::ClearStreetInfo();
        StreetDataMgr::CurrentStreetId = 1;
        Sound::ResetForTesting();
        AutoRewardMgr::ResetForTesting();
        UiRewardView::ResetForTesting();
        // Static hooks outlive a test; clearing them keeps a closer left by an earlier test out of
        // this one.
        UiGunReward::CloseNewest = nullptr;
        UiGunSkinReward::CloseNewest = nullptr;
        GuideMgr::FinishedGuides.clear();
        GuideMgr::GuideButtons.clear();
        SDKUtils::Calls.clear();
        // Unlike GunRewardCalls, the patches from here on do not run call.Body(), so the call is
        // recorded and goes no further.
        patches.push_back(std::make_unique<GunPatch>(
            "UiPanelTips.Show", [this](hp::Call& call) { tips.push_back(call.Arg<std::string>(0)); }));
        patches.push_back(std::make_unique<GunPatch>(
            "UiItemDrop.Show", [this](hp::Call& call) { sourceViews.push_back(call.Arg<int32_t>(0)); }));
        patches.push_back(std::make_unique<GunPatch>("RechargeDataMgr.CheckNewTimingBox", [this](hp::Call& call) {
            checkpoints.push_back(call.Arg<ETimingBoxCheck>(0));
        }));
        patches.push_back(std::make_unique<GunPatch>("LockDataMgr.GoToView", [this](hp::Call& call) {
            jumps.emplace_back(call.Arg<EGoto>(0), call.Arg<int32_t>(1));
        }));
        patches.push_back(std::make_unique<GunPatch>("UIModelUtil.CreateGunModel", [this](hp::Call& call) {
            models.push_back({call.Arg<std::string>(0), engine::Ref<engine::Transform>(call.Arg<engine::Transform*>(1)),
                              call.Arg<UIModelUtil::GunCallback>(2)});
        }));
    }
    void TearDown() override {
        // The patch lambdas write to members declared after this vector, which are destroyed
        // before it. Clearing it here uninstalls them while those members still exist.
        patches.clear();
        AutoRewardMgr::ResetForTesting();
        UiRewardView::ResetForTesting();
        XUI_CacheInstance::ClearAll();
        XUI_Manager::InstDic.clear();
        PlayerDataMgr::ResetForTesting();
        EquipDataMgr::ResetForTesting();
        // Unset is not the same as 0, which tests use as a street value of its own.
        StreetDataMgr::CurrentStreetId.reset();
        GuideMgr::FinishedGuides.clear();
        // The reader captures this fixture, so it must not stay installed once the fixture is
        // gone.
        TableSource::ResetReader();
        TableDatabase::UnLoadAll();
    }

    // A table text in place of the bundled one (resource path part, e.g.
    // "battle/item/item_skin"); takes effect at the table's next load.
    void SetTable(const std::string& name, const std::string& text) {
        tables[name] = text;
        // Unloads all tables, not just the named one, so look rows up again after this call.
        TableDatabase::UnLoadAll();
    }
    void Step(int frames = 1) { engine.Step(frames); }
    bool StepUntil(const std::function<bool()>& done, int frames = 120) {
        // The condition is checked before each frame and once more on return, so it must stay true
        // once it holds. One that already holds costs no frame.
        for (int i = 0; i < frames && !done(); ++i) engine.Step(1);
        return done();
    }
    void StepGame(float seconds) {
        // The small tolerance keeps rounding in the clock from costing one extra frame.
        const double end = engine::Time::GameTimeAsDouble() + seconds - 1e-4;
        while (engine::Time::GameTimeAsDouble() < end) engine.Step(1);
    }
    void StepReal(float seconds) {
        // Measured on the unscaled clock, so a changed time scale does not alter the wait.
        const float end = engine::Time::UnscaledTime() + seconds - 1e-4f;
        while (engine::Time::UnscaledTime() < end) engine.Step(1);
    }
    // The Single view of T once the manager has delivered it.
    template <class T>
    T* ShowView() {
        T* shown = nullptr;
        XUI_Manager::Show<T>([&shown](T* v) { shown = v; });
        // If the view is not delivered within 120 frames, the result is null.
        StepUntil([&] { return shown != nullptr; });
        return shown;
    }
    // The newest open pop-up of T that is not closing.
    template <class T>
    T* Newest() {
        T* found = nullptr;
        for (T* v : engine::GameObject::FindObjectsOfType<T>(false))
            if (v->GetGameObject()->ActiveSelf()) found = v;
        return found;
    }
    // The next pop-up of T not handed out before.
    template <class T>
    T* WaitFor() {
        T* found = nullptr;
        StepUntil([&] {
            for (T* v : engine::GameObject::FindObjectsOfType<T>(false)) {
                // Compared by game object, so an object reused for a later pop-up counts as handed
                // out already and is not returned again.
                const engine::Ref<engine::GameObject> go(v->GetGameObject());
                if (v->GetGameObject()->ActiveSelf() && std::find(seen.begin(), seen.end(), go) == seen.end())
                    found = v;
            }
            return found != nullptr;
        });
        if (found) seen.emplace_back(found->GetGameObject());
        return found;
    }
    // The gun tab as the main city opens it.
    UiGunView* OpenGunTab() {
        UiGunView* view = ShowView<UiGunView>();
        // Showing the view does not switch the tab on; that is a separate call.
        if (view) view->OnSwitch(true);
        return view;
    }
    // Answers the newest model request with a model of one renderer with two materials.
    engine::GameObject* Deliver(size_t index) {
        // The index counts requests from the oldest, so models.size() - 1 is the latest; with no
        // requests that wraps to a huge value and is caught here. Requests stay in the list, so
        // delivering the same index twice runs its callback twice.
        if (index >= models.size()) return nullptr;
        engine::GameObject* gun = engine::GameObject::Create("GunModel");
        engine::GameObject* body = engine::GameObject::Create("Body");
        body->GetTransform()->SetParent(gun->GetTransform(), false);
        auto* renderer = body->AddComponent<engine::MeshRenderer>();
        renderer->SetMaterials({std::make_shared<engine::Material>(), std::make_shared<engine::Material>()});
        if (models[index].callback) models[index].callback(gun, models[index].path);
        return gun;
    }
    // The marker tells a missing text component from one whose text is empty.
    static std::string TextOf(const engine::Ref<XUI_Text>& t) { return t ? t->GetBaseText() : "<none>"; }
    template <class T>
    static bool Shown(const engine::Ref<T>& c) {
        // Looks at the whole hierarchy, so a component under a hidden parent does not count as
        // shown.
        return c && c->GetGameObject()->ActiveInHierarchy();
    }
    static void Press(const engine::Ref<XUI_Button>& b) {
        ASSERT_TRUE(b);
        // Runs the handler directly, without asking whether the button is visible or interactable,
        // which lets a test send a stale tap to a hidden button.
        b->onClick.Invoke();
    }
    size_t SoundsOf(int32_t id) const { return uiSounds.Count(id); }
    static std::shared_ptr<SlotInfo> Own(int32_t gunId, int32_t level) {
        return EquipDataMgr::AutoGenEquipInBag(gunId, level);
    }

    // Declared before the engine, so the bundled content is built first and destroyed last.
    BundledResources resources;
    engine::Engine engine{engine::EngineOptions{.fast = true}};
    std::map<std::string, std::string> tables;
    std::vector<std::unique_ptr<GunPatch>> patches;
    GuideCalls guides;
    GunRewardCalls gunPopups;      // the new-gun and new-skin pop-ups asked for
    ItemNotEnoughCalls shortages;  // the not-enough pop-ups asked for
    UiSoundCalls uiSounds;
    std::vector<std::string> tips;
    std::vector<int32_t> sourceViews;
    std::vector<ETimingBoxCheck> checkpoints;
    std::vector<std::pair<EGoto, int32_t>> jumps;
    std::vector<ModelRequest> models;
    std::vector<engine::Ref<engine::GameObject>> seen;
};
