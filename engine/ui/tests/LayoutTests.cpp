// Automatic layout: rows, columns and grids placing their children, sizes read
// from layout elements, fitters sizing their rect, and the per-frame pass.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Builds small trees of rects, puts layout components on them, runs the layout and compares the
// resulting boxes with numbers worked out by hand. The fixture supplies a running engine and a 600
// x 200 root panel, and a test adds a group to that panel and children below it. Layout runs
// either at once through LayoutRebuilder or as part of stepping the engine. Results are then read
// back through BoxInParent, which turns the y-up, pivot-based rects into insets from the top-left
// corner, so expectations read in the same direction as padding and spacing.
constexpr float Eps = 1e-3f;

// A child's box as insets from its parent's top-left corner: {left, top, width, height}.
Rect BoxInParent(RectTransform* child) {
    const Rect parent = child->ParentRect();
    const Rect own = child->GetRect();
    // The local position is where the child's pivot sits, measured from the parent's pivot, while
    // both rects are relative to their own pivots. Adding the two gives the child's edges in the
    // parent's space.
    const Vector3 at = child->LocalPosition();
    // Y points up, so the top inset is subtracted from the parent's YMax. A centred 50 x 40 child
    // at (-265, 75) in the 600 x 200 panel gives left -265 - 25 + 300 = 10 and top 100 - (75 + 20)
    // = 5.
    return {at.x + own.XMin() - parent.XMin(), parent.YMax() - (at.y + own.YMax()), own.width, own.height};
}

// Uses EXPECT rather than ASSERT, so one wrong box reports all its wrong numbers. The text in what
// tells apart failures that come from the same line of a loop.
void ExpectBox(RectTransform* child, float left, float top, float w, float h, const std::string& what) {
    const Rect b = BoxInParent(child);
    EXPECT_NEAR(b.x, left, Eps) << what;
    EXPECT_NEAR(b.y, top, Eps) << what;
    EXPECT_NEAR(b.width, w, Eps) << what;
    EXPECT_NEAR(b.height, h, Eps) << what;
}

// GoogleTest builds a new fixture for each test, so component settings and children never carry
// over from one test to the next.
class Layout : public ::testing::Test {
protected:
    void SetUp() override {
        panel = RectTransform::Create("Panel");
        panel->SetSizeDelta({600, 200});
    }
    // n children of a fixed size.
    std::vector<RectTransform*> AddChildren(int n, Vector2 size) {
        // The vector index equals the creation order, which is also the order the groups place the
        // children in. The expectations below rely on that.
        std::vector<RectTransform*> out;
        for (int i = 0; i < n; ++i) {
            auto* c = RectTransform::Create("Child" + std::to_string(i), panel);
            c->SetSizeDelta(size);
            out.push_back(c);
        }
        return out;
    }
    // As a member it is constructed before SetUp runs, so the engine already exists when the panel
    // is created.
    Engine engine{EngineOptions{.fast = true}};
    RectTransform* panel = nullptr;
};

TEST_F(Layout, HorizontalGroupPlacesFiveChildrenInARow) {
    auto* row = panel->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom: the sums below take 10 + 20 from the width and 5 + 7
    // from the height.
    row->padding = {10, 20, 5, 7};
    row->spacing = 8;
    // With control and forced expansion both off, the children keep their 50 x 40 and the spare
    // space stays in one piece, so the alignment alone decides where the row starts.
    row->childControlWidth = false;
    row->childControlHeight = false;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    const auto children = AddChildren(5, {50, 40});

    struct Case {
        TextAnchor alignment;
        float firstLeft, top;
    };
    // Content: 5 x 50 + 4 x 8 = 282 of 600 - 30 inner width; 40 of 200 - 12 inner height.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 10, 5},
        {TextAnchor::MiddleCenter, 10 + (570 - 282) * 0.5f, 5 + (188 - 40) * 0.5f},
        {TextAnchor::LowerRight, 10 + (570 - 282), 5 + (188 - 40)},
    };
    for (const Case& c : cases) {
        row->childAlignment = c.alignment;
        // Lays out within the call, so the boxes can be read right after it without stepping the
        // engine.
        LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
        // The step is 50 wide plus 8 spacing. For LowerRight the last child starts at 298 + 4 x 58
        // = 530 and ends at 580, which leaves exactly the right padding of 20.
        for (int i = 0; i < 5; ++i)
            ExpectBox(children[i], c.firstLeft + 58.0f * static_cast<float>(i), c.top, 50, 40,
                      "alignment " + std::to_string(static_cast<int>(c.alignment)) + " child " + std::to_string(i));
    }
    // The preferred size covers padding, children and spacing, and does not depend on the panel's
    // own 600 x 200 or on the alignment.
    EXPECT_NEAR(row->PreferredWidth(), 30 + 282, Eps);
    EXPECT_NEAR(row->PreferredHeight(), 12 + 40, Eps);
}

TEST_F(Layout, ControlledSizesShareTheFreeSpaceByFlexibility) {
    auto* row = panel->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    row->childForceExpandWidth = false;
    // No child states a height, so this is what stretches them to the panel's full 200.
    row->childForceExpandHeight = true;
    const auto children = AddChildren(3, {10, 10});
    // Preferred 100 each; the last also takes all the spare width; the first has a minimum.
    for (RectTransform* c : children) c->GetGameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(100);
    children[0]->GetComponent<LayoutElement>()->SetMinWidth(150);
    // Preferred sizes take 150 + 100 + 100 = 350 of 600. The spare 250 goes to the only child with
    // a flexible width: 100 + 250 = 350.
    children[2]->GetComponent<LayoutElement>()->SetFlexibleWidth(1);
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    ExpectBox(children[0], 0, 0, 150, 200, "min beats preferred");
    ExpectBox(children[1], 150, 0, 100, 200, "preferred");
    ExpectBox(children[2], 250, 0, 350, 200, "flexible takes the rest");

    // Narrower than the preferred total: sizes lerp from min toward preferred.
    panel->SetSizeDelta({250, 200});  // mins 150 + 0 + 0, preferred 350
    // The factor is (250 - 150) / (350 - 150) = 0.5, so a child with minimum 0 and preferred 100
    // gets 50. Nothing is spare, so the flexible width of the last child has no effect.
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    ExpectBox(children[0], 0, 0, 150, 200, "at its minimum");
    ExpectBox(children[1], 150, 0, 50, 200, "halfway to preferred");
    ExpectBox(children[2], 200, 0, 50, 200, "halfway to preferred");

    // An ignored child keeps its place and size, and leaves no gap.
    children[1]->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    // Written after the child is ignored, so the next rebuild must leave this size alone.
    children[1]->SetSizeDelta({33, 33});
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    EXPECT_EQ(row->RectChildren().size(), 2u);
    EXPECT_NEAR(children[1]->GetRect().width, 33, Eps);
    // Without the middle child the preferred total is 150 + 100 = 250, just the panel's width, so
    // the last child is back at its full 100.
    ExpectBox(children[2], 150, 0, 100, 200, "next to the first");
}

TEST_F(Layout, VerticalGroupInsideAFitterSizesItsContent) {
    auto* column = panel->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    column->spacing = 5;
    column->padding = {0, 0, 10, 10};
    column->childForceExpandHeight = false;
    // The fitter shares the object with the group, so the height it applies to the panel is the
    // one the group computes from its children.
    auto* fitter = panel->GetGameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    const auto children = AddChildren(4, {10, 10});
    for (RectTransform* c : children) c->GetGameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(30);
    // Were it counted, its 30 and one more spacing of 5 would raise the expected height from 120
    // to 155.
    children[3]->GetGameObject()->SetActive(false);  // inactive children take no room

    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    EXPECT_NEAR(panel->GetRect().height, 10 + 3 * 30 + 2 * 5 + 10, Eps);
    EXPECT_NEAR(panel->GetRect().width, 600, Eps) << "horizontal fit unconstrained";
    // Rows start at 10, 45 and 80. The last one ends at 110, and the bottom padding of 10
    // completes the panel's 120.
    for (int i = 0; i < 3; ++i)
        ExpectBox(children[i], 0, 10 + 35.0f * static_cast<float>(i), 600, 30, "row " + std::to_string(i));

    fitter->horizontalFit = ContentSizeFitter::FitMode::MinSize;
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    EXPECT_NEAR(panel->GetRect().width, 0, Eps) << "no child reports a minimum width";
}

TEST_F(Layout, GridPositionsByCornerAxisAndConstraint) {
    auto* grid = panel->GetGameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 5};
    // Only left and top are padded, so the inner area is 330 x 190 and every expected box below
    // starts from (20, 10).
    grid->padding = {20, 0, 10, 0};
    panel->SetSizeDelta({350, 200});  // inner width 330: 3 columns of 110 (the last spacing not needed)
    // The 1 x 1 size is never expected back: the grid gives its children the cell size.
    const auto children = AddChildren(5, {1, 1});

    struct Case {
        const char* what;
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        GridLayoutGroup::Constraint constraint;
        int32_t count;
        std::vector<std::pair<int, int>> cells;  // column, row of each child
    };
    using G = GridLayoutGroup;
    // The start corner changes the order in which cells are filled, not where the block of cells
    // sits. From the lower right, five children in two columns need three rows, so child 0 takes
    // column 1, row 2 and child 4 ends in column 1, row 0.
    const Case cases[] = {
        {"flexible: 3 columns",
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         G::Constraint::Flexible,
         0,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
        {"two fixed columns",
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         G::Constraint::FixedColumnCount,
         2,
         {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}},
        {"columns first, two rows",
         G::Corner::UpperLeft,
         G::Axis::Vertical,
         G::Constraint::FixedRowCount,
         2,
         {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}},
        {"from the lower right",
         G::Corner::LowerRight,
         G::Axis::Horizontal,
         G::Constraint::FixedColumnCount,
         2,
         {{1, 2}, {0, 2}, {1, 1}, {0, 1}, {1, 0}}},
        {"bad count counts as one",
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         G::Constraint::FixedColumnCount,
         0,
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}},
    };
    for (const Case& c : cases) {
        grid->startCorner = c.corner;
        grid->startAxis = c.axis;
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
        // Cells repeat every 100 + 10 across and 50 + 5 down. In the single-column case the fifth
        // child starts at 10 + 4 x 55 = 230, below the 200-high panel: the grid places it all the
        // same.
        for (size_t i = 0; i < children.size(); ++i)
            ExpectBox(children[i], 20 + 110.0f * static_cast<float>(c.cells[i].first),
                      10 + 55.0f * static_cast<float>(c.cells[i].second), 100, 50,
                      std::string(c.what) + " child " + std::to_string(i));
    }
    grid->constraint = G::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    // Spacing lies only between cells, so one is taken off again: two columns give 230 and three
    // rows give 170.
    EXPECT_NEAR(grid->PreferredWidth(), 20 + 2 * 110 - 10, Eps);
    EXPECT_NEAR(grid->PreferredHeight(), 10 + 3 * 55 - 5, Eps);

    // Centred content: 3 columns need 320 of 330, 2 rows need 105 of 190.
    grid->constraint = G::Constraint::Flexible;
    grid->startCorner = G::Corner::UpperLeft;
    grid->startAxis = G::Axis::Horizontal;
    // Half of the slack goes before the block: (330 - 320) / 2 = 5 on top of the left padding of
    // 20, and (190 - 105) / 2 = 42.5 on top of the 10.
    grid->childAlignment = TextAnchor::MiddleCenter;
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    ExpectBox(children[0], 25, 10 + 42.5f, 100, 50, "centred");

    // Narrower than one cell: still one column.
    panel->SetSizeDelta({50, 200});
    grid->childAlignment = TextAnchor::UpperLeft;
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    // The inner width is 30, yet the cell keeps its 100 and sticks out of the panel. The second
    // child goes one row down.
    ExpectBox(children[1], 20, 10 + 55, 100, 50, "one column");
}

TEST_F(Layout, ThePerFramePassLaysOutAndReenablingLaysOutAgain) {
    auto* column = panel->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    column->childControlWidth = false;
    column->childControlHeight = false;
    column->childForceExpandHeight = false;
    const auto children = AddChildren(2, {40, 40});
    // This test makes no forced rebuild, so the boxes can only come from the layout done while the
    // engine steps.
    engine.Step(1);
    ExpectBox(children[1], 0, 40, 40, 40, "laid out by the frame");

    // Disabled, the group leaves its children alone; enabled again, it lays out in the next pass.
    column->SetEnabled(false);
    // Moves the child off its slot. The value must survive the step while the group is disabled
    // and be overwritten once it is enabled.
    children[1]->SetAnchoredPosition({123, 45});
    engine.Step(1);
    EXPECT_NEAR(children[1]->AnchoredPosition().x, 123, Eps);
    column->SetEnabled(true);
    engine.Step(1);
    ExpectBox(children[1], 0, 40, 40, 40, "re-enabled");

    // A child added later, and one destroyed, are picked up by the next pass.
    auto* late = RectTransform::Create("Late", panel);
    late->SetSizeDelta({40, 40});
    // children[0] must not be used from here on. The remaining child takes over the first slot and
    // the late one follows it.
    Object::Destroy(children[0]->GetGameObject());
    engine.Step(2);
    ExpectBox(children[1], 0, 0, 40, 40, "moved up");
    ExpectBox(late, 0, 40, 40, 40, "appended");
}

TEST_F(Layout, NestedGroupsMeasureInnerGroupsFirst) {
    auto* outer = panel->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    outer->childForceExpandHeight = false;
    outer->spacing = 10;
    auto* fitter = panel->GetGameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> rows;
    for (int r = 0; r < 2; ++r) {
        auto* row = RectTransform::Create("Row" + std::to_string(r), panel);
        auto* h = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
        h->childForceExpandWidth = false;
        h->childForceExpandHeight = false;
        for (int i = 0; i < 3; ++i) {
            auto* cell = RectTransform::Create("Cell", row);
            auto* le = cell->GetGameObject()->AddComponent<LayoutElement>();
            le->SetPreferredWidth(50);
            // Row 0 gets heights 20, 30, 40 and row 1 gets 30, 40, 50, so the tallest cell is the
            // last one in both.
            le->SetPreferredHeight(20.0f + 10.0f * static_cast<float>(r + i));
        }
        rows.push_back(row);
    }
    engine.Step(1);
    // Row heights: the tallest cell of each (40, 50).
    ExpectBox(rows[0], 0, 0, 600, 40, "row 0");
    // The outer group can place row 1 only when it knows row 0's preferred height, which comes
    // from the cells: 40 + 10 spacing = 50.
    ExpectBox(rows[1], 0, 50, 600, 50, "row 1");
    // 40 + 10 + 50, replacing the 200 the panel started with.
    EXPECT_NEAR(panel->GetRect().height, 100, Eps);
    ExpectBox(rows[1]->GetChild(2)->As<RectTransform>(), 100, 0, 50, 50, "last cell of row 1");
}

TEST_F(Layout, TheHighestPriorityElementWithAnOpinionAnswers) {
    auto* rt = RectTransform::Create("Item", panel);
    auto* text = rt->GetGameObject()->AddComponent<Text>();  // priority 0
    text->SetFontSize(20);
    text->SetText("abcd");  // preferred width 40
    EXPECT_NEAR(LayoutUtility::GetPreferredWidth(rt), 40, Eps);
    auto* a = rt->GetGameObject()->AddComponent<LayoutElement>();  // priority 1, no opinion yet
    EXPECT_NEAR(LayoutUtility::GetPreferredWidth(rt), 40, Eps) << "negative: no opinion";
    a->SetPreferredWidth(25);
    EXPECT_NEAR(LayoutUtility::GetPreferredWidth(rt), 25, Eps) << "priority 1 beats the text";
    auto* b = rt->GetGameObject()->AddComponent<LayoutElement>();
    b->SetPreferredWidth(30);
    // Both elements are at priority 1 here, so 30 wins over 25, while the text's 40 stays out
    // because its priority is lower.
    EXPECT_NEAR(LayoutUtility::GetPreferredWidth(rt), 30, Eps) << "equal priority: the larger";
    b->SetLayoutPriority(0);
    // Now a is alone at priority 1, and its 25 wins although both lower answers, 30 and 40, are
    // larger.
    EXPECT_NEAR(LayoutUtility::GetPreferredWidth(rt), 25, Eps);
    a->SetMinWidth(60);
    EXPECT_NEAR(LayoutUtility::GetPreferredWidth(rt), 60, Eps) << "preferred is at least min";
    a->SetEnabled(false);
    // With a out, b and the text are left at priority 0, and the larger of 30 and 40 answers. The
    // minimum of 60 goes with a.
    EXPECT_NEAR(LayoutUtility::GetPreferredWidth(rt), 40, Eps) << "disabled elements count for nothing";
    EXPECT_NEAR(LayoutUtility::GetFlexibleWidth(rt), 0, Eps);
}

TEST_F(Layout, TextsReportTheirPreferredSizes) {
    // A row of labels sized to their texts (20-pixel font: ASCII 10 wide, CJK 20 wide).
    auto* row = panel->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    row->childForceExpandWidth = false;
    row->spacing = 4;
    const char* texts[] = {"abc", "<color=red>ab</color>", "中文"};
    std::vector<RectTransform*> labels;
    for (const char* t : texts) {
        auto* rt = RectTransform::Create("Label", panel);
        auto* text = rt->GetGameObject()->AddComponent<Text>();
        text->SetFontSize(20);
        text->SetText(t);
        labels.push_back(rt);
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    ExpectBox(labels[0], 0, 0, 30, 200, "abc");
    // Only "ab" counts, 2 x 10. It starts at 30 + 4 spacing, and the next label at 34 + 20 + 4 =
    // 58.
    ExpectBox(labels[1], 34, 0, 20, 200, "tags measure nothing");
    ExpectBox(labels[2], 58, 0, 40, 200, "CJK");

    // A column 100 wide: a wrapping label's height follows the width the same pass gave it.
    auto* columnRect = RectTransform::Create("Column", nullptr);
    columnRect->SetSizeDelta({100, 500});
    auto* column = columnRect->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    // Keeps the label at the height of its text instead of stretching it over the column's 500.
    column->childForceExpandHeight = false;
    auto* rt = RectTransform::Create("Wrapped", columnRect);
    auto* text = rt->GetGameObject()->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText("aaaa aaaa aaaa");  // "aaaa aaaa" is 90 wide: two lines of 24
    LayoutRebuilder::ForceRebuildLayoutImmediate(columnRect);
    ExpectBox(rt, 0, 0, 100, 48, "two lines");
    columnRect->SetSizeDelta({50, 500});
    LayoutRebuilder::ForceRebuildLayoutImmediate(columnRect);
    // At width 50 two words no longer fit on a line, so each word takes its own: 3 x 24 = 72.
    ExpectBox(rt, 0, 0, 50, 72, "three lines");
}

}  // namespace
}  // namespace engine
