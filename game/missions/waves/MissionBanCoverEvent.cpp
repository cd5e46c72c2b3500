/*
 * Switches the hero's EnableCover state off when the event fires; both finish flags are set before
 * the hero is looked up, so son events go on even without one.
 */
#include "game/missions/waves/MissionBanCoverEvent.h"

#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/hero/Character.h"
#include "game/hero/StateMgr.h"

ENGINE_REGISTER_COMPONENT(MissionBanCoverEvent) {}

void MissionBanCoverEvent::SetName() {
    HOTFIX(MissionBanCoverEvent, SetName);
    SetDelayedName(EditorName);
}

void MissionBanCoverEvent::DoEvent() {
    HOTFIX(MissionBanCoverEvent, DoEvent);
    PreFinish = true;
    IsFinish = true;
    auto* hero = dynamic_cast<Character*>(GamePlayer::ActiveCharacter());
    if (hero) hero->StateMgr()->Set(EChrState::EnableCover, false);
}
