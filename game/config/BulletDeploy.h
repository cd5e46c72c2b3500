#pragma once
// Projectile records: bullets (with their split and debuff columns), grenades and the
// grenade explosion actions.
//
//   BulletDeploy* b = TableMgr::GetDeploy<BulletDeploy>(gun->BulletId);
//   BaseBullet::Param* p = b->GetExtraParam();   // param parsed for propsClass

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "game/config/JsonParamCache.h"
#include "game/kernel/Conditionable.h"
#include "game/weapons/bullets/BaseBullet.h"
#include "game/weapons/bullets/Bullet.h"

// A bullet. Table "battle/bullet/bullet".
class BulletDeploy : public Conditionable {
    ENGINE_TYPE(BulletDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string model;
    float scale = 0;
    std::string propsClass;
    float acceleration = 0;
    float velocity = 0;
    float firingRange = 0;
    float bombRange = 0;
    std::string bombEffect;
    float InCoverFc = 0;
    float InCrouchFc = 0;
    int32_t hitId = 0;
    int32_t hitHeadId = 0;
    std::string param;
    std::string ballistic;
    std::string ballisticClass;
    int32_t sound_plan_id = 0;
    ::Bullet::SplitOpportunity splitOpportunity{};
    float SplitsProbability = 0;
    int32_t splitCount = 0;
    float splitAngle = 0;
    int32_t splitBulletId = 0;
    float splitDistance = 0;
    float splitTime = 0;
    float doodadPossible = 0;
    int32_t masterDoodadId = 0;
    float debuffPossible = 0;
    std::vector<int32_t> debuffId;
    int32_t hitObstacleEffectId = 0;
    int32_t BreakForce = 0;

    // param parsed into the parameter class of the class named in propsClass.
    BaseBullet::Param* GetExtraParam();

private:
    JsonParamCache<BaseBullet::Param> _paramCache;
};

// A grenade. Table "battle/grenades/grenadesList".
class GrenadesDeploy : public Conditionable {
    ENGINE_TYPE(GrenadesDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string Name;
    std::vector<float> DamageFactor;
    std::vector<float> DelayTime;
    std::vector<float> BombRange;
    float InCoverFc = 0;
    float InCrouchFc = 0;
    int32_t BreakForce = 0;
    std::string GameModel;
    std::string ThrowType;
    std::string ActionType;
    int32_t ActionId = 0;
    float HpPer = 0;
    float DeadBoomAtk = 0;
};

// The columns of a grenade action (no table of its own).
class GrenadesActionDeploy : public Conditionable {
    ENGINE_TYPE(GrenadesActionDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string bombEffect = "";
    int32_t hitId = 0;
    int32_t BuffId = 0;
};

// The plain explosion. Table "battle/grenades/action/NormalBoomAction".
class NormalBoomActionDeploy : public GrenadesActionDeploy {
    ENGINE_TYPE(NormalBoomActionDeploy, GrenadesActionDeploy)
};
