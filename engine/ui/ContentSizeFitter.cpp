/*
 * Registers with LayoutRebuilder while enabled, and for each axis that is not Unconstrained reads
 * one size from LayoutUtility and applies it to its own rect.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ContentSizeFitter) {
    r.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
    r.Field("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::OnEnable() { LayoutRebuilder::AddController(this); }
void ContentSizeFitter::OnDisable() { LayoutRebuilder::RemoveController(this); }

void ContentSizeFitter::FitAlongAxis(int axis) {
    const FitMode fit = axis == 0 ? horizontalFit : verticalFit;
    if (fit == FitMode::Unconstrained) return;
    Transform* t = GetTransform();
    auto* rt = t ? t->As<RectTransform>() : nullptr;
    if (!rt) return;
    const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                               : LayoutUtility::GetPreferredSize(rt, axis);
    // Index 0 is the width and 1 the height, matching axis. Skipping an equal size keeps a settled
    // rect from being written again on each pass.
    if (rt->GetRect().Size()[axis] == size) return;  // the pass runs every frame
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace engine
