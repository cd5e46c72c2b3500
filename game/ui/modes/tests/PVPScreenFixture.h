#pragma once
// The versus, endless and box-shoot screens' test world: the rank screens' world (bundled
// content, UI root, fresh profile, fixed server time, 20 frames a second, tips recorded)
// with the server time sync answered by the test and the pop-ups these screens open but
// do not own reset.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/config/ModeDeploy.h"
#include "game/kernel/TimeUtility.h"
#include "game/modes/PVPMgr.h"
#include "game/platform/testing/AdAnswers.h"
#include "game/presentation/Sound.h"
#include "game/presentation/testing/UiSoundCalls.h"
#include "game/progress/BoxDataMgr.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/modes/tests/RankFixture.h"
#include "game/ui/shop/UiItemNotEnough.h"
#include "game/ui/shop/UiRewardView.h"
#include "game/ui/shop/testing/ItemNotEnoughCalls.h"

class PVPScreenTest : public RankTest {
protected:
    void SetUp() override {
        RankTest::SetUp();
        // The device clock stands still, so the server time moves only when a test moves it.
        engine::WallClock::SetFixedUtc(engine::DateTime::FromUnixSeconds(kNow));
        TimeUtility::SetServerTimeStamp(kNow);
        Sound::ResetForTesting();
        AdAnswers::Reset();
        UiRewardView::ResetForTesting();
        PVPMgr::PVPData().rewardBoxesList.clear();
        syncs = 0;
        syncOk = true;
        sync = std::make_unique<RankPatch>("TimeUtility.SyncTime", [this](hp::Call& call) {
            ++syncs;
            if (syncHeld) {
                heldSync = call.Arg<std::function<void(bool)>>(0);
                return;
            }
            call.Arg<std::function<void(bool)>>(0)(syncOk);
        });
        // The reward view goes through the reward queue: what it was asked to show is enough here.
        rewardShown.clear();
        rewardAnimated.clear();
        reward = std::make_unique<RankPatch>("UiRewardView.Show", [this](hp::Call& call) {
            rewardShown.push_back(call.Arg<std::vector<ItemIconData>>(0));
            rewardAnimated.push_back(call.Arg<bool>(1));
        });
    }
    void TearDown() override {
        reward.reset();
        sync.reset();
        AdAnswers::Reset();
        UiRewardView::ResetForTesting();
        PVPMgr::PVPData().rewardBoxesList.clear();
        engine::WallClock::Reset();
        RankTest::TearDown();
    }

    // Loads may take many frames on a loaded machine: a longer wait than the rank tests'.
    bool StepUntil(const std::function<bool()>& done, int frames = 2000) { return RankTest::StepUntil(done, frames); }
    // The newest shown view of T, waiting long enough for a loaded machine.
    template <class T>
    T* Newest() {
        StepUntil([] { return !Views<T>().empty(); }, 2000);
        return NewView<T>();
    }
    // A bundled template made into objects under the Main layer.
    static engine::GameObject* Place(const std::string& path) {
        engine::GameObject* go = ResourcesDatabase::Instantiate(ResourcesDatabase::LoadImmediately(path));
        EXPECT_NE(go, nullptr) << path;
        if (go) go->GetTransform()->SetParent(XUI_Manager::GetCanvas(XUI_Layer::Main), false);
        return go;
    }
    static PVPBoxData& AddBox(int32_t itemId, int32_t boxId, int32_t start) {
        PVPBoxData box;
        box.itemID = itemId;
        box.boxID = boxId;
        box.unlockStartTime = start;
        PVPMgr::PVPData().rewardBoxesList.push_back(box);
        return PVPMgr::PVPData().rewardBoxesList.back();
    }
    // Box rows: 900 a timed one (10800 s, 6 per 18 minutes), 901 one without delay.
    void AddBoxRows() {
        AddRow<PVPBoxDeploy>(900, [](PVPBoxDeploy& r) {
            r.unlockTime = 10800;
            r.unlockCostPer18Min = 6;
            r.ItemPool = {{1, 100}};
            r.itemNum1 = 10;
            r.ItemCFG1 = r.ItemCFG2 = r.ItemCFG3 = r.ItemCFG4 = {{1, 100}};
            r.cashRange = {100, 200};
            r.openEffect = "fx_box_open";
            r.VipItemPool = {{2, 1}};
            r.vipItemNum = 1;
        });
        AddRow<PVPBoxDeploy>(901, [](PVPBoxDeploy& r) {
            r.noDelay = true;
            r.ItemPool = {{1, 100}};
            r.ItemCFG1 = r.ItemCFG2 = r.ItemCFG3 = r.ItemCFG4 = {{1, 100}};
            r.cashRange = {10, 20};
            r.openEffect = "fx_box_open";
            r.VipItemPool = {{2, 1}};
            r.vipItemNum = 1;
        });
    }

    size_t SoundsOf(int32_t id) const { return uiSounds.Count(id); }

    UiSoundCalls uiSounds;
    ItemNotEnoughCalls shortages;  // the not-enough pop-ups asked for
    int syncs = 0;
    bool syncOk = true;
    bool syncHeld = false;
    std::function<void(bool)> heldSync;
    std::unique_ptr<RankPatch> sync;
    std::vector<std::vector<ItemIconData>> rewardShown;
    std::vector<bool> rewardAnimated;
    std::unique_ptr<RankPatch> reward;
};
