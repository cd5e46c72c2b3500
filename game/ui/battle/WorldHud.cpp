/*
 * Places, turns and scales world-space widgets against the main camera. Both functions take the
 * camera's rotation and then scale by the distance to it; they hold no state, so callers repeat
 * the call whenever camera or unit moves.
 */
#include "game/ui/battle/WorldHud.h"

#include "engine/render/Camera.h"
#include "engine/script/Hotfix.h"
#include "game/presentation/CameraMain.h"

void WorldHud::FollowFacingCamera(engine::Transform* self, engine::Transform* slot, const engine::Vector3& defaultScale,
                                  float per) {
    HOTFIX_STATIC(WorldHud, FollowFacingCamera, self, slot, defaultScale, per);
    if (!self) return;
    engine::Camera* camera = CameraMain::MainCamera();
    engine::Transform* eye = camera ? camera->GetTransform() : nullptr;
    // Placed and turned in one step where both apply: the subtree is marked moved once.
    if (eye && slot) self->SetPositionAndRotation(slot->Position(), eye->Rotation());
    else if (eye) self->SetRotation(eye->Rotation());
    else if (slot) self->SetPosition(slot->Position());
    if (eye) {
        // Measured after the move, so the scale fits the new place. With per 10, a distance of 20
        // doubles the default scale; per must not be zero.
        const float d = engine::Vector3::Distance(self->Position(), eye->Position());
        self->SetLocalScale(defaultScale * (d / per));
    }
}

void WorldHud::FaceCameraWithFov(engine::Transform* self, const engine::Vector3& defaultScale, float factor) {
    HOTFIX_STATIC(WorldHud, FaceCameraWithFov, self, defaultScale, factor);
    engine::Camera* camera = CameraMain::MainCamera();
    if (!camera || !self) return;
    engine::Transform* ct = camera->GetTransform();
    self->SetRotation(ct->Rotation());
    const float d = engine::Vector3::Distance(self->Position(), ct->Position());
    // At 60 degrees the last term is 1; at 30 it halves the scale.
    self->SetLocalScale(defaultScale * (d * factor * camera->fieldOfView / 60.0f));
}
