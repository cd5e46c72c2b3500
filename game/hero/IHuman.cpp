/*
 * Creates the grenade manager on first request and owns it from then on, and answers CheckIsSelf
 * through the creature, with false when there is none.
 */
#include "game/hero/IHuman.h"

#include "engine/script/Hotfix.h"
#include "game/combat/creatures/Creature.h"
#include "game/weapons/explosives/GrenadesMgr.h"

IHuman::IHuman() = default;
IHuman::~IHuman() = default;

::GrenadesMgr* IHuman::GrenadesMgr() {
    HOTFIX(IHuman, GrenadesMgr);
    if (!_grenadesMgr) _grenadesMgr = std::make_unique<::GrenadesMgr>(this);
    return _grenadesMgr.get();
}

bool IHuman::CheckIsSelf() {
    HOTFIX(IHuman, CheckIsSelf);
    Creature* creature = GetCreature();
    return creature && creature->CheckIsSelf();
}
