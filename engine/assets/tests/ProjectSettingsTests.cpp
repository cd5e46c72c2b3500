// project.json: names kept here, every other section handed to its reader once.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/ProjectSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/testing/TempDir.h"
#include "engine/text/File.h"

using namespace engine;

namespace {

// Feeds one full settings document and several malformed ones to ProjectSettings, then checks the
// names it keeps, the sections it hands out and the loop values that reach Time. ProjectSettings
// holds static state, so the fixture resets it around each test, and a test that wants a second
// real load has to reset in between. Readers registered before Load run during it, while one
// registered afterwards is run from inside RegisterSection.
const char* kProject = R"({"format":"project/1",
  "layers":["Default","TransparentFX","Ignore Raycast",null,"Water","UI","","","Hero"],
  "tags":["Untagged","Player","CanAim","Player"],
  "loop":{"fixedStep":0.025,"maxDelta":0.25},
  "physics":{"gravity":[0,-9.81,0]},
  "input":{"axes":[{"name":"Horizontal"}]},
  "audio":{"volume":1}})";

class ProjectSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ProjectSettings::ResetForTesting(); }
    void TearDown() override { ProjectSettings::ResetForTesting(); }
    Engine engine{{.fast = true}};
};

TEST_F(ProjectSettingsTest, SectionsGoToTheirReadersAndNamesAreKept) {
    nlohmann::json physics, input;
    int physicsCalls = 0;
    ProjectSettings::RegisterSection("physics", [&](const nlohmann::json& s) {
        physics = s;
        ++physicsCalls;
    });
    // Load must survive a reader that throws: it still returns true, and the exception's text ends
    // up in the logged error beside the section's name.
    ProjectSettings::RegisterSection("audio", [](const nlohmann::json&) { throw std::runtime_error("bad volume"); });
    const std::string path = (engine::testing::TempDir() / "project.json").string();
    ASSERT_TRUE(File::WriteAllText(path, kProject).Ok());
    LogCapture log;
    ASSERT_TRUE(ProjectSettings::Load(path));
    EXPECT_TRUE(ProjectSettings::IsLoaded());
    EXPECT_EQ(physics["gravity"][1].get<double>(), -9.81);
    EXPECT_TRUE(log.Contains(LogType::Error, "the reader of \"audio\" failed: bad volume")) << "others still run";
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.025f);
    EXPECT_FLOAT_EQ(Time::MaximumDeltaTime(), 0.25f);

    // A reader registered later gets its section at once.
    ProjectSettings::RegisterSection("input", [&](const nlohmann::json& s) { input = s; });
    EXPECT_EQ(input["axes"][0]["name"], "Horizontal");

    EXPECT_EQ(ProjectSettings::LayerToName(4), "Water");
    // Index 3 is the null entry and 40 lies past the end of the list; both give an empty name
    // instead of an error.
    EXPECT_EQ(ProjectSettings::LayerToName(3), "");
    EXPECT_EQ(ProjectSettings::LayerToName(40), "");
    // Unnamed entries still take up an index: Water is 4, UI is 5, the two empty strings are 6 and
    // 7, so Hero is 8.
    EXPECT_EQ(ProjectSettings::NameToLayer("Hero"), 8);
    // Layers 3, 6 and 7 have no name, yet a search for the empty name must not find them.
    EXPECT_EQ(ProjectSettings::NameToLayer(""), -1);
    EXPECT_EQ(ProjectSettings::NameToLayer("Nope"), -1);
    // The second "Player" is dropped and the order of first appearance stays.
    EXPECT_EQ(ProjectSettings::Tags(), (std::vector<std::string>{"Untagged", "Player", "CanAim"}));
    EXPECT_TRUE(ProjectSettings::HasTag("CanAim"));

    // Read once: a second load changes nothing.
    EXPECT_TRUE(ProjectSettings::LoadFromText(R"({"tags":["Other"]})"));
    EXPECT_FALSE(ProjectSettings::HasTag("Other"));
    EXPECT_EQ(physicsCalls, 1);
}

TEST_F(ProjectSettingsTest, BadSettingsFailWithoutTouchingAnything) {
    const float step = Time::FixedDeltaTime();
    for (const char* bad : {"{", "[]", R"({"layers":"Default"})", R"({"tags":[""]})", R"({"layers":[1]})"}) {
        ProjectSettings::ResetForTesting();
        LogCapture log;
        EXPECT_FALSE(ProjectSettings::LoadFromText(bad)) << bad;
        EXPECT_FALSE(ProjectSettings::IsLoaded());
        EXPECT_GT(log.Count(LogType::Error), 0u) << bad;
    }
    ProjectSettings::ResetForTesting();
    LogCapture log;
    // A bad loop value is milder than a bad layer or tag: the load succeeds, the error is logged
    // and the step keeps its earlier value.
    EXPECT_TRUE(ProjectSettings::LoadFromText(R"({"loop":{"fixedStep":-1}})"));
    EXPECT_TRUE(log.Contains(LogType::Error, "loop.fixedStep must be a positive number"));
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), step);
    ProjectSettings::ResetForTesting();
    EXPECT_FALSE(ProjectSettings::Load((engine::testing::TempDir() / "none.json").string()));
}

}  // namespace
