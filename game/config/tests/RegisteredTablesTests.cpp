// The bundled content: every registered table, and the start-up preload, read from
// content/ without a single error.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"
#include "game/config/LanguageMgr.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Common.h"
#include "game/kernel/Conditionable.h"

namespace {

// Both tests read the bundled tables through the fixture's reader. TearDown drops the language
// manager, the reader and the loaded tables, which are shared by the whole process, so a later
// test starts without them.
class RegisteredTablesTest : public ::testing::Test {
protected:
    void SetUp() override { TableSource::SetReader(TableSource::Folder("content")); }
    void TearDown() override {
        LanguageMgr::DestroyInstance();
        TableSource::ResetReader();
        TableDatabase::UnLoadAll();
    }

    static void ExpectNoErrors(const engine::LogCapture& log) {
        for (const engine::LogMessage& m : log.Messages())
            if (m.type == engine::LogType::Error) ADD_FAILURE() << m.text;
    }
};

TEST_F(RegisteredTablesTest, EveryRegisteredTableLoads) {
    // The capture is opened before the first load, so the check at the end covers the registered
    // tables and those read by path.
    engine::LogCapture log;
    size_t registered = 0;
    for (const engine::TypeInfo* type : engine::TypeRegistry::DerivedFrom(Conditionable::StaticType())) {
        const std::string* path = TableMgr::PathOf(type->FullName());
        // A type may derive from Conditionable without having a table path of its own; such types
        // are skipped and not counted.
        if (!path) continue;
        ++registered;
        std::shared_ptr<Table> table = TableMgr::GetTable(*type);
        ASSERT_TRUE(table) << *path;
        EXPECT_GT(table->count(), 0) << *path;
        EXPECT_EQ(table->type, type) << *path;
    }
    // The count is exact, so registering or removing a table needs a matching change here. It also
    // keeps the loop from passing when it has found nothing to load.
    EXPECT_EQ(registered, 129u);

    // The tables read by path that the bundled hero and presentation rows name.
    auto byPath = [](std::string_view className, const std::string& path) {
        const engine::TypeInfo* type = Common::GetType(className);
        // A failed ASSERT returns from this lambda only, so the remaining byPath calls still run.
        ASSERT_TRUE(type) << className;
        std::shared_ptr<Table> table = TableDatabase::Load(*type, path, true);
        ASSERT_TRUE(table) << path;
        EXPECT_GT(table->count(), 0) << path;
    };
    byPath("CreatureHitEffectDeploy", "battle/hit/creaturehit_effect");
    byPath("CreatureHitEffectDeploy", "battle/hit/creaturedie_effect");
    byPath("CreatureHitEffectDeploy", "battle/hit/bulletHitObstacleEffect");
    byPath("CharacterPropDeploy", "battle/character/chr_prop_1001");
    byPath("BulletHitSoundDeploy", "battle/sound/bullet/hit/normal");
    byPath("CreatureFootStepSoundDeploy", "battle/sound/creature/footstep/human");
    byPath("CreatureFootStepSoundDeploy", "battle/sound/creature/footstep/robot");
    ExpectNoErrors(log);
}

TEST_F(RegisteredTablesTest, StagedPreloadLoadsItsTablesOverEightFrames) {
    engine::Engine e({.fast = true});
    engine::LogCapture log;
    engine::RoutineHandle h = engine::Routines::StartOnWorld(TableMgr::StartPreload());
    // The routine must still be running before each of the eight steps and be finished after the
    // last, so a preload that ends early fails as well as one that ends late.
    for (int frame = 0; frame < 8; ++frame) {
        EXPECT_TRUE(h.Running()) << frame;
        e.Step(1);
    }
    EXPECT_FALSE(h.Running());
    size_t loaded = 0;
    for (const auto& step : TableMgr::PreloadSteps()) {
        for (std::string_view name : step) {
            const std::string* path = TableMgr::PathOf(name);
            ASSERT_TRUE(path) << name;
            EXPECT_TRUE(TableDatabase::IsCached(*path)) << *path;
            ++loaded;
        }
    }
    // This counts names over the preload steps, so a name listed in two steps would count twice.
    EXPECT_EQ(loaded, 30u);
    EXPECT_TRUE(TableDatabase::IsCached("battle/hit/creaturehit_effect"));
    EXPECT_TRUE(TableDatabase::IsCached("battle/hit/bulletHitObstacleEffect"));
    ExpectNoErrors(log);
}

}  // namespace
