#pragma once
// A scroll view that locks while something else is dragged (a page swipe, a guide on
// top) and returns to its left end when the main-city tab changes. It stays locked
// while the forced guide overlay shows.

#include <any>

#include "engine/ui/ScrollRect.h"

class XUI_ScrollRect : public engine::ScrollRect {
    ENGINE_COMPONENT(XUI_ScrollRect, engine::ScrollRect)
public:
    using engine::ScrollRect::OnEndDrag;

    void OnStartDrag(const std::any& arg);
    void OnEndDrag(const std::any& arg);
    void OnMainCityTabChanged(const std::any& arg);

    void OnCreate() override;
    void OnDestroyed() override;
};
