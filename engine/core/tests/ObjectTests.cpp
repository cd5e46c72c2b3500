// Scene objects and components: hook order, dispatch lists, destroy timing and
// handles, finds.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// One log shared by the components below, so the relative order of hooks on different objects can
// be checked. It is global and outlives each test, which is why the fixture clears it in SetUp.
std::vector<std::string> g_log;

std::string Join(const std::vector<std::string>& v) {
    std::string s;
    // The separator depends on whether the result is still empty, so there is no leading space,
    // and an empty log gives "", which the table uses for "no hook ran".
    for (const auto& x : v) s += (s.empty() ? "" : " ") + x;
    return s;
}

// Logs every life-cycle hook as "<object>.<hook>".
class Probe : public Component {
    ENGINE_COMPONENT(Probe, Component)
public:
    void OnCreate() override { Log("Create"); }
    void OnEnable() override { Log("Enable"); }
    void OnStart() override { Log("Start"); }
    void OnDisable() override { Log("Disable"); }
    void OnDestroyed() override { Log("Destroyed"); }
    // Inside this class the name Log means this method and hides engine::Log.
    void Log(const char* hook) { g_log.push_back(Name() + "." + hook); }
};

// Runs a test-supplied function in its frame hooks.
class Ticker : public Component {
    ENGINE_COMPONENT(Ticker, Component)
public:
    // An unset function is skipped, so a test sets only those it needs. The counters below go up
    // either way.
    std::function<void(Ticker&)> update, late, fixed;
    int updates = 0, lates = 0, fixeds = 0;
    void OnUpdate() override {
        ++updates;
        // Logged before the supplied function runs, so the entry is there even if that function
        // destroys the object. The late and fixed hooks only count, which keeps g_log to update
        // entries.
        g_log.push_back(Name() + ".Update");
        if (update) update(*this);
    }
    void OnLateUpdate() override {
        ++lates;
        if (late) late(*this);
    }
    void OnFixedStep() override {
        ++fixeds;
        if (fixed) fixed(*this);
    }
};

// Runs before ordinary components in every phase.
class Early : public Ticker {
    ENGINE_COMPONENT(Early, Ticker)
public:
    // Lower values run earlier. The hooks come from Ticker, so an Early also counts as a Ticker in
    // component lookups.
    static constexpr int HookPriority = -10;
};

class Plain : public Component {
    // Overrides no hook, so its hook mask is 0 and it appears in no dispatch list.
    ENGINE_COMPONENT(Plain, Component)
};

// Runs a test-supplied function when disabled.
class OnDisableRuns : public Component {
    ENGINE_COMPONENT(OnDisableRuns, Component)
public:
    std::function<void(OnDisableRuns&)> run;
    void OnDisable() override {
        if (run) run(*this);
    }
};

class Notice : public Component {
    ENGINE_COMPONENT(Notice, Component)
public:
    void OnAppPause(bool p) override { g_log.push_back(p ? "pause" : "resume"); }
    void OnAppFocus(bool f) override { g_log.push_back(f ? "focus" : "blur"); }
    void OnAppQuit() override { g_log.push_back("quit"); }
};

}  // namespace

ENGINE_REGISTER_COMPONENT(Probe) {}
ENGINE_REGISTER_COMPONENT(Ticker) {}
ENGINE_REGISTER_COMPONENT(Early) {}
ENGINE_REGISTER(Plain) {}
ENGINE_REGISTER_COMPONENT(OnDisableRuns) {}
ENGINE_REGISTER_COMPONENT(Notice) {}

namespace {

// Each test gets a new fixture and with it a new engine, so objects and frame counts do not carry
// over from one test to the next.
class ObjectsTest : public ::testing::Test {
public:
    void SetUp() override { g_log.clear(); }
    // Makes an object with one Probe. The active flag and the parent are set before the Probe is
    // added, so its first hooks see the final state: under an inactive parent, or with active
    // false, adding it logs nothing.
    GameObject* Make(const char* name, Transform* parent = nullptr, bool active = true) {
        GameObject* go = GameObject::Create(name);
        if (!active) go->SetActive(false);
        if (parent) go->GetTransform()->SetParent(parent, false);
        go->AddComponent<Probe>();
        return go;
    }
    Engine engine{{.fast = true}};
};

// Each row builds objects, performs one action and compares the hooks which that action caused. To
// add a rule, add a row: the loop below handles the frame before the action, the log and the
// cleanup.
TEST_F(ObjectsTest, HookOrderTable) {
    struct Case {
        const char* name;
        std::function<void(ObjectsTest&)> setup;  // builds objects; its log is dropped
        std::function<void()> act;
        const char* expected;
        bool step = false;  // run one frame after act
    };
    // Shared by the rows and captured by reference. A row must set the pointers it uses, because
    // the objects of the row before it have been destroyed.
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    GameObject* pool = nullptr;
    // Builds A with child B. Only A takes the active flag: with false, B is inactive just because
    // its parent is, so activating A alone creates and enables both.
    auto tree = [&](ObjectsTest& t, bool active) {
        a = t.Make("A", nullptr, active);
        b = t.Make("B", a->GetTransform());
    };
    std::vector<Case> cases = {
        {"activate", [&](ObjectsTest& t) { tree(t, false); }, [&] { a->SetActive(true); },
         "A.Create A.Enable B.Create B.Enable"},
        {"deactivate", [&](ObjectsTest& t) { tree(t, true); }, [&] { a->SetActive(false); }, "A.Disable B.Disable"},
        {"reactivate",
         [&](ObjectsTest& t) {
             tree(t, true);
             // Create ran when the objects were first active, so turning A back on gives Enable
             // only.
             a->SetActive(false);
         },
         [&] { a->SetActive(true); }, "A.Enable B.Enable"},
        {"park under an inactive root",
         [&](ObjectsTest& t) {
             tree(t, true);
             // An inactive root to park things under. Moving an active tree below it disables the
             // tree without changing the tree's own flags.
             pool = GameObject::Create("Pool");
             pool->SetActive(false);
         },
         [&] { a->GetTransform()->SetParent(pool->GetTransform(), false); }, "A.Disable B.Disable"},
        {"unpark",
         [&](ObjectsTest& t) {
             tree(t, true);
             pool = GameObject::Create("Pool");
             pool->SetActive(false);
             // The Disable calls happen here, in the dropped part. Moving A back to the top then
             // gives Enable without a second Create.
             a->GetTransform()->SetParent(pool->GetTransform(), false);
         },
         [&] { a->GetTransform()->SetParent(nullptr); }, "A.Enable B.Enable"},
        {"destroy at the end of the frame", [&](ObjectsTest& t) { tree(t, true); }, [&] { Object::Destroy(a); },
         "A.Disable B.Disable A.Destroyed B.Destroyed", true},
        {"destroy now", [&](ObjectsTest& t) { tree(t, true); }, [&] { Object::DestroyNow(a); },
         "A.Disable B.Disable A.Destroyed B.Destroyed"},
        {"destroy a never-created object", [&](ObjectsTest& t) { tree(t, false); }, [&] { Object::DestroyNow(a); }, ""},
        {"destroy after deactivation",
         [&](ObjectsTest& t) {
             tree(t, true);
             // Disable has already run by the time of the destruction and is not repeated, so only
             // Destroyed remains to be logged.
             a->SetActive(false);
         },
         [&] { Object::DestroyNow(a); }, "A.Destroyed B.Destroyed"},
        {"creation under an inactive parent",
         [&](ObjectsTest& t) {
             pool = GameObject::Create("Pool");
             pool->SetActive(false);
         },
         [&] { a = Make("A", pool->GetTransform()); }, ""},
        {"first activation of an object created under an inactive parent",
         [&](ObjectsTest& t) {
             pool = GameObject::Create("Pool");
             pool->SetActive(false);
             a = t.Make("A", pool->GetTransform());
         },
         [&] { pool->SetActive(true); }, "A.Create A.Enable"},
        {"add to an active object", [&](ObjectsTest& t) { a = GameObject::Create("A"); },
         [&] { a->AddComponent<Probe>(); }, "A.Create A.Enable"},
        {"disabled component on activation",
         [&](ObjectsTest& t) {
             tree(t, false);
             // Creation depends on the object being active, not on the component being enabled: A
             // still gets Create, but neither Enable nor, later, Start.
             a->GetComponent<Probe>()->SetEnabled(false);
         },
         [&] { a->SetActive(true); }, "A.Create B.Create B.Enable"},
        {"start once before the first frame", [](ObjectsTest&) {},
         [&] {
             // Built in the action rather than the setup, because the frame that follows each
             // setup would already have run Start. Two frames are stepped to show that Start comes
             // once.
             tree(*this, true);
             engine.Step();
             engine.Step();
         },
         "A.Create A.Enable B.Create B.Enable A.Start B.Start"},
        {"destroy one component", [&](ObjectsTest& t) { tree(t, true); },
         [&] { Object::DestroyNow(b->GetComponent<Probe>()); }, "B.Disable B.Destroyed"},
    };
    // The cleanup at the end walks a copy of each scene's root list, so destroying a root cannot
    // disturb the loop.
    for (const Case& c : cases) {
        c.setup(*this);
        engine.Step();  // starts the setup's components, so only the action is logged
        g_log.clear();
        c.act();
        if (c.step) engine.Step();
        EXPECT_EQ(Join(g_log), c.expected) << c.name;
        // Clean slate for the next case.
        for (Scene* s : Scenes::Loaded())
            for (GameObject* root : std::vector<GameObject*>(s->Roots())) Object::DestroyNow(root);
        // Finishes the frame in which the roots were destroyed, so their slots are free before the
        // next row. The Disable and Destroyed entries they logged are dropped after it.
        engine.Step();
        g_log.clear();
    }
}

TEST_F(ObjectsTest, ParkingKeepsTheOwnFlag) {
    GameObject* pool = GameObject::Create("Pool");
    pool->SetActive(false);
    GameObject* a = Make("A");
    a->GetTransform()->SetParent(pool->GetTransform());
    // ActiveSelf is the object's own flag, while ActiveInHierarchy also needs its parents to be
    // active. Keeping the two apart is what lets a parked object come back active when it is moved
    // out again.
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_FALSE(a->ActiveInHierarchy());
    EXPECT_FALSE(a->GetComponent<Probe>()->IsActiveAndEnabled());
    EXPECT_EQ(a->GetScene(), pool->GetScene());
}

TEST_F(ObjectsTest, DeferredDestroyTicksUntilTheEndOfTheFrameThenReadsAbsent) {
    GameObject* a = GameObject::Create("A");
    auto* t = a->AddComponent<Ticker>();
    GameObject* child = GameObject::Create("Child");
    child->GetTransform()->SetParent(a->GetTransform());
    // Handles to look at after the destruction, when the raw pointers can no longer be used. One
    // is for the object, one for its component and one for its child.
    Ref<GameObject> ra = a;
    Ref<Ticker> rt = t;
    Ref<GameObject> rc = child;
    engine.Step();
    EXPECT_EQ(t->updates, 1);

    t->update = [](Ticker& self) {
        // Destroy only marks the object. The pending flag is set at once, but the handle stays
        // valid and OnLateUpdate still runs in this frame.
        Object::Destroy(self.GetGameObject());
        EXPECT_TRUE(self.GetGameObject()->IsDestroyPending());
    };
    int lates = 0;
    t->late = [&](Ticker&) {
        ++lates;
        EXPECT_TRUE(ra) << "present until the end of the frame";
    };
    engine.Step();
    EXPECT_EQ(lates, 1) << "still ticking in the frame it was destroyed in";
    EXPECT_FALSE(ra);
    EXPECT_TRUE(ra == nullptr);
    EXPECT_FALSE(rt);
    EXPECT_FALSE(rc) << "children go with their parent";
    // Finding by name misses it as well, so it is out of the scene and not just hidden from
    // handles.
    EXPECT_EQ(GameObject::Find("A"), nullptr);
}

TEST_F(ObjectsTest, DestroyNowReadsAbsentAtOnceButMemoryLastsTheFrame) {
    GameObject* a = GameObject::Create("A");
    auto* t = a->AddComponent<Ticker>();
    Ref<Ticker> rt = t;
    std::string seen;
    t->update = [&](Ticker& self) {
        // Takes effect inside the call: the handle reads absent on the next line. The component's
        // memory is kept until the frame ends, because its own OnUpdate is still running.
        Object::DestroyNow(self.GetGameObject());
        EXPECT_FALSE(rt);
        EXPECT_TRUE(self.IsDestroyed());
        seen = self.Name();  // `this` is still valid for the rest of the call
    };
    engine.Step();
    EXPECT_EQ(seen, "A");
    EXPECT_FALSE(rt);
    // The component has also left the dispatch list, so no later frame would call it.
    EXPECT_EQ(engine.GetWorld().ListSize(Hook::Update), 0u);
}

// Runs a test-supplied function in its destruction hook.
class DestroyWatcher : public Component {
    ENGINE_COMPONENT(DestroyWatcher, Component)
public:
    // Lets a test look at the state of other objects while a destruction is under way.
    std::function<void()> onDestroyed;
    void OnDestroyed() override {
        if (onDestroyed) onDestroyed();
    }
};
ENGINE_REGISTER_COMPONENT(DestroyWatcher) {}

// A destruction hook that tidies its children must see which of them are dying with it.
TEST_F(ObjectsTest, ATreeReadsDestroyingInsideItsDestructionHooksAndOthersDoNot) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child");
    child->GetTransform()->SetParent(root->GetTransform());
    GameObject* other = GameObject::Create("Other");
    bool seen = false;
    // Parents get OnDestroyed before their children, so at this point the child is marked as
    // destroying but is not yet destroyed. The unrelated root must not be marked.
    root->AddComponent<DestroyWatcher>()->onDestroyed = [&] {
        seen = true;
        EXPECT_TRUE(child->IsDestroying());
        EXPECT_FALSE(child->IsDestroyed());
        EXPECT_FALSE(other->IsDestroying());
    };
    EXPECT_FALSE(child->IsDestroying());
    Object::DestroyNow(root);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(other->IsDestroying());
}

TEST_F(ObjectsTest, DelayedDestroyFollowsGameTime) {
    // 30 frames a second: 0.5 s of game time is 15 frames of 33,333 us, just short.
    GameObject* a = GameObject::Create("A");
    Ref<GameObject> ra = a;
    Object::Destroy(a, 0.5f);
    engine.Step(15);
    EXPECT_TRUE(ra);
    // The sixteenth frame brings the total to 533,328 us, past the 500,000 us asked for.
    engine.Step(1);
    EXPECT_FALSE(ra);

    // Scaled: at time scale 0 it never comes.
    GameObject* b = GameObject::Create("B");
    Ref<GameObject> rb = b;
    Time::SetTimeScale(0.0f);
    Object::Destroy(b, 0.1f);
    engine.Step(30);
    EXPECT_TRUE(rb);
    Time::SetTimeScale(1.0f);
    // 0.1 s is 100,000 us: three frames reach 99,999 and the fourth passes it. The 30 frames at
    // scale 0 added nothing to the wait.
    engine.Step(4);
    EXPECT_FALSE(rb);
}

TEST_F(ObjectsTest, HandlesAreNeverReusedAfterTheSlotIs) {
    GameObject* a = GameObject::Create("A");
    Ref<GameObject> old = a;
    uint32_t oldInstance = a->InstanceId();
    // An id pairs a slot index with a generation. The index is used again for later objects, while
    // the generation changes, so an old handle cannot match the new object.
    ObjectId oldId = a->Id();
    Object::DestroyNow(a);
    // The slot is released only when the frame ends. Without this step B would not be expected to
    // get the same index.
    engine.Step();  // slot freed
    GameObject* b = GameObject::Create("B");
    EXPECT_EQ(b->Id().index, oldId.index) << "the slot is reused";
    EXPECT_NE(b->Id().generation, oldId.generation);
    EXPECT_FALSE(old);
    EXPECT_NE(b->InstanceId(), oldInstance);
    EXPECT_TRUE(Ref<GameObject>() == nullptr);
    EXPECT_TRUE(Ref<GameObject>(nullptr) == nullptr);
}

TEST_F(ObjectsTest, EnabledDuringAPhaseJoinsNextFrameDisabledOrDestroyedIsSkippedAtOnce) {
    GameObject* go = GameObject::Create("Host");
    // Its priority makes it run ahead of the plain tickers, so what it does in its update happens
    // before any of their turns in the same frame.
    auto* first = go->AddComponent<Early>();
    GameObject* l = GameObject::Create("Late");
    auto* late = l->AddComponent<Ticker>();
    GameObject* d = GameObject::Create("Disabled");
    auto* disabled = d->AddComponent<Ticker>();
    GameObject* k = GameObject::Create("Killed");
    auto* killed = k->AddComponent<Ticker>();
    GameObject* q = GameObject::Create("Queued");
    auto* queued = q->AddComponent<Ticker>();
    engine.Step();
    // Disabled after one update, so late->updates stands at 1 and must still be 1 after the next
    // frame.
    late->SetEnabled(false);
    ASSERT_EQ(disabled->updates, 1);

    first->update = [&](Ticker&) {
        late->SetEnabled(true);
        disabled->SetEnabled(false);
        Object::DestroyNow(killed);
        Object::Destroy(queued);  // deferred: still runs this frame
        first->update = nullptr;
    };
    g_log.clear();
    engine.Step();
    // Late was enabled too late to join this frame, Disabled and Killed were dropped before their
    // turn, and Queued still had its last update.
    EXPECT_EQ(Join(g_log), "Host.Update Queued.Update");
    EXPECT_EQ(late->updates, 1);
    EXPECT_EQ(disabled->updates, 1);
    g_log.clear();
    engine.Step();
    // Re-enabled: back in its place by order of first enable.
    EXPECT_EQ(Join(g_log), "Host.Update Late.Update");
}

TEST_F(ObjectsTest, PhaseOrderIsClassPriorityThenFirstEnable) {
    GameObject* go = GameObject::Create("Host");
    go->AddComponent<Ticker>();
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Ticker>();
    GameObject* e = GameObject::Create("E");
    e->AddComponent<Early>();
    engine.Step();
    // E was created last but has the lower priority number. Host and A share a priority, so the
    // one enabled first runs first.
    EXPECT_EQ(Join(g_log), "E.Update Host.Update A.Update");
    // Added during another component's update: next frame, at the end of its band.
    g_log.clear();
    auto* host = go->GetComponent<Ticker>();
    host->update = [&](Ticker& self) {
        // The new component is enabled in the middle of the phase. It is missing from this frame's
        // log and appears in the next one, after A.
        GameObject::Create("N")->AddComponent<Ticker>();
        self.update = nullptr;
    };
    engine.Step();
    EXPECT_EQ(Join(g_log), "E.Update Host.Update A.Update");
    g_log.clear();
    engine.Step();
    EXPECT_EQ(Join(g_log), "E.Update Host.Update A.Update N.Update");
}

TEST_F(ObjectsTest, OnlyOverriddenHooksAreListed) {
    GameObject* go = GameObject::Create("Host");
    go->AddComponent<Plain>();
    go->AddComponent<Probe>();
    auto* t = go->AddComponent<Ticker>();
    engine.Step();
    World& w = engine.GetWorld();
    // Three components were added, but only Ticker overrides OnUpdate. Hooks that a class does not
    // override cost nothing per frame.
    EXPECT_EQ(w.ListSize(Hook::Update), 1u);
    EXPECT_EQ(w.ListSize(Hook::FixedStep), 1u);
    EXPECT_EQ(w.ListSize(Hook::AppQuit), 0u);
    EXPECT_TRUE(t->HasHook(Hook::Update));
    EXPECT_FALSE(t->HasHook(Hook::Start));
    // Compared as a whole, so an extra bit fails the test just as a missing one does.
    EXPECT_EQ(Probe::StaticType().hookMask, HookBit(Hook::Create) | HookBit(Hook::Enable) | HookBit(Hook::Start) |
                                                HookBit(Hook::Disable) | HookBit(Hook::Destroyed));
    EXPECT_TRUE(Probe::StaticType().isComponent);
    EXPECT_EQ(Plain::StaticType().hookMask, 0u);
}

// Fixed steps run in scaled time: none at scale 0, half as many at 0.5.
TEST(ObjectsTimeScale, FixedStepsOfComponentsFollowTheTimeScale) {
    struct Case {
        float scale;
        int steps;
    };
    for (Case c : {Case{1.0f, 50}, Case{0.5f, 25}, Case{0.0f, 0}}) {
        // 50 frames of 0.02 s make one second: 50 fixed steps at scale 1, 25 at 0.5 and none at 0.
        Engine e({.fast = true, .frameStep = 0.02});
        Time::SetTimeScale(c.scale);
        auto* t = GameObject::Create("Body")->AddComponent<Ticker>();
        // The step length stays 0.02 at any scale. Scaling changes how often fixed steps come, not
        // how long each one is.
        t->fixed = [](Ticker&) { EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.02f); };
        e.Step(50);
        EXPECT_EQ(t->fixeds, c.steps) << "scale " << c.scale;
        // Updates follow frames, not game time, so there are 50 even at scale 0.
        EXPECT_EQ(t->updates, 50);
    }
}

TEST_F(ObjectsTest, AppNoticesReachComponentsWithTheHook) {
    GameObject* go = GameObject::Create("Host");
    go->AddComponent(Notice::StaticType());
    engine.NotifyPause(true);
    EXPECT_TRUE(engine.AppPaused());
    engine.NotifyFocus(false);
    engine.Quit();
    // A second request changes nothing: the expected log has a single "quit".
    engine.Quit();
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_EQ(Join(g_log), "pause blur quit");
}

TEST_F(ObjectsTest, AddComponentByNameAndTypeTests) {
    LogCapture capture;
    GameObject* go = GameObject::Create("Host");
    Component* c = go->AddComponent("Ticker");
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->IsExactly(Ticker::StaticType()));
    EXPECT_TRUE(c->IsA<Component>());
    Component* e = go->AddComponent("Early");
    EXPECT_TRUE(e->IsA<Ticker>());
    EXPECT_FALSE(e->IsExactly(Ticker::StaticType()));
    // A derived class matches as well, so both components are Tickers. The single lookup returns
    // the one added first.
    EXPECT_EQ(go->GetComponent<Ticker>(), c);
    EXPECT_EQ(go->GetComponents<Ticker>().size(), 2u);
    EXPECT_EQ(go->GetComponent("Early"), e);
    EXPECT_EQ(e->As<Probe>(), nullptr);

    EXPECT_EQ(go->AddComponent("NoSuchClass"), nullptr);
    EXPECT_EQ(go->AddComponent("Component"), nullptr) << "abstract";
    EXPECT_EQ(go->AddComponent("GameObject"), nullptr) << "not a component";
    EXPECT_EQ(go->AddComponent<Transform>(), nullptr) << "one transform";
    // One error for each of the four refused calls above, which return null and do not throw.
    EXPECT_EQ(capture.Count(LogType::Error), 4u);
}

TEST_F(ObjectsTest, CreateWithComponentsInOrder) {
    GameObject* go = GameObject::Create("Host", {&Probe::StaticType(), &Ticker::StaticType()});
    ASSERT_EQ(go->Components().size(), 3u);
    // The transform comes first in the list without being asked for, and the given types follow in
    // order.
    EXPECT_EQ(go->Components()[0], go->GetTransform());
    EXPECT_TRUE(go->Components()[1]->IsA<Probe>());
    EXPECT_EQ(Join(g_log), "Host.Create Host.Enable");
    EXPECT_EQ(go->GetScene(), Scenes::Active());
}

TEST_F(ObjectsTest, FindsWalkDepthFirstPreOrder) {
    //  R ─ A ─ A1
    //    │   └ A2 (inactive)
    //    └ B
    GameObject* r = Make("R");
    GameObject* a = Make("A", r->GetTransform());
    Make("A1", a->GetTransform());
    GameObject* a2 = Make("A2", a->GetTransform());
    a2->SetActive(false);
    Make("B", r->GetTransform());
    GameObject* other = Make("Other");
    // A second root that is inactive, so it turns up only in searches that include inactive
    // objects.
    other->SetActive(false);

    auto names = [](const std::vector<Probe*>& v) {
        std::vector<std::string> n;
        for (auto* p : v) n.push_back(p->Name());
        return Join(n);
    };
    EXPECT_EQ(names(r->GetComponentsInChildren<Probe>()), "R A A1 B");
    EXPECT_EQ(names(r->GetComponentsInChildren<Probe>(true)), "R A A1 A2 B");
    // The search starts at the object itself, and A2 is inactive, so it is left out here and
    // included in the next check.
    EXPECT_EQ(names(a2->GetComponentsInParent<Probe>()), "A R");
    EXPECT_EQ(names(a2->GetComponentsInParent<Probe>(true)), "A2 A R");
    EXPECT_EQ(a->GetComponentInParent<Probe>()->Name(), "A") << "self first";
    EXPECT_EQ(names(GameObject::FindObjectsOfType<Probe>()), "R A A1 B");
    EXPECT_EQ(names(GameObject::FindObjectsOfType<Probe>(true)), "R A A1 A2 B Other");

    // Finds by name skip inactive objects, as the two checks after this one show. Paths with
    // slashes start at a root, with or without a leading slash.
    EXPECT_EQ(GameObject::Find("A1"), a->GetTransform()->Find("A1")->GetGameObject());
    EXPECT_EQ(GameObject::Find("A2"), nullptr) << "inactive";
    EXPECT_EQ(GameObject::Find("Other"), nullptr);
    EXPECT_EQ(GameObject::Find("R/A/A1")->Name(), "A1");
    EXPECT_EQ(GameObject::Find("/R/B")->Name(), "B");
    EXPECT_EQ(GameObject::Find("R/A/A2"), nullptr);
    EXPECT_EQ(GameObject::Find("A/A1"), nullptr) << "paths start at a root";
    EXPECT_EQ(r->GetTransform()->Find("A/A2")->Name(), "A2") << "transform finds include inactive";
    EXPECT_EQ(r->GetTransform()->Find("A/Nope"), nullptr);
}

TEST_F(ObjectsTest, InstanceIdsAreUniqueAndLayersChecked) {
    LogCapture capture;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    EXPECT_NE(a->InstanceId(), b->InstanceId());
    // An object and its transform each have their own instance id.
    EXPECT_NE(a->InstanceId(), a->GetTransform()->InstanceId());
    a->SetLayer(31);
    // 32 is out of range: it is reported as an error and the layer stays 31.
    a->SetLayer(32);
    EXPECT_EQ(a->Layer(), 31);
    EXPECT_TRUE(capture.Contains(LogType::Error, "outside 0..31"));
    a->SetTag("CanAim");
    EXPECT_TRUE(a->CompareTag("CanAim"));
}

TEST_F(ObjectsTest, DumpShowsTheTreeOverFrames) {
    GameObject* r = Make("Root");
    GameObject* c = GameObject::Create("Child", {&Ticker::StaticType()});
    c->GetTransform()->SetParent(r->GetTransform(), false);
    c->GetTransform()->SetLocalPosition({1, 2, 3});
    for (int frame = 1; frame <= 5; ++frame) {
        engine.Step();
        auto dump = nlohmann::json::parse(engine.Dump());
        // The engine is new for this test, so its frame counter starts from zero and reads 1 after
        // the first step.
        EXPECT_EQ(dump["frame"], frame);
        const auto& root = dump["objects"]["scenes"][0]["roots"][0];
        EXPECT_EQ(root["name"], "Root");
        EXPECT_EQ(root["children"][0]["name"], "Child");
        // The transform is not among the listed components. Its data appears as "position" on the
        // object instead.
        EXPECT_EQ(root["children"][0]["components"][0], "Ticker");
        EXPECT_EQ(root["children"][0]["position"], nlohmann::json({1.0, 2.0, 3.0}));
    }
}

TEST_F(ObjectsTest, EngineTeardownRunsDestructionHooks) {
    {
        Engine* current = Engine::Current();
        ASSERT_EQ(current, &engine);
    }
    Make("A");
    g_log.clear();
    // Called directly while the engine is still alive, so the hooks it runs can be checked in the
    // log.
    engine.GetWorld().Shutdown();
    EXPECT_EQ(Join(g_log), "A.Disable A.Destroyed");
    EXPECT_EQ(engine.GetWorld().LiveObjectCount(), 0u);
}

TEST_F(ObjectsTest, TeardownAlsoTakesWhatHooksPutAtTheTopOfAScene) {
    // A widget whose canvas goes first falls back to the top of its scene while the
    // teardown runs; it is destroyed too, not forgotten.
    GameObject* canvas = Make("Canvas");
    GameObject* other = Make("Other");
    GameObject* widget = Make("Widget", other->GetTransform());
    // Canvas is the first root to go. Its OnDisable moves Widget from Other to the top of the
    // scene in the middle of the teardown, so a root list taken only at the start would miss it.
    canvas->AddComponent<OnDisableRuns>()->run = [widget](OnDisableRuns&) {
        widget->GetTransform()->SetParent(nullptr, false);
    };
    Ref<GameObject> moved = widget;
    engine.GetWorld().Shutdown();
    EXPECT_FALSE(moved);
    EXPECT_EQ(engine.GetWorld().LiveObjectCount(), 0u);
}

}  // namespace
