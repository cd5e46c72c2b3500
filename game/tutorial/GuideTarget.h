#pragma once
// The anchor of guide steps on a widget's object (added by GuideMgr::SetGuideButtonName):
// once the watched step is one of its ids and the widget can really be touched (its
// group visible, its button enabled and topmost), it shows the step pointing at the
// widget; a click on the widget's button then closes the step, after the screen's own
// click listeners have run.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

class XUI_Button;

class GuideTarget : public engine::Component {
    ENGINE_COMPONENT(GuideTarget, engine::Component)
public:
    // Every step whose button_name or rect_name is this anchor's name.
    std::vector<int32_t> GuideId;
    // The step this anchor showed last; 0 before the first.
    int32_t currGuideId = 0;

    // The button and canvas group of the same object, looked up once (none is remembered).
    XUI_Button* Button();
    engine::CanvasGroup* Group();
    // Whether the widget can be touched now: group alpha above 0, button enabled and topmost.
    bool IsReady();
    // The click listener added to the button once a step was shown on it.
    void OnClick();

    void OnUpdate() override;
    void OnDestroyed() override;

private:
    bool _initedBtn = false;
    engine::Ref<XUI_Button> _button;
    bool _initCanvas = false;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    bool _listening = false;
};
