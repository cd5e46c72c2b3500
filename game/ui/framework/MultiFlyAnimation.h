#pragma once
// A burst of copies of one icon: each copy pops out at the layer's centre, scatters a
// little and flies to a world position; the callbacks follow the run.
//
//   MultiFlyAnimation fly;
//   fly.OnAllFlyFinish = [] { ... };
//   fly.DoMultiFlyAnimation(icon, {70, 70}, canvas, target, 10, {-80, 80, -80, 80}, 0, 1.5f, false);
//
// The run keeps its own copy of the callbacks: the object may go once it has started.

#include <cstdint>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "game/kernel/RelayInterval.h"

namespace engine {
class RectTransform;
}

class MultiFlyAnimation {
public:
    using Callback = std::function<void()>;

    Callback OnAllStartFly;     // every copy has appeared
    Callback OnOneFlyFinish;    // a copy reached the target
    Callback OnAllFlyFinish;    // the last copy reached the target
    Callback OnFirstFlyFinish;  // the first copy reached the target

    // Copies at most 15; randomRange is (x min, x max, y min, y max) of the scatter.
    // Below one copy nothing happens and no callback runs.
    void DoMultiFlyAnimation(engine::GameObject* flyObj, engine::Vector2 targetSize, engine::RectTransform* parent,
                             engine::Vector3 target, int64_t count, engine::Vector4 randomRange, float stayTime,
                             float flyTime, bool isIndependentUpdate);
    // The sound of one appearing copy, at most once per 0.05 s of game time for all runs.
    static void PlayItemSound();

    static inline RelayInterval _soundInterval{0.05f};
};
