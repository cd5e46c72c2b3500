#pragma once
// The two roll buttons: a roll moves the hero from its cover to the nearest cover on the
// left or on the right, and each button shows only while a cover lies on its side. When
// an enemy's aiming circle rests on the hero, the buttons of the open sides pulse
// (0.5 to 1.2 and back every 0.5 s of game time) until a roll or 6 s of unscaled time.
// While auto-play runs, the view rolls the hero by itself out of a still aiming circle or
// away from a rocket close by. The hero's cover rules alone decide whether a roll is
// possible; there is no cool-down.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/framework/XUI_Instance.h"

class MonsterBase;
class XUI_Button;

namespace engine {
class GameObject;
}

// The widgets of the view's template.
class UIMissionRollBtnBind : public engine::Component {
    ENGINE_COMPONENT(UIMissionRollBtnBind, engine::Component)
public:
    engine::Ref<XUI_Button> Left;
    engine::Ref<XUI_Button> Right;
    // The warning pulse of each button.
    engine::Ref<engine::GameObject> LeftEffect;
    engine::Ref<engine::GameObject> RightEffect;
};

class UIMissionRollBtn : public XUI_Instance {
    ENGINE_COMPONENT(UIMissionRollBtn, XUI_Instance)
public:
    static constexpr float PulseMin = 0.5f;
    static constexpr float PulseMax = 1.2f;
    static constexpr float PulseTime = 0.5f;
    // Unscaled seconds the warning lasts after an aiming circle was seen.
    static constexpr float WarnTime = 6.0f;
    // How close an aiming circle, the first rocket and the second rocket must be.
    static constexpr float AimCircleReach = 0.1f;
    static constexpr float RpgReach = 3.0f;
    static constexpr float Rpg2Reach = 5.0f;

    // True when rolling is allowed (the name is kept from the teaching's flag).
    static bool IsBanRollBtn();

    void OnLeft();
    void OnRight();
    // Shows each button while a cover lies on its side.
    void UpdateCoverBtns();
    // "FindAimCircle": the pulse of the open sides when the enemy's circle is on the hero.
    void FindAimCircle(const EventArg& arg);
    // "AutoClickRollBtn": under auto-play, rolls out of a still circle or from a rocket.
    void AutoClickRollBtn(const EventArg& arg);
    void StopAnim();

    void Update() override;
    void OnLoadFinish() override;
    void OnDestroyed() override;

    UIMissionRollBtnBind* Bind() const { return _uiBind.Get(); }
    bool CanCoverLeft() const { return _canCoverLeft; }
    bool CanCoverRight() const { return _canCoverRight; }
    bool WarningOn() const { return _findAimCircle; }

private:
    void Roll(bool left);
    void SetEffectScale(bool left, float v);

    bool _canCoverLeft = false;
    bool _canCoverRight = false;
    engine::Tween tleft, tright;
    engine::Ref<UIMissionRollBtnBind> _uiBind;
    bool _bDestroy = false;
    bool _findAimCircle = false;
};
