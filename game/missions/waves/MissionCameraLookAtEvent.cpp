/*
 * Turns the battle camera toward an authored point. DoEvent finishes the event first and leaves
 * the look to a routine, so son events do not wait for the camera.
 */
#include "game/missions/waves/MissionCameraLookAtEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/script/Hotfix.h"
#include "game/missions/scene/MissionCameraPosData.h"
#include "game/presentation/CameraMain.h"

ENGINE_REGISTER_COMPONENT(MissionCameraLookAtEvent) { r.Field("Target", &MissionCameraLookAtEvent::Target); }

void MissionCameraLookAtEvent::SetName() {
    HOTFIX(MissionCameraLookAtEvent, SetName);
    MissionCameraPosData* target = Target.Get();
    if (target) {
        // The name quotes the target's node, so it changes when that node is renamed and may need
        // another naming pass.
        SetDelayedName(EditorName + "_" + target->GetGameObject()->Name());
        return;
    }
    LogConfigError();
    SetDelayedName(EditorName + "_未配置");
}

void MissionCameraLookAtEvent::DoEvent() {
    HOTFIX(MissionCameraLookAtEvent, DoEvent);
    PreFinish = true;
    IsFinish = true;
    if (!Target.Get()) return;  // reported by the authoring step
    engine::Routines::Start(*this, LookAtLater(Target));
}

engine::Routine MissionCameraLookAtEvent::LookAtLater(engine::Ref<MissionCameraPosData> target) {
    HOTFIX_ROUTINE(MissionCameraLookAtEvent, LookAtLater, target);
    co_await engine::WaitEndOfFrame();
    // Resolved again after the wait, as the point may have gone in the meantime.
    MissionCameraPosData* point = target.Get();
    if (!point) co_return;
    // A point at (3, 0, 5) with High 1.5 is looked at as (3, 1.5, 5).
    CameraMain::LookAtPos(point->GetTransform()->Position() + engine::Vector3::Up * point->High);
}
