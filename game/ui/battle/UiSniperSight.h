#pragma once
// The full-screen scope picture shown while the local hero aims a sniper gun: the sight
// of the gun's aim type, the charge stages and percentage of the electric gun, the clip
// count of the rapid-fire gun, and in the first missions a pulsing shooting hint. Zoom,
// sway and aiming belong to the gun and the camera; the touch input reads IsShowing to
// pick the scope's aim speed.
//
//   UiSniperSight::Show(static_cast<int32_t>(ESnipeAimType::Electric), gun);
//   UiSniperSight::SetRecharge(0.5f, 1);   // every frame while the gun charges
//   UiSniperSight::DoClose();

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/ui/framework/XUI_Instance.h"

class Gun;
class XUI_Image;
class XUI_Text;

namespace engine {
class Animator;
class CanvasGroup;
class GameObject;
}  // namespace engine

// The widgets of the scope's template.
class UiSniperSightBind : public engine::Component {
    ENGINE_COMPONENT(UiSniperSightBind, engine::Component)
public:
    // The shooting hint.
    engine::Ref<engine::CanvasGroup> ShootTips;
    // The sight picture.
    engine::Ref<XUI_Image> Image;
    // The charge readout.
    engine::Ref<engine::GameObject> PowerObject;
    engine::Ref<XUI_Text> PowerPercent;
    // One per charge stage.
    std::vector<engine::Ref<XUI_Image>> CharageImgs;
    // The clip readout.
    engine::Ref<engine::GameObject> BulletObject;
    engine::Ref<XUI_Text> BulletText;
    engine::Ref<engine::Animator> ElectricOpenEffect;
    engine::Ref<engine::Animator> ElectricMaxEffect;
    // The animated sights.
    engine::Ref<engine::GameObject> AniBow;
    engine::Ref<engine::GameObject> AniGreen;
    engine::Ref<engine::GameObject> AniContinuity;
};

class UiSniperSight : public XUI_Instance {
    ENGINE_COMPONENT(UiSniperSight, XUI_Instance)
public:
    // The gun's aim types (the gun's own enumeration, as numbers).
    static constexpr int32_t NoSight = -1;
    static constexpr int32_t Normal = 0;
    static constexpr int32_t Electric = 1;
    static constexpr int32_t Continuity = 2;
    static constexpr int32_t Bow = 3;
    static constexpr int32_t Green = 4;
    // Game seconds before the electric gun's opening effect shows.
    static constexpr float OpenEffectDelay = 0.1f;
    static constexpr float TipsPulseTime = 0.3f;

    // Shows the scope at once and sets it up for the aim type and gun.
    static void Show(int32_t sightType, Gun* gun);
    // Closes the scope when it is loaded.
    static void DoClose();
    // The electric gun's charge (fraction 0 to 1) and highest stage reached (-1: none).
    static void SetRecharge(float percent, int32_t stage);
    // The scope is up: from its show step to its close.
    static bool IsShowing() { return Showing; }
    static inline bool Showing = false;

    void Refresh(int32_t type, Gun* gun);
    void SetRechargeInfo(float percent, int32_t index);

    void Update() override;
    void OnLoadFinish() override;
    void OnShow() override;
    void OnClose(CloseNotify notify) override;
    void OnDestroyed() override;

    UiSniperSightBind* Bind() const { return _uiBind.Get(); }

    // What the guns asked for, whether or not a view could be drawn: shown (Show until
    // DoClose), the last aim type and the last charge while shown.
    static inline bool Shown = false;
    static inline int32_t SightType = 0;
    static inline float RechargePercent = 0;
    static inline int32_t RechargeStage = 0;
    static void ResetForTesting() {
        Shown = false;
        Showing = false;
        SightType = 0;
        RechargePercent = 0;
        RechargeStage = 0;
    }

private:
    void ShowPower();
    void TryShowTips();
    void KillTips();

    engine::Ref<UiSniperSightBind> _uiBind;
    engine::Tween _tweener;
    engine::Tween _openDelay;
    engine::Ref<Gun> _masterGun;
    bool _bShowBulletCount = false;
    int32_t _prevBulletCount = 0;
};
