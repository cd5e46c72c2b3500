#pragma once
// Scene props that react when shot but never break: a balloon that bursts, a chest that
// spills gold coins, a doll and a sheep that play a hit animation. They sit in the
// fracturing objects' class tree, so they are registered scene objects and take hits
// through their chunks' colliders like any fracturing object, but each kind replaces the
// whole damage model by its own reaction: no hit points, shield, break looks, red flash or
// death.
//
//   if (FracturedObject* o = chunk->FracturedObjectSource.Get())
//       o->OnHit(chunk, point, hurt, attacker, EBreakForceType::Bullet, false);   // a reaction

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "game/missions/objects/FracturedObject.h"

class FunnySceneObject : public FracturedObject {
    ENGINE_COMPONENT(FunnySceneObject, FracturedObject)
public:
    // The animation controller of the prop's model.
    engine::Ref<engine::Animator> animator;

    // The fracturing object's set-up does not run: type, hit points and colours stay as
    // authored.
    void OnCreate() override;
    // A plain funny object ignores hits.
    void OnHit(FracturedChunk* hitChunk, const engine::Vector3& pos, int32_t hurt, engine::Transform* attackerTransfom,
               EBreakForceType forceType, bool banHitEffect) override;
};
