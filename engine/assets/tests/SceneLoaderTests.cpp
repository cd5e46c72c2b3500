// Scene streaming from mounted folders: a single load destroys the old scene's
// objects with their hooks and keeps the persistent ones; additive loads add;
// failures complete as failed; the engine's SceneSource reads through us.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/tests/TestComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/testing/TempDir.h"

using namespace engine;
using assets_test::GunSlotBind;

namespace {

// Drives scene loads and unloads by stepping the engine, then checks which scenes and objects are
// left and which hooks ran. SceneWith builds a scene of two roots that both carry a GunSlotBind,
// of which only the second refers to the effect prefab. The fixture writes such scenes into a
// temporary tree and mounts it, Run steps a load to its end, and Logged searches the hook log.
// That log is shared state, so tests clear it just before the action whose hooks they want to see.
std::string SceneWith(const std::string& a, const std::string& b) {
    return R"({"format":"scene/1","roots":[{"name":")" + a + R"(","components":[{"type":"GunSlotBind"}]},
              {"name":")" +
           b + R"(","components":[{"type":"GunSlotBind","f":{"Effect":{"asset":"fx/Hit.prefab"}}}]}]})";
}

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Assets::ResetForTesting();
        assets_test::HookLog().clear();
        const std::string root = (engine::testing::TempDir() / "tree").string();
        assets_test::WriteResource(root, "fx/Hit.prefab", R"({"format":"tmpl/1","root":{"name":"Hit"}})");
        assets_test::WriteResource(root, "launcher/launcher.corvex", SceneWith("L1", "L2"));
        assets_test::WriteResource(root, "maincity/MainCity.corvex", SceneWith("M1", "M2"));
        // The JSON is well formed, but no component class is called "Nope", so this scene fails
        // while its content is read.
        assets_test::WriteResource(root, "broken/Broken.corvex",
                                   R"({"format":"scene/1","roots":[{"components":[{"type":"Nope"}]}]})");
        Assets::MountFolder(root);
    }
    // The engine is a member and outlives this call, so the scene source and the mounted tree are
    // taken away while it still exists.
    void TearDown() override {
        Scenes::SetSource(nullptr);
        Assets::ResetForTesting();
    }
    // A load only moves on when the engine steps. The limit of 20 frames turns a load that never
    // ends into a failed check instead of a hang. A null operation is passed through, so callers
    // test the pointer first.
    std::shared_ptr<SceneLoadOperation> Run(std::string_view name, LoadMode mode) {
        auto op = SceneLoader::LoadAsync(name, mode);
        for (int i = 0; op && !op->IsDone() && i < 20; ++i) engine.Step();
        return op;
    }
    bool Logged(const std::string& hook) {
        const auto& h = assets_test::HookLog();
        return std::find(h.begin(), h.end(), hook) != h.end();
    }
    Engine engine{{.fast = true}};
};

TEST_F(SceneLoaderTest, SingleLoadDestroysOldObjectsWithHooksAndKeepsPersistentOnes) {
    auto first = Run("launcher/launcher.corvex", LoadMode::Single);
    ASSERT_TRUE(first && first->IsDone() && first->GetScene());
    Scene* launcher = first->GetScene();
    ASSERT_EQ(launcher->RootCount(), 2);
    GameObject* kept = launcher->Roots()[0];  // L1
    // This takes L1 out of the launcher's root list at once, which is why the same index 0 gives
    // L2 for goneRef below. Taking goneRef before this call would watch the wrong object.
    Scenes::KeepAcrossScenes(kept);
    Ref<GameObject> keptRef = kept;
    Ref<GameObject> goneRef = launcher->Roots()[0];  // now L2
    // Forgets the hooks of the first load, so the checks below see only what the second one
    // caused.
    assets_test::HookLog().clear();

    auto second = Run("MainCity", LoadMode::Single);  // by scene name
    ASSERT_TRUE(second && second->IsDone());
    ASSERT_NE(second->GetScene(), nullptr);
    EXPECT_FALSE(launcher->IsLoaded());
    EXPECT_EQ(Scenes::Active(), second->GetScene());
    // The kept L1 lives on without adding to the number of loaded scenes.
    EXPECT_EQ(Scenes::Loaded().size(), 1u);
    EXPECT_TRUE(Logged("L2.Destroyed")) << "old objects get their destruction hooks";
    EXPECT_FALSE(Logged("L1.Destroyed"));
    EXPECT_TRUE(keptRef) << "the persistent object survives";
    EXPECT_FALSE(goneRef);
    EXPECT_TRUE(Logged("M1.Create"));
    // The old objects went before the new ones were made.
    const auto& h = assets_test::HookLog();
    // A missing "M1.Create" would give end() and let this comparison pass, so it relies on the
    // separate check for that entry above.
    EXPECT_LT(std::find(h.begin(), h.end(), "L2.Destroyed"), std::find(h.begin(), h.end(), "M1.Create"));
    // Root 1 is M2, the one SceneWith gives an Effect; reaching the name "Hit" through it shows
    // that the prefab was loaded with the scene.
    EXPECT_EQ(second->GetScene()->Roots()[1]->GetComponent<GunSlotBind>()->Effect->Root().name, "Hit");

    auto third = Run("launcher", LoadMode::Additive);
    ASSERT_TRUE(third && third->GetScene());
    EXPECT_EQ(Scenes::Loaded().size(), 2u);
    EXPECT_TRUE(second->GetScene()->IsLoaded());
}

TEST_F(SceneLoaderTest, UnloadAsyncDestroysTheSceneAtTheEndOfTheFrame) {
    auto city = Run("MainCity", LoadMode::Single);
    auto wall = Run("launcher", LoadMode::Additive);
    ASSERT_TRUE(city && city->GetScene() && wall && wall->GetScene());
    assets_test::HookLog().clear();
    // The call only queues the unloading: the scene stays loaded until the next Step has run.
    AsyncOperationPtr op = SceneLoader::UnloadAsync(wall->GetScene());
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->IsDone());
    EXPECT_TRUE(wall->GetScene()->IsLoaded());
    engine.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(wall->GetScene()->IsLoaded());
    EXPECT_TRUE(Logged("L1.Destroyed"));
    EXPECT_FALSE(Logged("M1.Destroyed"));

    LogCapture log;
    // A scene that is already unloaded and the persistent scene are both refused on the spot, with
    // no operation to wait for.
    EXPECT_EQ(SceneLoader::UnloadAsync(wall->GetScene()), nullptr) << "already unloaded";
    EXPECT_EQ(SceneLoader::UnloadAsync(Scenes::Persistent()), nullptr);
    // The last loaded scene is refused later than the two above: an operation is returned and
    // completes, but the scene stays and an error is logged.
    AsyncOperationPtr last = SceneLoader::UnloadAsync(city->GetScene());
    ASSERT_NE(last, nullptr);
    engine.Step();
    EXPECT_TRUE(last->IsDone());
    EXPECT_TRUE(city->GetScene()->IsLoaded()) << "the last loaded scene stays";
    EXPECT_TRUE(log.Contains(LogType::Error, "the last loaded scene"));
}

TEST_F(SceneLoaderTest, ProgressStaysAtMostNineTenthsUntilActivation) {
    // Steps by hand instead of through Run, because the progress has to be sampled after each
    // frame.
    auto op = SceneLoader::LoadAsync("launcher", LoadMode::Single);
    ASSERT_NE(op, nullptr);
    std::vector<float> seen;
    while (!op->IsDone() && seen.size() < 20) {
        engine.Step();
        seen.push_back(op->Progress());
    }
    ASSERT_TRUE(op->IsDone());
    EXPECT_GE(seen.size(), 2u) << "not done in the frame that read it";
    // Leaves out the last sample, taken after the frame that completed the load and free to be 1.
    // With three samples, only the first two must stay within 0.9.
    for (size_t i = 0; i + 1 < seen.size(); ++i) EXPECT_LE(seen[i], 0.9f);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
}

TEST_F(SceneLoaderTest, MissingOrBrokenScenesCompleteAsFailedAndLeaveTheOldScene) {
    auto good = Run("launcher", LoadMode::Single);
    ASSERT_TRUE(good && good->GetScene());
    // Three ways to fail: no such scene, a scene with an unknown component class, and a file that
    // exists but holds a template.
    for (const char* name : {"nowhere", "broken/Broken.corvex", "fx/Hit.prefab"}) {
        LogCapture log;
        auto op = Run(name, LoadMode::Single);
        ASSERT_NE(op, nullptr);
        EXPECT_TRUE(op->IsDone()) << name;
        EXPECT_TRUE(op->Failed()) << name;
        EXPECT_EQ(op->GetScene(), nullptr);
        EXPECT_TRUE(log.Contains(LogType::Error, "cannot load the scene")) << name;
        // A single load normally destroys the old scene, so the failure has to be found before
        // that step.
        EXPECT_TRUE(good->GetScene()->IsLoaded());
    }
}

TEST_F(SceneLoaderTest, SceneSourceServesScenesLoad) {
    SceneLoader::InstallSource();
    // LoadNow hands back the finished scene without any engine step, unlike LoadAsync.
    Scene* s = Scenes::LoadNow("launcher/launcher.corvex", LoadMode::Single);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->RootCount(), 2);
    LogCapture log;
    EXPECT_EQ(SceneLoader::Read("nowhere"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "nowhere"));
}

// A plain TEST, since the fixture would create the very engine that must be absent here. Only this
// case gives a null operation; a scene that cannot be read gives one that fails.
TEST(SceneLoaderNoEngine, LoadAsyncWithoutAnEngineIsNull) {
    LogCapture log;
    EXPECT_EQ(SceneLoader::LoadAsync("launcher"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "no engine"));
}

}  // namespace
