#pragma once
// The placement every world-space widget over a unit shares: it faces the battle camera,
// sits on its slot and grows with the distance to the camera, so that it keeps one size
// on screen (its default scale × distance / per).

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class WorldHud {
public:
    // Without a camera the widget only follows its slot; without a slot it stays put.
    static void FollowFacingCamera(engine::Transform* self, engine::Transform* slot,
                                   const engine::Vector3& defaultScale, float per);
    // The floating numbers' form: facing the camera where they are, scaled by
    // default × distance × factor × field of view / 60. Nothing without a camera.
    static void FaceCameraWithFov(engine::Transform* self, const engine::Vector3& defaultScale, float factor);
};
