/*
 * Locks and unlocks a scroll view in answer to events on the GameEventCenter bus. OnCreate and
 * OnDestroyed walk the same table of events and handlers, so what is added is also removed.
 */
#include "game/ui/framework/XUI_ScrollRect.h"

#include "engine/script/Hotfix.h"
#include "game/kernel/GameEventCenter.h"
#include "game/tutorial/UIGuide.h"

ENGINE_REGISTER_COMPONENT(XUI_ScrollRect) {}

namespace {

using Handler = void (XUI_ScrollRect::*)(const EventArg&);
struct Binding {
    const char* event;
    Handler handler;
};
// A new entry is registered and removed with no other change. The casts pick the event overload of
// OnEndDrag, which stands beside the one the class brings in from its base.
constexpr Binding kBindings[] = {
    {"Touch_StartDrag", &XUI_ScrollRect::OnStartDrag},
    {"GuideShow", &XUI_ScrollRect::OnStartDrag},
    {"Touch_EndDrag", static_cast<Handler>(&XUI_ScrollRect::OnEndDrag)},
    {"Touch_EndDragFast", static_cast<Handler>(&XUI_ScrollRect::OnEndDrag)},
    {"GuideClose", static_cast<Handler>(&XUI_ScrollRect::OnEndDrag)},
    {"OnMainCityTabChanged", &XUI_ScrollRect::OnMainCityTabChanged},
};

}  // namespace

void XUI_ScrollRect::OnCreate() {
    HOTFIX(XUI_ScrollRect, OnCreate);
    engine::ScrollRect::OnCreate();
    for (const Binding& b : kBindings) GameEventCenter::AddListener(b.event, {this, b.handler});
}

void XUI_ScrollRect::OnDestroyed() {
    HOTFIX(XUI_ScrollRect, OnDestroyed);
    for (const Binding& b : kBindings) GameEventCenter::RemoveListener(b.event, {this, b.handler});
    engine::ScrollRect::OnDestroyed();
}

void XUI_ScrollRect::OnStartDrag(const std::any& arg) {
    HOTFIX(XUI_ScrollRect, OnStartDrag, arg);
    SetEnabled(false);
}

void XUI_ScrollRect::OnEndDrag(const std::any& arg) {
    HOTFIX(XUI_ScrollRect, OnEndDrag, arg);
    // GuideClose arrives here too, so it unlocks the view only if UIGuide no longer reports itself
    // as shown by then.
    if (UIGuide::IsShow()) return;
    SetEnabled(true);
}

void XUI_ScrollRect::OnMainCityTabChanged(const std::any& arg) {
    HOTFIX(XUI_ScrollRect, OnMainCityTabChanged, arg);
    SetHorizontalNormalizedPosition(0);
}
