#pragma once
// A slider that reports the end of a drag: OnChangeOver runs after each release.

#include <functional>

#include "engine/ui/Slider.h"

class XUI_Slider : public engine::Slider {
    ENGINE_COMPONENT(XUI_Slider, engine::Slider)
public:
    bool EnableSound = true;
    std::function<void()> OnChangeOver;

    void OnPointerUp(engine::PointerEventData& eventData) override;
};
