#pragma once
// The battle HUD's reload button: a press reloads the gun in hand (during a reload it
// acts as a press of the active-reload bar), a heat gauge stands in for the clip display
// of heat-clip guns, and a drop button throws away a temporary weapon, showing that
// weapon's clip and reserve. It opens and closes the active-reload bar (UIReloadAni) at
// the reload events of the local hero's gun.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/framework/XUI_Instance.h"

class XUI_Button;
class XUI_Image;
class XUI_NumberImage;

namespace engine {
class GameObject;
}

// The widgets of the button's template.
class UiReloadBtnBind : public engine::Component {
    ENGINE_COMPONENT(UiReloadBtnBind, engine::Component)
public:
    engine::Ref<XUI_Button> ReloadBtn;
    engine::Ref<XUI_Button> BtnDropGun;
    // The temporary weapon's clip, a slash and its reserve.
    engine::Ref<XUI_NumberImage> TextGunClip;
    engine::Ref<engine::GameObject> ClipObj;
    engine::Ref<engine::GameObject> HotClipObj;
    // Filled with the heat already used.
    engine::Ref<XUI_Image> HotClipBar;
};

class UiReloadBtn : public XUI_Instance {
    ENGINE_COMPONENT(UiReloadBtn, XUI_Instance)
public:
    void OnClickReload();
    void OnClickDropGun();
    // "LocalCharacterStartReload" (the reload's record) and "LocalCharacterCancelReload".
    void LocalCharacterStartReload(const EventArg& arg);
    void LocalCharacterStopReload(const EventArg& arg);

    void OnLoadFinish() override;
    void Update() override;
    void OnDestroyed() override;

    UiReloadBtnBind* Bind() const { return _bind.Get(); }
    bool DropGunShown() const { return _dropShown; }

private:
    void UpdateHotClip();
    void UpdateDropGun();
    void ShowDropGun(bool on);

    engine::Ref<UiReloadBtnBind> _bind;
    bool _dropShown = false;
};
