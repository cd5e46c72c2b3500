/*
 * Stores the wave root above the node in the authoring step and answers each poll with false.
 */
#include "game/missions/waves/MissionBoxShootWinCondition.h"

#include "engine/script/Hotfix.h"

#include "game/missions/MissionWaveRoot.h"

ENGINE_REGISTER_COMPONENT(MissionBoxShootWinCondition) { r.Field("WaveRoot", &MissionBoxShootWinCondition::WaveRoot); }

void MissionBoxShootWinCondition::UpdateData() {
    HOTFIX(MissionBoxShootWinCondition, UpdateData);
    MissionBaseCondition::UpdateData();
    WaveRoot = FindWaveRootAbove();
}

bool MissionBoxShootWinCondition::CheckReadied() {
    HOTFIX(MissionBoxShootWinCondition, CheckReadied);
    // CheckCondition returns before it sets TimeReady, so the delay of a gated event does not even
    // begin to run.
    return false;
}

void MissionBoxShootWinCondition::SetName() {
    HOTFIX(MissionBoxShootWinCondition, SetName);
    SetName(EditorName);
}
