#pragma once
// The UI framework's plain widget and image widget, as far as the kernel uses
// them: each owns the canvas group that shows or hides it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

class XUI_GameObject : public engine::Component {
    ENGINE_COMPONENT(XUI_GameObject, engine::Component)
public:
    // The widget's canvas group: on first read the one on its object, added (not
    // ignoring parent groups) when there is none; remembered, so never null.
    engine::CanvasGroup* CanvasGroup();
    // Shows or hides the widget through its canvas group (alpha, touches), leaving its
    // object active.
    void SetActiveByCanvasGroup(bool active);

private:
    engine::Ref<engine::CanvasGroup> canvasGroup_;
};

class XUI_Image : public engine::Component {
    ENGINE_COMPONENT(XUI_Image, engine::Component)
public:
    // As XUI_GameObject::CanvasGroup, for an image widget.
    engine::CanvasGroup* CanvasGroup();

private:
    engine::Ref<engine::CanvasGroup> canvasGroup_;
};
