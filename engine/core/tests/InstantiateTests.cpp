// Instantiation of descriptions and cloning of live objects: serialised fields,
// reference remapping, placement and hook order.

#include <gtest/gtest.h>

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

// Hook calls from all Linker instances, originals and copies, land here in call order. It is a
// global because Instantiate creates the components itself and leaves a test no chance to hand
// them a log first.
std::vector<std::string> g_hooks;

struct Stats {
    ENGINE_RECORD(Stats)
public:
    int32_t hp = 0;
    Ref<GameObject> owner;  // a reference inside a nested struct
};

// Holds a reference in each position the remapping has to reach: to an object, to a component,
// inside a vector and inside a nested struct. The hooks log the object's name, and a copy keeps
// its source's name, so the log alone cannot tell a copy from its original; the tests compare
// pointers for that.
class Linker : public Component {
    ENGINE_COMPONENT(Linker, Component)
public:
    int32_t value = 0;
    std::string label;
    Ref<GameObject> target;
    Ref<Linker> peer;
    std::vector<Ref<Transform>> list;
    Stats stats;
    int32_t scratch = 0;  // not serialised
    void OnCreate() override {
        // References are already remapped when the hooks run.
        g_hooks.push_back(Name() + ".Create" + (target ? "->" + target->Name() : ""));
    }
    void OnEnable() override { g_hooks.push_back(Name() + ".Enable"); }
};

}  // namespace

ENGINE_REGISTER(Stats) {
    r.Field("hp", &Stats::hp);
    r.Field("owner", &Stats::owner);
}
// scratch is registered but is non-public and lacks Content, so cloning leaves it at its default;
// label is also non-public, yet it is copied because of Content.
ENGINE_REGISTER_COMPONENT(Linker) {
    r.Field("value", &Linker::value);
    r.Field("label", &Linker::label).NonPublic().Content();
    r.Field("target", &Linker::target);
    r.Field("peer", &Linker::peer);
    r.Field("list", &Linker::list);
    r.Field("stats", &Linker::stats);
    r.Field("scratch", &Linker::scratch).NonPublic();
}

namespace {

// GoogleTest builds a new fixture object for each test, so each one gets its own Engine, alive
// from before SetUp until after the test body.
class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override { g_hooks.clear(); }
    Engine engine{{.fast = true}};
};

TEST_F(InstantiateTest, CloneRemapsInnerReferencesAndKeepsOuterOnes) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child");
    child->GetTransform()->SetParent(root->GetTransform(), false);
    auto* lr = root->AddComponent<Linker>();
    auto* lc = child->AddComponent<Linker>();
    lr->value = 7;
    lr->label = "content";
    lr->scratch = 99;
    lr->target = child;
    lr->peer = lc;
    // One transform inside the copied tree, one outside it and a null entry: the copy must replace
    // the first, keep the second and leave the third null, all in the same positions.
    lr->list = {child->GetTransform(), outside->GetTransform(), nullptr};
    lr->stats = {42, child};
    lc->target = outside;
    lc->peer = lr;
    root->SetTag("CanAim");
    root->SetLayer(5);
    root->GetTransform()->SetPosition({1, 2, 3});
    // Drops whatever building the originals logged, so that the comparison further down sees the
    // clone's hooks alone.
    g_hooks.clear();

    GameObject* copy = Instantiate(*root);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, root);
    GameObject* copyChild = copy->GetTransform()->Find("Child")->GetGameObject();
    auto* cr = copy->GetComponent<Linker>();
    auto* cc = copyChild->GetComponent<Linker>();
    ASSERT_TRUE(cr && cc);

    EXPECT_EQ(cr->value, 7);
    EXPECT_EQ(cr->label, "content") << "content-marked fields are serialised";
    EXPECT_EQ(cr->scratch, 0) << "other non-public fields are not";
    EXPECT_EQ(cr->target.Get(), copyChild) << "inner object reference remapped";
    EXPECT_EQ(cr->peer.Get(), cc) << "inner component reference remapped";
    ASSERT_EQ(cr->list.size(), 3u);
    EXPECT_EQ(cr->list[0].Get(), copyChild->GetTransform()) << "inner transform in a list";
    EXPECT_EQ(cr->list[1].Get(), outside->GetTransform()) << "outer reference kept";
    EXPECT_EQ(cr->list[2], nullptr);
    EXPECT_EQ(cr->stats.hp, 42);
    EXPECT_EQ(cr->stats.owner.Get(), copyChild) << "inside a nested struct";
    EXPECT_EQ(cc->target.Get(), outside);
    EXPECT_EQ(cc->peer.Get(), cr) << "back reference to the copied root";
    // The original is untouched.
    EXPECT_EQ(lr->target.Get(), child);
    EXPECT_EQ(lc->peer.Get(), lr);

    EXPECT_EQ(copy->Tag(), "CanAim");
    EXPECT_EQ(copy->Layer(), 5);
    EXPECT_TRUE(Vector3::ApproxEqual(copy->GetTransform()->Position(), {1, 2, 3}));
    EXPECT_EQ(copy->GetScene(), Scenes::Active());
    EXPECT_NE(copy->InstanceId(), root->InstanceId());
    // Per object in pre-order, creation then enable, with references in place.
    EXPECT_EQ(g_hooks,
              (std::vector<std::string>{"Root.Create->Child", "Root.Enable", "Child.Create->Outside", "Child.Enable"}));
    // A component clone returns the copy's counterpart.
    Linker* again = Instantiate(*lc);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, lc);
    EXPECT_EQ(again->Name(), "Child");
    EXPECT_EQ(again->peer.Get(), lr) << "its root's linker is outside the copied subtree";
}

TEST_F(InstantiateTest, DescriptionWithLocalIdsUnderAParent) {
    ObjectDesc desc;
    desc.name = "Enemy";
    desc.localPosition = {0, 0, 2};
    auto values = std::make_shared<Linker>();
    values->value = 3;
    // Local(2) and Local(3) are ids with meaning inside this description, given below to the Gun
    // object and to its Linker. Instantiate resolves them to the created instances in its own
    // copies, so the same description can be used several times; the last check finds the local id
    // still in values.
    values->target = Ref<GameObject>::FromId(ObjectId::Local(2));
    values->peer = Ref<Linker>::FromId(ObjectId::Local(3));
    desc.components.push_back(ComponentDesc::Of<Linker>(values));
    ObjectDesc gun;
    gun.name = "Gun";
    gun.id = ObjectId::Local(2);
    gun.active = false;
    // The null values pointer leaves this Linker with its default fields; the id is still needed,
    // because peer above refers to it.
    gun.components.push_back(ComponentDesc::Of<Linker>(nullptr, ObjectId::Local(3)));
    desc.children.push_back(gun);

    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetPosition({10, 0, 0});
    for (bool keepWorld : {false, true}) {
        g_hooks.clear();
        GameObject* a = Instantiate(desc, parent->GetTransform(), keepWorld);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->GetTransform()->Parent(), parent->GetTransform());
        // The parent stands at (10, 0, 0). With keepWorld false, (0, 0, 2) is taken as local and
        // lands at (10, 0, 2); with true it is already the world position and stays as it is.
        Vector3 expected = keepWorld ? Vector3{0, 0, 2} : Vector3{10, 0, 2};
        EXPECT_TRUE(Vector3::ApproxEqual(a->GetTransform()->Position(), expected)) << keepWorld;
        auto* l = a->GetComponent<Linker>();
        GameObject* g = a->GetTransform()->GetChild(0)->GetGameObject();
        EXPECT_EQ(l->value, 3);
        EXPECT_EQ(l->target.Get(), g);
        EXPECT_EQ(l->peer.Get(), g->GetComponent<Linker>());
        EXPECT_FALSE(g->ActiveSelf());
        // The inactive child's component waits for its first activation.
        EXPECT_EQ(g_hooks, (std::vector<std::string>{"Enemy.Create->Gun", "Enemy.Enable"}));
        g->SetActive(true);
        EXPECT_EQ(g_hooks.back(), "Gun.Enable");
    }
    // At a position and rotation.
    GameObject* b = Instantiate(desc, Vector3{5, 5, 5}, Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(Vector3::ApproxEqual(b->GetTransform()->Position(), {5, 5, 5}));
    // A turn of 90 degrees about Y takes forward from (0, 0, 1) to (1, 0, 0); the tolerance allows
    // for rounding in the rotation.
    EXPECT_TRUE(Vector3::ApproxEqual(b->GetTransform()->Forward(), {1, 0, 0}, 1e-4f));
    // The template's values instance is untouched and never joined the world.
    EXPECT_TRUE(values->GetGameObject() == nullptr);
    EXPECT_TRUE(values->target.Id().IsLocal());
}

TEST_F(InstantiateTest, CloneKeepsLocalValuesUnderANewParentOrTheWorldPlacement) {
    GameObject* holder = GameObject::Create("Holder");
    holder->GetTransform()->SetPosition({0, 10, 0});
    GameObject* item = GameObject::Create("Item");
    item->GetTransform()->SetParent(holder->GetTransform(), false);
    // Puts Item at (0, 10, 0) + (1, 0, 0) = (1, 10, 0) in the world. The clones below differ in
    // what they keep: with no parent argument, or with true, that world position stays; with
    // false, the local (1, 0, 0) is applied under Slot and gives (1, 0, 5).
    item->GetTransform()->SetLocalPosition({1, 0, 0});
    GameObject* slot = GameObject::Create("Slot");
    slot->GetTransform()->SetPosition({0, 0, 5});

    GameObject* free = Instantiate(*item);
    EXPECT_EQ(free->GetTransform()->Parent(), nullptr);
    EXPECT_TRUE(Vector3::ApproxEqual(free->GetTransform()->Position(), {1, 10, 0})) << "world placement kept";
    GameObject* local = Instantiate(*item, slot->GetTransform(), false);
    EXPECT_TRUE(Vector3::ApproxEqual(local->GetTransform()->Position(), {1, 0, 5})) << "local values kept";
    GameObject* world = Instantiate(*item, slot->GetTransform(), true);
    EXPECT_TRUE(Vector3::ApproxEqual(world->GetTransform()->Position(), {1, 10, 0})) << "world kept";
}

TEST_F(InstantiateTest, BadSourcesAreLoggedAndDropped) {
    LogCapture capture;
    ObjectDesc desc;
    // Three of these four entries are refused with an error: GameObject is not a component type,
    // Component is the bare base class, and the object already has a Transform. The good Linker
    // sits among them, so the test also shows that a bad entry does not stop the ones after it.
    desc.components.push_back({&GameObject::StaticType(), nullptr, {}, true});
    desc.components.push_back({&Component::StaticType(), nullptr, {}, true});
    desc.components.push_back({&Linker::StaticType(), std::make_shared<Linker>(), {}, true});
    desc.components.push_back({&Transform::StaticType(), nullptr, {}, true});
    GameObject* go = Instantiate(desc);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->Components().size(), 2u) << "transform and the linker";
    EXPECT_EQ(capture.Count(LogType::Error), 3u);

    GameObject* dead = GameObject::Create("Dead");
    Object::DestroyNow(dead);
    // A destroyed object is refused both as the source and as the parent; either way the result is
    // null, so callers need to check it before use.
    EXPECT_EQ(Instantiate(*dead), nullptr);
    EXPECT_EQ(Instantiate(desc, dead->GetTransform()), nullptr);
    EXPECT_EQ(MakeDetachedComponent(GameObject::StaticType()), nullptr);
}

}  // namespace
