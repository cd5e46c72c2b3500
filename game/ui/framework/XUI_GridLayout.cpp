/*
 * Computes a fixed-cell grid from the panel's width and writes anchors, size and local position to
 * each child. Sort does the whole job: it refreshes childs through GetChilds, derives the columns,
 * optionally resizes the panel and then places the cells. Nothing here watches for changes, so
 * Sort has to be called again after children or sizes change.
 */
#include "game/ui/framework/XUI_GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_COMPONENT(XUI_GridLayout) {
    r.Field("SortOnStart", &XUI_GridLayout::SortOnStart);
    r.Field("FitHeight", &XUI_GridLayout::FitHeight);
    r.Field("CheckActiveByCanvasGroup", &XUI_GridLayout::CheckActiveByCanvasGroup);
    r.Field("CellSize", &XUI_GridLayout::CellSize);
    r.Field("Space", &XUI_GridLayout::Space);
}

engine::RectTransform* XUI_GridLayout::RectTransform() {
    HOTFIX(XUI_GridLayout, RectTransform);
    if (engine::RectTransform* rect = _rectTransform.Get()) return rect;
    _rectTransform = dynamic_cast<engine::RectTransform*>(GetTransform());
    return _rectTransform.Get();
}

void XUI_GridLayout::OnStart() {
    HOTFIX(XUI_GridLayout, OnStart);
    if (SortOnStart) Sort();
}

void XUI_GridLayout::GetChilds() {
    HOTFIX(XUI_GridLayout, GetChilds);
    childs.clear();
    engine::Transform* panel = GetTransform();
    for (int i = 0; i < panel->ChildCount(); ++i) {
        engine::Transform* child = panel->GetChild(i);
        // Only the child's own flag counts, so a panel under an inactive parent can still be laid
        // out.
        if (!child || !child->GetGameObject()->ActiveSelf()) continue;
        // Children hidden through their group stay active and would otherwise leave an empty cell.
        // A child without a group counts as visible.
        if (CheckActiveByCanvasGroup) {
            auto* group = child->GetGameObject()->GetComponent<engine::CanvasGroup>();
            if (group && group->Alpha() <= 0) continue;
        }
        if (auto* rect = dynamic_cast<engine::RectTransform*>(child)) childs.emplace_back(rect);
    }
}

void XUI_GridLayout::Sort() {
    HOTFIX(XUI_GridLayout, Sort);
    engine::RectTransform* panel = RectTransform();
    if (!panel) return;
    GetChilds();
    const int n = static_cast<int>(childs.size());
    const float width = panel->GetRect().width;
    const float cw = CellSize.x;
    const float ch = CellSize.y;
    const float gx = Space.x;
    const float gy = Space.y;
    const float perColumn = gx + cw;
    // The last column needs no gap after it, so one gap is added to the width: width 320, cell 100
    // and gap 10 give 330 / 110 = 3 columns. A panel narrower than one cell still gets one column.
    int columns = perColumn > 0 ? static_cast<int>(std::floor((width + gx) / perColumn)) : 1;
    columns = std::max(columns, 1);
    float height = panel->GetRect().height;
    if (FitHeight) {
        // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows, and no children give 0
        // rows and a height of 0.
        const int rows = (n + columns - 1) / columns;
        panel->SetPivot({0.5f, 1.0f});
        panel->SetAnchorMin({0.5f, 0.5f});
        panel->SetAnchorMax({0.5f, 0.5f});
        height = ch * static_cast<float>(rows) + gy * static_cast<float>(std::max(rows - 1, 0));
        // With both anchors on one point the size delta is the full size. The width was read
        // before the anchors moved, so the panel keeps it.
        panel->SetSizeDelta({width, height});
    }
    // Read only now, because FitHeight has just set the pivot to the top.
    const float pivotY = panel->Pivot().y;
    for (int i = 0; i < n; ++i) {
        engine::RectTransform* cell = childs[i].Get();
        const float row = static_cast<float>(i / columns);
        const float column = static_cast<float>(i % columns);
        cell->SetAnchorMin({0.0f, 1.0f});
        cell->SetAnchorMax({0.0f, 1.0f});
        cell->SetSizeDelta(CellSize);
        // Cell centres, with x counted from the panel's middle and y from its pivot. For width
        // 320, cells of 100 by 50 and gaps of 10, the columns lie at -110, 0 and 110; with the
        // pivot at the top the rows lie at -25, -85 and -145.
        const float x = cw / 2 - width / 2 + cw * column + gx * column;
        const float y = height * (1 - pivotY) - ch / 2 - ch * row - gy * row;
        cell->SetLocalPosition({x, y, 0.0f});
    }
}
