#pragma once
// The shotgun bullet that leaves a delayed bomb wherever a pellet hit: nothing is damaged
// at the shot; each bomb (a model with a DelayBombBallBind) rides the creature it hit, or
// lies free where it hit a wall or the ground, and explodes after DelayBomb seconds.
//
//   row param: {"BulletCount":3,"DamageFac":0.5,"TargetRandomRadius":1,
//               "DelayBomb":1.5,"Effect":"bullet/delay_bomb.prefab"}

#include <string>

#include "game/weapons/bullets/FpsBulletShotGun.h"

class FpsBulletShotDelayExplosion : public FpsBulletShotGun {
    ENGINE_COMPONENT(FpsBulletShotDelayExplosion, FpsBulletShotGun)
public:
    class Param : public FpsBulletShotGun::Param {
        ENGINE_TYPE(Param, FpsBulletShotGun::Param)
    public:
        // Seconds before a bomb goes off.
        float DelayBomb = 0;
        // Resource path of the bomb model.
        std::string Effect;
    };

    void DoShotGunHit(const std::vector<BulletHitInfo>& list) override;
    // Loads the bomb model and places one armed bomb at position (beHitter: the creature
    // it sticks to, or none).
    void CreateBall(const engine::Vector3& position, Creature* beHitter, BulletDeploy* row);
};
