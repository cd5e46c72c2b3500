#pragma once
// The aim points of the mission's auto-attack, and its target, as far as the kernel and the guns read them. Header
// only until the missions subsystem builds the manager.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/entities/GameEntity.h"

class MissionAutoAttackMgr {
public:
    // The monster the auto-play attack aims at, or null (set by the auto-attack).
    static inline engine::Ref<Creature> nearestMonster;

    // The world position of the monster's chest aim point (its auto-attack aim slot).
    static engine::Vector3 GetMonsterPrethoracicPos(GameEntity* monster) {
        return monster->GetCommonSlot(CommonSlot::AutoAttackAim)->Position();
    }
};
