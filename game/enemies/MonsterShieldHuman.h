#pragma once
// A shield bearer carrying a shield unit (MonsterShield) as its son: always aiming,
// unarmed gait, no hit animations, moved by code. A shield it lets go of while alive
// drops dead.

#include "game/enemies/MonsterHuman.h"

class MonsterShieldHuman : public MonsterHuman {
    ENGINE_COMPONENT(MonsterShieldHuman, MonsterHuman)
public:
    // True while a shield skill has the bearer come out from behind its shield; the
    // hero's automatic fire holds fire at a covered bearer.
    bool bExposedHead = false;

    void InitAlways(bool enableRigibody) override;
    void OnLateUpdate() override;
    void OnEnterDie(EDamageType type) override;
    void UnBindSonMonster(MonsterBase* son) override;
};
