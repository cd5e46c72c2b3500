#pragma once
// The physics layers of the game's scene objects and the masks built from them.
// Ray casts, overlap queries, scenes and object templates all use these numbers,
// so they never change. Layers 3, 6, 7, 12, 18 to 26 and 29 have no name.

#include <cstdint>

namespace engine {
class GameObject;
}

class Layers {
public:
    static constexpr int32_t Default = 0;
    static constexpr int32_t TransparentFx = 1;
    static constexpr int32_t IgoreRaycast = 2;
    static constexpr int32_t Water = 4;
    static constexpr int32_t Ui = 5;
    static constexpr int32_t Obstacle = 8;
    static constexpr int32_t Ground = 9;
    static constexpr int32_t CoverChr = 10;
    static constexpr int32_t CoverMonster = 11;
    static constexpr int32_t Character = 13;
    static constexpr int32_t CharacterFps = 14;
    static constexpr int32_t Monster = 15;
    static constexpr int32_t MonsterBullet = 16;
    static constexpr int32_t DropItem = 17;
    static constexpr int32_t Entity = 27;
    // Body and head colliders of enemies (the rest of an enemy is on Monster).
    static constexpr int32_t OutAim = 28;
    static constexpr int32_t Camera3UI = 30;
    static constexpr int32_t Camera2UI = 31;

    // Tagged "MonsterShield", or on an obstacle, ground or cover layer (8 to 11).
    // False for a missing object.
    static bool IsObstacleLayer(const engine::GameObject* gameobj);
    // Monster or MonsterBullet.
    static bool IsEnemyLayer(int32_t layer);
};

// Bit n stands for layer n.
class LayersMask {
public:
    static constexpr int32_t None = 0;
    static constexpr int32_t Default = 1;
    static constexpr int32_t Water = 16;
    static constexpr int32_t Ui = 32;
    static constexpr int32_t Camera2Ui = INT32_MIN;  // bit 31
    static constexpr int32_t Entity = 134217728;
    static constexpr int32_t Character = 8192;
    static constexpr int32_t CharacterFps = 16384;
    static constexpr int32_t Monster = 32768;
    static constexpr int32_t MonsterBullet = 65536;
    static constexpr int32_t Enemy = 98304;  // 15, 16
    static constexpr int32_t DropItem = 131072;
    static constexpr int32_t Creature = 106496;  // 13, 15, 16
    static constexpr int32_t OutAim = 268435456;
    static constexpr int32_t Ground = 512;
    static constexpr int32_t Cover = 3072;  // 10, 11
    static constexpr int32_t CoverMonster = 2048;
    static constexpr int32_t CoverChr = 1024;
    // Layers 8 and 9 only; Layers::IsObstacleLayer also takes the covers.
    static constexpr int32_t Obstacle = 768;
    static constexpr int32_t All = 268435455;  // 0 to 27
    static constexpr int32_t Walkable = 768;

    // 1 shifted left by the low five bits of layer (31 gives the sign bit).
    static int32_t GetLayerMask(int32_t layer);
};
