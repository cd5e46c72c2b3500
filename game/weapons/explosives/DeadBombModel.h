#pragma once
// The bomb a kill leaves at the dead enemy's position: after waitSec, once at least one
// live enemy unit may be damaged by its master, it shares the total damage out as a
// damage-over-time buff on every such unit (no distance limit) and blasts. While no
// target exists it stays armed and tries again every frame.
//
//   DeadBombModel* bomb = ResourcesDatabase::Instantiate(asset)->GetComponent<DeadBombModel>();
//   bomb->Init(hero, "effect/bomb/dead_bomb", deadPos, 1.0f, 1000, buffId, 5.0f, 0.5f);

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class Creature;
class MonsterBase;

class DeadBombModel : public engine::Component {
    ENGINE_COMPONENT(DeadBombModel, engine::Component)
public:
    void Init(Creature* master, const std::string& bombEffectUrl, const engine::Vector3& bornPos, float waitSec,
              int64_t totalDamage, int32_t buffId, float buffDuration, float buffInterval);
    // Gives the buffs and blasts, or (no target yet) does nothing.
    void DoBomb();

    // The damage factor of the buff for a target of n, merged with the layers the target
    // already carries of the same layered damage-over-time buff.
    float BuffFactorFor(MonsterBase* target, float f0);

    bool Inited() const { return _bInited; }
    float BombTime() const { return _bombTime; }

    void OnUpdate() override;

private:
    float _initTime = 0;
    bool _bInited = false;
    float _bombTime = 0;
    int64_t _totalDamage = 0;
    float _buffDuration = 0;
    float _buffInterval = 0;
    int32_t _buffId = 0;
    std::string _bombEffectUrl;
    engine::Ref<Creature> _master;
};
