/*
 * Runs the engine's release handling first, then OnChangeOver if one is set.
 */
#include "game/ui/framework/XUI_Slider.h"

#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(XUI_Slider) { r.Field("EnableSound", &XUI_Slider::EnableSound); }

void XUI_Slider::OnPointerUp(engine::PointerEventData& eventData) {
    HOTFIX(XUI_Slider, OnPointerUp, eventData);
    engine::Slider::OnPointerUp(eventData);
    if (OnChangeOver) OnChangeOver();
}
