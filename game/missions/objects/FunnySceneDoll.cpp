/*
 * Answers each hit by playing "hit" on the inherited animator; position, damage and force make no
 * difference, and without an animator the hit has no visible effect.
 */
#include "game/missions/objects/FunnySceneDoll.h"

#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(FunnySceneDoll) {}

void FunnySceneDoll::OnHit(FracturedChunk* hitChunk, const engine::Vector3& pos, int32_t hurt,
                           engine::Transform* attackerTransfom, EBreakForceType forceType, bool banHitEffect) {
    HOTFIX(FunnySceneDoll, OnHit, hitChunk, pos, hurt, attackerTransfom, forceType, banHitEffect);
    PlayAnimation();
}

void FunnySceneDoll::PlayAnimation() {
    HOTFIX(FunnySceneDoll, PlayAnimation);
    if (engine::Animator* anim = animator.Get()) anim->Play("hit");
}
