#pragma once
// The carried shield, an enemy unit of its own. Its objects carry the tag
// "MonsterShield", by which bullets treat them as obstacles and tell the shield's
// triggers (Trigger) of the hit. The enemies subsystem builds the rest.

#include "game/enemies/MonsterBase.h"

class MonsterShield : public MonsterBase {
    ENGINE_COMPONENT(MonsterShield, MonsterBase)
public:
    static constexpr const char* Tag = "MonsterShield";

    // Tags the unit's object and every object under it.
    void OnCreate() override;
};
