/*
 * Starts a screen shake from the authored values and finishes in the same call, so son events do
 * not wait for it to end.
 */
#include "game/missions/waves/MissionCameraShakeEvent.h"

#include "engine/script/Hotfix.h"
#include "fmt/format.h"
#include "game/kernel/GameUtility.h"

ENGINE_REGISTER_COMPONENT(MissionCameraShakeEvent) {
    r.Field("shakeRadius", &MissionCameraShakeEvent::shakeRadius)
        .Field("shakeScreenTime", &MissionCameraShakeEvent::shakeScreenTime);
}

void MissionCameraShakeEvent::SetName() {
    HOTFIX(MissionCameraShakeEvent, SetName);
    SetDelayedName(fmt::format("{}_半径:{} 时间:{}", EditorName, shakeRadius, shakeScreenTime));
}

void MissionCameraShakeEvent::DoEvent() {
    HOTFIX(MissionCameraShakeEvent, DoEvent);
    PreFinish = true;
    // Time comes first and radius second here, the reverse of the order in the node's name.
    GameUtility::ShakeScreenRandomCircle(shakeScreenTime, shakeRadius);
    IsFinish = true;
}
