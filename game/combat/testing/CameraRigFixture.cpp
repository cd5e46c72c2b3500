/*
 * Stands in for the camera rig: a tagged camera, an aim anchor below it, and a component that each
 * late frame first turns the camera and then casts the aim ray, so the hit point matches the new
 * view.
 */
#include "game/combat/testing/CameraRigFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/script/Hotfix.h"
#include "game/config/CameraDeploy.h"
#include "game/kernel/CameraMain.h"
#include "game/presentation/IInputSource.h"

ENGINE_REGISTER_COMPONENT(CameraRigTurner) {}

void CameraRigTurner::OnLateUpdate() {
    NO_HOTFIX;  // test kit
    if (auto* input = dynamic_cast<IInputSource*>(source.Get())) {
        yaw += input->ViewX() * degreesPerUnit;
        // Pitch is subtracted, so a positive ViewY lowers the angle: 0.1 at 100 degrees per unit
        // takes off 10 degrees.
        pitch -= input->ViewY() * degreesPerUnit;
        GetTransform()->SetEulerAngles({pitch, yaw, 0});
    }
    engine::Transform* anchor = CameraMain::Near();
    // Without an anchor the last target hit stays as it was.
    if (!anchor) return;
    engine::RaycastHit hit;
    // The rig's aim ray: what lies under the crosshair, else a point far ahead.
    if (engine::Physics::Raycast(anchor->Position(), anchor->Forward(), &hit, 1000.0f)) {
        CameraMain::SetTargetHit(true, hit.point);
    } else {
        CameraMain::SetTargetHit(false, anchor->Position() + anchor->Forward() * 1000.0f);
    }
}

CameraRigFixture::CameraRigFixture(const engine::Vector3& position) {
    engine::GameObject* go = engine::GameObject::Create("MainCamera");
    go->SetTag("MainCamera");
    go->GetTransform()->SetPosition(position);
    camera = go->AddComponent<engine::Camera>();
    if (const CameraDeploy* row = CameraDeploy::Inst(); row && row->DefaultFov > 0)
        camera->fieldOfView = row->DefaultFov;
    engine::GameObject* anchor = engine::GameObject::Create("Near");
    anchor->GetTransform()->SetParent(go->GetTransform(), false);
    near = anchor->GetTransform();
    CameraMain::SetNear(near);
    turner = go->AddComponent<CameraRigTurner>();
}

// CameraMain keeps the anchor beyond this object's life, so it is taken back here.
CameraRigFixture::~CameraRigFixture() { CameraMain::SetNear(nullptr); }
