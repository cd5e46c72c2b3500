#pragma once
// A doll: every hit plays its "hit" animation.

#include "game/missions/objects/FunnySceneObject.h"

class FunnySceneDoll : public FunnySceneObject {
    ENGINE_COMPONENT(FunnySceneDoll, FunnySceneObject)
public:
    void OnHit(FracturedChunk* hitChunk, const engine::Vector3& pos, int32_t hurt, engine::Transform* attackerTransfom,
               EBreakForceType forceType, bool banHitEffect) override;
    void PlayAnimation();
};
