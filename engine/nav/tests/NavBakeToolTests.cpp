/*
 * Checks that navigation data is baked from a scene file by three routes: packing bundles, calling
 * the bake step directly and running the command line. The fixture writes one scene that asks for
 * a bake with tile size 64 and one that asks for nothing, both into a temporary source tree. Baked
 * data is judged by use: it is loaded into a NavMesh and a path has to lead through the gap
 * between the walls.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "NavTestScene.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Packer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavBakeTool.h"
#include "engine/nav/NavMesh.h"
#include "engine/testing/TempDir.h"
#include "engine/text/File.h"

namespace engine {
namespace {

// The gap scene as a scene file: floor on the ground layer, walls as obstacles,
// and a crate on the default layer that must not be baked.
std::string GapSceneJson(const std::string& navigation) {
    // Component ids are the object id plus 100, so objects 1 to 4 get colliders 101 to 104 and no
    // id repeats within the scene.
    auto box = [](int id, const char* name, int layer, const char* p, const char* size) {
        return std::string(R"({"id":)") + std::to_string(id) + R"(,"name":")" + name + R"(","layer":)" +
               std::to_string(layer) + R"(,"t":{"p":)" + p + R"(},"components":[{"id":)" + std::to_string(id + 100) +
               R"(,"type":"BoxCollider","f":{"size":)" + size + "}}]}";
    };
    // The south wall spans z -6 to -0.75 and the north wall 0.75 to 6, which leaves a gap 1.5
    // wide. The floor ends at z -5 and 5, so there is no way round the walls. The crate fills the
    // gap exactly: if its layer were baked, the path would be blocked.
    std::string roots = box(1, "Floor", 9, "[0,-0.5,0]", "[20,1,10]") + "," +
                        box(2, "SouthWall", 8, "[0,1,-3.375]", "[0.4,2,5.25]") + "," +
                        box(3, "NorthWall", 8, "[0,1,3.375]", "[0.4,2,5.25]") + "," +
                        box(4, "Crate", 0, "[0,1,0]", "[0.4,2,1.5]");
    // The request is pasted in unchecked, which lets a test pass something other than an object.
    std::string settings = navigation.empty() ? "{}" : R"({"navigation":)" + navigation + "}";
    return R"({"format":"scene/1","roots":[)" + roots + R"(],"settings":)" + settings + "}";
}

class NavBakeTool : public ::testing::Test {
protected:
    void SetUp() override {
        root = (testing::TempDir() / "src").string();
        Write("scenes/Gap.corvex", GapSceneJson(R"({"output":"astar_data/Gap.bytes","tileSize":64})"));
        Write("scenes/Plain.corvex", GapSceneJson(""));
    }
    void TearDown() override { Assets::ResetForTesting(); }
    void Write(const std::string& resourcePath, const std::string& text) {
        const auto file = std::filesystem::path(root) / "Assets/resourcex" / resourcePath;
        std::filesystem::create_directories(file.parent_path());
        // A failed ASSERT returns only from this helper, but googletest skips the test body after
        // a fatal failure during SetUp.
        ASSERT_TRUE(File::WriteAllText(file.string(), text));
    }
    // Fits only data baked from the gap scene, since it expects that scene's tile size of 64.
    // FindPath fails when the goal is not reached, so success already means the two sides are
    // connected.
    static void ExpectGapPath(const NavData& data) {
        std::string error;
        auto mesh = NavMesh::Create(data, error);
        ASSERT_TRUE(mesh) << error;
        std::vector<Vector3> corners;
        ASSERT_TRUE(mesh->FindPath(navtest::West, navtest::East, true, corners, error)) << error;
        EXPECT_TRUE(navtest::ThroughGap(corners));
        EXPECT_EQ(data.settings.tileSize, 64);
    }
    std::string root;
};

TEST_F(NavBakeTool, PackerBakesTheSceneThatAsksAndPacksTheFile) {
    PackOptions o;
    o.sourceRoot = root;
    o.outputFolder = (testing::TempDir() / "out").string();
    o.bundleOf = [](const std::string& path) {
        // rfind with position 0 matches only at the start of the path, so this is a prefix test.
        return path.rfind("astar_data/", 0) == 0 ? std::string("astar_data") : std::string("scenes");
    };
    o.zip = false;
    const PackResult r = PackBundles(o);
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0]);
    const PackedBundle* nav = nullptr;
    for (const auto& b : r.bundles)
        if (b.name == "astar_data") nav = &b;
    ASSERT_TRUE(nav);
    ASSERT_EQ(nav->assets.size(), 1u);  // the plain scene asked for nothing
    EXPECT_NE(nav->assets[0].find("astar_data/Gap.bytes"), std::string::npos);
    // No engine ran the bake: it made its own and left none behind.
    EXPECT_EQ(Engine::Current(), nullptr);
}

TEST_F(NavBakeTool, StepBakesInTheRunningEngineAndLeavesItsScenesAlone) {
    Engine engine;
    // A wall of the running scene, across the gap: not part of the baked scene.
    GameObject* plug = navtest::Box("Plug", Layers::Obstacle, {0, 1, 0}, {0.4f, 2, 2});
    const size_t scenes = Scenes::Loaded().size();
    const std::string json = GapSceneJson(R"({"output":"astar_data/Gap.bytes","tileSize":64})");
    std::vector<BakedFile> out;
    std::string error;
    ASSERT_TRUE(BakeNavigationForPack({root, "scenes/Gap.corvex", "scene", AsBytes(json)}, out, error)) << error;
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].resourcePath, "astar_data/Gap.bytes");
    NavData data;
    ASSERT_TRUE(ReadNavData(out[0].bytes, data, error)) << error;
    ExpectGapPath(data);
    EXPECT_EQ(Scenes::Loaded().size(), scenes);
    // Inactive objects are counted too, so a baked scene's collider left behind disabled would
    // also show up.
    const auto colliders = GameObject::FindObjectsOfType<Collider>(true);
    ASSERT_EQ(colliders.size(), 1u);
    EXPECT_EQ(colliders[0]->GetGameObject(), plug);

    // Other files and scenes that ask for nothing bake nothing.
    out.clear();
    // The text still holds a valid request; here the file's path and type have to rule the bake
    // out. Having nothing to bake counts as success.
    EXPECT_TRUE(BakeNavigationForPack({root, "tables/a.tab", "text", AsBytes(json)}, out, error));
    const std::string plain = GapSceneJson("");
    EXPECT_TRUE(BakeNavigationForPack({root, "scenes/Plain.corvex", "scene", AsBytes(plain)}, out, error));
    EXPECT_TRUE(out.empty());
}

TEST_F(NavBakeTool, BadRequestsFailTheStep) {
    // Each entry replaces the scene's navigation setting. The last mask, 1024, sets only bit 10,
    // while the boxes use layers 0, 8 and 9.
    const char* bad[] = {
        R"("astar_data/Gap.bytes")",         // not an object
        R"({"tileSize":64})",                // no output
        R"({"output":"../outside.bytes"})",  // leaves the tree
        R"({"output":"/abs.bytes"})",
        R"({"output":"astar_data/Gap.bytes","cell":"x"})",        // wrong type
        R"({"output":"astar_data/Gap.bytes","cell":0})",          // the baker refuses it
        R"({"output":"astar_data/Gap.bytes","layerMask":1024})",  // nothing on that layer
    };
    for (const char* request : bad) {
        const std::string json = GapSceneJson(request);
        // Fresh for each request, so a message left from an earlier case cannot satisfy the check
        // for the scene's name.
        std::vector<BakedFile> out;
        std::string error;
        LogCapture quiet;
        EXPECT_FALSE(BakeNavigationForPack({root, "scenes/Gap.corvex", "scene", AsBytes(json)}, out, error)) << request;
        EXPECT_NE(error.find("scenes/Gap.corvex"), std::string::npos) << request << ": " << error;
        EXPECT_TRUE(out.empty()) << request;
    }
}

TEST_F(NavBakeTool, CommandLineWritesTheSceneOutputOrTheGivenFile) {
    LogCapture log;
    // With no third argument the file goes to the scene's own output path, under Assets/resourcex
    // in the source tree.
    EXPECT_EQ(RunNavBaker({root, "scenes/Gap.corvex"}), 0);
    NavData inTree;
    ASSERT_TRUE(LoadNavData(root + "/Assets/resourcex/astar_data/Gap.bytes", inTree));
    ExpectGapPath(inTree);

    const std::string given = (testing::TempDir() / "given/Plain.bytes").string();
    // The scene may also be named from the source root. A given file stands in for the output this
    // scene does not name, and the tile size falls back to the NavSettings default.
    EXPECT_EQ(RunNavBaker({root, "Assets/resourcex/scenes/Plain.corvex", given}), 0);
    NavData plain;
    ASSERT_TRUE(LoadNavData(given, plain));
    EXPECT_EQ(plain.settings.tileSize, NavSettings{}.tileSize);

    EXPECT_NE(RunNavBaker({root}), 0);
    EXPECT_NE(RunNavBaker({root, "scenes/Plain.corvex"}), 0);  // asks for nothing, no file given
    EXPECT_NE(RunNavBaker({root, "scenes/Missing.corvex", given}), 0);
    // A scene path that climbs out with ".." has to be refused.
    EXPECT_NE(RunNavBaker({root, "../scenes/Gap.corvex"}), 0);
    EXPECT_TRUE(log.Contains(LogType::Error, "usage"));
}

}  // namespace
}  // namespace engine
