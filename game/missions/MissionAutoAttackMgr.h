#pragma once
// The aim points of the mission's auto-attack, as far as the kernel reads them. Header
// only until the missions subsystem builds the manager.

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/combat/entities/GameEntity.h"

class MissionAutoAttackMgr {
public:
    // The world position of the monster's chest aim point (its auto-attack aim slot).
    static engine::Vector3 GetMonsterPrethoracicPos(GameEntity* monster) {
        return monster->GetCommonSlot(CommonSlot::AutoAttackAim)->Position();
    }
};
