#pragma once
// The UI text widget. Only its refresh mark exists so far: drawing, and reading a
// localised text for a widget marked for localisation, come with the UI framework.

#include "engine/core/Component.h"

class XUI_Text : public engine::Component {
    ENGINE_COMPONENT(XUI_Text, engine::Component)
public:
    // Marks the widget for redrawing (unless it is being destroyed).
    void Refresh();

    bool needsRedraw = false;
};
