#pragma once
// The UI text widget's stand-in: the engine text with a refresh mark and its visibility
// group. Reading a localised text for a widget marked for localisation comes with the
// UI framework.

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

class XUI_Text : public engine::Text {
    ENGINE_COMPONENT(XUI_Text, engine::Text)
public:
    // Marks the widget for redrawing (unless it is being destroyed).
    void Refresh();
    // The visibility group, created on first use; shows or hides the label through it.
    engine::CanvasGroup* CanvasGroup();
    void SetActiveByCanvasGroup(bool b);

    bool needsRedraw = false;

private:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};
