/*
 * Follows path requests from a Seeker through Navigation to their callbacks, against graphs that
 * are active only while their objects are. A request is queued when made and answered when the
 * engine steps into a later frame, so the tests ask, step, and then look at what an Answers
 * recorder collected. Failures arrive the same way, as answers with the error flag and a text. The
 * scene's walls are moved to show when a graph notices them: only through an update, immediate or
 * in the background.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "NavTestScene.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/Navigation.h"
#include "engine/nav/Seeker.h"
#include "engine/testing/TempDir.h"
#include "engine/text/File.h"

namespace engine {
namespace {

using navtest::East;
using navtest::West;

// Answers as they arrive, with the frame they arrived in.
struct Answers {
    // The two lists grow together: frames[i] is the frame in which paths[i] arrived.
    std::vector<NavPathPtr> paths;
    std::vector<int64_t> frames;
    // The returned function keeps a pointer to this object, so the recorder must stay in place for
    // as long as an answer may still arrive.
    PathCallback Callback() {
        return [this](const NavPathPtr& p) {
            paths.push_back(p);
            frames.push_back(Time::FrameCount());
        };
    }
};

// Every test starts with a seeker but without a graph, so that the case with no graph can be
// tested; the others call AddGraph or load one from a file.
class NavScene : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene is a member and so already stands by the time SetUp runs; the bake therefore
        // sees both walls with the gap open.
        baked = navtest::Bake();
        agent = GameObject::Create("Agent");
        seeker = agent->AddComponent<Seeker>();
    }
    // Assets is used through static functions, so a folder mounted by one test has to be cleared
    // before the next.
    void TearDown() override { Assets::ResetForTesting(); }

    NavGraph* AddGraph(const char* name = "Graph") {
        GameObject* go = GameObject::Create(name);
        NavGraph* g = go->AddComponent<NavGraph>();
        // Hands the data over directly, so these tests need neither a file nor a mounted folder.
        EXPECT_TRUE(g->SetNavData(baked));
        return g;
    }
    // The baked mesh as a file of a mounted source tree.
    void WriteDataFile(const std::string& resourcePath, ByteView bytes) {
        const auto file = testing::TempDir() / "src/Assets/resourcex" / resourcePath;
        // The resource path may hold folders of its own, such as astar_data, which must exist
        // before the file can be written.
        std::filesystem::create_directories(file.parent_path());
        // On failure this leaves only the helper, before the mount; the calling test carries on.
        ASSERT_TRUE(File::WriteAllBytes(file.string(), bytes));
        Assets::MountFolder((testing::TempDir() / "src").string());
    }

    Engine engine{EngineOptions{.fast = true}};
    navtest::GapScene scene;
    NavData baked;
    GameObject* agent = nullptr;
    Seeker* seeker = nullptr;
};

TEST_F(NavScene, GraphFromATemplateIsActiveWhileItsObjectIs) {
    WriteDataFile("astar_data/Gap.bytes", WriteNavData(baked));
    auto tmpl = TemplateReader::ReadTemplate(
        R"({"format":"tmpl/1","root":{"id":1,"name":"AStar","components":[
            {"id":2,"type":"NavGraph","f":{"data":{"asset":"astar_data/Gap.bytes"}}}]}})",
        "scenes/astar/Gap.prefab");
    ASSERT_TRUE(tmpl);
    // Reading the template alone activates nothing; the graph counts only once an instance of it
    // exists.
    EXPECT_FALSE(Navigation::IsGraphActive());
    GameObject* holder = InstantiateAsset(tmpl.get());
    ASSERT_TRUE(holder);
    EXPECT_TRUE(Navigation::IsGraphActive());
    ASSERT_EQ(Navigation::ActiveGraphs().size(), 1u);
    EXPECT_EQ(Navigation::ActiveGraphs()[0]->Mesh()->Data(), baked);

    holder->SetActive(false);
    EXPECT_FALSE(Navigation::IsGraphActive());
    // The flag asks for holders whose object is inactive too; without it, a switched-off graph is
    // not found.
    EXPECT_EQ(Navigation::FindGraphHolders(true).size(), 1u);
    EXPECT_EQ(Navigation::FindGraphHolders(false).size(), 0u);
    holder->SetActive(true);
    EXPECT_TRUE(Navigation::IsGraphActive());

    for (NavGraph* g : Navigation::FindGraphHolders(true)) Object::Destroy(g->GetGameObject());
    // Destroy is not relied on to act at once, so the checks come after a frame has passed.
    engine.Step();
    EXPECT_FALSE(Navigation::IsGraphActive());
    EXPECT_TRUE(Navigation::FindGraphHolders(true).empty());
}

TEST_F(NavScene, BadOrMissingDataIsLoggedAndTheGraphStaysInactive) {
    WriteDataFile("astar_data/Bad.bytes", AsBytes(std::string_view("not a mesh")));
    LogCapture log;
    GameObject* go = GameObject::Create("Bad");
    auto* bad = go->AddComponent<NavGraph>();
    // No error is logged for this: the count at the end allows only one, and that one belongs to
    // the bad file.
    EXPECT_FALSE(bad->IsRegistered());  // no file named at all
    // The object is switched off while its data is set, so that switching it on again makes the
    // graph try the new file.
    go->SetActive(false);
    bad->data = Assets::Load<TextAsset>("astar_data/Bad.bytes");
    ASSERT_TRUE(bad->data);
    go->SetActive(true);
    EXPECT_FALSE(bad->IsRegistered());
    EXPECT_FALSE(Navigation::IsGraphActive());
    EXPECT_TRUE(log.Contains(LogType::Error, "astar_data/Bad.bytes"));
    EXPECT_EQ(log.Count(LogType::Error), 1u);
}

TEST_F(NavScene, AnswerArrivesInTheNextFrameNotTheSameOne) {
    AddGraph();
    Answers a;
    seeker->StartPath(West, East, a.Callback());
    EXPECT_EQ(Navigation::PendingPathCount(), 1);
    EXPECT_EQ(seeker->PendingCount(), 1);
    // The callback must not run inside StartPath, so a caller can finish its own set-up before any
    // answer comes.
    EXPECT_TRUE(a.paths.empty());
    engine.Step();
    ASSERT_EQ(a.paths.size(), 1u);
    EXPECT_FALSE(a.paths[0]->error) << a.paths[0]->errorLog;
    EXPECT_EQ(seeker->PendingCount(), 0);

    // A request made later in a frame, after the navigation phase has run, waits
    // for the next frame too.
    engine.AddHook(Phase::Update, 0, [&] {
        // The first step was frame 1, so the two steps below run frames 2 and 3. The request is
        // made in frame 3 and its answer is expected in frame 4.
        if (Time::FrameCount() == 3) seeker->StartPath(West, East, a.Callback());
    });
    engine.Step(2);
    EXPECT_EQ(a.paths.size(), 1u);
    engine.Step();
    ASSERT_EQ(a.paths.size(), 2u);
    EXPECT_EQ(a.frames[1], 4);
}

TEST_F(NavScene, EveryAnswerIsDeliveredEvenWhenANewerRequestFollows) {
    AddGraph();
    Answers perRequest, registered;
    const int id = seeker->AddPathCallback(registered.Callback());
    const uint32_t first = seeker->StartPath(West, East, perRequest.Callback());
    // This request has no callback of its own, so only the registered one hears of it: one answer
    // there, two here.
    const uint32_t second = seeker->StartPath(West, {-6, 0, -3});
    engine.Step();
    ASSERT_EQ(perRequest.paths.size(), 1u);
    EXPECT_EQ(perRequest.paths[0]->id, first);
    ASSERT_EQ(registered.paths.size(), 2u);
    EXPECT_EQ(registered.paths[0]->id, first);
    EXPECT_EQ(registered.paths[1]->id, second);
    // Compares pointers: every listener is handed one shared object, not a copy.
    EXPECT_EQ(registered.paths[0], perRequest.paths[0]);  // the same answer object

    seeker->RemovePathCallback(id);
    EXPECT_EQ(seeker->PathCallbackCount(), 0);
    seeker->StartPath(West, East);
    engine.Step();
    // Still two after a third request, so a removed callback hears nothing more.
    EXPECT_EQ(registered.paths.size(), 2u);
}

TEST_F(NavScene, AFunnelModifierStraightensThePath) {
    AddGraph();
    Answers raw, smooth;
    seeker->StartPath(West, East, raw.Callback());
    // The raw request has to be answered before the modifier is added, or it could be straightened
    // as well.
    engine.Step();
    agent->AddComponent<FunnelModifier>();
    seeker->StartPath(West, East, smooth.Callback());
    engine.Step();
    ASSERT_EQ(raw.paths.size(), 1u);
    ASSERT_EQ(smooth.paths.size(), 1u);
    const auto& r = raw.paths[0]->corners;
    const auto& s = smooth.paths[0]->corners;
    EXPECT_GT(r.size(), s.size());
    EXPECT_TRUE(navtest::ThroughGap(s));
    // The modifier may drop corners on the way but must not move the goal.
    EXPECT_TRUE(Vector3::ApproxEqual(r.back(), s.back(), 1e-4f));
    EXPECT_NEAR(s.back().x, East.x, 0.05f);
    EXPECT_NEAR(s.back().z, East.z, 0.05f);
}

TEST_F(NavScene, WithoutAGraphTheAnswerIsAnError) {
    Answers a;
    seeker->StartPath(West, East, a.Callback());
    engine.Step();
    ASSERT_EQ(a.paths.size(), 1u);
    EXPECT_TRUE(a.paths[0]->error);
    EXPECT_TRUE(a.paths[0]->corners.empty());
    EXPECT_NE(a.paths[0]->errorLog.find("no navigation graph"), std::string::npos);
    // With no graph to ask, the zero vector stands for finding nothing.
    EXPECT_EQ(Navigation::NearestPoint({3, 1, 2}), Vector3::Zero);
}

// The wave start's form: the colliders are read when asked, so a wall moved after the ask
// does not count, and the answers after it are the rebuilt mesh's.
TEST_F(NavScene, AnUpdateInTheBackgroundIsSeenByTheNextAnswer) {
    AddGraph();
    agent->AddComponent<FunnelModifier>();
    scene.CloseGap();
    LogCapture log;
    // The gap is closed at this moment, and that is the state the rebuild must use.
    Navigation::UpdateGraphsInBackground(Bounds({0, 1, 1}, {1, 2, 3}));
    scene.northWall->GetTransform()->SetPosition({0, 1, 3.375f});  // opened again: too late
    Answers a;
    seeker->StartPath(West, East, a.Callback());
    engine.Step();
    engine.Step();
    ASSERT_EQ(a.paths.size(), 1u);
    // An error proves the rebuilt mesh was used: both the old mesh and the wall's present position
    // would give an open path.
    EXPECT_TRUE(a.paths[0]->error) << "the answer came from the mesh as it was rebuilt";
    const std::vector<LogMessage> lines = log.Messages();
    // Counts the matching lines instead of just looking for one, since the rebuild must be logged
    // once and not again for each frame.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const LogMessage& m) { return m.text.find("tiles rebuilt") != std::string::npos; }),
              1);
}

TEST_F(NavScene, UpdateInsideABoxAfterAWallMovesTurnsThePathIntoAnError) {
    AddGraph();
    agent->AddComponent<FunnelModifier>();
    scene.CloseGap();
    Answers a;
    seeker->StartPath(West, East, a.Callback());
    engine.Step();
    ASSERT_EQ(a.paths.size(), 1u);
    EXPECT_FALSE(a.paths[0]->error);  // the graph still has the old gap

    LogCapture log;
    // The immediate form returns the number of tiles rebuilt, so the very next request already
    // meets the closed gap.
    EXPECT_GE(Navigation::UpdateGraphs(Bounds({0, 1, 1}, {1, 2, 3})), 1);
    EXPECT_TRUE(log.Contains(LogType::Log, "tiles rebuilt"));
    seeker->StartPath(West, East, a.Callback());
    engine.Step();
    ASSERT_EQ(a.paths.size(), 2u);
    EXPECT_TRUE(a.paths[1]->error);
    EXPECT_NE(a.paths[1]->errorLog.find("cannot be reached"), std::string::npos) << a.paths[1]->errorLog;
}

TEST_F(NavScene, MultiPathVisitsThePointsInOrder) {
    AddGraph();
    agent->AddComponent<FunnelModifier>();
    Answers a;
    const Vector3 via{-6, 0, -3};
    // The first leg runs along the west side to via, the second from there through the gap to
    // East.
    seeker->StartMultiPath(West, {via, East}, a.Callback());
    // A list without points is still answered, with an error, so its caller is not left waiting.
    seeker->StartMultiPath(West, {}, a.Callback());
    engine.Step();
    ASSERT_EQ(a.paths.size(), 2u);
    ASSERT_FALSE(a.paths[0]->error) << a.paths[0]->errorLog;
    const auto& c = a.paths[0]->corners;
    bool visited = false;
    for (const Vector3& p : c) visited = visited || (Vector3::Distance(p, via) < 0.1f);
    EXPECT_TRUE(visited);
    EXPECT_NEAR(c.back().x, East.x, 0.05f);
    // The end of one leg is the start of the next, and that point must appear once; a doubled
    // corner would give a segment of length 0.
    for (size_t i = 0; i + 1 < c.size(); ++i) EXPECT_GT(Vector3::Distance(c[i], c[i + 1]), 1e-4f) << i;
    EXPECT_EQ(a.paths[0]->end, East);
    EXPECT_TRUE(a.paths[1]->error);
}

TEST_F(NavScene, AnswersForADestroyedSeekerAreDropped) {
    AddGraph();
    Answers a;
    seeker->StartPath(West, East, a.Callback());
    // DestroyNow removes the seeker while its request is still queued, before the step that would
    // have answered it.
    Object::DestroyNow(agent);
    engine.Step();
    EXPECT_TRUE(a.paths.empty());
    // The request has left the queue as well, and does not stay behind as pending.
    EXPECT_EQ(Navigation::PendingPathCount(), 0);
}

TEST_F(NavScene, ACallbackMayAskAgainAndIsAnsweredAFrameLater) {
    AddGraph();
    Answers a;
    int asked = 0;
    seeker->AddPathCallback([&](const NavPathPtr&) {
        // The counter goes up before the test, so answers 1 and 2 each ask again and answer 3 does
        // not.
        if (++asked < 3) seeker->StartPath(West, East);
    });
    seeker->AddPathCallback(a.Callback());
    seeker->StartPath(West, East);
    engine.Step(5);
    // Three answers in five frames: one a frame, as a request made during delivery waits for the
    // next, and then silence once the asking stops.
    EXPECT_EQ(a.frames, (std::vector<int64_t>{1, 2, 3}));
}

TEST_F(NavScene, NearestPointUsesTheActiveGraphs) {
    NavGraph* g = AddGraph();
    const Vector3 p = Navigation::NearestPoint({3, 5, 2});
    EXPECT_NEAR(p.x, 3, 0.01f);
    EXPECT_NEAR(p.y, 0, 0.2f);
    // The point lies far beyond the floor's edge at x = 10, so the active graph has nothing near
    // it to offer.
    EXPECT_EQ(Navigation::NearestPoint({300, 5, 2}), Vector3::Zero);
    // Switching off the component is enough to take the graph out of use; its object stays active.
    g->SetEnabled(false);
    EXPECT_EQ(Navigation::NearestPoint({3, 5, 2}), Vector3::Zero);
}

}  // namespace
}  // namespace engine
