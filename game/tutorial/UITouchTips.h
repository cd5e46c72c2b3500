#pragma once
// The touch tips of the first mission's second wave: while an enemy gunman fires and the
// hero aims, a hint says to let go; each release under fire is counted in the guide
// save (touchUpTimes). Opened by the novice teaching; lives as long as the mission.
//
//   UITouchTips::Show();

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/ui/framework/XUI_Instance.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Transform;
}  // namespace engine

class UITouchTipsBind : public engine::Component {
    ENGINE_COMPONENT(UITouchTipsBind, engine::Component)
public:
    engine::Ref<engine::GameObject> down;
    engine::Ref<engine::CanvasGroup> downText;
    // The let-go hint and its pulsing icon.
    engine::Ref<engine::GameObject> up;
    engine::Ref<engine::GameObject> upIcon;
    // The hint's places: beside a sniper rifle, and beside every other gun.
    engine::Ref<engine::Transform> pos1;
    engine::Ref<engine::Transform> pos2;
};

class UITouchTips : public XUI_Instance {
    ENGINE_COMPONENT(UITouchTips, XUI_Instance)
public:
    static constexpr int32_t TeachMission = 1;
    static constexpr int32_t TeachWave = 2;

    static void Show();
    // Places the hint for the gun the hero holds (nothing without a hero).
    void FixTipsTransform();

    // What the tips read of the battle.
    static bool HasHero();
    static bool HeroHoldsSniper();
    static bool HeroAiming();
    // Some living enemy is casting a human shooting skill.
    static bool EnemyShooting();

    UITouchTipsBind* Bind() const { return _uiBind.Get(); }
    bool WatchingTouchUp() const { return _watchingTouchUp; }

    void Update() override;
    void OnLoadFinish() override;
    void OnDestroyed() override;

private:
    engine::Ref<UITouchTipsBind> _uiBind;
    engine::Tween _t1;
    engine::Tween _t2;
    bool _watchingTouchUp = false;
};
