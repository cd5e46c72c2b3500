#pragma once
// One slot of the versus box row: counts its box down from the server time, pulses when
// the box is ready and opens it with the full-screen effect that ends in the reward view.
// The state (not started, unlocking, ready) is derived every frame, never stored.
//
//   slot->ID = 0;          // index of its box in the save's rewardBoxesList
//   slot->Init();
//
// Main thread only.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

class Effect;
class PVPBoxData;
class PVPBoxDeploy;
class XUI_Button;
class XUI_Image;
class XUI_Text;

namespace engine {
class ParticleSystem;
}

class UIPVPBoxItemBind : public engine::Component {
    ENGINE_COMPONENT(UIPVPBoxItemBind, engine::Component)
public:
    engine::Ref<XUI_Text> unlockCountDownTXT;
    engine::Ref<XUI_Button> boxButton;
    // Index of its box in rewardBoxesList; -1 for the row's template, which never updates.
    int32_t ID = -1;
    engine::Ref<XUI_Image> clockIcon;
    engine::Ref<engine::ParticleSystem> boxLine;
    engine::Ref<XUI_Image> boxImage;

    // Binds the slot to box ID; a box without its PVPBoxDeploy row leaves the slot inert.
    void Init();
    // Unlock timer started (at 1 or later) and time left.
    bool IsTiming() const;
    // Diamonds for an immediate unlock: 0 for a no-delay box, else ceil(left / 60 / 18 *
    // unlockCostPer18Min) in single precision; keeps the left time too.
    int32_t GetUnlockCost();
    int32_t GetLeftTime() const { return _leftTime; }
    // Applies the state table: count-down text, clock, line and the ready pulse.
    void UpdateCountDown();
    // The opening and the grant; the slot's object goes at its end.
    void UnlockBox();
    void OnClickBoxButton();

    // The live box record of the slot, or null (unbound, or no longer in the list).
    PVPBoxData* BoxData() const;
    const PVPBoxDeploy* BoxDeploy() const { return _boxDeploy; }
    bool Bound() const { return _boxDeploy != nullptr; }
    bool Pulsing() const { return _pulseStarted; }

    void OnUpdate() override;
    void OnDestroyed() override;

private:
    // The left time against the server clock (may be negative).
    int64_t RawLeftTime() const;
    void OpenWithEffect();
    void GrantBox();
    void SetButtonInteractable(bool on);

    int32_t _unlockTime = 0;
    int32_t _leftTime = 0;
    int32_t _unlockMoneyCost = 0;
    const PVPBoxDeploy* _boxDeploy = nullptr;
    engine::Sequence _scaleSequence;
    bool _pulseStarted = false;
    bool _opening = false;
    engine::Ref<Effect> _openEffect;
};
