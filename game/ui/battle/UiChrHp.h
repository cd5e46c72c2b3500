#pragma once
// The local hero's small world-space hit-point bar, floating in front of the first-person
// camera on the battle canvas Camera2Hud. Hidden most of the time: it shows for 3 s of
// game time after a loss, a gain above a tenth, a shield change, while hit points are low
// and while a boss bar is up. The HUD root creates it once per mission and calls
// AfterCameraUpdate after the battle camera has taken its final pose:
//
//   UiChrHp::Create([this](UiChrHp* bar) { _hpBar = bar; });
//   if (UiChrHp* bar = _hpBar.Get()) bar->AfterCameraUpdate();
//
// The fills and the flash are shared with the screen bar (UiChrHp2D) through the static
// helpers below.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_CacheMissionUi.h"

class Creature;
class XUI_Image;
class XUI_NumberImage;

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

// The widgets of both hero bar templates (the screen bar's only ones may be empty here).
class UiChrHpBind : public engine::Component {
    ENGINE_COMPONENT(UiChrHpBind, engine::Component)
public:
    engine::Ref<XUI_Image> HpBar;
    engine::Ref<XUI_Image> HpFore;
    engine::Ref<XUI_Image> ShieldBar;
    engine::Ref<XUI_Image> ShieldFore;
    engine::Ref<XUI_NumberImage> HpText;
    engine::Ref<engine::RectTransform> Root;
    engine::Ref<XUI_Image> HpFlash;
    engine::Ref<engine::Transform> Center;
    engine::Ref<engine::RectTransform> RootRectTransForPVP;
    engine::Ref<XUI_Image> HPTextBG;
    engine::Ref<engine::RectTransform> BarRectTrans;
};

class UiChrHp : public XUI_CacheMissionUi {
    ENGINE_COMPONENT(UiChrHp, XUI_CacheMissionUi)
public:
    static constexpr const char* Url = "ui/prefabsx/missionUI/UiChrHpBar.prefab";
    static constexpr float ShowDuration = 3.0f;
    static constexpr float TweenTime = 0.3f;
    static constexpr float LowHp = 0.4f;
    static constexpr float FlashSpeed = 3.0f;

    // Set while a boss bar is up; keeps this bar visible. Kept across missions.
    static inline bool showBoss = false;

    // Asks the pool for the bar (one per mission); callBack gets it once it has arrived
    // and been filled.
    static void Create(std::function<void(UiChrHp*)> callBack);
    // The active hero.
    static Creature* Master();

    // Fetches the template's widgets and fills them; before this the bar does nothing.
    void Init();
    // Places the bar in front of the first-person camera, then updates fills and timers.
    void AfterCameraUpdate();
    // Shows the bar for the next 3 s.
    void SetCanShow();

    bool CanShow() const { return _canShow; }
    bool Inited() const { return _bInit; }
    UiChrHpBind* Bind() const { return _uiBind.Get(); }

    // ---- Shared with the screen bar ----

    // The hero's hp fraction clamped to 0..1 (not a number when full and current are 0).
    static float HpFraction(Creature* master);
    // The shield over full hit points, clamped to 0..1 (not a number when both are 0).
    static float ShieldFraction(Creature* master);
    // Sets the fill unless value is not a number.
    static void SetFill(XUI_Image* image, float value);
    // Pulses the flash between alpha 0 and 1 at FlashSpeed per second.
    static void PulseFlash(XUI_Image* flash, bool& fadingOut, float dt);

private:
    void UpdateTween(float h);
    void UpdateShieldTween(float z);
    void UpdateHpFlash(float h);
    void UpdateCanShow();

    engine::Ref<UiChrHpBind> _uiBind;
    bool _bInit = false;
    float _lastHp = 0.0f;
    float _lastShield = 0.0f;
    bool _canShow = false;
    float _showTime = 0.0f;
    bool _bHpFlashFlag = false;
};
