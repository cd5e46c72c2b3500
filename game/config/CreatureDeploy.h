#pragma once
// The entity and creature columns shared by the enemy and hero records (no table of
// their own).

#include <cstdint>
#include <string>

#include "engine/core/TypeInfo.h"
#include "game/kernel/Conditionable.h"

// The common columns of entity records (no table of its own).
class EntityDeploy : public Conditionable {
    ENGINE_TYPE(EntityDeploy, Conditionable)
public:
    int32_t id = -1;
    std::string name = "gameEntity";
    std::string model;
    float scale = 1;
    std::string entityClass = "GameEntity";
    float stopDistance = 0.2f;
    float speed = 0;
};

// The creature columns (no table of its own): base of the enemy and hero records.
class CreatureDeploy : public EntityDeploy {
    ENGINE_TYPE(CreatureDeploy, EntityDeploy)
public:
    CreatureDeploy() {
        name = "creature";
        entityClass = "Creature";
    }
    int32_t lockCreatureDieId = 0;
    int32_t soundPlanId = 0;
    bool showHurtNum = false;
};
