#pragma once
// A sheep: every hit plays its "hit" animation, and bleats (one sound of its list at
// random) unless the hit animation is already playing.

#include <cstdint>
#include <vector>

#include "game/missions/objects/FunnySceneObject.h"

class FunnySceneSheep : public FunnySceneObject {
    ENGINE_COMPONENT(FunnySceneSheep, FunnySceneObject)
public:
    FunnySceneSheep();

    // The bleats, interface sound ids.
    std::vector<int32_t> hitSoundList;

    void OnHit(FracturedChunk* hitChunk, const engine::Vector3& pos, int32_t hurt, engine::Transform* attackerTransfom,
               EBreakForceType forceType, bool banHitEffect) override;
    void PlaySound();
    void PlayAnimation();
    // One entry drawn uniformly; 0 for an empty list.
    static int32_t RandomSoundId(const std::vector<int32_t>& list);
};
