#pragma once
// A balloon: the first hit bursts it (the burst effect where it floated, the pop sound)
// and hides it for the rest of the scene.

#include <string>

#include "game/missions/objects/FunnySceneObject.h"

class FunnySceneBalloon : public FunnySceneObject {
    ENGINE_COMPONENT(FunnySceneBalloon, FunnySceneObject)
public:
    std::string effectPath = "effect/explode/baozha_qiqiu.prefab";

    void OnHit(FracturedChunk* hitChunk, const engine::Vector3& pos, int32_t hurt, engine::Transform* attackerTransfom,
               EBreakForceType forceType, bool banHitEffect) override;
};
