// The transform shortcuts of Tweens. Each one reads and writes through a handle,
// so a transform destroyed mid-flight is never touched, and links itself to it.

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

namespace engine {

namespace {

// Common body of the shortcuts. adjust, if given, takes the start and the end and returns the end
// to aim for. For a dead transform the error names the shortcut, and the caller gets an empty
// handle on which the setters do nothing.
template <class T, class Get, class Set>
Tween Make(Transform* t, T end, float duration, Get get, Set set, typename detail::ValueOf<T>::Adjust adjust = nullptr,
           const char* what = "") {
    if (!IsAlive(t)) {
        Log::Error(fmt::format("Tweens::{}: the transform is null or destroyed", what));
        return {};
    }
    Ref<Transform> ref(t);
    // Both closures hold their own copy of the handle because they outlive this call. The start is
    // not read here but when the tween first plays past its delay.
    auto value = std::make_unique<detail::ValueOf<T>>(
        [ref, get]() -> T {
            Transform* x = ref.Get();
            // The default value for a dead transform goes nowhere, since the setter then writes
            // nothing.
            return x ? get(*x) : T{};
        },
        [ref, set](T v) {
            if (Transform* x = ref.Get()) set(*x, v);
        },
        end, adjust);
    // Passing t as owner makes it both the target that Tweens::Kill looks for and the link whose
    // death ends the tween.
    return detail::MakeTween(std::move(value), duration, t);
}

// Each Euler axis the short way round.
Vector3 ShortestAngles(const Vector3& start, const Vector3& end) {
    // Adding the signed difference to the start may leave the usual range on purpose: from 350 to
    // 10 the end becomes 370, a turn of 20 and not of -340.
    return {start.x + Mathf::DeltaAngle(start.x, end.x), start.y + Mathf::DeltaAngle(start.y, end.y),
            start.z + Mathf::DeltaAngle(start.z, end.z)};
}

}  // namespace

Tween Tweens::Move(Transform* t, Vector3 end, float duration) {
    return Make<Vector3>(
        t, end, duration, [](Transform& x) { return x.Position(); }, [](Transform& x, Vector3 v) { x.SetPosition(v); },
        nullptr, "Move");
}

Tween Tweens::LocalMove(Transform* t, Vector3 end, float duration) {
    return Make<Vector3>(
        t, end, duration, [](Transform& x) { return x.LocalPosition(); },
        [](Transform& x, Vector3 v) { x.SetLocalPosition(v); }, nullptr, "LocalMove");
}

Tween Tweens::LocalMoveX(Transform* t, float end, float duration) {
    return Make<float>(
        t, end, duration, [](Transform& x) { return x.LocalPosition().x; },
        [](Transform& x, float v) {
            // The position is read afresh at each write, so a LocalMoveY running at the same time
            // keeps its progress.
            Vector3 p = x.LocalPosition();
            p.x = v;
            x.SetLocalPosition(p);
        },
        nullptr, "LocalMoveX");
}

Tween Tweens::LocalMoveY(Transform* t, float end, float duration) {
    return Make<float>(
        t, end, duration, [](Transform& x) { return x.LocalPosition().y; },
        [](Transform& x, float v) {
            Vector3 p = x.LocalPosition();
            p.y = v;
            x.SetLocalPosition(p);
        },
        nullptr, "LocalMoveY");
}

Tween Tweens::Scale(Transform* t, Vector3 end, float duration) {
    return Make<Vector3>(
        t, end, duration, [](Transform& x) { return x.LocalScale(); },
        [](Transform& x, Vector3 v) { x.SetLocalScale(v); }, nullptr, "Scale");
}

Tween Tweens::Rotate(Transform* t, Vector3 end, float duration) {
    return Make<Vector3>(
        t, end, duration, [](Transform& x) { return x.EulerAngles(); },
        [](Transform& x, Vector3 v) { x.SetEulerAngles(v); }, &ShortestAngles, "Rotate");
}

Tween Tweens::LocalRotate(Transform* t, Vector3 end, float duration) {
    return Make<Vector3>(
        t, end, duration, [](Transform& x) { return x.LocalEulerAngles(); },
        [](Transform& x, Vector3 v) { x.SetLocalEulerAngles(v); }, &ShortestAngles, "LocalRotate");
}

// No adjustment is passed, so the end is taken as given: from 350 to 10 the angle runs down by
// 340, and from 0 to 360 it makes a full turn.
Tween Tweens::LocalRotateZ(Transform* t, float end, float duration) {
    return Make<float>(
        t, end, duration, [](Transform& x) { return x.LocalEulerAngles().z; },
        [](Transform& x, float z) {
            // x and y come from the current angles at each write, not from the start of the tween.
            Vector3 e = x.LocalEulerAngles();
            e.z = z;
            x.SetLocalEulerAngles(e);
        },
        nullptr, "LocalRotateZ");
}

}  // namespace engine
