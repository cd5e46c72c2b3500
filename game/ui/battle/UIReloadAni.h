#pragma once
// The active-reload bar: opened at every reload of the local hero's gun. A pointer
// crosses the bar during the reload time; a press in the perfect zone ends the reload at
// once with a high-damage clip (the bonus then flies to the gun slot), a press in the good
// zone ends it with a normal clip, any other press only marks a failure. For a heat-clip
// gun the bar is a filling count-down with the seconds left, and takes no press.
//
//   UIReloadAni::ShowNormal(false, 2.0f, 0.3f, 0.6f, 0.4f, 0.5f);   // closes a shown bar first
//   UIReloadAni::ShowHotClip(1.5f);
//
// The zones and the pointer share one axis: a zone [start, end] covers exactly those
// fractions of the reload time, edges included; the perfect zone wins where they overlap.
// Everything runs on game time; closing the bar completes its pending delays.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/framework/XUI_Instance.h"

class XUI_Button;
class XUI_Image;
class XUI_NumberImage;

namespace engine {
class CanvasGroup;
class Material;
class Sprite;
}  // namespace engine

// The widgets of the bar's template.
class UIReloadAniBind : public engine::Component {
    ENGINE_COMPONENT(UIReloadAniBind, engine::Component)
public:
    engine::Ref<engine::CanvasGroup> Normal;
    engine::Ref<engine::CanvasGroup> HotClip;
    engine::Ref<XUI_Image> Bg;
    engine::Ref<XUI_Image> Area;
    engine::Ref<XUI_Image> AreaHigh;
    engine::Ref<XUI_Image> Point;
    engine::Ref<XUI_Button> Btn;
    engine::Ref<XUI_Image> BtnLight;
    engine::Ref<XUI_Image> LightPoint;
    std::shared_ptr<engine::Sprite> NormalBg;
    std::shared_ptr<engine::Sprite> FailBg;
    std::shared_ptr<engine::Sprite> HighLightBg;
    engine::Ref<XUI_Image> HotBar;
    engine::Ref<XUI_NumberImage> HotText;
};

class UIReloadAni : public XUI_Instance {
    ENGINE_COMPONENT(UIReloadAni, XUI_Instance)
public:
    // What a press would give at the pointer's current position.
    enum class EReloadResult : int32_t { Fail = 0, HighSuccess = 1, LowSuccess = 2 };

    static constexpr float EdgeMargin = 14.0f;
    static constexpr float DelayAfterPress = 0.5f;
    static constexpr float ShrinkTime = 0.2f;
    static constexpr float EndGrace = 0.01f;
    static constexpr float FadeTime = 0.1f;
    static constexpr float GlowTime = 0.05f;

    static void ShowNormal(bool noHighReload, float reloadTime, float lowStart, float lowEnd, float highStart,
                           float highEnd);
    static void ShowHotClip(float reloadTime);

    void SetNormal(bool noHighReload, float reloadTime, float lowStart, float lowEnd, float highStart, float highEnd);
    void SetHopClip(float reloadTime);
    // The press: bound to Btn, and reached through "OnClickReloadBtn".
    void OnClickBtn();

    void OnLoadFinish() override;
    void Update() override;
    void OnClose(CloseNotify notify) override;
    void OnDestroyed() override;

    UIReloadAniBind* Bind() const { return _bind.Get(); }
    EReloadResult ReloadResult() const { return _reloadResult; }
    bool IsHotClip() const { return _isHotClip; }
    bool ReloadOver() const { return _reloadOver; }
    float EndTime() const { return _endTime; }
    float NormalWidth() const { return _normalWidth; }
    bool InHighBrightness() const { return _inHighBrightness; }
    bool InLowBrightness() const { return _inLowBrightness; }
    bool BtnLightShow() const { return _btnLightShow; }
    bool BtnShown() const { return _btnShown; }
    const std::shared_ptr<engine::Material>& HighAreaMaterial() const { return _highAreaMaterial; }
    const std::shared_ptr<engine::Material>& LowAreaMaterial() const { return _lowAreaMaterial; }

    // The effect played on the press area after a perfect press (the template may change it).
    std::string HighBtnEffect = "effect/Ui/ui_nengliang02.prefab";

private:
    void OnClickReloadBtn(const EventArg& arg);
    void UpdateNormal();
    void UpdateHotClip();
    void UpdateBrightness();
    void TweenBtnLight(bool b, float time);
    void PlayColorLoop(XUI_Image* image, const engine::Color& target, float loopTime);
    void OnFail();
    void OnHighSuccess();
    void OnLowSuccess();
    void HighDelayEnd();
    void FlyBonus();
    void CloseSelf();
    // Places a zone over the fractions [start, end] and answers its edges along the bar.
    engine::Vector2 LayoutZone(XUI_Image* zone, float start, float end);
    void ShowBtn(bool on);

    engine::Ref<UIReloadAniBind> _bind;
    EReloadResult _reloadResult = EReloadResult::Fail;
    float _startTime = 0;
    float _endTime = 0;
    bool _isHotClip = false;
    bool _reloadOver = false;
    engine::Vector2 _defaultBgSize;
    float _normalWidth = 0;
    float _highStartX = 0, _highEndX = 0, _lowStartX = 0, _lowEndX = 0;
    std::shared_ptr<engine::Material> _highAreaMaterial;
    std::shared_ptr<engine::Material> _lowAreaMaterial;
    engine::Tween _highDelay;
    engine::Tween _lowDelay;
    engine::Tween _highBgAni;
    engine::Tween _tweenBgRed;
    engine::Tween _fade;
    bool _inHighBrightness = false;
    bool _inLowBrightness = false;
    int _highBreghtnessFlag = 1;
    int _lowBreghtnessFlag = 1;
    engine::Tween _tweenBtnLight;
    bool _btnLightShow = false;
    bool _btnShown = false;
    // Set while the close runs, so the completed delays do not close the bar again.
    bool _closing = false;
};
