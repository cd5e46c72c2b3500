/*
 * Ties the settings widgets to XGameSetting, which holds the state: an option click writes one
 * setting, and Refresh then reads the options back to decide which widgets show. OnCreate does the
 * wiring in a single pass for the option buttons, the step buttons and the two speed sliders.
 * While a slider moves, only its text and bar follow, and the factor is saved when the slider
 * reports the change over; a step button moves the slider and saves at once. The red dot has its
 * own refresh, driven by a flag in PlayerDataMgr.
 */
#include "game/ui/panels/UiSettingInfoBind.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>

#include "engine/script/Hotfix.h"
#include "game/config/G.h"
#include "game/missions/Mission.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/XGameSetting.h"
#include "game/ui/framework/UiPanelTips.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Slider.h"
#include "game/ui/framework/XUI_Text.h"

ENGINE_REGISTER_COMPONENT(UiSettingInfoBind) {
#define SETTING_FIELD(name) r.Field(#name, &UiSettingInfoBind::name)
    SETTING_FIELD(AimAssetBtn);
    SETTING_FIELD(AimAssetReddot);
    SETTING_FIELD(AimAssetNone_On);
    SETTING_FIELD(AimAssetNone_Off);
    SETTING_FIELD(AimAssetAuto_On);
    SETTING_FIELD(AimAssetAuto_Off);
    SETTING_FIELD(AimAssetLarge_On);
    SETTING_FIELD(AimAssetLarge_Off);
    SETTING_FIELD(X480P_On);
    SETTING_FIELD(X480P_Off);
    SETTING_FIELD(X720P_On);
    SETTING_FIELD(X720P_Off);
    SETTING_FIELD(X1080P_On);
    SETTING_FIELD(X1080P_Off);
    SETTING_FIELD(QLow_On);
    SETTING_FIELD(QLow_Off);
    SETTING_FIELD(QMid_On);
    SETTING_FIELD(QMid_Off);
    SETTING_FIELD(QHigh_On);
    SETTING_FIELD(QHigh_Off);
    SETTING_FIELD(ShadowOn);
    SETTING_FIELD(ShadowOff);
    SETTING_FIELD(ShakeOn);
    SETTING_FIELD(ShakeOff);
    SETTING_FIELD(MusicOn);
    SETTING_FIELD(MusicOff);
    SETTING_FIELD(AudioOn);
    SETTING_FIELD(AudioOff);
    SETTING_FIELD(Fps30_On);
    SETTING_FIELD(Fps30_Off);
    SETTING_FIELD(AimMoveSpeed);
    SETTING_FIELD(AimMoveSpeedTxt);
    SETTING_FIELD(AimMoveBar);
    SETTING_FIELD(BtnAimMoveMinus);
    SETTING_FIELD(BtnAimMoveAdd);
    SETTING_FIELD(AimMoveSpeed_Sniper);
    SETTING_FIELD(AimMoveSpeedTxt_Sniper);
    SETTING_FIELD(AimMoveBar_Sniper);
    SETTING_FIELD(BtnAimMoveMinus_Sniper);
    SETTING_FIELD(BtnAimMoveAdd_Sniper);
#undef SETTING_FIELD
}

namespace {

using AimAssist = XGameSetting::EAimAssist;
using Resolution = XGameSetting::EnumResolution;
using Quality = XGameSetting::EQuality;

void Show(const engine::Ref<XUI_Button>& button, bool on) {
    if (XUI_Button* b = button.Get()) b->SetActiveByCanvasGroup(on);
}

// Shows exactly one widget of the pair. Show skips a null button, so a template may leave either
// one out.
void OnOff(const engine::Ref<XUI_Button>& on, const engine::Ref<XUI_Button>& off, bool isOn) {
    Show(on, isOn);
    Show(off, !isOn);
}

}  // namespace

// Prints two decimals, then trims the tail: 3 gives 3.00, loses both zeros and then the point. The
// point stops the zero loop, so 10.00 ends as 10 and not 1. Only the text is rounded, not the
// saved factor.
std::string UiSettingInfoBind::SpeedText(float value) {
    HOTFIX_STATIC(UiSettingInfoBind, SpeedText, value);
    char text[32];
    // Rounding first sends halves away from zero: 1.125 becomes 112.5, then 113, then 1.13, where
    // printf alone may settle the exact tie as 1.12.
    std::snprintf(text, sizeof text, "%.2f", std::round(static_cast<double>(value) * 100.0) / 100.0);
    std::string s = text;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.001 rounds to negative zero and is trimmed to -0, hence the last
    // check.
    return s == "-0" ? "0" : s;
}

void UiSettingInfoBind::OnCreate() {
    HOTFIX(UiSettingInfoBind, OnCreate);
    // Listeners are added, not replaced, so a second pass would make one tap on a plus button move
    // the slider two steps.
    if (_wired) return;
    _wired = true;
    // Refresh leaves the dot alone, so it gets its first state here.
    RefreshAisAssistReddot();

    // The option buttons: the control and what its click writes.
    const std::pair<engine::Ref<XUI_Button>*, std::function<void()>> controls[] = {
        {&AimAssetNone_Off, [] { XGameSetting::SetAimAssist(AimAssist::None); }},
        {&AimAssetAuto_Off, [] { XGameSetting::SetAimAssist(AimAssist::AutoAim); }},
        {&AimAssetLarge_Off, [] { XGameSetting::SetAimAssist(AimAssist::AimLarge); }},
        {&X480P_Off, [] { XGameSetting::SetXResolution(Resolution::Low); }},
        {&X720P_Off, [] { XGameSetting::SetXResolution(Resolution::Mid); }},
        {&X1080P_Off, [] { XGameSetting::SetXResolution(Resolution::High); }},
        {&QLow_Off, [] { XGameSetting::SetQuality(Quality::Low); }},
        {&QMid_Off, [] { XGameSetting::SetQuality(Quality::Mid); }},
        {&QHigh_Off, [] { XGameSetting::SetQuality(Quality::High); }},
        {&ShadowOff, [] { XGameSetting::SetEnableShadow(true); }},
        {&ShadowOn, [] { XGameSetting::SetEnableShadow(false); }},
        {&ShakeOff, [] { XGameSetting::SetXShake(true); }},
        {&ShakeOn, [] { XGameSetting::SetXShake(false); }},
        {&MusicOff, [] { XGameSetting::SetMusicVolume(1); }},
        {&MusicOn, [] { XGameSetting::SetMusicVolume(0); }},
        {&AudioOff, [] { XGameSetting::SetAudioVolume(1); }},
        {&AudioOn, [] { XGameSetting::SetAudioVolume(0); }},
        {&Fps30_Off, [] { XGameSetting::SetFps30Mode(true); }},
        {&Fps30_On, [] { XGameSetting::SetFps30Mode(false); }},
    };
    engine::Ref<UiSettingInfoBind> self = this;
    if (XUI_Button* tip = AimAssetBtn.Get())
        tip->onClick.AddListener([self] {
            if (UiSettingInfoBind* bind = self.Get()) bind->OnAimAssistTip();
        });
    for (const auto& [button, write] : controls) {
        XUI_Button* b = button->Get();
        if (!b) continue;
        // The function is copied into the listener because the controls table is local and gone
        // once OnCreate returns. The write needs no component; only the redraw after it asks self,
        // and is skipped on null.
        b->onClick.AddListener([self, write = write] {
            write();
            if (UiSettingInfoBind* bind = self.Get()) bind->Refresh();
        });
    }
    const std::pair<engine::Ref<XUI_Button>*, std::pair<bool, float>> steps[] = {
        {&BtnAimMoveMinus, {false, -SpeedStep}},
        {&BtnAimMoveAdd, {false, SpeedStep}},
        {&BtnAimMoveMinus_Sniper, {true, -SpeedStep}},
        {&BtnAimMoveAdd_Sniper, {true, SpeedStep}},
    };
    for (const auto& [button, step] : steps) {
        XUI_Button* b = button->Get();
        if (!b) continue;
        b->onClick.AddListener([self, sniper = step.first, delta = step.second] {
            if (UiSettingInfoBind* bind = self.Get()) bind->MoveSlider(sniper, delta);
        });
    }
    // Refresh covers the On/Off pairs only, so this is where the sliders pick up their saved
    // factors.
    InitSlider(AimMoveSpeed.Get(), AimMoveSpeedTxt.Get(), AimMoveBar.Get(), XGameSetting::AimMoveSpeedFac(), false);
    InitSlider(AimMoveSpeed_Sniper.Get(), AimMoveSpeedTxt_Sniper.Get(), AimMoveBar_Sniper.Get(),
               XGameSetting::AimMoveSpeedFacSniper(), true);
    Refresh();
}

void UiSettingInfoBind::OnAimAssistTip() {
    HOTFIX(UiSettingInfoBind, OnAimAssistTip);
    UiPanelTips::Show(
        G::R("<color=yellow>追踪：</color>准心会自动跟踪附近的目标。\n<color=yellow>扩大：</"
             "color>准心变大，更容易瞄准怪物。"));
    // The flag has to be set before the refresh below, which reads it to hide the dot.
    PlayerDataMgr::SetOnceLifeFlag(PlayerDataMgr::EOnceLifeFlag::AimAssistRedDot);
    RefreshAisAssistReddot();
}

// The fill is a share of SpeedMax counted from zero, not from SpeedMin: 1.5 fills half the bar,
// and the minimum 0.1 still fills about 3%.
void UiSettingInfoBind::ShowSpeed(XUI_Text* text, XUI_Image* bar, float value) {
    HOTFIX_STATIC(UiSettingInfoBind, ShowSpeed, text, bar, value);
    if (text) text->SetText(SpeedText(value));
    if (bar) bar->SetFillAmount(value / SpeedMax);
}

void UiSettingInfoBind::InitSlider(XUI_Slider* slider, XUI_Text* text, XUI_Image* bar, float value, bool sniper) {
    HOTFIX(UiSettingInfoBind, InitSlider, slider, text, bar, value, sniper);
    if (!slider) return;
    // The range goes in before the value, and the text and bar are drawn from the value the slider
    // then holds. They are drawn by hand because the change listener is added only afterwards.
    slider->SetMinValue(SpeedMin);
    slider->SetMaxValue(SpeedMax);
    slider->SetValueWithoutNotify(value);
    ShowSpeed(text, bar, slider->Value());
    engine::Ref<XUI_Text> textRef = text;
    engine::Ref<XUI_Image> barRef = bar;
    slider->onValueChanged.AddListener([textRef, barRef](float v) { ShowSpeed(textRef.Get(), barRef.Get(), v); });
    engine::Ref<UiSettingInfoBind> self = this;
    engine::Ref<XUI_Slider> sliderRef = slider;
    // Runs when a change is over, so the values passed through on the way are displayed but not
    // saved. This is an assignment: a handler set earlier on the same slider is replaced.
    slider->OnChangeOver = [self, sliderRef, barRef, sniper] {
        XUI_Slider* s = sliderRef.Get();
        UiSettingInfoBind* bind = self.Get();
        if (!s || !bind) return;
        if (sniper) {
            XGameSetting::SetAimMoveSpeedFacSniper(s->Value());
        } else {
            XGameSetting::SetAimMoveSpeedFac(s->Value());
        }
        if (XUI_Image* b = barRef.Get()) b->SetFillAmount(s->Value() / SpeedMax);
        bind->Refresh();
    };
}

void UiSettingInfoBind::MoveSlider(bool sniper, float step) {
    HOTFIX(UiSettingInfoBind, MoveSlider, sniper, step);
    XUI_Slider* slider = sniper ? AimMoveSpeed_Sniper.Get() : AimMoveSpeed.Get();
    if (!slider) return;
    // No limit is applied to the sum here; it goes to the slider with the range from InitSlider,
    // and the factor saved is the one read back. SetValue, unlike the call in InitSlider, is the
    // notifying one, which leaves the text and bar to the listener.
    slider->SetValue(slider->Value() + step);
    if (sniper) {
        XGameSetting::SetAimMoveSpeedFacSniper(slider->Value());
    } else {
        XGameSetting::SetAimMoveSpeedFac(slider->Value());
    }
}

// Each three-way group compares one value read once, so at most one On widget shows:
// Resolution::Mid gives X720P_On, X480P_Off and X1080P_Off.
void UiSettingInfoBind::Refresh() {
    HOTFIX(UiSettingInfoBind, Refresh);
    const AimAssist aim = XGameSetting::AimAssist();
    OnOff(AimAssetNone_On, AimAssetNone_Off, aim == AimAssist::None);
    OnOff(AimAssetAuto_On, AimAssetAuto_Off, aim == AimAssist::AutoAim);
    OnOff(AimAssetLarge_On, AimAssetLarge_Off, aim == AimAssist::AimLarge);
    const Resolution res = XGameSetting::XResolution();
    OnOff(X480P_On, X480P_Off, res == Resolution::Low);
    OnOff(X720P_On, X720P_Off, res == Resolution::Mid);
    OnOff(X1080P_On, X1080P_Off, res == Resolution::High);
    const Quality q = XGameSetting::Quality();
    OnOff(QLow_On, QLow_Off, q == Quality::Low);
    OnOff(QMid_On, QMid_Off, q == Quality::Mid);
    OnOff(QHigh_On, QHigh_Off, q == Quality::High);
    OnOff(ShadowOn, ShadowOff, XGameSetting::EnableShadow());
    OnOff(ShakeOn, ShakeOff, XGameSetting::XShake());
    OnOff(Fps30_On, Fps30_Off, XGameSetting::Fps30Mode());
    // Volumes are numbers shown as a switch: 0.3 counts as on. A click writes only 0 or 1, so
    // switching off and on again ends at 1.
    OnOff(MusicOn, MusicOff, XGameSetting::MusicVolume() > 0);
    OnOff(AudioOn, AudioOff, XGameSetting::AudioVolume() > 0);
}

void UiSettingInfoBind::RefreshAisAssistReddot() {
    HOTFIX(UiSettingInfoBind, RefreshAisAssistReddot);
    XUI_Image* dot = AimAssetReddot.Get();
    if (!dot) return;
    dot->SetActiveByCanvasGroup(!Mission::ActiveMission() &&
                                !PlayerDataMgr::GetOnceLifeFlag(PlayerDataMgr::EOnceLifeFlag::AimAssistRedDot));
}
