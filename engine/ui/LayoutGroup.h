#pragma once
// Layout groups: components that place their object's active children (the ones
// with a rect that do not ignore layout), in sibling order. They are layout
// elements too: a group's min/preferred/flexible sizes come from its children, so
// groups nest and a content size fitter can size a group to its content.
//
// Placed children get anchors at the parent's top-left along the axes a group
// drives, so positions are insets from the padded top-left corner.
//
//   auto* row = panel->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
//   row->spacing = 10;
//   row->padding = {5, 5, 5, 5};
//   row->childAlignment = engine::TextAnchor::MiddleCenter;
//
// Groups lay out once a frame in the UI layout pass (LayoutRebuilder.h), so a
// group that is disabled and enabled again simply lays out again in the next pass;
// LayoutRebuilder::ForceRebuildLayoutImmediate lays out at once.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/TextGenerator.h"  // TextAnchor

namespace engine {

class RectTransform;

// Insets of a rect's four edges, in canvas units.
struct RectOffset {
    ENGINE_RECORD(RectOffset)
public:
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    int32_t Horizontal() const { return left + right; }
    int32_t Vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
    ENGINE_COMPONENT(LayoutGroup, Component)
public:
    RectOffset padding;
    // Where the children sit inside the padded rect when they do not fill it.
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The children placed by the last layout, in order.
    const std::vector<RectTransform*>& RectChildren() const { return rectChildren_; }
    RectTransform* GetRectTransform() const;

    // ILayoutElement: the horizontal pass also collects the children.
    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return totalMin_.x; }
    float PreferredWidth() const override { return totalPreferred_.x; }
    float FlexibleWidth() const override { return totalFlexible_.x; }
    float MinHeight() const override { return totalMin_.y; }
    float PreferredHeight() const override { return totalPreferred_.y; }
    float FlexibleHeight() const override { return totalFlexible_.y; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Fraction of the free space left of / above the children (0, 0.5, 1).
    float GetAlignmentOnAxis(int axis) const;
    // Inset of the first child from the parent's left / top edge when the children
    // need `requiredSpaceWithoutPadding` along the axis.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float TotalMinSize(int axis) const { return totalMin_[axis]; }
    float TotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float TotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Places the child `pos` from the left (axis 0) or top (axis 1) edge, keeping
    // or setting its size along the axis.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

    std::vector<RectTransform*> rectChildren_;

private:
    Vector2 totalMin_;
    Vector2 totalPreferred_;
    Vector2 totalFlexible_;
};

// A row or a column of children, `spacing` apart.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(HorizontalOrVerticalLayoutGroup, LayoutGroup)
public:
    float spacing = 0;
    // Let children with flexible size 0 take a share of the free space too.
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    // Set the children's sizes (from their layout sizes); otherwise only place them.
    bool childControlWidth = true;
    bool childControlHeight = true;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                       float& flexible) const;
};

// Children left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_COMPONENT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

// Children top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_COMPONENT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

}  // namespace engine
