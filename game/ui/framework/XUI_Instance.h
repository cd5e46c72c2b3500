#pragma once
// The base of every view the manager shows: a component on the view's object, attached
// right after the view's template is instantiated.
//
// Hooks, in slot order: Update (every frame while active), OnLoadFinish (once, right
// after creation), OnShow (at every show, after the caller's callback; records
// ViewOpenTime), OnClose(notify) (calls notify with the view only when its object is
// active). The destruction hook removes the view from the manager's cache: overrides
// call the base.

#include <functional>
#include <string>

#include "engine/core/TypeInfo.h"
#include "game/ui/framework/XUI_GameObject.h"
#include "game/ui/framework/XUI_Manager.h"

namespace engine {
class Canvas;
}

class XUI_Instance : public XUI_GameObject {
    ENGINE_COMPONENT(XUI_Instance, XUI_GameObject)
public:
    using CloseNotify = std::function<void(XUI_Instance*)>;
    using LoadNotify = std::function<void(XUI_Instance*)>;

    // The view's registration, set by the manager before the view is presented.
    XUIInfo UiInfo;
    // Game time (scaled, since start) of the last OnShow.
    float ViewOpenTime = 0.0f;

    virtual void Update();
    virtual void OnLoadFinish();
    virtual void OnShow();
    virtual void OnClose(CloseNotify notify);
    // The last step of every show: runs OnShow.
    void AfterOnShow();

    // Whether the view's object is active (shown).
    bool InOpen() const;
    // The canvas of the view's layer.
    engine::Canvas* Canvas() const;

    // Loads the template at resource, has it instantiated (queued) and attaches typeUi;
    // notify gets the view after its OnLoadFinish. When no view can be made the failure
    // is logged and failed (may be null) runs instead.
    static void LoadUi(const XUIInfo& uiInfo, const std::string& resource, const engine::TypeInfo& typeUi,
                       LoadNotify notify, std::function<void()> failed = {});
    // The same within the call: the view after its OnLoadFinish, or null (logged).
    // UiInfo is left to the caller.
    static XUI_Instance* ShowImmediately(const std::string& resource, const engine::TypeInfo& typeUi);

    void OnUpdate() override;
    void OnDestroyed() override;

protected:
    XUI_Instance() = default;

private:
    friend class XUI_Manager;
    // Set while the manager runs the caller's show callback: a close asked then waits
    // until the show has finished (OnShow would otherwise cut the close it began).
    bool _inShowCallback = false;
    bool _closeAfterShow = false;
    std::function<void()> _closeAfterShowNotify;
};
