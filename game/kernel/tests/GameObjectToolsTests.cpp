// Scene-object tools: activity, layers, parenting, finding, copying, destruction.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/boot/GameScene.h"
#include "game/combat/entities/GameEntity.h"
#include "game/kernel/GameObjectTools.h"

namespace {

// Runs the static scene-object helpers against small hierarchies built by the fixture's Make and
// then inspects the resulting layers, parents, placements and components. This probe counts enable
// and disable callbacks, so a test can tell a real change of activity from a call that did
// nothing. The marker component shows which object a typed search or a copy produced. Each test
// gets its own engine, and some call engine.Step() before checking that something is gone, because
// destruction may complete only with the frame. The scene root is static and is reset in TearDown.
class ToolsProbe : public engine::Component {
    ENGINE_COMPONENT(ToolsProbe, engine::Component)
public:
    int enables = 0;
    int disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

class ToolsMarker : public engine::Component {
    ENGINE_COMPONENT(ToolsMarker, engine::Component)
public:
    int value = 0;
};

}  // namespace

ENGINE_REGISTER_COMPONENT(ToolsProbe) {}
// Registers value by name together with the component, while the probe's counters stay
// unregistered.
ENGINE_REGISTER_COMPONENT(ToolsMarker) { r.Field("value", &ToolsMarker::value); }

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

class GameObjectToolsTest : public ::testing::Test {
protected:
    // Creates an object at the top level, or under parent if one is given. Passing false to
    // SetParent keeps the local values, so a new child starts at its parent's origin and takes on
    // the parent's scale.
    GameObject* Make(const char* name, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->GetTransform()->SetParent(parent->GetTransform(), false);
        return go;
    }
    static bool Near(const Vector3& a, const Vector3& b) { return Vector3::ApproxEqual(a, b, 1e-4f); }

    // Runs before the engine member is destroyed, so no later test can see a root that belonged to
    // this engine.
    void TearDown() override { GameScene::SetRoot(nullptr); }
    engine::Engine engine{{.fast = true}};
};

TEST_F(GameObjectToolsTest, SetActiveSafeLooksAtTheOwnFlagOnly) {
    GameObject* parent = Make("Parent");
    GameObject* child = Make("Child", parent);
    auto* probe = child->AddComponent<ToolsProbe>();
    parent->SetActive(false);
    // Switching the parent off disables the child's components too, although the child's own
    // active flag stays true.
    ASSERT_EQ(probe->disables, 1);

    // Active itself under an inactive parent: nothing to do.
    GameObjectTools::SetActiveSafe(child, true);
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_EQ(probe->disables, 1);

    parent->SetActive(true);
    GameObjectTools::SetActiveSafe(child, false);
    GameObjectTools::SetActiveSafe(child, false);
    // One disable came from the parent and one from the first call with false. The repeated call
    // finds the flag already false and adds none.
    EXPECT_EQ(probe->disables, 2);
    GameObjectTools::SetActiveSafe(child, true);
    GameObjectTools::SetActiveSafe(child, true);
    EXPECT_EQ(probe->enables, 3);  // first enable, the parent's return, one activation

    engine::LogCapture log;
    GameObjectTools::SetActiveSafe(nullptr, true);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "SetActiveSafe"));
}

TEST_F(GameObjectToolsTest, SetLayerStopsEarlyAndSkipsInactiveSubtrees) {
    GameObject* root = Make("Root");
    GameObject* child = Make("Child", root);
    GameObject* hidden = Make("Hidden", root);
    GameObject* belowHidden = Make("BelowHidden", hidden);
    hidden->SetActive(false);

    root->SetLayer(9);
    // The walk ends at an object that already has the layer, so with the root on 9 the child is
    // never visited and stays on 0.
    GameObjectTools::SetLayer(root->GetTransform(), 9);
    EXPECT_EQ(child->Layer(), 0);  // the root already had it

    // The root differs this time, so the walk goes down. It does not enter Hidden, which also
    // leaves out BelowHidden, whose own active flag is still true.
    GameObjectTools::SetLayer(root->GetTransform(), 15);
    EXPECT_EQ(root->Layer(), 15);
    EXPECT_EQ(child->Layer(), 15);
    EXPECT_EQ(hidden->Layer(), 0);
    EXPECT_EQ(belowHidden->Layer(), 0);

    // No early stop with except; the named object keeps its layer, not its children.
    GameObject* grandchild = Make("Grand", child);
    GameObjectTools::SetLayer(root->GetTransform(), 15, "");
    EXPECT_EQ(grandchild->Layer(), 15);
    // Child keeps 15, yet the walk continues below it and moves its own child to 13.
    GameObjectTools::SetLayer(root->GetTransform(), 13, "Child");
    EXPECT_EQ(root->Layer(), 13);
    EXPECT_EQ(child->Layer(), 15);
    EXPECT_EQ(grandchild->Layer(), 13);

    // SetChildLayer takes inactive descendants too, and leaves the root.
    GameObjectTools::SetChildLayer(root->GetTransform(), 27);
    EXPECT_EQ(root->Layer(), 13);
    EXPECT_EQ(hidden->Layer(), 27);
    EXPECT_EQ(belowHidden->Layer(), 27);
    EXPECT_EQ(grandchild->Layer(), 27);

    engine::LogCapture log;
    GameObjectTools::SetLayer(nullptr, 3);
    GameObjectTools::SetLayer(nullptr, 3, "x");  // tests for a missing transform: silent
    // Two calls with a null transform give one error: the form without a name logs it, the form
    // with a name returns quietly.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
}

TEST_F(GameObjectToolsTest, BindKeepsWorldScaleUnlessReset) {
    GameObject* parent = Make("Parent");
    parent->GetTransform()->SetLocalScale({2, 2, 2});
    parent->GetTransform()->SetPosition({5, 0, 0});
    GameObject* slot = Make("Slot", Make("Body", parent));
    slot->GetTransform()->SetLocalPosition({0, 1, 0});

    Transform* a = Make("A")->GetTransform();
    a->SetPosition({1, 2, 3});
    // This overload takes the child first. A world scale of 1 under a parent scaled by 2 needs a
    // local scale of 0.5, and the earlier position is dropped, so the object sits on the parent.
    GameObjectTools::Bind(a, parent->GetTransform());
    EXPECT_EQ(a->Parent(), parent->GetTransform());
    EXPECT_TRUE(Near(a->LocalScale(), {0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(Near(a->LossyScale(), {1, 1, 1}));
    EXPECT_TRUE(Near(a->LocalPosition(), {0, 0, 0}));

    Transform* b = Make("B")->GetTransform();
    // With the flag, the order is parent first, then child, the reverse of the call above.
    GameObjectTools::Bind(parent->GetTransform(), b, false);
    EXPECT_TRUE(Near(b->LossyScale(), {1, 1, 1}));
    // Binding again to the same parent with reset sets the local scale to 1, so the world scale
    // now follows the parent and becomes 2.
    GameObjectTools::Bind(parent->GetTransform(), b, true);
    EXPECT_TRUE(Near(b->LocalScale(), {1, 1, 1}));
    EXPECT_TRUE(Near(b->LossyScale(), {2, 2, 2}));
    EXPECT_TRUE(Near(b->Position(), {5, 0, 0}));

    // A target path that leads nowhere binds under the parent itself.
    Transform* c = Make("C")->GetTransform();
    // Any scale other than 1 will do here. It lets the check after the bind show that the reset
    // also happens when the path is not found.
    c->SetLocalScale({3, 3, 3});
    GameObjectTools::Bind(parent->GetTransform(), "No/Where", c, true);
    EXPECT_EQ(c->Parent(), parent->GetTransform());
    EXPECT_TRUE(Near(c->LocalScale(), {1, 1, 1}));
    // The path is followed from the parent given, one name for each level, so c moves from the
    // parent to the slot two levels down.
    GameObjectTools::Bind(parent->GetTransform(), "Body/Slot", c, true);
    EXPECT_EQ(c->Parent(), slot->GetTransform());
    // Nothing below the parent answers to this slot, so c moves back from Slot to the parent
    // itself, as with a path that leads nowhere.
    GameObjectTools::BindByTargetName(parent->GetTransform(), CommonSlot::MainGun, c, false);
    EXPECT_EQ(c->Parent(), parent->GetTransform());

    // No parent: the top level, keeping the world placement.
    GameObjectTools::Bind(nullptr, b, false);
    EXPECT_EQ(b->Parent(), nullptr);
    EXPECT_TRUE(Near(b->Position(), {5, 0, 0}));
}

TEST_F(GameObjectToolsTest, UnBindGoesUnderTheSceneRoot) {
    GameObject* holder = Make("Holder");
    holder->GetTransform()->SetPosition({0, 4, 0});
    Transform* t = Make("T", holder)->GetTransform();
    // Together with the holder's height of 4 this gives the world position (1,4,0), which has to
    // survive the unbind without reset.
    t->SetLocalPosition({1, 0, 0});

    GameObjectTools::UnBind(t, false);  // no scene root: the top level
    EXPECT_EQ(t->Parent(), nullptr);
    EXPECT_TRUE(Near(t->Position(), {1, 4, 0}));

    GameObject* root = Make("SceneRoot");
    GameScene::SetRoot(root->GetTransform());
    // With a scene root set, the object goes under it, and the reset replaces (1,4,0) by a local
    // zero.
    GameObjectTools::UnBind(t, true);
    EXPECT_EQ(t->Parent(), root->GetTransform());
    EXPECT_TRUE(Near(t->LocalPosition(), {0, 0, 0}));

    // A destroyed root reads as none.
    engine::Object::DestroyNow(root);
    EXPECT_EQ(GameScene::Root(), nullptr);
    GameObjectTools::UnBind(nullptr, true);  // nothing
}

TEST_F(GameObjectToolsTest, LookupIsDepthFirstAndNeverTheStart) {
    GameObject* start = Make("Target");
    GameObject* first = Make("First", start);
    GameObject* deep = Make("Target", Make("Between", first));
    GameObject* later = Make("Target", start);  // a later sibling
    (void)later;
    // The start has the wanted name but is skipped. First's whole branch is searched before the
    // next sibling, so the match three levels down wins over the one directly under the start.
    EXPECT_EQ(GameObjectTools::Lookup(start, "Target"), deep->GetTransform());
    EXPECT_EQ(GameObjectTools::Lookup(start->GetTransform(), "Nothing"), nullptr);
    // A bare nullptr would fit both the GameObject and the Transform overload, so the cast picks
    // one.
    EXPECT_EQ(GameObjectTools::Lookup(static_cast<GameObject*>(nullptr), "Target"), nullptr);

    // Inactive descendants are searched too.
    GameObject* lone = Make("Lone");
    GameObject* inner = Make("Inner", Make("Off", lone));
    // Child 0 is Off, which was created inline as Inner's parent. Inner's own flag stays true, but
    // it is inactive in the hierarchy.
    lone->GetTransform()->GetChild(0)->GetGameObject()->SetActive(false);
    EXPECT_EQ(GameObjectTools::Lookup(lone, "Inner"), inner->GetTransform());
}

TEST_F(GameObjectToolsTest, TypedLookupEndsALevelAtItsFirstMatch) {
    GameObject* root = Make("Root");
    Make("N", Make("P", root));  // a match without the component
    GameObject* wanted = Make("N", Make("Q", root));
    auto* marker = wanted->AddComponent<ToolsMarker>();
    // P's level ends with none, so the root's level goes on to Q.
    EXPECT_EQ(GameObjectTools::Lookup<ToolsMarker>(root->GetTransform(), "N"), marker);

    // Two matches on one level: the first ends it, even without the component.
    GameObject* flat = Make("Flat");
    Make("N", flat);
    Make("N", flat)->AddComponent<ToolsMarker>();
    EXPECT_EQ(GameObjectTools::Lookup<ToolsMarker>(flat->GetTransform(), "N"), nullptr);
}

TEST_F(GameObjectToolsTest, FindByPathAddsTheComponentOnce) {
    GameObject* root = Make("Panel");
    GameObject* button = Make("Button", Make("Bar", root));
    // Button has no marker yet, so the search adds one and returns it. The next call, through the
    // Transform overload, has to return the same instance and not add another.
    auto* added = GameObjectTools::Find<ToolsMarker>(root, "Bar/Button");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetGameObject(), button);
    EXPECT_EQ(GameObjectTools::Find<ToolsMarker>(root->GetTransform(), "Bar/Button"), added);
    EXPECT_EQ(button->GetComponents<ToolsMarker>().size(), 1u);
    // A path that does not resolve gives null, as there is no object to add the component to.
    EXPECT_EQ(GameObjectTools::Find<ToolsMarker>(root, "Bar/Nope"), nullptr);
    EXPECT_EQ(GameObjectTools::Find<ToolsMarker>(static_cast<GameObject*>(nullptr), "Bar"), nullptr);

    EXPECT_EQ(GameObjectTools::Find(root, "Bar/Button"), button);
    EXPECT_EQ(GameObjectTools::Find(static_cast<const Transform*>(nullptr), "Bar"), nullptr);
    // Button carries the only marker in the scene, so a search without a path has just one
    // possible answer.
    EXPECT_EQ(GameObjectTools::Find<ToolsMarker>(), added);
    EXPECT_EQ(GameObjectTools::Find<ToolsMarker>("Panel/Bar/Button"), added);
    EXPECT_EQ(GameObjectTools::Find<ToolsProbe>("Panel/Bar/Button"), nullptr);  // global find adds nothing
}

TEST_F(GameObjectToolsTest, DestroyAllChildKeepsNamedChildrenButDetachesAll) {
    GameObject* obj = Make("Obj");
    GameObject* keep = Make("KeepMe", obj);
    GameObject* drop = Make("Other", obj);
    // Refs turn null when their object is destroyed, so they can still be checked after the step,
    // where raw pointers would tell nothing.
    engine::Ref<GameObject> keepRef = keep, dropRef = drop;
    // "Keep" spares "KeepMe", so the given text need not be the child's whole name.
    GameObjectTools::DestroyAllChild(obj, "Keep");
    // Both children are detached at once, before the step. The spared one ends up at the top level
    // instead of staying under obj.
    EXPECT_EQ(obj->GetTransform()->ChildCount(), 0);
    engine.Step();
    EXPECT_NE(keepRef.Get(), nullptr);
    EXPECT_EQ(keepRef->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(dropRef.Get(), nullptr);

    Make("A", obj);
    Make("B", obj);
    GameObjectTools::DestroyAllChild(obj, "");
    engine.Step();
    EXPECT_EQ(obj->GetTransform()->ChildCount(), 0);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
}

TEST_F(GameObjectToolsTest, CopiesAndComponents) {
    engine::LogCapture log;
    EXPECT_EQ(GameObjectTools::InstantiateGO(static_cast<const GameObject*>(nullptr)), nullptr);
    EXPECT_EQ(GameObjectTools::Instantiate(static_cast<const GameObject*>(nullptr), {&ToolsMarker::StaticType()}),
              nullptr);
    // Each of the two calls with a null source returns null and logs one error.
    EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "GameObjectUtility.InstantiateGO obj is null."));

    GameObject* source = GameObjectTools::CreateGameObject("Source",
                                                           {&ToolsMarker::StaticType(), &ToolsProbe::StaticType()});
    // The transform that every object has comes first, and the requested components follow in the
    // order of the list.
    ASSERT_EQ(source->Components().size(), 3u);
    EXPECT_TRUE(source->Components()[1]->IsA<ToolsMarker>());
    EXPECT_TRUE(source->Components()[2]->IsA<ToolsProbe>());

    // Instantiate<T> always adds a T, even when the copy has one.
    auto* second = GameObjectTools::Instantiate<ToolsMarker>(source);
    ASSERT_NE(second, nullptr);
    // The copy brings one marker over from the source, and the call adds another: 1 + 1 = 2.
    EXPECT_EQ(second->GetGameObject()->GetComponents<ToolsMarker>().size(), 2u);

    // AddInstantiateObj: switched on, under p, placement reset.
    source->GetTransform()->SetLocalScale({4, 4, 4});
    source->GetTransform()->SetPosition({9, 9, 9});
    source->SetActive(false);
    GameObject* p = Make("P");
    p->GetTransform()->SetPosition({1, 0, 0});
    GameObject* copy = GameObjectTools::AddInstantiateObj(source, p->GetTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_EQ(copy->GetTransform()->Parent(), p->GetTransform());
    EXPECT_TRUE(Near(copy->GetTransform()->LocalScale(), {1, 1, 1}));
    // The local position is zero, so the copy stands where p is, at x = 1, and not at the source's
    // (9,9,9).
    EXPECT_TRUE(Near(copy->GetTransform()->Position(), {1, 0, 0}));

    engine::ObjectDesc desc;
    desc.name = "FromTemplate";
    // A description can serve as the template too: the new object takes its name from it and then
    // receives the listed components.
    GameObject* fromDesc = GameObjectTools::Instantiate(&desc, {&ToolsMarker::StaticType()});
    ASSERT_NE(fromDesc, nullptr);
    EXPECT_EQ(fromDesc->Name(), "FromTemplate");
    EXPECT_NE(fromDesc->GetComponent<ToolsMarker>(), nullptr);

    GameObjectTools::RemoveComponent<ToolsMarker>(fromDesc);
    GameObjectTools::RemoveComponent(copy, {&ToolsMarker::StaticType(), &ToolsProbe::StaticType()});
    // The removals are checked only after a step, since a component may stay on its object until
    // the frame ends.
    engine.Step();
    EXPECT_EQ(fromDesc->GetComponent<ToolsMarker>(), nullptr);
    // The copy had a transform, a marker and a probe. With the last two removed, only the
    // transform is left.
    EXPECT_EQ(copy->Components().size(), 1u);
}

TEST_F(GameObjectToolsTest, EnableColliderReachesActiveObjectsOnly) {
    GameObject* root = Make("Root");
    auto* own = root->AddComponent<engine::BoxCollider>();
    auto* below = Make("Child", root)->AddComponent<engine::SphereCollider>();
    GameObject* off = Make("Off", root);
    auto* hidden = off->AddComponent<engine::BoxCollider>();
    off->SetActive(false);
    GameObjectTools::EnableCollider(root, false);
    EXPECT_FALSE(own->Enabled());
    EXPECT_FALSE(below->Enabled());
    // The collider's own flag is separate from its object's activity, so it still reads true: the
    // call did not reach it.
    EXPECT_TRUE(hidden->Enabled());
}

TEST_F(GameObjectToolsTest, FullNameEndsWithTheSeparator) {
    GameObject* c = Make("C", Make("B", Make("A")));
    std::string name;
    // The path is put in front of whatever the string already holds, each name followed by a
    // slash. A caller that wants the path alone has to pass an empty string, as the "x" below
    // shows.
    GameObjectTools::GeFullName(c, name);
    EXPECT_EQ(name, "A/B/C/");
    std::string more = "x";
    GameObjectTools::GeFullName(c, more);
    EXPECT_EQ(more, "A/B/C/x");
    // A null object leaves the string as it was.
    GameObjectTools::GeFullName(nullptr, more);
    EXPECT_EQ(more, "A/B/C/x");
}

}  // namespace
