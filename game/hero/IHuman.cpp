#include "game/hero/IHuman.h"

#include "engine/script/Hotfix.h"
#include "game/combat/creatures/Creature.h"

bool IHuman::CheckIsSelf() {
    HOTFIX(IHuman, CheckIsSelf);
    Creature* creature = GetCreature();
    return creature && creature->CheckIsSelf();
}
