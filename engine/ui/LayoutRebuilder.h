#pragma once
// The layout rebuild: once a frame, in the UI layout pass (before graphics
// rebuild their meshes), every enabled layout controller's layout root is laid
// out. A root is the controller's rect, or the topmost rect above it reached
// through parents that carry an enabled layout group. Laying out a root:
//   1. horizontal inputs of every layout element, children before parents;
//   2. horizontal layout by every controller, parents before children (on one
//      object, self controllers such as a content size fitter first);
//   3. and 4. the same vertically, so heights can follow the widths just set.
// The walk stops below rects that have neither elements nor groups: controllers
// further down are roots of their own.
//
//   text->SetText("longer");                                  // size known next pass...
//   engine::LayoutRebuilder::ForceRebuildLayoutImmediate(panel);  // ...or at once
//   float h = panel->GetRect().height;

namespace engine {

class Component;
class RectTransform;

class LayoutRebuilder {
public:
    // Lays out the subtree of `layoutRoot` now (steps 1 to 4 above). Null: nothing.
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
    // Lays out every enabled controller's root now (the per-frame pass).
    static void RebuildAll();

    // Internal: layout controllers join the per-frame pass while enabled.
    static void AddController(Component* controller);
    static void RemoveController(Component* controller);
};

}  // namespace engine
