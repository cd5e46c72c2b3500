/*
 * Decides which scene objects and layers count as obstacles or enemies, and turns a layer number
 * into its one-bit mask.
 */
#include "game/kernel/Layers.h"

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"

bool Layers::IsObstacleLayer(const engine::GameObject* gameobj) {
    HOTFIX_STATIC(Layers, IsObstacleLayer, gameobj);
    if (!gameobj) return false;
    // The tag is tested before the layer, so a tagged shield is an obstacle on whatever layer it
    // sits.
    if (gameobj->CompareTag("MonsterShield")) return true;
    const int layer = gameobj->Layer();
    return layer == Obstacle || layer == Ground || layer == CoverChr || layer == CoverMonster;
}

bool Layers::IsEnemyLayer(int32_t layer) {
    HOTFIX_STATIC(Layers, IsEnemyLayer, layer);
    return layer == Monster || layer == MonsterBullet;
}

int32_t LayersMask::GetLayerMask(int32_t layer) {
    HOTFIX_STATIC(LayersMask, GetLayerMask, layer);
    // Layer 33 wraps to 1 and gives 2.
    return static_cast<int32_t>(1u << (static_cast<uint32_t>(layer) & 31u));
}
