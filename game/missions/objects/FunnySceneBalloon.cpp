/*
 * Replaces the inherited damage handling with a single burst, using the object's active flag as
 * the only record that it has happened.
 */
#include "game/missions/objects/FunnySceneBalloon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/presentation/Effect.h"
#include "game/presentation/EffectFactory.h"
#include "game/presentation/Sound.h"

ENGINE_REGISTER_COMPONENT(FunnySceneBalloon) { r.Field("effectPath", &FunnySceneBalloon::effectPath); }

// The base handler is not called, so shield and hit points stay untouched: a hurt of 0 bursts the
// balloon just as 500 does.
void FunnySceneBalloon::OnHit(FracturedChunk* hitChunk, const engine::Vector3& pos, int32_t hurt,
                              engine::Transform* attackerTransfom, EBreakForceType forceType, bool banHitEffect) {
    HOTFIX(FunnySceneBalloon, OnHit, hitChunk, pos, hurt, attackerTransfom, forceType, banHitEffect);
    // Burst once: a hidden balloon takes no more hits.
    if (!GetGameObject()->ActiveInHierarchy()) return;
    // Copied by value so the callback needs nothing from the balloon, whenever it runs.
    const engine::Vector3 at = GetTransform()->Position();
    EffectFactory::CreateEffect(effectPath, [at](Effect* effect) {
        if (!engine::IsAlive(effect)) return;
        effect->GetTransform()->SetPosition(at);
        effect->AutoDestory(true);
        effect->Play(nullptr, true);
        Sound::PlayUIAudioOneShot(UISoundId::BalloonExplosion);
    });
    GetGameObject()->SetActive(false);
}
