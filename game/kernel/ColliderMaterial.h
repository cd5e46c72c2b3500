#pragma once
// The surface material of a collider (flesh, head, metal ...), read by hit effects,
// hit and footstep sounds and head-shot tests. Scenes and object templates carry
// the values; ColliderUtility reads and sets them.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"

enum class EntityMaterial : int32_t {
    Null = 0,
    Armor = 1,
    Flesh = 2,
    Head = 3,
    Concrete = 4,
    Dirt = 5,
    Glass = 6,
    Gravel = 7,
    Metal = 8,
    Sand = 9,
    Water = 10,
    Wood = 11,
    Snow = 12,
    Ice = 13,
    WaterDeep = 14,
    MetalHead = 15,
};
ENGINE_ENUM(EntityMaterial, Null, Armor, Flesh, Head, Concrete, Dirt, Glass, Gravel, Metal, Sand, Water, Wood, Snow,
            Ice, WaterDeep, MetalHead)

// On the scene object of a collider.
class ColliderMaterial : public engine::Component {
    ENGINE_COMPONENT(ColliderMaterial, engine::Component)
public:
    ::EntityMaterial EntityMaterial = ::EntityMaterial::Null;
    // A bullet hit plays one of these at random; empty: the material's own sound.
    std::vector<int32_t> SoundId;
};
