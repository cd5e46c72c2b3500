#pragma once
// Internal: what a value tween reads and writes. Used by the tween module's own
// sources and by modules that add shortcuts with special start rules.

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/tween/Tween.h"

namespace engine::detail {

class TweenValue {
public:
    virtual ~TweenValue() = default;
    // Reads the start value when the tween starts; a relative end becomes start + end.
    virtual void Capture(bool relative) = 0;
    // Writes start + change * (increments + eased), exactly the end at eased 1.
    virtual void Apply(float eased, int64_t increments) = 0;
};

template <class T>
class ValueOf final : public TweenValue {
public:
    // adjust, when set, may change the end once the start is known (rotations
    // take the short way round).
    using Adjust = T (*)(const T& start, const T& end);
    ValueOf(Tweens::Getter<T> get, Tweens::Setter<T> set, T end, Adjust adjust = nullptr)
        : get_(std::move(get)), set_(std::move(set)), end_(end), adjust_(adjust) {}

    void Capture(bool relative) override {
        if (get_) start_ = get_();
        if (relative) end_ = start_ + end_;
        else if (adjust_) end_ = adjust_(start_, end_);
        change_ = end_ - start_;
    }
    void Apply(float eased, int64_t increments) override {
        if (!set_) return;
        if constexpr (std::is_same_v<T, int>) {
            double v = static_cast<double>(start_) +
                       static_cast<double>(change_) * (static_cast<double>(increments) + eased);
            set_(static_cast<int>(std::llround(v)));
        } else {
            T base = increments == 0 ? start_ : start_ + change_ * static_cast<float>(increments);
            if (eased == 0.0f) set_(base);
            else if (eased == 1.0f) set_(increments == 0 ? end_ : base + change_);
            else set_(base + change_ * eased);
        }
    }

private:
    Tweens::Getter<T> get_;
    Tweens::Setter<T> set_;
    T end_;
    T start_{};
    T change_{};
    Adjust adjust_;
};

// A root tween of duration seconds over value (null: no value, as delayed calls);
// owner, when given, becomes its target and link. Null without an engine (logged).
Tween MakeTween(std::unique_ptr<TweenValue> value, float duration, const Object* owner);

}  // namespace engine::detail
