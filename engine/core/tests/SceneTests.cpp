// Scenes: single and additive loads through a SceneSource, objects kept across
// loads, the active scene.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// Global because the engine creates the components and the test has no chance to hand each one a
// pointer. It outlives the single test, so SetUp clears it.
std::vector<std::string> g_events;

// Records its object's name at creation and destruction, which makes the order of the hooks
// comparable as a list of strings.
class Marker : public Component {
    ENGINE_COMPONENT(Marker, Component)
public:
    void OnCreate() override { g_events.push_back("create " + Name()); }
    void OnDestroyed() override { g_events.push_back("destroyed " + Name()); }
};

}  // namespace

ENGINE_REGISTER_COMPONENT(Marker) {}

namespace {

// Serves scene descriptions from memory. An unknown name gives null, which the loader must treat
// as a failed load. Descriptions are shared and const, so repeated loads can read the same one.
class FakeSource : public SceneSource {
public:
    std::shared_ptr<const SceneDesc> ReadScene(std::string_view name) override {
        ++reads;
        // The map's default comparator needs a std::string key, hence the copy of the view.
        auto it = scenes.find(std::string(name));
        if (it == scenes.end()) return nullptr;
        return it->second;
    }
    void Add(const std::string& name, std::vector<std::string> roots) {
        auto desc = std::make_shared<SceneDesc>();
        desc->name = name;
        for (const auto& r : roots) {
            ObjectDesc o;
            o.name = r;
            // Every root carries a Marker, so a scene with three roots adds three create events.
            o.components.push_back(ComponentDesc::Of<Marker>());
            desc->roots.push_back(std::move(o));
        }
        scenes[name] = desc;
    }
    std::map<std::string, std::shared_ptr<const SceneDesc>> scenes;
    int reads = 0;
};

std::vector<std::string> RootNames(const Scene* s) {
    std::vector<std::string> out;
    for (const GameObject* go : s->Roots()) out.push_back(go->Name());
    return out;
}

class SceneTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture, and so a new engine, for each test; the event list
    // has to be reset by hand.
    void SetUp() override {
        g_events.clear();
        source.Add("Level2", {"Spawn", "Mission", "Light"});
        source.Add("Hud", {"Canvas"});
        Scenes::SetSource(&source);
    }
    Engine engine{{.fast = true}};
    FakeSource source;
};

TEST_F(SceneTest, SingleLoadDestroysTheOldSceneAndKeepsThePersistentSet) {
    GameObject* old = GameObject::Create("Old", {&Marker::StaticType()});
    GameObject* oldChild = GameObject::Create("OldChild", {&Marker::StaticType()});
    oldChild->GetTransform()->SetParent(old->GetTransform());
    GameObject* kept = GameObject::Create("Kept", {&Marker::StaticType()});
    // Has no Marker, so it adds no events and does not count in the search by type below.
    GameObject* keptChild = GameObject::Create("KeptChild");
    keptChild->GetTransform()->SetParent(kept->GetTransform());
    Scenes::KeepAcrossScenes(keptChild);  // its root goes
    EXPECT_EQ(kept->GetScene(), Scenes::Persistent());
    EXPECT_EQ(keptChild->GetScene(), Scenes::Persistent());
    // A Ref turns false once its object is destroyed, while the raw pointers cannot tell.
    Ref<GameObject> rOld = old, rKept = kept;
    Scene* first = Scenes::Active();

    Scene* loaded = nullptr;
    // Load only queues the request. The callback fills in loaded during the next Step, so the old
    // objects are still there right after this call.
    ASSERT_TRUE(Scenes::Load("Level2", LoadMode::Single, [&](Scene* s) { loaded = s; }));
    EXPECT_TRUE(rOld) << "nothing happens before the end of the frame";
    // Drops the create events of the objects made above, leaving only those of the load.
    g_events.clear();
    engine.Step();

    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Scenes::Active(), loaded);
    EXPECT_EQ(loaded->Name(), "Level2");
    EXPECT_FALSE(first->IsLoaded());
    EXPECT_FALSE(rOld);
    EXPECT_TRUE(rKept);
    EXPECT_EQ(RootNames(loaded), (std::vector<std::string>{"Spawn", "Mission", "Light"}));
    // Old objects went with their hooks before the new scene was created in file order.
    EXPECT_EQ(g_events, (std::vector<std::string>{"destroyed Old", "destroyed OldChild", "create Spawn",
                                                  "create Mission", "create Light"}));
    // Three from Level2 plus Kept.
    EXPECT_EQ(GameObject::FindObjectsOfType<Marker>().size(), 4u) << "the kept one is found too";
    EXPECT_EQ(GameObject::Find("Kept"), kept);
    EXPECT_EQ(Scenes::Loaded().size(), 1u);

    // A second single load sweeps the first loaded scene but not the kept set.
    g_events.clear();
    // LoadNow swaps the scenes inside the call, with no Step needed.
    EXPECT_NE(Scenes::LoadNow("Level2"), nullptr);
    EXPECT_TRUE(rKept);
    // Three destroyed events for the old Level2 roots and three create events for the new ones;
    // losing Kept would make seven.
    EXPECT_EQ(g_events.size(), 6u);
}

TEST_F(SceneTest, AdditiveLoadsNamesAndUnload) {
    Scene* main = Scenes::Active();
    // An additive load leaves the existing scene in place and does not change which scene is
    // active.
    Scene* hud = Scenes::LoadNow("Hud", LoadMode::Additive);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(Scenes::Active(), main);
    EXPECT_EQ(Scenes::ByName("Hud"), hud);
    EXPECT_TRUE(Scenes::IsLoaded("Hud"));
    EXPECT_EQ(RootNames(hud), std::vector<std::string>{"Canvas"});
    EXPECT_NE(main->Handle(), hud->Handle());

    GameObject* canvas = GameObject::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetScene(), hud);
    EXPECT_TRUE(Scenes::SetActive(hud));
    EXPECT_EQ(GameObject::Create("New")->GetScene(), hud) << "new objects go to the active scene";
    EXPECT_FALSE(Scenes::SetActive(Scenes::Persistent()));

    // The active scene is the one being unloaded, so that role must pass back to main. The Scene
    // pointer can still be asked whether it is loaded.
    EXPECT_TRUE(Scenes::Unload(hud));
    EXPECT_FALSE(hud->IsLoaded());
    EXPECT_EQ(Scenes::Active(), main);
    EXPECT_EQ(GameObject::Find("Canvas"), nullptr);
    EXPECT_FALSE(Scenes::Unload(main)) << "the last loaded scene stays";
}

TEST_F(SceneTest, UnknownSceneOrNoSourceIsLoggedAndDropped) {
    LogCapture capture;
    GameObject* keep = GameObject::Create("Stay");
    bool called = false;
    // A non-null dummy that is never dereferenced. It shows that the callback really passed null;
    // starting from null would prove nothing.
    Scene* result = reinterpret_cast<Scene*>(1);
    // Load returns true even for an unknown name; the failure arrives later, as a null scene in
    // the callback.
    ASSERT_TRUE(Scenes::Load("Nowhere", LoadMode::Single, [&](Scene* s) {
        called = true;
        result = s;
    }));
    engine.Step();
    EXPECT_TRUE(called);
    EXPECT_EQ(result, nullptr);
    EXPECT_FALSE(keep->IsDestroyed()) << "a failed load leaves the scene alone";
    EXPECT_TRUE(capture.Contains(LogType::Error, "Nowhere"));

    // With no source at all, both kinds of load report failure directly through their return
    // value.
    Scenes::SetSource(nullptr);
    EXPECT_FALSE(Scenes::Load("Level2"));
    EXPECT_EQ(Scenes::LoadNow("Level2"), nullptr);
}

}  // namespace
