#pragma once
// The widgets of one gun icon: its button, the cover that refuses a gun the task does not
// allow, the lock and bonus marks and the damage label. A stand-in of the gun screens'
// widget, made in code by UiGunIcon; the marks are plain objects shown or hidden.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_Button.h"

class UiGunIconBind : public engine::Component {
    ENGINE_COMPONENT(UiGunIconBind, engine::Component)
public:
    engine::Ref<XUI_Button> Btn;
    engine::Ref<XUI_Button> BanBtn;
    engine::Ref<engine::GameObject> LockImage;
    engine::Ref<engine::GameObject> ScoreUp;
    engine::Ref<engine::GameObject> Dmg;
    engine::Ref<engine::GameObject> SelectImg;
    // Runs when BanBtn is tapped.
    std::function<void()> clickBanBtnAction;

    // Shows or hides the damage label.
    void ShowDmg(bool show) {
        if (engine::GameObject* d = Dmg.Get()) d->SetActive(show);
    }
    bool DmgShown() const { return Dmg && Dmg->ActiveSelf(); }
};
