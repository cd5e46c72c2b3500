#pragma once
// A developer scene component: its button throws a copy of a physics box from a throw
// pair's spawn point towards its direction point (as the missions' box regions throw),
// with an impulse of the given strength and a fixed spin; the copy goes after 10 s.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class BoxThrowData;
class XUI_Button;
namespace engine {
class Rigidbody;
}

class TestThrowBox : public engine::Component {
    ENGINE_COMPONENT(TestThrowBox, engine::Component)
public:
    static constexpr float CopyLifetime = 10.0f;
    static inline const engine::Vector3 Spin{10, 10, 10};

    // The box to copy.
    engine::Ref<engine::Rigidbody> boxRB;
    engine::Ref<BoxThrowData> pointPair;
    float forceAmount = 0;
    engine::Ref<XUI_Button> button;

    // Wires the button.
    void OnStart() override;
    // Throws one copy; nothing (logged) without the box or both points.
    void OnClick();
};
