/*
 * Answers what size an object asks for by questioning the layout elements attached to it. The
 * public queries choose a width or height getter for the axis and hand it to GetLayoutProperty,
 * which settles whose answer counts. IgnoresLayout walks the same component list to decide whether
 * the object is left out. Nothing is cached, so a query reflects the components as they stand at
 * that moment.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(LayoutElement) {
    r.Field("ignoreLayout", &LayoutElement::ignoreLayout_);
    r.Field("minWidth", &LayoutElement::minWidth_);
    r.Field("minHeight", &LayoutElement::minHeight_);
    r.Field("preferredWidth", &LayoutElement::preferredWidth_);
    r.Field("preferredHeight", &LayoutElement::preferredHeight_);
    r.Field("flexibleWidth", &LayoutElement::flexibleWidth_);
    r.Field("flexibleHeight", &LayoutElement::flexibleHeight_);
    r.Field("layoutPriority", &LayoutElement::layoutPriority_);
}

float LayoutUtility::GetLayoutProperty(const RectTransform* rect, const Property& property, float defaultValue) {
    if (!rect || !rect->GetGameObject()) return 0;
    float value = defaultValue;
    int32_t bestPriority = INT32_MIN;
    bool found = false;
    for (Component* c : rect->GetGameObject()->Components()) {
        // ILayoutElement does not derive from Component, so this is a cross-cast that finds the
        // interface on whichever components implement it.
        const auto* element = dynamic_cast<const ILayoutElement*>(c);
        if (!element || !c->IsActiveAndEnabled()) continue;
        const int32_t priority = element->LayoutPriority();
        if (found && priority < bestPriority) continue;
        const float v = property(*element);
        // Leaving before bestPriority is raised lets a lower priority still answer. If a
        // LayoutElement of priority 1 prefers -1 and an element of priority 0 prefers 80, the
        // result is 80; if the LayoutElement prefers 120, the result is 120 in either component
        // order.
        if (v < 0) continue;  // no opinion
        if (!found || priority > bestPriority) {
            value = v;
            bestPriority = priority;
            found = true;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0)
                     : GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    const float preferred = axis == 0 ? GetLayoutProperty(
                                            rect, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0)
                                      : GetLayoutProperty(
                                            rect, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0);
    // Min and preferred are looked up separately and may come from different components, so
    // preferred can be the smaller: min 50 with preferred 30 gives 50.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0)
                     : GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0);
}

bool LayoutUtility::IgnoresLayout(const GameObject* go) {
    if (!go) return true;
    for (Component* c : go->Components()) {
        const auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(c);
        // One enabled ignorer that says yes is enough; layout priority plays no part here.
        if (ignorer && c->IsActiveAndEnabled() && ignorer->IgnoreLayout()) return true;
    }
    return false;
}

}  // namespace engine
