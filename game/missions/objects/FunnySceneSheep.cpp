/*
 * Answers a hit with a random sound and the "hit" animation. OnHit runs PlaySound before
 * PlayAnimation because the sound depends on the animator's state before this hit asks for the
 * animation.
 */
#include "game/missions/objects/FunnySceneSheep.h"

#include "engine/core/Random.h"
#include "engine/script/Hotfix.h"
#include "game/presentation/Sound.h"

ENGINE_REGISTER_COMPONENT(FunnySceneSheep) { r.Field("hitSoundList", &FunnySceneSheep::hitSoundList); }

FunnySceneSheep::FunnySceneSheep() : hitSoundList{6163, 6164, 6165} {}

void FunnySceneSheep::OnHit(FracturedChunk* hitChunk, const engine::Vector3& pos, int32_t hurt,
                            engine::Transform* attackerTransfom, EBreakForceType forceType, bool banHitEffect) {
    HOTFIX(FunnySceneSheep, OnHit, hitChunk, pos, hurt, attackerTransfom, forceType, banHitEffect);
    PlaySound();
    PlayAnimation();
}

void FunnySceneSheep::PlaySound() {
    HOTFIX(FunnySceneSheep, PlaySound);
    engine::Animator* anim = animator.Get();
    // Rapid hits stay silent while layer 0 is still in the hit state. Without an animator nothing
    // holds the sound back.
    if (anim && anim->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.hit")) return;
    if (const int32_t id = RandomSoundId(hitSoundList); id != 0) Sound::PlayUiAudioOneShot(id);
}

void FunnySceneSheep::PlayAnimation() {
    HOTFIX(FunnySceneSheep, PlayAnimation);
    if (engine::Animator* anim = animator.Get()) anim->Play("hit");
}

int32_t FunnySceneSheep::RandomSoundId(const std::vector<int32_t>& list) {
    HOTFIX_STATIC(FunnySceneSheep, RandomSoundId, list);
    // 0 means no sound to PlaySound, and the range below would be empty. For three entries the
    // draw gives index 0, 1 or 2.
    if (list.empty()) return 0;
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(list.size())))];
}
