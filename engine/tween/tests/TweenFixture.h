#pragma once
// Frames of 0.1 s so times read as frame counts; x is the tweened value and
// log records callbacks in the order they ran.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

class TweenFixture : public ::testing::Test {
protected:
    engine::Engine engine{{.fast = true, .frameStep = 0.1}};
    float x = 0.0f;
    std::vector<std::string> log;

    engine::Tween TweenX(float end, float duration) {
        return engine::Tweens::To([this] { return x; }, [this](float v) { x = v; }, end, duration)
            .SetEase(engine::Ease::Linear);
    }
    engine::TweenCallback Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
};
