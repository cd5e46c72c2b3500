#pragma once
// A reward box's opening: its effect plays over the screen behind a dark input-blocking
// mask, with a shaking sound and 1.3 s later an opening sound; 2.5 s after the mask is up
// everything goes and the new-gun pop-ups and the reward grid follow. All delays are on
// unscaled time, so a pause does not stall it.
//
//   box->GetGameObject()->AddComponent<UiOpenBoxEffect>()->PlayBoxOpenEffect(rewards, deploy->OpenEffect);
//
// The sequence waits in the reward queue like any pop-up. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/presentation/Effect.h"
#include "game/progress/ItemIconData.h"

class UiFullScreenMask;

class UiOpenBoxEffect : public engine::Component {
    ENGINE_COMPONENT(UiOpenBoxEffect, engine::Component)
public:
    static constexpr float MaskSeconds = 3.0f;
    static constexpr float MaskAlpha = 0.8f;
    static constexpr float EffectSeconds = 2.5f;
    static constexpr float OpenSoundDelay = 1.3f;

    // Queues the sequence, then the rewards' pop-ups behind it.
    void PlayBoxOpenEffect(const std::vector<ItemIconData>& rewardList, const std::string& effectUrl);
    // Plays the sequence now; onClose runs at its end.
    void OnOpenedBox(const std::string& effectUrl, std::function<void()> onClose);
    // Hands a shown effect back to its pool at once.
    void DestroyOpenEffect();

    Effect* OpenEffect() const { return _openEffect.Get(); }

    void OnDestroyed() override;

private:
    engine::Ref<Effect> _openEffect;
};
