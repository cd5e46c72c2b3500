#pragma once
// A raw image of a view, shown and hidden through its canvas group, with an alpha. Until
// the UI framework builds it, it keeps its shown state and alpha.

#include "engine/core/Component.h"

class XUI_RawImage : public engine::Component {
    ENGINE_COMPONENT(XUI_RawImage, engine::Component)
public:
    void SetActiveByCanvasGroup(bool show) { shown_ = show; }
    bool Shown() const { return shown_; }
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }

private:
    bool shown_ = true;
    float alpha_ = 1;
};
