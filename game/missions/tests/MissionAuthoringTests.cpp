// The authoring step as the mission-author tool runs it: every bundled mission scene is
// already authored (the step would not change its file), names with missing references
// are reported, and a second run changes nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/testing/TempDir.h"
#include "engine/text/File.h"
#include "game/missions/MissionBlindageObjectRoot.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/waves/MissionAuthoring.h"

namespace {

// The distinct scenes of the mission table, in row order.
std::vector<std::string> MissionScenes() {
    // The table is tab-separated text. Blank lines and lines starting with '#' are skipped, the
    // first line left is the header, and the lines after it are rows.
    std::vector<std::string> scenes;
    // The path is relative, so the tests must run from the folder that holds content. A failed
    // read is reported with EXPECT because ASSERT returns without a value and would not compile in
    // a function that returns a vector.
    const engine::IoResult<std::string> table = engine::File::ReadAllText("content/tables/battle/mission/mission.tab");
    EXPECT_TRUE(table) << table.error;
    std::istringstream lines(table.value);
    std::string line;
    // -1 also means that the header has not been read yet, which is how the loop tells it from the
    // rows.
    int column = -1;
    while (std::getline(lines, line)) {
        // getline splits at the newline, so a line ended by CR LF still carries the '\r'. Left
        // there, it would stick to the last cell: a header ending in "ScenePath\r" would not
        // match, and a path in the last column would name no file.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells;
        std::istringstream row(line);
        // An empty cell after the last tab is not produced: "a\tb\t" gives two cells. A row can
        // therefore be shorter than the header, which is why the column is checked against the
        // row's size below.
        for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
        if (column < 0) {
            for (size_t i = 0; i < cells.size(); ++i)
                if (cells[i] == "ScenePath") column = int(i);
            EXPECT_GE(column, 0) << "the header names ScenePath";
            // Without the column no row can be read. Going on would take the next row for the
            // header and report the same failure line after line.
            if (column < 0) return scenes;
            continue;
        }
        // Several rows may name the same scene. The linear search keeps the first occurrence and
        // the row order, where a sorted set would lose the order.
        if (size_t(column) < cells.size() && !cells[column].empty() &&
            std::find(scenes.begin(), scenes.end(), cells[column]) == scenes.end())
            scenes.push_back(cells[column]);
    }
    return scenes;
}

TEST(MissionAuthoring, EveryBundledMissionSceneIsAuthored) {
    // The content folder seen as a source tree, staged inside the test's own folder.
    const std::filesystem::path stage = engine::testing::TempDir() / "source";
    // The link's parent folder has to exist before the link can be made in it.
    std::filesystem::create_directories(stage / "Assets");
    // The link target is made absolute because a relative target is resolved from the folder the
    // link lies in, not from the working directory.
    std::filesystem::create_directory_symlink(std::filesystem::absolute("content"), stage / "Assets/resourcex");
    engine::Engine engine;
    // Counts the scenes really checked, so that the test cannot pass by finding nothing to
    // compare.
    int authoredScenes = 0;
    for (const std::string& scene : MissionScenes()) {
        if (!engine::File::Exists("content/" + scene)) continue;  // a mode whose scene is not bundled yet
        SCOPED_TRACE(scene);
        ++authoredScenes;
        std::string original, authored;
        // The call fills in both the text the file has now and the text the step would give it. A
        // scene that cannot be authored ends the test here, while a mere difference below lets the
        // loop go on, so one run lists the scenes that are out of date.
        ASSERT_TRUE(MissionAuthoring::AuthorSceneFile(stage.string(), scene, original, authored));
        EXPECT_EQ(authored, original) << "run apps/mission-author content " << scene;
    }
    // Fails when the table gave no scenes or when none of them is bundled, cases in which the loop
    // compares nothing.
    EXPECT_GT(authoredScenes, 0);
}

// The endless rounds' path graphs are baked from their wall scenes alone: each wave of the
// endless scene refreshes the graphs over an area that holds every cover of the wave, or the
// paths would run through them.
TEST(MissionAuthoring, EveryEndlessWaveRefreshesThePathsOverItsCovers) {
    // The assets the scene names come from the content folder, staged as a source tree.
    const std::filesystem::path stage = engine::testing::TempDir() / "source";
    std::filesystem::create_directories(stage / "Assets");
    std::filesystem::create_directory_symlink(std::filesystem::absolute("content"), stage / "Assets/resourcex");
    engine::Engine engine;
    // The mount lasts until the end of the test, since the scene is read and its objects are
    // created from assets under this folder.
    engine::Assets::MountFolder(stage.string());
    const engine::IoResult<std::string> text = engine::File::ReadAllText("content/scenes/Endless1.corvex");
    ASSERT_TRUE(text) << text.error;
    auto scene = engine::TemplateReader::ReadScene(text.value, "scenes/Endless1.corvex");
    ASSERT_TRUE(scene && scene->Desc());
    std::vector<engine::GameObject*> roots;
    // The loop variable is a copy on purpose: switching the root off changes the copy and leaves
    // the scene's own description as it was read.
    for (engine::ObjectDesc root : scene->Desc()->roots) {
        root.active = false;  // nothing wakes up
        roots.push_back(engine::Instantiate(root));
        ASSERT_TRUE(roots.back());
    }
    // Counts the boxes checked, for the same reason as the scene count in the test above.
    int covered = 0;
    // The search goes from the root to its waves, from a wave to its cover groups, and from a
    // group to its boxes. It passes true at each level to include inactive objects; the roots were
    // created inactive, so without it nothing would be found.
    for (engine::GameObject* root : roots)
        for (MissionWaveRoot* wave : root->GetComponentsInChildren<MissionWaveRoot>(true)) {
            SCOPED_TRACE(wave->GetGameObject()->Name());
            const engine::Bounds& area = wave->Bounds;
            for (MissionBlindageObjectRoot* covers :
                 wave->GetGameObject()->GetComponentsInChildren<MissionBlindageObjectRoot>(true))
                for (engine::BoxCollider* box :
                     covers->GetGameObject()->GetComponentsInChildren<engine::BoxCollider>(true)) {
                    // Triggers are not solid and do not stand in a path, so they may lie outside
                    // the area.
                    if (box->IsTrigger()) continue;
                    // The point tested is the position of the box's transform; the collider's size
                    // takes no part in the check.
                    const engine::Vector3 p = box->GetTransform()->Position();
                    EXPECT_TRUE(area.Contains(p)) << box->GetGameObject()->Name() << " at " << p.x << ", " << p.z;
                    ++covered;
                }
        }
    EXPECT_GT(covered, 0);
    // The objects go before the folder that their assets came from is unmounted.
    for (engine::GameObject* root : roots) engine::Object::DestroyNow(root);
    engine::Assets::UnmountFolder(stage.string());
}

// A script with unconfigured nodes, one of them hidden, and a condition that quotes the
// name of an event later in tree order.
const char* kScript = R"({"format":"scene/1","roots":[{"name":"Mission","children":[
  {"name":"RegionRoot","children":[{"name":"region_a","components":[{"type":"MissionWaveMgr"}],"children":[
    {"name":"1","components":[{"type":"MissionWaveRoot","f":{"WaveId":1}}],"children":[
      {"name":"quote","components":[{"type":"MissionEventFinishCondition","f":{"MissionBaseEvent":{"ref":20}}}]},
      {"name":"group","active":false,"components":[{"type":"MissionGroupAllDieCondition"}],"children":[
        {"name":"banner","components":[{"id":20,"type":"MissionBaseEvent","f":{"Delay":2}}],"children":[
          {"name":"son","components":[{"type":"MissionBaseEvent"}]}]}]},
      {"name":"more","components":[{"type":"MissionMoreGroupAllDieCondition","f":{"CreateMonsterEvent":[null]}}]}]}]}]}]}]})";

// In the script, "quote" refers to component 20 on "banner", which comes later in the tree. The
// name of "quote" contains the name of that event, so it comes out right only if the event's new
// name is known by then. "group" and "more" are the two badly configured conditions.
TEST(MissionAuthoring, NamesReportMissingReferencesAndASecondRunChangesNothing) {
    engine::Engine engine;
    // The capture has to exist before the step runs, or the errors checked below would not be
    // recorded.
    engine::LogCapture log;
    std::string first;
    ASSERT_TRUE(MissionAuthoring::AuthorSceneText(kScript, "scenes/Script.corvex", first));
    // The reported path ends in the node's new name, not in "group" as the script calls it. The
    // node is inactive, so this also shows that hidden nodes are reported.
    EXPECT_TRUE(
        log.Contains(engine::LogType::Error, "条件或事件未配置：Mission/RegionRoot/region_a/1/一批怪死亡_【未配置】/"));
    // A list that holds a null element gets its own wording (an element of the configuration is
    // empty), different from the condition above, which has nothing configured.
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "条件或事件未配置：Mission/RegionRoot/region_a/1/多批怪死亡_【配置元素为空】/"));

    const nlohmann::json doc = nlohmann::json::parse(first);
    // The path runs Mission, RegionRoot, region_a, then the wave node "1". Nodes are picked by
    // position because their names change, which relies on the step keeping the children in order.
    const nlohmann::json& wave = doc["roots"][0]["children"][0]["children"][0]["children"][0];
    const nlohmann::json& quote = wave["children"][0];
    const nlohmann::json& group = wave["children"][1];
    const nlohmann::json& banner = group["children"][0];
    const nlohmann::json& son = banner["children"][0];
    // The quoted part is the whole new name of "banner", including the 2 that comes from its
    // Delay.
    EXPECT_EQ(quote["name"], "事件结束_【[2延迟]未配置条件名称】");
    EXPECT_EQ(group["name"], "一批怪死亡_【未配置】");
    // A renamed hidden node must stay hidden.
    EXPECT_EQ(group["active"], false);
    EXPECT_EQ(banner["name"], "[2延迟]未配置条件名称");
    // "son" has no Delay in the script, and a missing delay is shown as 0.
    EXPECT_EQ(son["name"], "[0延迟]未配置条件名称");
    // The gathered references are stored: the condition's events, the event's condition,
    // manager and son, the son's father.
    const int64_t mgrId = doc["roots"][0]["children"][0]["children"][0]["components"][0]["id"];
    // The ids are read from the output, not assumed: in the script only "banner" has one, and the
    // links below need ids on the other components too.
    const int64_t groupId = group["components"][0]["id"];
    const int64_t bannerId = banner["components"][0]["id"];
    const int64_t sonId = son["components"][0]["id"];
    // The whole array is compared, so the condition must list "banner" alone. "son" also lies
    // below the group, but it belongs to its father event and not to the condition.
    EXPECT_EQ(group["components"][0]["f"]["Events"], nlohmann::json::array({nlohmann::json{{"ref", bannerId}}}));
    const nlohmann::json& bannerFields = banner["components"][0]["f"];
    EXPECT_EQ(bannerFields["WaveMgr"]["ref"], mgrId);
    EXPECT_EQ(bannerFields["MissionBaseCondition"]["ref"], groupId);
    EXPECT_EQ(bannerFields["SonEvents"][0]["ref"], sonId);
    EXPECT_EQ(son["components"][0]["f"]["FatherEvent"]["ref"], bannerId);
    // The condition link is kept on the father only. On the son the field is left out altogether;
    // a null entry would fail this check.
    EXPECT_FALSE(son["components"][0]["f"].contains("MissionBaseCondition"));

    std::string second;
    // The output of the first run is the input of the second. Unstable ids, repeated name prefixes
    // or links gathered twice would show up here as a different text.
    ASSERT_TRUE(MissionAuthoring::AuthorSceneText(first, "scenes/Script.corvex", second));
    EXPECT_EQ(second, first);
}

// The step records where each breakable chunk sits in its object (hidden ones included),
// so a reset puts it back there instead of onto the object's origin.
TEST(MissionAuthoring, EveryChunkRecordsItsAuthoredPlace) {
    engine::Engine engine;
    // The two chunks differ in what matters: "Left" is active and only moved, "Right" is hidden,
    // moved and also turned.
    const char* cover = R"({"format":"scene/1","roots":[{"name":"Cover","components":[
      {"id":1,"type":"FracturedObject","f":{"ListFracturedChunks":[{"ref":2},{"ref":3}]}}],"children":[
        {"name":"Left","t":{"p":[-0.6,0.5,0.0]},"components":[{"id":2,"type":"FracturedChunk",
          "f":{"FracturedObjectSource":{"ref":1}}},{"type":"BoxCollider"}]},
        {"name":"Right","active":false,"t":{"p":[0.8,0.5,0.2],"r":[0.0,1.0,0.0,0.0]},"components":[
          {"id":3,"type":"FracturedChunk","f":{"FracturedObjectSource":{"ref":1}}}]}]}]})";
    std::string authored;
    ASSERT_TRUE(MissionAuthoring::AuthorSceneText(cover, "scenes/Cover.corvex", authored));
    const nlohmann::json doc = nlohmann::json::parse(authored);
    const nlohmann::json& chunks = doc["roots"][0]["children"];
    // The chunk is the first component of each child, so this relies on components keeping their
    // order as well.
    const nlohmann::json left = chunks[0]["components"][0]["f"], right = chunks[1]["components"][0]["f"];
    EXPECT_EQ(left["_v3InitialLocalPosition"], (nlohmann::json{{"x", -0.6}, {"y", 0.5}, {"z", 0.0}}));
    EXPECT_EQ(right["_v3InitialLocalPosition"], (nlohmann::json{{"x", 0.8}, {"y", 0.5}, {"z", 0.2}}));
    // The transform stores the rotation as a list in the order x, y, z, w. [0, 1, 0, 0] therefore
    // becomes y = 1 and w = 0, a half turn about the vertical axis.
    EXPECT_EQ(right["_v3InitialLocalRotation"], (nlohmann::json{{"x", 0.0}, {"y", 1.0}, {"z", 0.0}, {"w", 0.0}}));
    // The link back to the object is compared with the id the object has in the output, so it must
    // hold even if ids were numbered anew.
    EXPECT_EQ(left["FracturedObjectSource"]["ref"], doc["roots"][0]["components"][0]["id"]);
}

TEST(MissionAuthoring, ToolWritesTheSceneBackOnceAndRefusesPathsOutsideTheTree) {
    engine::Engine engine;
    // The tool writes to the files it is given, so it works on a tree in the test's own folder and
    // not on the bundled content.
    const std::string root = (engine::testing::TempDir() / "content").string();
    const std::string file = root + "/scenes/Script.corvex";
    ASSERT_TRUE(engine::File::WriteAllText(file, kScript).Ok());
    // The result codes checked in this test are 0 for a scene that is authored, whether or not it
    // had to be written, 1 for a scene that could not be processed, and 2 for a path that is
    // refused.
    EXPECT_EQ(MissionAuthoring::RunTool({root, "scenes/Script.corvex"}), 0);
    const std::string written = engine::File::ReadAllText(file).value;
    // Shows that the first run really wrote the file; without this the comparison after the second
    // run would also hold for a tool that writes nothing.
    EXPECT_NE(written, kScript);
    EXPECT_EQ(MissionAuthoring::RunTool({root, "scenes/Script.corvex"}), 0);
    EXPECT_EQ(engine::File::ReadAllText(file).value, written) << "a second run changes nothing";

    // One path climbs out of the tree and the next is absolute. Both get 2, which tells them apart
    // from a path inside the tree with no file behind it, which gets 1.
    EXPECT_EQ(MissionAuthoring::RunTool({root, "../Script.corvex"}), 2);
    EXPECT_EQ(MissionAuthoring::RunTool({root, "/etc/passwd"}), 2);
    EXPECT_EQ(MissionAuthoring::RunTool({root, "scenes/None.corvex"}), 1);
    // The text stops in the middle of the JSON, so parsing fails. The tool must then leave the
    // file untouched and not replace it with partial or empty output.
    ASSERT_TRUE(engine::File::WriteAllText(root + "/scenes/Broken.corvex", "{\"format\":").Ok());
    EXPECT_EQ(MissionAuthoring::RunTool({root, "scenes/Broken.corvex"}), 1);
    EXPECT_EQ(engine::File::ReadAllText(root + "/scenes/Broken.corvex").value, "{\"format\":") << "left as it was";
    // This scene is valid JSON, yet its "rect" member would be lost in writing. The tool has to
    // fail here, because a success would silently drop data from the scene.
    const std::string withRect = R"({"format":"scene/1","roots":[{"name":"Hud","rect":{"size":[1,1]}}]})";
    ASSERT_TRUE(engine::File::WriteAllText(root + "/scenes/Hud.corvex", withRect).Ok());
    EXPECT_EQ(MissionAuthoring::RunTool({root, "scenes/Hud.corvex"}), 1) << "a member it cannot write back";
    EXPECT_EQ(engine::File::ReadAllText(root + "/scenes/Hud.corvex").value, withRect);
}

}  // namespace
