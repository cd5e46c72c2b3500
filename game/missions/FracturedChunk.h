#pragma once
// A pre-split piece of a destructible object: the kinds of its break effects and the
// object it belongs to. The missions subsystem builds the pieces' breaking.

#include <cstdint>

#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "game/kernel/CommonObject.h"
#include "game/missions/FracturedObject.h"

class FracturedChunk : public CommonObject {
    ENGINE_COMPONENT(FracturedChunk, CommonObject)
public:
    enum class EFrancturedChunkType : int32_t {
        None = 0,
        Tree = 1,
        Rock = 2,
        Container = 3,
        Wood = 4,
        Metal = 5,
        Glass = 6,
        Brick = 7,
        BiohazardDrum = 8,
        FireDrum = 9,
    };
    ENGINE_NESTED_ENUM(EFrancturedChunkType, None, Tree, Rock, Container, Wood, Metal, Glass, Brick, BiohazardDrum,
                       FireDrum)
    // The destructible object this piece belongs to; none for a loose piece.
    engine::Ref<FracturedObject> FracturedObjectSource;
};
