/*
 * DoEvent only raises the two finish flags, so the script moves on without waiting for any choice.
 */
#include "game/missions/waves/MissionSelectAutoPlayEvent.h"

#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(MissionSelectAutoPlayEvent) {}

void MissionSelectAutoPlayEvent::SetName() {
    HOTFIX(MissionSelectAutoPlayEvent, SetName);
    SetDelayedName(EditorName);
}

void MissionSelectAutoPlayEvent::DoEvent() {
    HOTFIX(MissionSelectAutoPlayEvent, DoEvent);
    PreFinish = true;
    IsFinish = true;
}
