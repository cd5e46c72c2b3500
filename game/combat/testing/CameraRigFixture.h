#pragma once
// The battle camera rig as far as the input tests need it, until the camera subsystem
// builds the rig: the main camera (tagged "MainCamera", at the camera row's default field
// of view), the rig's near aim anchor as its child (handed to CameraMain::SetNear), and a
// turner that, every late frame, turns the camera by the input source's view delta and
// casts the aim ray from the anchor (CameraMain::SetTargetHit), as the rig does.
//
//   CameraRigFixture rig({0.6f, 1.6f, -3});
//   rig.turner->source = mobileOperator;     // any component that is an IInputSource

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

// Turns its object by the source's ViewX (yaw) and ViewY (pitch) and aims the rig's ray.
class CameraRigTurner : public engine::Component {
    ENGINE_COMPONENT(CameraRigTurner, engine::Component)
public:
    // A component that is an IInputSource; nothing turns without one.
    engine::Ref<engine::Component> source;
    // Degrees per unit of view delta.
    float degreesPerUnit = 100.0f;
    // The turn so far, in degrees.
    float yaw = 0;
    float pitch = 0;

    void OnLateUpdate() override;
};

class CameraRigFixture {
public:
    // The camera at position, looking along +z.
    explicit CameraRigFixture(const engine::Vector3& position);
    ~CameraRigFixture();
    CameraRigFixture(const CameraRigFixture&) = delete;
    CameraRigFixture& operator=(const CameraRigFixture&) = delete;

    engine::Camera* camera = nullptr;
    engine::Transform* near = nullptr;
    CameraRigTurner* turner = nullptr;
};
