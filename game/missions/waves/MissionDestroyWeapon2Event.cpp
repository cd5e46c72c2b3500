/*
 * Asks the active hero's gun manager to destroy the temporary weapon, passing Weapon1 as the slot.
 */
#include "game/missions/waves/MissionDestroyWeapon2Event.h"

#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/hero/Character.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

ENGINE_REGISTER_COMPONENT(MissionDestroyWeapon2Event) {}

void MissionDestroyWeapon2Event::SetName() {
    HOTFIX(MissionDestroyWeapon2Event, SetName);
    SetDelayedName(EditorName);
}

void MissionDestroyWeapon2Event::DoEvent() {
    HOTFIX(MissionDestroyWeapon2Event, DoEvent);
    PreFinish = true;
    // Both flags are raised before the hero is looked up, so a missing hero or gun manager cannot
    // hold up the script.
    IsFinish = true;
    auto* hero = dynamic_cast<Character*>(GamePlayer::ActiveCharacter());
    if (hero && hero->GunMgr()) hero->GunMgr()->DestroyTemporaryWeapon(false, EEquipSlot::Weapon1);
}
