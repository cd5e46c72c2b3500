/*
 * Looks up its wave root in UpdateData and asks that wave again at each CheckReadied, keeping no
 * result between calls.
 */
#include "game/missions/waves/MissionAllDieCondition.h"

#include "engine/script/Hotfix.h"
#include "game/missions/MissionMonsterRegionRoot.h"
#include "game/missions/MissionWaveRoot.h"

ENGINE_REGISTER_COMPONENT(MissionAllDieCondition) { r.Field("WaveRoot", &MissionAllDieCondition::WaveRoot); }

void MissionAllDieCondition::UpdateData() {
    HOTFIX(MissionAllDieCondition, UpdateData);
    MissionBaseCondition::UpdateData();
    WaveRoot = FindWaveRootAbove();
}

bool MissionAllDieCondition::CheckReadied() {
    HOTFIX(MissionAllDieCondition, CheckReadied);
    const MissionWaveRoot* wave = WaveRoot.Get();
    // Without a wave or its monster root the condition is unmet, and IsWin is not asked.
    return wave && wave->MonsterRoot.Get() && wave->IsWin();
}

void MissionAllDieCondition::SetName() {
    HOTFIX(MissionAllDieCondition, SetName);
    SetName(EditorName);
}
