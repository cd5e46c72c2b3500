#pragma once
// A treasure chest: each hit spills up to 5 gold coins from its Center slot until its
// coins are spent; the hit that empties it plays its break and puts out its idle effect.
// Later hits do nothing.

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/missions/objects/FunnySceneObject.h"

class FunnySceneChest : public FunnySceneObject {
    ENGINE_COMPONENT(FunnySceneChest, FunnySceneObject)
public:
    // Coins still inside.
    int32_t totalCoin = 10;
    // The idle effect, shown from creation until the chest is empty.
    engine::Ref<engine::GameObject> Effect;

    void OnCreate() override;
    void OnHit(FracturedChunk* hitChunk, const engine::Vector3& pos, int32_t hurt, engine::Transform* attackerTransfom,
               EBreakForceType forceType, bool banHitEffect) override;
    // 1 to 5 coins (no more than are left) entered into the mission's drops, with a tip
    // over the hero.
    void DropCoin();
    // "hit" while coins remain; the break ("die", its sound, the idle effect off) once empty.
    void PlayAnimation();
};
