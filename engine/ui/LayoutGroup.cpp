/*
 * Measures a row or column from its children, then places them inside the padded rect. The rebuild
 * calls the overrides in a fixed order: horizontal inputs, horizontal placement, vertical inputs,
 * vertical placement. The first refills rectChildren_, which the later steps reuse, and the input
 * steps store the totals that placement along the group's direction reads back. Rows and columns
 * share one algorithm, where axis and isVertical decide whether the children add up or each span
 * the inner size.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER(RectOffset) {
    r.Field("left", &RectOffset::left);
    r.Field("right", &RectOffset::right);
    r.Field("top", &RectOffset::top);
    r.Field("bottom", &RectOffset::bottom);
}

ENGINE_REGISTER_COMPONENT(LayoutGroup) {
    r.Field("padding", &LayoutGroup::padding);
    r.Field("childAlignment", &LayoutGroup::childAlignment);
}

ENGINE_REGISTER_COMPONENT(HorizontalOrVerticalLayoutGroup) {
    r.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
    r.Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth);
    r.Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
    r.Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
    r.Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
}

// Neither class adds fields: a row and a column differ just in the isVertical flag their overrides
// pass.
ENGINE_REGISTER_COMPONENT(HorizontalLayoutGroup) {}
ENGINE_REGISTER_COMPONENT(VerticalLayoutGroup) {}

// ---- LayoutGroup ----

RectTransform* LayoutGroup::GetRectTransform() const {
    Transform* t = GetTransform();
    return t ? t->As<RectTransform>() : nullptr;
}

void LayoutGroup::OnEnable() { LayoutRebuilder::AddController(this); }

void LayoutGroup::OnDisable() {
    LayoutRebuilder::RemoveController(this);
    // The list holds raw pointers, so it is emptied rather than kept while no pass refreshes it.
    rectChildren_.clear();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Rebuilt from scratch on each pass, so children that were added, removed, reordered or
    // deactivated are picked up without notification. With no transform the list stays empty.
    rectChildren_.clear();
    const Transform* t = GetTransform();
    if (!t) return;
    for (Transform* c : t->Children()) {
        auto* rt = c->As<RectTransform>();
        if (!rt || !rt->GetGameObject()->ActiveInHierarchy()) continue;
        if (LayoutUtility::IgnoresLayout(rt->GetGameObject())) continue;
        rectChildren_.push_back(rt);
    }
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment);
    // Relies on TextAnchor being numbered row by row, three to a row: the remainder is the column
    // and the quotient the row. Value 5 gives 2 * 0.5 = 1 horizontally and 1 * 0.5 = 0.5
    // vertically.
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const RectTransform* rt = GetRectTransform();
    const float required = requiredSpaceWithoutPadding +
                           static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    const float available = rt ? rt->GetRect().Size()[axis] : 0.0f;
    // With 100 available, padding 5 + 5 and 50 required, the surplus is 40, so centred content
    // starts at 5 + 20 = 25. A negative surplus is kept: centred content then overflows both ends
    // equally, while left or top alignment overflows at the far end only.
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    if (!child) return;
    // Passes the current size back in, so the size survives even though the anchors move to the
    // parent's edge.
    SetChildAlongAxis(child, axis, pos, child->GetRect().Size()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    if (!child) return;
    // The pass runs every frame: leave a child that is already in place untouched.
    const float anchor = axis == 0 ? 0.0f : 1.0f;
    const float pivotOffset = size * child->Pivot()[axis];
    // The vertical anchor is the top edge and y grows upward, hence the negated inset. For pos 10,
    // size 20 and pivot 0.5 this gives 20 horizontally and -10 - 20 + 10 = -20 vertically.
    const float anchored = axis == 0 ? pos + pivotOffset : -pos - size + pivotOffset;
    // All four values must match exactly; a child whose anchors, size or position were changed
    // elsewhere is placed again.
    if (child->AnchorMin()[axis] == anchor && child->AnchorMax()[axis] == anchor && child->SizeDelta()[axis] == size &&
        child->AnchoredPosition()[axis] == anchored)
        return;
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

// ---- HorizontalOrVerticalLayoutGroup ----

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) const {
    if (!controlSize) {
        // An uncontrolled child reports its current size as both min and preferred, so the group
        // can neither shrink it nor take its layout sizes into account.
        min = child->GetRect().Size()[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Raises the weight to at least 1 but keeps larger ones, so a child with flexible 3 still
    // takes three times the share of a child with 0.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    // Across the group's direction every child gets the whole inner size; along it
    // the children add up.
    const bool across = isVertical != (axis == 1);

    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0;
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (across) {
            // Padding is added per child because the running maximum already starts at the bare
            // padding, which is also the result for an empty group.
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds spacing after each child, including the last. Three children 10 apart collect
    // 30 for two gaps, so one spacing comes off; an empty group added none.
    if (!across && !rectChildren_.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const RectTransform* self = GetRectTransform();
    if (!self) return;
    // Controllers run parents first, so an enclosing group has already set this size on the
    // current axis.
    const float size = self->GetRect().Size()[axis];
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const float combinedPadding = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    const bool across = isVertical != (axis == 1);
    // Copy: placing a child may run handlers that change the hierarchy.
    const std::vector<RectTransform*> children = rectChildren_;

    if (across) {
        const float innerSize = size - combinedPadding;
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            // Inner size 90 with min 20 and preferred 40 gives 40 for a child without flexible
            // size, and 90 for a flexible one. If the inner size is below min, the child keeps min
            // and overflows.
            const float required = Mathf::Clamp(innerSize, min, flexible > 0 ? size : preferred);
            const float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                // The child keeps its size and is aligned inside its cell: a cell of 100 around a
                // child of 40, centred, shifts it by 30.
                const float offsetInCell = (required - child->GetRect().Size()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float flexibleMultiplier = 0;
    // The stored totals include padding, so they compare directly with the full size. They must
    // come from CalcAlongAxis on this same axis earlier in the pass.
    const float surplus = size - TotalPreferredSize(axis);
    if (surplus > 0) {
        // Without flexible children the surplus goes around the whole block by alignment; padding
        // is taken off because GetStartOffset adds it again. Otherwise it is shared by weight: a
        // surplus of 100 over a total flexible of 2 gives 50 per unit.
        if (TotalFlexibleSize(axis) == 0) pos = GetStartOffset(axis, TotalPreferredSize(axis) - combinedPadding);
        else flexibleMultiplier = surplus / TotalFlexibleSize(axis);
    }
    // Short of the preferred total, children shrink from preferred toward min together.
    float minToPreferred = 0;
    // The test avoids dividing by zero when the totals agree. For min 100, preferred 200 and size
    // 150 the factor is 0.5, so each child lands halfway between its own min and preferred. Above
    // the preferred total it clamps to 1, below the min total to 0.
    if (TotalMinSize(axis) != TotalPreferredSize(axis))
        minToPreferred = Mathf::Clamp01((size - TotalMinSize(axis)) / (TotalPreferredSize(axis) - TotalMinSize(axis)));
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        float childSize = Mathf::LerpUnclamped(min, preferred, minToPreferred);
        childSize += flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - child->GetRect().Size()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the cell, not by the child's own size, so an uncontrolled child smaller than
        // its cell leaves the following positions unchanged.
        pos += childSize + spacing;
    }
}

// ---- Horizontal / Vertical ----

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base call has to come first: it collects the children that CalcAlongAxis sums.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
// Uses the list from the horizontal step, so it must not run before
// CalculateLayoutInputHorizontal.
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

}  // namespace engine
