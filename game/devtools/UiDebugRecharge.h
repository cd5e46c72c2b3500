#pragma once
// The desktop build's stand-in for the store: a purchase is answered by pressing
// Success or Failed. There is no other way out; the purchase flow keeps the game
// paused until one of them is pressed.
//
//   UiDebugRecharge::Show(rechargeId, [id] { Granted(id); }, [id] { Failed(id); });

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_Instance.h"

class XUI_Button;

class UiDebugRechargeBind : public engine::Component {
    ENGINE_COMPONENT(UiDebugRechargeBind, engine::Component)
public:
    engine::Ref<XUI_Button> Success;
    engine::Ref<XUI_Button> Failed;
};

class UiDebugRecharge : public XUI_Instance {
    ENGINE_COMPONENT(UiDebugRecharge, XUI_Instance)
public:
    using Action = std::function<void()>;

    // Opens the dialog for a purchase (the id is not shown).
    static void Show(int32_t rechargeId, Action success, Action failed);
    void Refresh(Action success, Action failed);

    void OnLoadFinish() override;
    void OnClickSuccess();
    void OnClickFailed();

    UiDebugRechargeBind* Bind() const { return _bind.Get(); }

private:
    // Runs the answer once, then closes.
    void Answer(Action action);

    engine::Ref<UiDebugRechargeBind> _bind;
    Action _successCall;
    Action _failCall;
};
