/*
 * Works in two phases: the authoring step finds the wave root above the node and stores it as a
 * field, and CheckReadied later only reads that reference.
 */
#include "game/missions/waves/MissionWaveDebugStartCondition.h"

#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/missions/MissionWaveRoot.h"

ENGINE_REGISTER_COMPONENT(MissionWaveDebugStartCondition) {
    r.Field("WaveRoot", &MissionWaveDebugStartCondition::WaveRoot);
}

void MissionWaveDebugStartCondition::UpdateData() {
    HOTFIX(MissionWaveDebugStartCondition, UpdateData);
    MissionBaseCondition::UpdateData();
    WaveRoot = FindWaveRootAbove();
}

bool MissionWaveDebugStartCondition::CheckReadied() {
    HOTFIX(MissionWaveDebugStartCondition, CheckReadied);
    const MissionWaveRoot* wave = WaveRoot.Get();
    // A reference that yields null makes the condition false instead of failing, and
    // CheckDebugStart is asked only once CheckStart holds.
    return wave && wave->CheckStart() && wave->CheckDebugStart() && GamePlayer::ActiveCharacter();
}

void MissionWaveDebugStartCondition::SetName() {
    HOTFIX(MissionWaveDebugStartCondition, SetName);
    SetName(EditorName);
}
