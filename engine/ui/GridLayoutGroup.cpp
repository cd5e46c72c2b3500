/*
 * Sizes and places children in a grid of equal cells. The CalculateLayoutInput methods turn the
 * child count and the constraint into width and height requests; the SetLayout methods then write
 * to the children. The horizontal pass sets only anchors and sizes, and the vertical pass places
 * both coordinates. In flexible mode the column count is read from the rect's current width, so
 * that width must be settled before the vertical methods run.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(GridLayoutGroup) {
    r.Field("startCorner", &GridLayoutGroup::startCorner);
    r.Field("startAxis", &GridLayoutGroup::startAxis);
    r.Field("cellSize", &GridLayoutGroup::cellSize);
    r.Field("spacing", &GridLayoutGroup::spacing);
    r.Field("constraint", &GridLayoutGroup::constraint);
    r.Field("constraintCount", &GridLayoutGroup::constraintCount);
}

namespace {

// Rounds up without computing n + d - 1, which would overflow when d is the INT32_MAX that
// FittingCells can return; such a d gives 1 for a positive n.
int32_t CeilDiv(int32_t n, int32_t d) { return d <= 0 ? n : n / d + (n % d != 0 ? 1 : 0); }

}  // namespace

int32_t GridLayoutGroup::FittingCells(int axis) const {
    const float step = cellSize[axis] + spacing[axis];
    // Cells that do not advance along the axis fit without limit; callers bound the result by the
    // child count.
    if (step <= 0) return INT32_MAX;
    const RectTransform* rt = GetRectTransform();
    const float size = rt ? rt->GetRect().Size()[axis] : 0.0f;
    const float inner = size - static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    // The last cell needs no spacing after it; the small bias absorbs float error.
    return std::max(1, static_cast<int32_t>(std::floor((inner + spacing[axis] + 0.001f) / step)));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int32_t n = static_cast<int32_t>(rectChildren_.size());
    int32_t minColumns = 1;
    int32_t preferredColumns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = Count();
    } else if (constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(n, Count());
    } else {
        // A flexible grid prefers a roughly square shape: 10 children ask for 4 columns, while the
        // minimum stays at one.
        preferredColumns = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    const float pad = static_cast<float>(padding.Horizontal());
    const float step = cellSize.x + spacing.x;
    // Each step carries a trailing gap, so one spacing is taken off: 3 columns of 100 with spacing
    // 10 need 330 - 10 = 320 plus padding.
    SetLayoutInputForAxis(pad + step * static_cast<float>(minColumns) - spacing.x,
                          pad + step * static_cast<float>(preferredColumns) - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int32_t n = static_cast<int32_t>(rectChildren_.size());
    int32_t rows;
    if (constraint == Constraint::FixedColumnCount) rows = CeilDiv(n, Count());
    else if (constraint == Constraint::FixedRowCount) rows = Count();
    else rows = CeilDiv(n, std::min(FittingCells(0), std::max(n, 1)));
    const float space = static_cast<float>(padding.Vertical()) + (cellSize.y + spacing.y) * static_cast<float>(rows) -
                        spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    // Iterates over a copy, so a change to rectChildren_ while the children are being modified
    // cannot invalidate the loops.
    const std::vector<RectTransform*> children = rectChildren_;
    const int32_t n = static_cast<int32_t>(children.size());
    if (axis == 0) {
        // Sizes first, so the children's own layouts see their cell width.
        for (RectTransform* child : children) {
            if (child->AnchorMin() != Vector2(0, 1)) child->SetAnchorMin({0, 1});
            if (child->AnchorMax() != Vector2(0, 1)) child->SetAnchorMax({0, 1});
            if (child->SizeDelta() != cellSize) child->SetSizeDelta(cellSize);
        }
        return;
    }
    // Past this point n is at least 1, which std::clamp below needs for its upper bound.
    if (n == 0) return;

    int32_t cellsX = 1;
    int32_t cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = Count();
        if (n > cellsX) cellsY = CeilDiv(n, cellsX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = Count();
        if (n > cellsY) cellsX = CeilDiv(n, cellsY);
    } else {
        cellsX = FittingCells(0);
        cellsY = FittingCells(1);
    }

    const bool horizontalFirst = startAxis == Axis::Horizontal;
    const int32_t perLine = horizontalFirst ? cellsX : cellsY;
    const int32_t lines = CeilDiv(n, perLine);
    // Counts the cells really occupied, so alignment uses the true block size: 2 children in a row
    // with room for 5 give usedX = 2.
    const int32_t usedX = horizontalFirst ? std::clamp(cellsX, 1, n) : std::clamp(cellsX, 1, std::max(lines, 1));
    const int32_t usedY = horizontalFirst ? std::clamp(cellsY, 1, std::max(lines, 1)) : std::clamp(cellsY, 1, n);

    const Vector2 required(static_cast<float>(usedX) * cellSize.x + static_cast<float>(usedX - 1) * spacing.x,
                           static_cast<float>(usedY) * cellSize.y + static_cast<float>(usedY - 1) * spacing.y);
    const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    const int corner = static_cast<int>(startCorner);
    // Relies on the order of the Corner values: the low bit means right and the next bit means
    // bottom, so LowerLeft (2) gives false and true.
    const bool fromRight = corner % 2 == 1;
    const bool fromBottom = corner / 2 == 1;

    for (int32_t i = 0; i < n; ++i) {
        // With 3 cells per line along the horizontal axis, child 4 lands at x = 1, y = 1. A
        // right-hand corner mirrors x within usedX, so child 3 moves from x = 0 to x = 2.
        int32_t x = horizontalFirst ? i % perLine : i / perLine;
        int32_t y = horizontalFirst ? i / perLine : i % perLine;
        if (fromRight) x = usedX - 1 - x;
        if (fromBottom) y = usedY - 1 - y;
        SetChildAlongAxis(children[static_cast<size_t>(i)], 0,
                          start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
        SetChildAlongAxis(children[static_cast<size_t>(i)], 1,
                          start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
    }
}

}  // namespace engine
