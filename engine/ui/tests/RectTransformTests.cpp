// Rect layout: anchors, pivots, size deltas and anchored positions inside a parent
// rect; what survives a parent resize, a direct write and a new parent.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/assets/TemplateReader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/JsonBinding.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectDesc.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Counts the size changes its object's rect goes through.
class ResizeCounter : public Component {
    ENGINE_COMPONENT(ResizeCounter, Component)
public:
    // Starts at zero when the component is added. The tests add it after the rects are set up, so
    // only later changes are counted.
    int calls = 0;
    void OnRectDimensionsChanged() override { ++calls; }
};
ENGINE_REGISTER_COMPONENT(ResizeCounter) {}

namespace {

constexpr float Eps = 1e-4f;

// x and y are the rect's lower-left corner relative to its own pivot, not a place in the parent.
// An 80 x 40 rect with pivot (0.25, 1) therefore starts at (-20, -40).
void ExpectRect(const Rect& r, float x, float y, float w, float h, const char* what) {
    EXPECT_NEAR(r.x, x, Eps) << what;
    EXPECT_NEAR(r.y, y, Eps) << what;
    EXPECT_NEAR(r.width, w, Eps) << what;
    EXPECT_NEAR(r.height, h, Eps) << what;
}

class RectLayout : public ::testing::Test {
protected:
    void SetUp() override {
        parent = RectTransform::Create("Parent");
        parent->SetSizeDelta({400, 300});  // centred pivot: the rect is -200..200 x -150..150
    }
    // Constructed before SetUp runs, so the parent rect is created with an engine present.
    Engine engine{EngineOptions{.fast = true}};
    RectTransform* parent = nullptr;
};

// The size is the parent's size times the anchor span, plus the size delta: a full stretch with
// (-20, -40) gives 380 x 260. The local position is the anchor point plus the anchored position:
// the bottom-left corner at (-200, -150) plus (10, 20) gives (-190, -130).
TEST_F(RectLayout, AnchorsPivotsAndSizesPlaceTheRectInItsParent) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Rect rect;      // local rect
        Vector2 local;  // local position in the parent
    };
    // When the anchors are apart, the pivot picks the point between them. The bar at the bottom
    // has pivot x 0.5, so its anchor point is (0, -150), and the anchored 10 lifts it to -140.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {-50, -25, 100, 50}, {0, 0}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {0, 0, 100, 50}, {-190, -130}},
        {"top-right, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-5, -5}, {-100, -50, 100, 50}, {195, 145}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {-190, -130, 380, 260}, {0, 0}},
        {"stretched horizontally at the bottom",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 80},
         {0, 10},
         {-200, 0, 400, 80},
         {0, -140}},
        {"pivot off-centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 1}, {80, 40}, {0, 0}, {-20, -40, 80, 40}, {0, 0}},
    };
    for (const Case& c : cases) {
        // A new child for each case, so no setting of an earlier case can leak into the next one.
        RectTransform* rt = RectTransform::Create("Child", parent);
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchored);
        ExpectRect(rt->GetRect(), c.rect.x, c.rect.y, c.rect.width, c.rect.height, c.what);
        EXPECT_NEAR(rt->LocalPosition().x, c.local.x, Eps) << c.what;
        EXPECT_NEAR(rt->LocalPosition().y, c.local.y, Eps) << c.what;
        // The anchored position is a stored input and must read back exactly. The rect and the
        // local position are computed from it, so they are compared within Eps.
        EXPECT_EQ(rt->AnchoredPosition(), c.anchored) << c.what;
    }
}

TEST_F(RectLayout, EdgesOffsetsAndSizesAlongTheAnchors) {
    RectTransform* rt = RectTransform::Create("Child", parent);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 10, 100);
    EXPECT_NEAR(rt->LocalPosition().x, 200 - 10 - 50, Eps);  // right edge 10 inside the parent's
    // Works on the vertical axis only. The lower edge lies at -150 + 20 = -130, and half of the 60
    // height above it is the centred pivot.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Bottom, 20, 60);
    EXPECT_NEAR(rt->LocalPosition().y, -150 + 20 + 30, Eps);

    RectTransform* bar = RectTransform::Create("Bar", parent);
    bar->SetAnchorMin({0, 0});
    bar->SetAnchorMax({1, 1});
    bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    // The bar is stretched over the parent's 400, so a width of 100 has to be stored as the
    // difference 100 - 400.
    EXPECT_NEAR(bar->SizeDelta().x, -300, Eps);
    EXPECT_NEAR(bar->GetRect().width, 100, Eps);
    bar->SetOffsetMin({10, 10});
    bar->SetOffsetMax({-30, -10});
    // The offsets put the edges at -190 and 170 across and at -140 and 140 up. That is 360 x 280
    // with its centre at x = -10, which is why the local rect starts at -180 and not at -190.
    ExpectRect(bar->GetRect(), -180, -140, 360, 280, "offsets");
    EXPECT_NEAR(bar->LocalPosition().x, -10, Eps);
    EXPECT_EQ(bar->OffsetMin(), Vector2(10, 10));
    EXPECT_EQ(bar->OffsetMax(), Vector2(-30, -10));

    // Corner 0 is the lower left and corner 2 the upper right. The parent sits at the origin, so
    // world values equal values in the parent's space.
    const auto corners = bar->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, -190, Eps);  // lower-left: local -180 plus the bar's local x -10
    EXPECT_NEAR(corners[2].y, 140, Eps);   // upper-right
}

TEST_F(RectLayout, ParentResizeKeepsAnchoredPositionsAndTellsResizedRects) {
    RectTransform* corner = RectTransform::Create("Corner", parent);
    corner->SetAnchorMin({1, 1});
    corner->SetAnchorMax({1, 1});
    corner->SetAnchoredPosition({-10, -10});
    RectTransform* fill = RectTransform::Create("Fill", parent);
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({1, 1});
    fill->SetSizeDelta({0, 0});
    RectTransform* inner = RectTransform::Create("Inner", fill);
    inner->SetAnchorMin({0, 0});
    inner->SetAnchorMax({1, 0});
    inner->SetSizeDelta({0, 20});
    // Added only after all anchors and sizes are set, so the counts below come from the parent's
    // resize alone.
    auto* cornerCount = corner->GetGameObject()->AddComponent<ResizeCounter>();
    auto* fillCount = fill->GetGameObject()->AddComponent<ResizeCounter>();
    auto* innerCount = inner->GetGameObject()->AddComponent<ResizeCounter>();

    parent->SetSizeDelta({600, 300});
    // The parent's right edge moves from 200 to 300, and the corner follows it from 190 to 290
    // while its anchored position stays the same.
    EXPECT_NEAR(corner->LocalPosition().x, 290, Eps);
    EXPECT_EQ(corner->AnchoredPosition(), Vector2(-10, -10));
    EXPECT_NEAR(fill->GetRect().width, 600, Eps);
    EXPECT_NEAR(inner->GetRect().width, 600, Eps);
    // Its anchors lie on the lower edge of fill, which kept its height of 300.
    EXPECT_NEAR(inner->LocalPosition().y, -150, Eps);
    // It moved, but its size did not change, and only a size change is told.
    EXPECT_EQ(cornerCount->calls, 0);  // fixed size
    EXPECT_EQ(fillCount->calls, 1);
    // The resize reaches it through fill, and it is told once, not once per ancestor.
    EXPECT_EQ(innerCount->calls, 1);
}

TEST_F(RectLayout, DirectWritesAndNewParentsAreTakenOver) {
    RectTransform* rt = RectTransform::Create("Child", parent);
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    // A write through Transform becomes the anchored position it implies.
    rt->SetLocalPosition({-150, -100, 5});
    // The anchor point is the parent's lower-left corner (-200, -150), so the anchored position is
    // (-150 + 200, -100 + 150).
    EXPECT_EQ(rt->AnchoredPosition(), Vector2(50, 50));
    EXPECT_EQ(rt->AnchoredPosition3D().z, 5);

    RectTransform* other = RectTransform::Create("Other");
    other->SetSizeDelta({100, 100});
    // Far from the first parent, so keeping the local values and keeping the world place give
    // clearly different results.
    other->SetPosition({1000, 0, 0});
    // Local values kept: the same anchored position in the new parent.
    rt->SetParent(other, false);
    EXPECT_EQ(rt->AnchoredPosition(), Vector2(50, 50));
    EXPECT_NEAR(rt->LocalPosition().x, 0, Eps);  // -50 + 50
    // World kept: the anchored position follows from where it now sits.
    const Vector3 world = rt->Position();
    rt->SetParent(parent, true);
    EXPECT_NEAR(rt->Position().x, world.x, Eps);
    // The parent sits at the origin, so the local x equals the world x of 1000. Measured from the
    // anchor at -200, that is 1200.
    EXPECT_NEAR(rt->AnchoredPosition().x, world.x + 200, Eps);
}

// A re-parented subtree is placed again against its new parent: a stretched rect takes
// the new size, a fixed child keeps its anchored position, and no finite size is told as
// a change. A NaN size never equals itself: each relayout that reaches it tells it (here
// the moved rect's and its own).
TEST_F(RectLayout, ReparentedSubtreesArePlacedAgainAndTellOnlyNaNSizes) {
    RectTransform* moved = RectTransform::Create("Moved", parent);
    moved->SetAnchorMin({0, 0});
    moved->SetAnchorMax({1, 1});
    moved->SetSizeDelta({0, 0});
    RectTransform* corner = RectTransform::Create("Corner", moved);
    corner->SetAnchorMin({1, 1});
    corner->SetAnchorMax({1, 1});
    corner->SetAnchoredPosition({-10, -10});
    RectTransform* broken = RectTransform::Create("Broken", moved);
    // Only the width is NaN. A check of old against new size then finds a difference every time,
    // even when nothing has changed.
    broken->SetSizeDelta({std::nanf(""), 10});
    auto* movedCount = moved->GetGameObject()->AddComponent<ResizeCounter>();
    auto* cornerCount = corner->GetGameObject()->AddComponent<ResizeCounter>();
    auto* brokenCount = broken->GetGameObject()->AddComponent<ResizeCounter>();
    RectTransform* other = RectTransform::Create("Other");
    other->SetSizeDelta({100, 50});

    moved->SetParent(other, false);
    // The rect shrinks from the first parent's 400 to the new parent's 100, yet the zero count
    // below shows that a change caused by re-parenting is not told.
    EXPECT_NEAR(moved->GetRect().width, 100, Eps);
    EXPECT_NEAR(corner->LocalPosition().x, 40, Eps);  // the new rect's corner (50, 25), less 10
    EXPECT_NEAR(corner->LocalPosition().y, 15, Eps);
    EXPECT_EQ(corner->AnchoredPosition(), Vector2(-10, -10));
    EXPECT_EQ(movedCount->calls, 0);
    EXPECT_EQ(cornerCount->calls, 0);
    EXPECT_EQ(brokenCount->calls, 2);
}

TEST_F(RectLayout, InstantiatedDescriptionsAreLaidOutFromTheirRectFields) {
    // The detached instance carries the fields as a template file gives them.
    auto values = std::make_shared<RectTransform>();
    std::string error;
    // ASSERT stops the test here if the text cannot be read, so a half-filled rect is never
    // instantiated. The reader's message goes into the failure.
    ASSERT_TRUE(JsonRead(R"({"anchorMin":{"x":1,"y":0},"anchorMax":{"x":1,"y":0},
                             "sizeDelta":{"x":40,"y":40},"anchoredPosition":{"x":-20,"y":20}})",
                         RectTransform::StaticType(), values.get(), &error))
        << error;
    ObjectDesc desc;
    desc.name = "Item";
    // Makes the new object's transform a RectTransform, which the As<RectTransform> check below
    // depends on.
    desc.transformType = &RectTransform::StaticType();
    desc.transformValues = values;
    desc.localPosition = {999, 999, 0};  // a stale placement in the file loses to the rect
    InstantiateOptions options;
    options.parent = parent;
    GameObject* go = Instantiate(desc, options);
    ASSERT_NE(go, nullptr);
    auto* rt = go->GetTransform()->As<RectTransform>();
    ASSERT_NE(rt, nullptr);
    // The anchor is the parent's lower-right corner (200, -150), and adding (-20, 20) gives (180,
    // -130). Nothing of the 999 is left.
    EXPECT_NEAR(rt->LocalPosition().x, 180, Eps);
    EXPECT_NEAR(rt->LocalPosition().y, -130, Eps);
    EXPECT_EQ(rt->AnchoredPosition(), Vector2(-20, 20));
}

TEST(RectTransform, TemplatesGiveRectsThroughTheRectMember) {
    // Uses its own engine instead of the fixture: the panel comes from the template and has no
    // parent rect.
    Engine engine;
    // Vectors are written as arrays here, while the JSON read in the test above spells out x and
    // y.
    auto tmpl = TemplateReader::ReadTemplate(R"({"format":"tmpl/1","root":{"id":1,"name":"Panel",
        "rect":{"sizeDelta":[300,200]},"components":[{"id":2,"type":"Canvas"}],
        "children":[{"id":3,"name":"Icon","rect":{"anchorMin":[0,0],"anchorMax":[0,0],"pivot":[0,0],
                     "anchoredPosition":[10,20],"sizeDelta":[40,40]}}]}})",
                                             "ui/Panel.prefab");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_TRUE(tmpl->KeptMembers().empty());
    GameObject* go = Instantiate(tmpl->Root());
    ASSERT_NE(go, nullptr);
    auto* panel = go->GetTransform()->As<RectTransform>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->SizeDelta(), Vector2(300, 200));
    auto* icon = go->GetTransform()->GetChild(0)->As<RectTransform>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->AnchoredPosition(), Vector2(10, 20));
    EXPECT_EQ(icon->Pivot(), Vector2(0, 0));

    // Has to exist before the template is read, or the error would not be captured. One unknown
    // rect member makes the whole template come back as null; a size is given as sizeDelta, not as
    // width.
    LogCapture log;
    EXPECT_EQ(
        TemplateReader::ReadTemplate(R"({"format":"tmpl/1","root":{"name":"P","rect":{"width":3}}})", "ui/Bad.prefab"),
        nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "rect has no member width"));
}

}  // namespace
}  // namespace engine
