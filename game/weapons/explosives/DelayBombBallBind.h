#pragma once
// The delayed bomb a pellet leaves where it hit: it rides on the creature it hit (keeping
// its offset in world axes, not turning with it) or lies free, and after its delay blasts
// every creature its master may damage within the bullet row's bombRange (grenade damage)
// and the destructible pieces there.
//
//   auto* bind = ball->AddComponent<DelayBombBallBind>();
//   bind->Init(1.5f, master, 0.5f, atk, row, hitCreature);   // hitCreature may be null
//
// A bomb whose master is gone by then damages nothing; its blast effect still plays.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/kernel/CommonObject.h"

class BulletDeploy;
class Creature;

class DelayBombBallBind : public CommonObject {
    ENGINE_COMPONENT(DelayBombBallBind, CommonObject)
public:
    void Init(float delay, Creature* master, float damageFac, int64_t atk, BulletDeploy* deploy, Creature* beHitter);
    void OnUpdate() override;

    Creature* BeHitter() const { return _beHitter.Get(); }
    engine::Transform* Father() const { return _father.Get(); }

private:
    engine::Routine Explosion(float delay, engine::Ref<Creature> master, float damageFac, int64_t atk,
                              BulletDeploy* deploy);
    void DestroyMe();

    engine::Ref<engine::Transform> _father;
    engine::Vector3 _localPos;
    engine::Ref<Creature> _beHitter;
};
