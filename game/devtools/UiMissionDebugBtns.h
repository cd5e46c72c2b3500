#pragma once
// The in-mission developer strip: buttons that open the gun, buff and wave test lists,
// drop every cached table (they load again on their next use) and flip the box-shooting
// mode's test flag. The mission HUD opens it in every mission; its buttons carry the
// debug-build mark, so a shipped build shows none. Its background starts hidden and
// follows the overlay's V key.
//
//   UiMissionDebugBtns::ShowBg(true);   // nothing while the strip does not exist

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_Instance.h"

class XUI_Button;
class XUI_Image;

class UiMissionDebugBtnsBind : public engine::Component {
    ENGINE_COMPONENT(UiMissionDebugBtnsBind, engine::Component)
public:
    engine::Ref<XUI_Button> BtnGun;
    engine::Ref<XUI_Button> BtnBuff;
    engine::Ref<XUI_Button> BtnDiff;
    engine::Ref<XUI_Button> BtnWave;
    engine::Ref<XUI_Button> ReloadTable;
    // BtnSetting and T1 to T4 get no action here.
    engine::Ref<XUI_Button> BtnSetting;
    engine::Ref<XUI_Button> boxShootButton;
    engine::Ref<XUI_Button> T1;
    engine::Ref<XUI_Button> T2;
    engine::Ref<XUI_Button> T3;
    engine::Ref<XUI_Button> T4;
    engine::Ref<XUI_Image> Bg;
};

class UiMissionDebugBtns : public XUI_Instance {
    ENGINE_COMPONENT(UiMissionDebugBtns, XUI_Instance)
public:
    // Shows or hides the strip's background when the strip exists; otherwise nothing.
    static void ShowBg(bool b);

    void OnDebugGun();
    void OnDebugBuff();
    // Nothing: the difficulty button has no action.
    void OnDebugDifficult();
    void OnDebugWave();
    void OnReloadTable();
    void OnBoxShoot();

    void OnLoadFinish() override;
    UiMissionDebugBtnsBind* Bind() const { return uiBind.Get(); }

private:
    engine::Ref<UiMissionDebugBtnsBind> uiBind;
};
