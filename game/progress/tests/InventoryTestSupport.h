/*
 * Gives each derived test a freshly reset set of static managers: SetUp chooses storage and table
 * source, resets, then creates the profile and equipment record, and TearDown resets again and
 * unloads the tables. The managers are shared by the whole process, so anything a test changes in
 * them lasts until the next Reset. The counting helpers read that shared state directly, while
 * StepSeconds moves game time on so that timed work, such as saving, can happen.
 */
#pragma once
// The inventory tests' world: the bundled tables, private storage, a new profile and a
// new equipment record (the starting gun 10001 in the bag), recorded play events and
// analytics calls, and every manager's static state reset.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/config/TableDatabase.h"
#include "game/modes/PVPMgr.h"
#include "game/modes/StreetDataMgr.h"
#include "game/platform/SDKUtils.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/HeroDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/storage/LogMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/tests/StorageTestSupport.h"
#include "game/tutorial/UIGuide.h"
#include "game/ui/herogun/UiGunReward.h"
#include "game/ui/herogun/UiGunSkinReward.h"
#include "game/ui/herogun/testing/GunRewardCalls.h"

namespace inventorytest {

class InventoryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        storagetest::UsePersistent();
        TableSource::SetReader(TableSource::Folder("content"));
        Reset();
        LogMgr::RecordForTesting = true;
        PlayerDataMgr::CreatePlayerData(7, "inventory-test");
        PlayerDataMgr::SetGold(1000);
        EquipDataMgr::CreateEmptyData(4);
    }
    void TearDown() override {
        Reset();
        LogMgr::RecordForTesting = false;
        TableSource::ResetReader();
        // Tests edit table rows in place, for example an item's rarity, so the tables are dropped
        // here to keep those edits from the next test.
        TableDatabase::UnLoadAll();
    }
    static void Reset() {
        PlayerDataMgr::ResetForTesting();
        EquipDataMgr::ResetForTesting();
        HeroDataMgr::ResetForTesting();
        ItemMgr::ResetForTesting();
        AutoRewardMgr::ResetForTesting();
        StreetDataMgr::ClearStreetInfo();
        StreetDataMgr::CurrentStreetId = 1;
        UIGuide::Shown = false;
        UiGunReward::CloseNewest = nullptr;
        UiGunSkinReward::CloseNewest = nullptr;
        LogMgr::Events.clear();
        SDKUtils::Calls.clear();
    }
    // An item without an entry counts as 0, and looking it up adds no entry.
    static int64_t Bag(int32_t itemId) {
        const int64_t* n = EquipDataMgr::Data()->BagItemData.Find(itemId);
        return n ? *n : 0;
    }
    static size_t Pieces(int32_t itemId) {
        size_t n = 0;
        for (const auto& s : EquipDataMgr::Data()->BagEquipData)
            if (s->ItemData->ItemId == itemId) ++n;
        return n;
    }
    static size_t EventCount(const std::string& name) {
        size_t n = 0;
        for (const auto& e : LogMgr::Events)
            if (e.name == name) ++n;
        return n;
    }
    // Runs whole frames until the time is reached, so it can overshoot by part of a frame.
    // MailDataMgr is not updated here; mail tests call its Update themselves.
    void StepSeconds(double seconds) {
        const double until = engine::Time::GameTimeAsDouble() + seconds;
        while (engine::Time::GameTimeAsDouble() < until) {
            engine.Step();
            EquipDataMgr::Update();
            ItemMgr::Update();
            PlayerDataMgr::Update();
        }
    }

    engine::Engine engine{engine::EngineOptions{.fast = true}};
    GunRewardCalls gunPopups;  // the new-gun and new-skin pop-ups asked for
};

}  // namespace inventorytest
