/*
 * Simulates a press by creating the tap effect, placing it over the button and running the
 * caller's action before or after a fixed wait. Both Auto calls go through PlayOnButton, whose
 * closure starts the matching routine on GameWorld once the effect factory has answered. The
 * effect is held by Ref all the way, so one destroyed during the wait is skipped rather than
 * handed back.
 */
#include "game/ui/framework/UIEffectUtil.h"

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GameWorld.h"
#include "game/presentation/Effect.h"
#include "game/presentation/EffectFactory.h"
#include "game/ui/framework/XUI_Button.h"

ENGINE_REGISTER_COMPONENT(UIEffectUtil) {}

namespace {

// Places the arrived effect over father as its sibling; false when there is none.
bool PlaceEffect(Effect* effect, const engine::Ref<engine::Transform>& father) {
    if (!effect) return false;
    engine::Transform* et = effect->GetTransform();
    // A father that was destroyed in the meantime only skips the placement; the effect is still
    // activated and played. The local position is copied after the re-parenting because it is
    // measured in the shared parent.
    if (engine::Transform* f = father.Get()) {
        et->SetParent(f->Parent(), true);
        et->SetLocalScale(engine::Vector3::One);
        et->SetLocalPosition(f->LocalPosition());
    }
    effect->GetGameObject()->SetActive(true);
    effect->Play(nullptr, true);
    return true;
}

// The parameters are taken by value so that the coroutine frame owns them across the wait;
// references could dangle by then.
engine::Routine DelayItemClickRoutine(std::function<void()> BtnClick, engine::Ref<Effect> effect) {
    co_await engine::WaitRealSeconds(UIEffectUtil::ClickDelay);
    if (Effect* e = effect.Get()) EffectFactory::DestroyEffect(e, 0);
    if (BtnClick) BtnClick();
}

engine::Routine ImmediatelyItemClickRoutine(std::function<void()> BtnClick, engine::Ref<Effect> effect) {
    // Runs before the wait, so only the clean-up of the effect is delayed by ClickDelay.
    if (BtnClick) BtnClick();
    co_await engine::WaitRealSeconds(UIEffectUtil::ClickDelay);
    if (Effect* e = effect.Get()) EffectFactory::DestroyEffect(e, 0);
}

}  // namespace

void UIEffectUtil::Play(const std::string& effectStr, engine::Transform* father,
                        std::function<void(Effect*)> callback) {
    HOTFIX_STATIC(UIEffectUtil, Play, effectStr, father, callback);
    // The factory may answer later, so the father is held by a Ref that can be tested then.
    engine::Ref<engine::Transform> fatherRef = father;
    EffectFactory::CreateEffect(
        effectStr,
        [fatherRef, callback = std::move(callback)](Effect* effect) {
            if (!PlaceEffect(effect, fatherRef)) return;
            if (callback) callback(effect);
        },
        false, std::nullopt, false);
}

void UIEffectUtil::PlayOnButton(XUI_Button* Btn, std::function<void(Effect*)> then) {
    HOTFIX_STATIC(UIEffectUtil, PlayOnButton, Btn, then);
    engine::Ref<engine::Transform> fatherRef = Btn ? Btn->GetTransform() : nullptr;
    // Play's callback is skipped without an effect; the action must still run then.
    EffectFactory::CreateEffect(
        ClickEffectUrl,
        [fatherRef, then = std::move(then)](Effect* effect) {
            // Called without a null test, so then must not be empty; both Auto calls pass a
            // closure. A null effect tells the routine that there is nothing to hand back.
            then(PlaceEffect(effect, fatherRef) ? effect : nullptr);
        },
        false, std::nullopt, false);
}

void UIEffectUtil::AutoBtnClick(XUI_Button* Btn, std::function<void()> BtnClick) {
    HOTFIX_STATIC(UIEffectUtil, AutoBtnClick, Btn, BtnClick);
    PlayOnButton(Btn, [BtnClick = std::move(BtnClick)](Effect* effect) {
        GameWorld::StartRoutine(DelayItemClick(BtnClick, effect));
    });
}

void UIEffectUtil::AutoImmediatelyBtnClick(XUI_Button* Btn, std::function<void()> BtnClick) {
    HOTFIX_STATIC(UIEffectUtil, AutoImmediatelyBtnClick, Btn, BtnClick);
    PlayOnButton(Btn, [BtnClick = std::move(BtnClick)](Effect* effect) {
        GameWorld::StartRoutine(ImmediatelyItemClick(BtnClick, effect));
    });
}

engine::Routine UIEffectUtil::DelayItemClick(std::function<void()> BtnClick, engine::Ref<Effect> effect) {
    HOTFIX_STATIC(UIEffectUtil, DelayItemClick, BtnClick, effect);
    return DelayItemClickRoutine(std::move(BtnClick), effect);
}

engine::Routine UIEffectUtil::ImmediatelyItemClick(std::function<void()> BtnClick, engine::Ref<Effect> effect) {
    HOTFIX_STATIC(UIEffectUtil, ImmediatelyItemClick, BtnClick, effect);
    return ImmediatelyItemClickRoutine(std::move(BtnClick), effect);
}
