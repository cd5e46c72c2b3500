#pragma once
// Named object layers (0..31) and the layer masks the game queries with.
// A mask has bit n set for layer n; -1 (AllLayers) takes every layer.

#include <cstdint>

namespace engine::Layers {

inline constexpr int Default = 0;
inline constexpr int Ui = 5;
inline constexpr int Obstacle = 8;
inline constexpr int Ground = 9;
inline constexpr int CoverChr = 10;
inline constexpr int CoverMonster = 11;
inline constexpr int Character = 13;
inline constexpr int CharacterFps = 14;
inline constexpr int Monster = 15;
inline constexpr int MonsterBullet = 16;
inline constexpr int DropItem = 17;
inline constexpr int Entity = 27;
inline constexpr int OutAim = 28;

inline constexpr int32_t AllLayers = -1;
// Everything but layer 2 (what queries use when no mask is given).
inline constexpr int32_t DefaultRaycastLayers = ~(1 << 2);

constexpr int32_t Bit(int layer) { return static_cast<int32_t>(1u << layer); }
constexpr bool Contains(int32_t mask, int layer) {
    return layer >= 0 && layer < 32 && (static_cast<uint32_t>(mask) >> layer & 1u) != 0;
}

// The masks the game's code uses, named by their members. "Blockers" are
// Obstacle, Ground and CoverMonster (what stops bullets and sight).
inline constexpr int32_t CharacterMonsterBullet = 106496;            // 13 15 16
inline constexpr int32_t BlockersMonsterBullet = 101120;             // 8 9 11 15 16 (also written 0x18B00)
inline constexpr int32_t MonsterMonsterBullet = 98304;               // 15 16
inline constexpr int32_t BlockersCoverChrCharacterMonster = 0xAF00;  // 8 9 10 11 13 15 (44800)
inline constexpr int32_t BlockersMonster = 0x8B00;                   // 8 9 11 15
inline constexpr int32_t BlockersCharacterMonsterBullet = 0x1AB00;   // 8 9 11 13 15 16
inline constexpr int32_t ObstacleGroundCovers = 3840;                // 8 9 10 11
inline constexpr int32_t Covers = 3072;                              // 10 11
inline constexpr int32_t Blockers = 2816;                            // 8 9 11
inline constexpr int32_t CoverMonsterOnly = 2048;                    // 11
inline constexpr int32_t ObstacleGround = 768;                       // 8 9
inline constexpr int32_t GroundOnly = 512;                           // 9

}  // namespace engine::Layers
