/*
 * DoEvent raises PreFinish and IsFinish in the same call, so nothing stays open once it has run.
 */
#include "game/missions/waves/MissionDelayEvent.h"

#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(MissionDelayEvent) {}

void MissionDelayEvent::SetName() {
    HOTFIX(MissionDelayEvent, SetName);
    SetDelayedName(EditorName);
}

void MissionDelayEvent::DoEvent() {
    HOTFIX(MissionDelayEvent, DoEvent);
    PreFinish = true;
    IsFinish = true;
}
