/*
 * Puts the static state behind the profile code back to a known start for a test and records what
 * that code sends out. Watched events reach plain functions that append to one shared list, gold
 * changes reach a shared listener, and play events and SDK calls collect in the lists of LogMgr
 * and SDKUtils. No profile is made here, so a test creates or loads its own after this SetUp has
 * run. Timed saves happen only while StepSeconds drives the engine and PlayerDataMgr::Update
 * together.
 */
#pragma once
// The profile tests' world: private storage, the content tables with a few fixture
// tables in front, a fast engine for the game clock, and recorded events.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"
#include "game/kernel/GameEventCenter.h"
#include "game/missions/MissionDataMgr.h"
#include "game/platform/SDKUtils.h"
#include "game/progress/TaskTrigger.h"
#include "game/storage/LogMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/SystemDataMgr.h"
#include "game/storage/tests/StorageTestSupport.h"

namespace storagetest {

// Hears the gold changes on the task bus.
struct GoldListener : TaskTrigger {
    void OnGoldChange(int64_t goldCount) override {
        ++calls;
        last = goldCount;
    }
    int32_t calls = 0;
    int64_t last = 0;
};
inline GoldListener& Gold() {
    // One object for the whole process, so adding and removing the trigger use the same address.
    static GoldListener listener;
    return listener;
}

// Every event of the names below, in order.
inline std::vector<std::pair<std::string, std::any>>& SentEvents() {
    static std::vector<std::pair<std::string, std::any>> sent;
    return sent;
}

class ProfileFixture : public ::testing::Test {
protected:
    // The position in this list is the index of Record and of the listener table in Listener, so a
    // new name needs a new entry there at the same place.
    static constexpr const char* kWatched[] = {"OnChangeGold",         "OnChangeMoney", "ItemCountChanged",
                                               "OnOnceLifeFlagChange", "OnChangeNick",  "OnChangeFace"};

    void SetUp() override {
        UsePersistent();
        TableSource::Reader fixtures = TableSource::Folder("game/storage/tests/fixtures");
        TableSource::Reader content = TableSource::Folder("content");
        TableSource::SetReader([fixtures, content](const std::string& path) -> std::optional<std::string> {
            // A fixture table hides the content table of the same path. A missing or empty fixture
            // falls through to the content folder.
            std::optional<std::string> text = fixtures(path);
            if (text && !text->empty()) return text;
            return content(path);
        });
        PlayerDataMgr::ResetForTesting();
        SystemDataMgr::ResetForTesting();
        LogMgr::Events.clear();
        LogMgr::RecordForTesting = true;
        SDKUtils::Calls.clear();
        // Assigning a fresh value zeroes the counters of the shared listener before it is
        // registered again.
        Gold() = GoldListener();
        TaskTrigger::AddTaskTrigger(&Gold());
        MissionDataMgr::StreetTask = nullptr;
        MissionDataMgr::ResetForTesting();
        SentEvents().clear();
        for (const char* name : kWatched) GameEventCenter::AddListener(name, Listener(name));
    }
    void TearDown() override {
        TaskTrigger::RemoveTaskTrigger(&Gold());
        // Listener returns the same function for a name as it did in SetUp, which lets the removal
        // match the registration.
        for (const char* name : kWatched) GameEventCenter::RemoveListener(name, Listener(name));
        MissionDataMgr::StreetTask = nullptr;
        MissionDataMgr::ResetForTesting();
        PlayerDataMgr::ResetForTesting();
        SystemDataMgr::ResetForTesting();
        TableSource::ResetReader();
        TableDatabase::UnLoadAll();
    }

    // One free function per watched name (a listener is a function, not a closure).
    template <size_t I>
    static void Record(const EventArg& arg) {
        SentEvents().emplace_back(kWatched[I], arg);
    }
    static GameEventCenter::EventListener Listener(std::string_view name) {
        static const GameEventCenter::EventListener listeners[] = {Record<0>, Record<1>, Record<2>,
                                                                   Record<3>, Record<4>, Record<5>};
        for (size_t i = 0; i < std::size(kWatched); ++i)
            if (name == kWatched[i]) return listeners[i];
        // An unwatched name gives an empty listener.
        return {};
    }
    static std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& [name, arg] : SentEvents()) names.push_back(name);
        return names;
    }
    static std::vector<std::string> SdkCalls() {
        std::vector<std::string> names;
        for (const SDKUtils::Call& c : SDKUtils::Calls) names.push_back(c.prefix);
        return names;
    }

    // Runs whole frames until the game clock has moved by the given time, so 1.1 s takes about
    // eleven frames of 0.1. At time scale 0 the clock stands still and this would not return.
    void StepSeconds(double seconds) {
        const double until = engine::Time::GameTimeAsDouble() + seconds;
        while (engine::Time::GameTimeAsDouble() < until) {
            engine.Step();
            PlayerDataMgr::Update();
        }
    }

    // A member, so the clock exists before SetUp runs and until after TearDown.
    engine::Engine engine{engine::EngineOptions{.fast = true, .frameStep = 0.1}};
};

}  // namespace storagetest
