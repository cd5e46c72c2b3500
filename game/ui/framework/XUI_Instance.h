#pragma once
// The base of every view: a component on the view's object, made by XUI_Manager::Show
// right after the view's template is instantiated.
//
// Hooks, in slot order: Update (every frame), OnLoadFinish (once per instance, before
// the caller's callback), OnShow (each time shown, after the callback; records the open
// time), OnClose(notify) (calls notify with the view only when its object is active).
// At destruction the view's type leaves the manager's single-instance cache.

#include <functional>

#include "game/kernel/CommonObject.h"

class XUI_Instance : public CommonObject {
    ENGINE_COMPONENT(XUI_Instance, CommonObject)
public:
    using CloseNotify = std::function<void(XUI_Instance*)>;

    // The unscaled real time of the last show.
    float OpenTime = 0.0f;

    virtual void Update();
    virtual void OnLoadFinish();
    virtual void OnShow();
    virtual void OnClose(CloseNotify notify);

    void OnUpdate() override;
    void OnDestroyed() override;

protected:
    XUI_Instance() = default;
};
