/*
 * Pins the collision layer numbers and the bit masks built from them, by turning masks back into
 * the layer numbers they contain and comparing with written-out lists. Raw numbers stand beside
 * some named masks, so renumbering a layer or changing a mask fails here.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Layers.h"

namespace engine {
namespace {

// Probes bits 0 to 31 in rising order, so expected lists must be written in ascending order to
// compare equal.
std::vector<int> Decode(int32_t mask) {
    std::vector<int> layers;
    for (int i = 0; i < 32; ++i)
        if (Layers::Contains(mask, i)) layers.push_back(i);
    return layers;
}

TEST(Layers, MasksDecodeToTheirLayers) {
    using L = std::vector<int>;
    // 0x18B00 is bits 16, 15, 11, 9 and 8, and 44800 is 0xAF00, bits 15, 13, 11, 10, 9 and 8; each
    // must decode like the named mask above it.
    const struct {
        int32_t mask;
        L layers;
    } cases[] = {
        {Layers::CharacterMonsterBullet, {13, 15, 16}},
        {Layers::BlockersMonsterBullet, {8, 9, 11, 15, 16}},
        {0x18B00, {8, 9, 11, 15, 16}},
        {Layers::MonsterMonsterBullet, {15, 16}},
        {Layers::BlockersCoverChrCharacterMonster, {8, 9, 10, 11, 13, 15}},
        {44800, {8, 9, 10, 11, 13, 15}},
        {Layers::BlockersMonster, {8, 9, 11, 15}},
        {Layers::BlockersCharacterMonsterBullet, {8, 9, 11, 13, 15, 16}},
        {Layers::ObstacleGroundCovers, {8, 9, 10, 11}},
        {Layers::Covers, {10, 11}},
        {Layers::Blockers, {8, 9, 11}},
        {Layers::CoverMonsterOnly, {11}},
        {Layers::ObstacleGround, {8, 9}},
        {Layers::GroundOnly, {9}},
    };
    for (const auto& c : cases) EXPECT_EQ(Decode(c.mask), c.layers) << c.mask;
}

TEST(Layers, NamedLayersAndDefaultMask) {
    EXPECT_EQ(Decode(Layers::Bit(Layers::Obstacle) | Layers::Bit(Layers::Ground) | Layers::Bit(Layers::CoverMonster)),
              (std::vector<int>{Layers::Obstacle, Layers::Ground, Layers::CoverMonster}));
    EXPECT_EQ(Layers::Character, 13);
    EXPECT_EQ(Layers::CharacterFps, 14);
    EXPECT_EQ(Layers::Monster, 15);
    EXPECT_EQ(Layers::MonsterBullet, 16);
    EXPECT_EQ(Layers::DropItem, 17);
    EXPECT_EQ(Layers::Entity, 27);
    EXPECT_EQ(Layers::OutAim, 28);
    EXPECT_EQ(Layers::Ui, 5);
    // 32 layers less one, layer 2.
    EXPECT_EQ(Decode(Layers::DefaultRaycastLayers).size(), 31u);
    EXPECT_FALSE(Layers::Contains(Layers::DefaultRaycastLayers, 2));
    EXPECT_TRUE(Layers::Contains(Layers::AllLayers, 31));
    // Layers end at 31: asking for 32 must answer false even for AllLayers.
    EXPECT_FALSE(Layers::Contains(Layers::AllLayers, 32));
}

}  // namespace
}  // namespace engine
