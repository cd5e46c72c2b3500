#pragma once
// One touch described as a plain record: what the engine reports of a finger, plus its
// start point. Nothing in the battle creates one; scene scripts may.

#include <cstdint>

#include "engine/input/Input.h"
#include "engine/math/Vector2.h"

struct TouchDesc {
    int32_t fingerId = 0;
    engine::TouchPhase phase = engine::TouchPhase::Began;
    engine::Vector2 position;
    engine::Vector2 beginPosition;
    engine::Vector2 deltaPosition;
    float deltaTime = 0;
    int32_t tapCount = 0;

    // How far the touch has gone from where it began.
    engine::Vector2 distance() const { return position - beginPosition; }
};
