#pragma once
// The win banner: a short victory animation over the battle, shown about 1 s after the win
// and closed by "ShowMissionEndUI" when the result screen comes. It does not pause.
//
//   UIMissionWin::Show();

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/framework/XUI_OpenView.h"

namespace engine {
class GameObject;
}

// The widgets of the banner's template.
class UIMissionWinBind : public engine::Component {
    ENGINE_COMPONENT(UIMissionWinBind, engine::Component)
public:
    // The banner's animation object: activated at each show, so it plays from the start.
    engine::Ref<engine::GameObject> animator;
};

class UIMissionWin : public XUI_OpenView {
    ENGINE_COMPONENT(UIMissionWin, XUI_OpenView)
public:
    static void Show();
    // The "ShowMissionEndUI" listener.
    void CloseView(const EventArg& arg);

    UIMissionWinBind* Bind() const { return _bind.Get(); }

    void OnLoadFinish() override;
    void OnShow() override;
    void OnDestroyed() override;

private:
    engine::Ref<UIMissionWinBind> _bind;
};
