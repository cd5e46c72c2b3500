#pragma once
// Easing curves: the classic Penner families, mapping progress t in [0, 1] to an
// eased fraction. Every curve gives exactly 0 at t = 0 and exactly 1 at t = 1;
// back and elastic overshoot in between. Tweens default to OutQuad.
//
//   float y = engine::Evaluate(engine::Ease::OutBounce, 0.5f);

#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Count
};

// t is clamped to [0, 1].
float Evaluate(Ease ease, float t);

// "OutQuad" and so on; "?" out of range.
const char* EaseName(Ease ease);

}  // namespace engine
