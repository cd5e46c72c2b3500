/*
 * Polls GamePlayer::ActiveCharacter() on each check and remembers nothing, so the answer turns
 * false again if the active character goes away.
 */
#include "game/missions/waves/MissionChrCreateCompleteCondition.h"

#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"

ENGINE_REGISTER_COMPONENT(MissionChrCreateCompleteCondition) {}

bool MissionChrCreateCompleteCondition::CheckReadied() {
    HOTFIX(MissionChrCreateCompleteCondition, CheckReadied);
    return GamePlayer::ActiveCharacter() != nullptr;
}

void MissionChrCreateCompleteCondition::SetName() {
    HOTFIX(MissionChrCreateCompleteCondition, SetName);
    SetName(EditorName);
}
