#pragma once
// Pop-ups: views that open by scaling 0 -> 1.05 -> 1 (0.1 s a step) and close by
// scaling to 1.05, then to 0 while fading out (0.08 s a step), on unscaled time, so
// they animate during a pause. InOpen is true only between the end of the opening and
// the start of a close.

#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/ui/framework/XUI_Instance.h"

class XUI_OpenView : public XUI_Instance {
    ENGINE_COMPONENT(XUI_OpenView, XUI_Instance)
public:
    // Hides XUI_Instance::InOpen: code holding a pop-up reads this.
    bool InOpen = false;
    float aniTimeOpen = 0.1f;
    float aniTimeClose = 0.08f;

    void OnShow() override;
    void OnClose(CloseNotify notify) override;
    // Runs when a close starts, before the animation.
    virtual void OnBeforeClose();
    // Alpha 1 and the original scale, then stops every tween without completing it.
    void KillTween();

    void OnCreate() override;
    void OnDestroyed() override;

protected:
    XUI_OpenView() = default;

    engine::Vector3 _originScale = engine::Vector3::One;
    engine::Tween _open2, _open3;
    engine::Tween _close1, _close2, _close3;
};
