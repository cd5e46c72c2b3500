// Transforms: local and world values, parenting both ways, sibling order,
// change notifications.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// Counts the OnParentChanged calls it receives. The count is never reset, so a test compares
// running totals.
class ParentListener : public Component {
    ENGINE_COMPONENT(ParentListener, Component)
public:
    int changes = 0;
    void OnParentChanged() override { ++changes; }
};

}  // namespace

ENGINE_REGISTER_COMPONENT(ParentListener) {}

namespace {

// Checks with EXPECT, so a mismatch is reported under the label in what and the test goes on to
// its later checks.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_TRUE(Vector3::ApproxEqual(a, b, 1e-4f))
        << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

// GoogleTest builds a fresh fixture for each test, so each one starts with its own engine and an
// empty pointer to a log. Tests that want notifications point ChangeLog at a local vector and call
// Watch on the transforms of interest.
class TransformTest : public ::testing::Test {
protected:
    Transform* Make(const char* name) { return GameObject::Create(name)->GetTransform(); }
    // Root, Mid below it, Leaf below Mid (children keep their world placement).
    std::vector<Transform*> Chain(bool keepWorld = true) {
        Transform* root = Make("Root");
        Transform* mid = Make("Mid");
        Transform* leaf = Make("Leaf");
        mid->SetParent(root, keepWorld);
        leaf->SetParent(mid, keepWorld);
        return {root, mid, leaf};
    }
    // The test body's local vector is already gone when this runs, while the engine member is
    // destroyed only afterwards. Clearing the pointer here keeps changes reported during the
    // engine's teardown from being pushed into a dead vector.
    ~TransformTest() override { ChangeLog() = nullptr; }
    // The transforms the test's change channel reports, in order (null: none kept).
    static std::vector<Transform*>*& ChangeLog() {
        static std::vector<Transform*>* log = nullptr;
        return log;
    }
    // The channel is registered once per process, on first use, and shared by the tests. The
    // callback captures nothing and looks up ChangeLog() at each call, so it writes to whichever
    // vector the current test has installed.
    static int Channel() {
        static const int channel = Transform::AddChangeChannel([](Transform& t) {
            if (ChangeLog()) ChangeLog()->push_back(&t);
        });
        return channel;
    }
    Engine engine{{.fast = true}};
};

TEST_F(TransformTest, SetParentKeepingWorldOrLocalValues) {
    struct Case {
        bool keepWorld;
        Vector3 local, world;
    };
    // Parent at (10, 0, 0), turned 90 degrees about +Y (+Z to +X), scaled 2.
    // The child starts as a root at (1, 0, 0).
    for (Case c : {Case{true, {0, 0, -4.5f}, {1, 0, 0}}, Case{false, {1, 0, 0}, {10, 0, -2}}}) {
        Transform* parent = Make("Parent");
        parent->SetPosition({10, 0, 0});
        parent->SetRotation(Quaternion::Euler(0, 90, 0));
        parent->SetLocalScale({2, 2, 2});
        Transform* child = Make("Child");
        child->SetPosition({1, 0, 0});
        child->SetRotation(Quaternion::Euler(0, 30, 0));
        // Keeping the world: (1, 0, 0) less the parent's (10, 0, 0) is (-9, 0, 0), undoing the
        // turn gives (0, 0, -9), and halving gives a local (0, 0, -4.5). Keeping the local: (1, 0,
        // 0) doubles to (2, 0, 0), turns to (0, 0, -2) and lands at (10, 0, -2).
        ASSERT_TRUE(child->SetParent(parent, c.keepWorld));
        ExpectNear(child->Position(), c.world, c.keepWorld ? "world kept" : "world from local");
        ExpectNear(child->LocalPosition(), c.local, c.keepWorld ? "local from world" : "local kept");
        if (c.keepWorld) {
            ExpectNear(child->EulerAngles(), {0, 30, 0}, "rotation kept");
            ExpectNear(child->LossyScale(), {1, 1, 1}, "scale kept");
            // The child must halve itself to cancel the parent's scale of 2 and stay at world size
            // 1.
            ExpectNear(child->LocalScale(), {0.5f, 0.5f, 0.5f}, "local scale");
        } else {
            // The parent's 90 degrees and the child's own 30 add up, since both turn about Y.
            ExpectNear(child->EulerAngles(), {0, 120, 0}, "rotation composed");
            ExpectNear(child->LossyScale(), {2, 2, 2}, "scale composed");
        }
        // Back to the top, keeping the world placement.
        Vector3 before = child->Position();
        // Relies on the default for the second argument, which keeps the world placement.
        child->SetParent(nullptr);
        ExpectNear(child->Position(), before, "unbound");
        EXPECT_EQ(child->Parent(), nullptr);
    }
}

TEST_F(TransformTest, PointsDirectionsAndVectors) {
    Transform* t = Make("T");
    t->SetPosition({1, 2, 3});
    t->SetRotation(Quaternion::Euler(0, 90, 0));
    t->SetLocalScale({2, 2, 2});
    // Scale, then turn, then move: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then (3, 2, 3). A
    // direction takes only the turn, and a vector takes the turn and the scale but not the
    // position.
    ExpectNear(t->TransformPoint({0, 0, 1}), {3, 2, 3}, "point");
    ExpectNear(t->TransformDirection({0, 0, 1}), {1, 0, 0}, "direction");
    ExpectNear(t->TransformVector({0, 0, 1}), {2, 0, 0}, "vector");
    ExpectNear(t->InverseTransformPoint({3, 2, 3}), {0, 0, 1}, "inverse point");
    ExpectNear(t->InverseTransformDirection({1, 0, 0}), {0, 0, 1}, "inverse direction");
    ExpectNear(t->InverseTransformVector({2, 0, 0}), {0, 0, 1}, "inverse vector");
    ExpectNear(t->Forward(), {1, 0, 0}, "forward");
    ExpectNear(t->Right(), {0, 0, -1}, "right");
    ExpectNear(t->Up(), {0, 1, 0}, "up");
    ExpectNear(t->WorldToLocal().MultiplyPoint3x4(t->LocalToWorld().MultiplyPoint3x4({4, 5, 6})), {4, 5, 6},
               "matrices invert");

    // From here on each step starts from the pose the previous one left. The target differs from
    // the position (1, 2, 3) only in Z, so the view runs straight down -Z.
    t->LookAt(Vector3{1, 2, -7});
    ExpectNear(t->Forward(), {0, 0, -1}, "look at");
    t->SetForward({0, 0, 1});
    ExpectNear(t->Forward(), {0, 0, 1}, "set forward");
    t->Rotate({0, 90, 0});
    ExpectNear(t->Forward(), {1, 0, 0}, "rotate self");
    // The step is taken along the transform's own axes, and its scale of 2 does not stretch it:
    // forward is +X, so (1, 2, 3) becomes (2, 2, 3).
    t->Translate({0, 0, 1});
    ExpectNear(t->Position(), {2, 2, 3}, "translate along forward");
    // The offset from the pivot is (2, 0, 0); a quarter turn about up makes it (0, 0, -2), which
    // puts the transform at (0, 2, 1).
    t->RotateAround({0, 2, 3}, Vector3::Up, 90);
    ExpectNear(t->Position(), {0, 2, 1}, "rotate around");
    ExpectNear(t->Forward(), {0, 0, -1}, "rotate around turns too");
}

TEST_F(TransformTest, ChildrenSiblingsAndCycles) {
    LogCapture capture;
    Transform* root = Make("Root");
    Transform* a = Make("A");
    Transform* b = Make("B");
    Transform* c = Make("C");
    for (Transform* t : {a, b, c}) t->SetParent(root, false);
    ASSERT_EQ(root->ChildCount(), 3);
    // The order goes from a, b, c to c, a, b here, back to a, b, c with SetAsLastSibling, and to
    // b, a, c once b takes index 0.
    c->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), c);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    c->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(2), c);
    b->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(root->GetChild(3), nullptr);

    EXPECT_FALSE(root->SetParent(a)) << "no cycles";
    EXPECT_FALSE(root->SetParent(root));
    // The three errors are the out-of-range GetChild(3) and the two refused SetParent calls, so
    // the valid reordering above must log none.
    EXPECT_EQ(capture.Count(LogType::Error), 3u);
    EXPECT_TRUE(a->IsChildOf(root));
    EXPECT_EQ(a->Root(), root);

    // Roots keep their order in the scene too.
    Transform* other = Make("Other");
    // Held by reference: the check after SetAsFirstSibling sees the new order without fetching the
    // list again.
    const auto& roots = root->GetGameObject()->GetScene()->Roots();
    EXPECT_EQ(roots.back(), other->GetGameObject());
    other->SetAsFirstSibling();
    EXPECT_EQ(roots.front(), other->GetGameObject());

    a->SetPosition({5, 0, 0});
    root->SetPosition({1, 0, 0});  // a follows to (6, 0, 0)
    root->DetachChildren();
    EXPECT_EQ(root->ChildCount(), 0);
    EXPECT_EQ(a->Parent(), nullptr);
    ExpectNear(a->Position(), {6, 0, 0}, "detached children keep their world placement");
}

TEST_F(TransformTest, MovingAParentNotifiesWatchedDescendants) {
    std::vector<Transform*> log;
    ChangeLog() = &log;
    const int channel = Channel();
    ASSERT_GE(channel, 0);
    const std::vector<Transform*> chain = Chain();
    Transform *root = chain[0], *mid = chain[1], *leaf = chain[2];
    leaf->Watch(channel);
    // Building the chain and starting to watch may already have left marks, so the log and the
    // flag are reset to count only what follows.
    log.clear();
    leaf->SetHasChanged(false);

    root->SetPosition({0, 3, 0});
    // All three transforms moved, but only the watched one is reported.
    EXPECT_EQ(log, std::vector<Transform*>{leaf});
    EXPECT_TRUE(leaf->HasChanged());
    ExpectNear(leaf->Position(), {0, 3, 0}, "leaf follows");
    // The leaf sits at mid's origin, so its position stays put; its world scale changes, and that
    // alone is worth a notification.
    mid->SetLocalScale({2, 2, 2});
    EXPECT_EQ(log.size(), 2u);
    leaf->Watch(channel, false);
    root->SetPosition({0, 0, 0});
    EXPECT_EQ(log.size(), 2u);
}

// Moves on top of moves: a subtree dirtied once and not read since must still end up
// right, and still report changes and reach watchers added in between.
TEST_F(TransformTest, RepeatedMovesBeforeAReadStayExact) {
    std::vector<Transform*> log;
    ChangeLog() = &log;
    const int channel = Channel();
    ASSERT_GE(channel, 0);
    const std::vector<Transform*> chain = Chain(false);
    Transform *root = chain[0], *mid = chain[1], *leaf = chain[2];
    mid->SetLocalPosition({1, 0, 0});
    leaf->SetLocalPosition({0, 1, 0});
    // This read brings the chain up to date, so the moves below start from a clean state.
    ExpectNear(leaf->Position(), {1, 1, 0}, "placed");

    // The parent moves, then the child, then the parent again, all before a read.
    root->SetPosition({10, 0, 0});
    mid->SetLocalPosition({2, 0, 0});
    root->SetPosition({20, 0, 0});
    // Only the last values count: root at 20 plus mid's local 2 gives 22, with nothing left over
    // from root's stop at 10.
    ExpectNear(mid->Position(), {22, 0, 0}, "child moved after its parent");
    ExpectNear(leaf->Position(), {22, 1, 0}, "grandchild follows both");
    leaf->SetLocalPosition({0, 2, 0});
    root->SetLocalScale({2, 2, 2});
    // Mid is at 20 + 2 * 2 = 24, and the leaf's local height of 2 doubles to 4.
    ExpectNear(leaf->Position(), {24, 4, 0}, "grandchild moved, then the root scaled");

    // Changes read and cleared below a dirty parent are raised again by its next move.
    root->SetPosition({0, 0, 0});
    root->SetPosition({1, 0, 0});
    leaf->SetHasChanged(false);
    mid->SetHasChanged(false);
    // The subtree is still dirty from the moves above, so an update that stopped at dirty children
    // would leave both cleared flags down.
    root->SetPosition({2, 0, 0});
    EXPECT_TRUE(mid->HasChanged());
    EXPECT_TRUE(leaf->HasChanged());

    // A watcher added below a dirty parent, and a watched child attached under one.
    root->SetPosition({3, 0, 0});
    leaf->Watch(channel);
    log.clear();
    root->SetPosition({4, 0, 0});
    EXPECT_EQ(log, std::vector<Transform*>{leaf});
    leaf->Watch(channel, false);
    Transform* late = Make("Late");
    late->Watch(channel);
    root->SetPosition({5, 0, 0});
    root->SetPosition({6, 0, 0});
    late->SetParent(mid, false);
    // Cleared after the attach, so the log shows only what root's next move reports.
    log.clear();
    root->SetPosition({7, 0, 0});
    EXPECT_EQ(log, std::vector<Transform*>{late});
    // Root at 7 with scale 2, plus mid's local 2 doubled, gives 11; late adds nothing, because its
    // local position of zero was kept.
    ExpectNear(late->Position(), {11, 0, 0}, "attached child placed under the moved root");
    late->Watch(channel, false);
}

TEST_F(TransformTest, ParentChangedReachesTheSubtree) {
    Transform* a = Make("A");
    Transform* b = Make("B");
    Transform* c = Make("C");
    // Done before the listeners exist, so this change of parent is not in their counts.
    c->SetParent(b);
    auto* lb = b->GetGameObject()->AddComponent<ParentListener>();
    auto* lc = c->GetGameObject()->AddComponent<ParentListener>();
    // Only b gets a new parent, yet c below it is told as well, once each.
    b->SetParent(a);
    EXPECT_EQ(lb->changes, 1);
    EXPECT_EQ(lc->changes, 1);
    b->SetParent(a);  // same parent: nothing happens
    EXPECT_EQ(lb->changes, 1);
}

}  // namespace
