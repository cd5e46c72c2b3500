/*
 * Runs a box opening as one entry of the reward queue. The entry shows the mask, and the mask's
 * callback starts both an end timer and the loading of the effect, which run independently. The
 * timer alone ends the sequence, so a slow or failed load does not hold up the queue. Timer and
 * load share a flag, and the component keeps the shown effect so that it can be given back early.
 */
#include "game/ui/shop/UiOpenBoxEffect.h"

#include <memory>
#include <utility>

#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "game/presentation/Effect.h"
#include "game/presentation/EffectFactory.h"
#include "game/presentation/Sound.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/ui/framework/UiFullScreenMask.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/shop/UiRewardView.h"

ENGINE_REGISTER_COMPONENT(UiOpenBoxEffect) {}

void UiOpenBoxEffect::PlayBoxOpenEffect(const std::vector<ItemIconData>& rewardList, const std::string& effectUrl) {
    HOTFIX(UiOpenBoxEffect, PlayBoxOpenEffect, rewardList, effectUrl);
    engine::Ref<UiOpenBoxEffect> self(this);
    // Queued before UiRewardView::Show below, so that the opening is ahead of the reward views.
    AutoRewardMgr::TryAddRewardQueue(
        EAutoRewardType::AnonymousRank,
        [self, effectUrl](std::function<void()> onClose) {
            if (UiOpenBoxEffect* me = self.Get()) me->OnOpenedBox(effectUrl, std::move(onClose));
            else if (onClose) onClose();  // the entry is gone: the queue must go on
        },
        "UiOpenBoxEffect", false);
    UiRewardView::Show(rewardList, true, nullptr);
}

void UiOpenBoxEffect::OnOpenedBox(const std::string& effectUrl, std::function<void()> onClose) {
    HOTFIX(UiOpenBoxEffect, OnOpenedBox, effectUrl, onClose);
    // Gives back an effect left from an earlier run, since _openEffect can hold only one.
    DestroyOpenEffect();
    engine::Ref<UiOpenBoxEffect> self(this);
    UiFullScreenMask::Show(MaskSeconds, MaskAlpha, [self, effectUrl, onClose](UiFullScreenMask* mask) {
        engine::Ref<UiFullScreenMask> shownMask(mask);
        // An effect that loads after the end is handed back at once.
        auto ended = std::make_shared<bool>(false);
        // Started before the load is requested, so the end is counted from the mask and comes even
        // if no effect arrives.
        engine::Tweens::DelayedCall(
            EffectSeconds,
            [self, shownMask, onClose, ended] {
                *ended = true;
                // The owner may be gone by now; closing the mask and calling onClose do not depend
                // on it.
                if (UiOpenBoxEffect* me = self.Get()) me->DestroyOpenEffect();
                if (UiFullScreenMask* m = shownMask.Get()) XUI_Manager::Close(m, nullptr);
                // Last, so the effect and the mask are gone before the queue moves on to its next
                // entry.
                if (onClose) onClose();
            },
            true);
        EffectFactory::CreateEffect(effectUrl, [self, ended](Effect* effect) {
            if (!effect) return;
            UiOpenBoxEffect* me = self.Get();
            // A load that finishes 3 s after the mask finds ended set at 2.5 s. Without this check
            // the effect would stay on screen, as the timer that removes it has already run.
            if (!me || *ended) {
                EffectFactory::DestroyEffect(effect, 0);
                return;
            }
            // Kept before it is shown, so DestroyOpenEffect can reach it from here on.
            me->_openEffect = engine::Ref<Effect>(effect);
            XUI_Manager::ShowEffect(effect, XUI_Layer::Tips);
            effect->Play();
            Sound::PlayUIAudioOneShot(UISoundId::ShakeBox);
            // Counted from the moment the effect is loaded, not from the mask: a load that takes
            // 0.4 s puts this sound 1.7 s after the mask.
            engine::Tweens::DelayedCall(
                OpenSoundDelay, [] { Sound::PlayUIAudioOneShot(UISoundId::OpenBox); }, true);
        });
    });
}

void UiOpenBoxEffect::DestroyOpenEffect() {
    HOTFIX(UiOpenBoxEffect, DestroyOpenEffect);
    if (Effect* effect = _openEffect.Get()) EffectFactory::DestroyEffect(effect, 0);
    // Emptied so that a second call, from the timer or from OnDestroyed, does not give the same
    // effect back twice.
    _openEffect = engine::Ref<Effect>();
}

void UiOpenBoxEffect::OnDestroyed() {
    HOTFIX(UiOpenBoxEffect, OnDestroyed);
    // Takes the effect off the screen at once if the component goes in mid-sequence; the timer
    // still closes the mask and calls onClose.
    DestroyOpenEffect();
}
