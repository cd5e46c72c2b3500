#pragma once
// The task tests' world: the bundled tables, private storage, fixture guns (stand-in
// pointers whose item ids the gun lookup answers) and tasks made from rows in code.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "game/config/TableDatabase.h"
#include "game/config/TaskPoolDeploy.h"
#include "game/modes/StreetTask.h"
#include "game/progress/TaskConditionBase.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/tests/StorageTestSupport.h"

namespace tasktest {

// The bundled guns: 10001 pistol (white), 10002 rifle (green), 10003 sniper (blue).
inline std::array<char, 3> gunSlots{};
inline Gun* FixtureGun(int32_t itemId) {
    return reinterpret_cast<Gun*>(&gunSlots[static_cast<size_t>(itemId - 10001)]);
}
inline int32_t FixtureGunItemId(const Gun* gun) {
    const char* at = reinterpret_cast<const char*>(gun);
    for (size_t i = 0; i < gunSlots.size(); ++i)
        if (at == &gunSlots[i]) return static_cast<int32_t>(10001 + i);
    return 0;
}

// A row and its task, kept together.
struct RowTask {
    RowTask(const std::string& condClass, const std::string& condParam, int32_t total) {
        row.CondClass = condClass;
        row.CondParam = condParam;
        row.TotalProgress = total;
        task = std::make_unique<StreetTask>(&row);
    }
    TaskPoolDeploy row;
    std::unique_ptr<StreetTask> task;
};

class TaskFixture : public ::testing::Test {
protected:
    void SetUp() override {
        storagetest::UsePersistent();
        TableSource::SetReader(TableSource::Folder("content"));
        PlayerDataMgr::ResetForTesting();
        TaskConditionBase::GunItemId = FixtureGunItemId;
    }
    void TearDown() override {
        TaskConditionBase::GunItemId = nullptr;
        PlayerDataMgr::ResetForTesting();
        TableSource::ResetReader();
        TableDatabase::UnLoadAll();
    }
    engine::Engine engine{engine::EngineOptions{.fast = true}};
};

}  // namespace tasktest
