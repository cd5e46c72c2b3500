#pragma once
// The settings block of the pause menu (and of any template that carries it): wires its
// controls to the player settings once, when it is created. Each option has an On and an
// Off widget: On shows for the current option; a click on the Off widget selects that
// option (the two-state settings switch on either widget). Every option click and slider
// release ends with Refresh; the minus and plus buttons do not refresh.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class XUI_Button;
class XUI_Image;
class XUI_Slider;
class XUI_Text;

class UiSettingInfoBind : public engine::Component {
    ENGINE_COMPONENT(UiSettingInfoBind, engine::Component)
public:
    engine::Ref<XUI_Button> AimAssetBtn;
    engine::Ref<XUI_Image> AimAssetReddot;
    engine::Ref<XUI_Button> AimAssetNone_On, AimAssetNone_Off, AimAssetAuto_On, AimAssetAuto_Off, AimAssetLarge_On,
        AimAssetLarge_Off;
    engine::Ref<XUI_Button> X480P_On, X480P_Off, X720P_On, X720P_Off, X1080P_On, X1080P_Off;
    engine::Ref<XUI_Button> QLow_On, QLow_Off, QMid_On, QMid_Off, QHigh_On, QHigh_Off;
    engine::Ref<XUI_Button> ShadowOn, ShadowOff, ShakeOn, ShakeOff, MusicOn, MusicOff, AudioOn, AudioOff;
    engine::Ref<XUI_Button> Fps30_On, Fps30_Off;
    engine::Ref<XUI_Slider> AimMoveSpeed;
    engine::Ref<XUI_Text> AimMoveSpeedTxt;
    engine::Ref<XUI_Image> AimMoveBar;
    engine::Ref<XUI_Button> BtnAimMoveMinus, BtnAimMoveAdd;
    engine::Ref<XUI_Slider> AimMoveSpeed_Sniper;
    engine::Ref<XUI_Text> AimMoveSpeedTxt_Sniper;
    engine::Ref<XUI_Image> AimMoveBar_Sniper;
    engine::Ref<XUI_Button> BtnAimMoveMinus_Sniper, BtnAimMoveAdd_Sniper;

    static constexpr float SpeedMin = 0.1f;
    static constexpr float SpeedMax = 3.0f;
    static constexpr float SpeedStep = 0.1f;

    // Shows the On or Off widget of every option for the current settings.
    void Refresh();
    // The aim-assist red dot: only outside a mission, until the tip was opened once.
    void RefreshAisAssistReddot();
    // A slider value as its text: rounded to 2 decimals, invariant ("0.8", "1.25", "3").
    static std::string SpeedText(float value);

    void OnCreate() override;

private:
    void OnAimAssistTip();
    void InitSlider(XUI_Slider* slider, XUI_Text* text, XUI_Image* bar, float value, bool sniper);
    void MoveSlider(bool sniper, float step);
    static void ShowSpeed(XUI_Text* text, XUI_Image* bar, float value);

    bool _wired = false;
};
