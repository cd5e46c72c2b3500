/*
 * Gates the start of a wave's script: the authoring step stores the wave root above the node, and
 * CheckReadied reads it together with the hero and the HUD.
 */
#include "game/missions/waves/MissionWaveStartCondition.h"

#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/ui/battle/UIMonsterInfoBtn.h"

ENGINE_REGISTER_COMPONENT(MissionWaveStartCondition) { r.Field("WaveRoot", &MissionWaveStartCondition::WaveRoot); }

void MissionWaveStartCondition::UpdateData() {
    HOTFIX(MissionWaveStartCondition, UpdateData);
    MissionBaseCondition::UpdateData();
    WaveRoot = FindWaveRootAbove();
}

bool MissionWaveStartCondition::CheckReadied() {
    HOTFIX(MissionWaveStartCondition, CheckReadied);
    const MissionWaveRoot* wave = WaveRoot.Get();
    // Tested left to right, so a null wave is never dereferenced and the HUD is asked last.
    return wave && wave->CheckStart() && GamePlayer::ActiveCharacter() && UIMonsterInfoBtn::IsUIMonsterInfoBtnReady();
}

void MissionWaveStartCondition::SetName() {
    HOTFIX(MissionWaveStartCondition, SetName);
    SetName(EditorName);
}
