#pragma once
// A timed battle entity made from a row of the prop table: a creature (its master) puts it
// at a position and facing with its attack and a damage factor, so whatever it does counts
// as the master's damage; it ends by itself after the row's Duration, with the row's
// death effect where it stood. Prop is also the base of the prop classes a row's
// ClassName names; the row's Params are parsed into that class's nested Param.
//
//   PropFactory::CreateProp(id, master, pos, forward, master->GetAtkSource(), 0.5f);  // the only way to make one
//
// ReInitImpl and BeforeDestroy let a prop class set itself up at every (re)start and act
// just before it ends.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/entities/GameEntity.h"
#include "game/kernel/Conditionable.h"

class DamageParam;
class PropDeploy;

class Prop : public GameEntity {
    ENGINE_COMPONENT(Prop, GameEntity)
public:
    // The base of the prop classes' parameters.
    class Param : public Conditionable {
        ENGINE_TYPE(Param, Conditionable)
    };

    // The creature whose damage the prop deals.
    engine::Ref<Creature> Master;
    // Game time of the last (re)start; 0 while the prop is not alive.
    float BornTime = 0;
    // The row (hides GameEntity::Deploy, which props do not use).
    PropDeploy* Deploy = nullptr;

    // The row's parsed parameters.
    Param* Params() const { return _params; }
    void SetParams(Param* params) { _params = params; }

    // The first set-up of a new prop: facing -z, on the Obstacle layer with its children,
    // the row and its parameters, then ReInit.
    void Init(Creature* creator, PropDeploy* d, const engine::Vector3& pos, const engine::Vector3& angles,
              int32_t sourceAttack, float damageFac);
    // (Re)starts the prop; angles is a forward direction, not Euler angles.
    void ReInit(Creature* creator, const engine::Vector3& pos, const engine::Vector3& angles, int32_t sourceAttack,
                float damageFac);

    int32_t GetAtk();
    float GetDamageValue();
    // A pooled hit record with the factor, the attack and the master as attacker.
    DamageParam* GetDamageParam();
    // Ends the prop: back to the factory, the death effect where it stood.
    void DestroyLife();

    void OnPreDestroy() override;
    void OnDestroyed() override;
    void OnUpdate() override;

    virtual void ReInitImpl();
    virtual void BeforeDestroy();

protected:
    int32_t _sourceAtk = 0;
    float _damageFactor = 0;

private:
    Param* _params = nullptr;
};
