#pragma once
// The missile of an air strike: placed above its strike point, it falls by its rigid
// body and blasts at its first contact with any collider, hurting each creature its
// master may damage within the radius (type AirBomb, which sets off no hit hooks). One
// that touches nothing for 10 s is removed without a blast.
//
//   AirBombMissile* m = ResourcesDatabase::Instantiate(asset)->GetComponent<AirBombMissile>();
//   m->Init(hero, atk, hitId, "effect/bomb/air_bomb", point, 3.0f, 20.0f);

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

class Creature;
class Effect;

class AirBombMissile : public engine::Component {
    ENGINE_COMPONENT(AirBombMissile, engine::Component)
public:
    // Set on the model: the body that makes it fall, and its collider.
    engine::Ref<engine::Rigidbody> RigidBody;
    engine::Ref<engine::Collider> Collider;

    void Init(Creature* master, int64_t atk, int32_t hitId, const std::string& bombEffect,
              const engine::Vector3& bornPos, float radius, float bornY);
    // The blast at point (nothing before Init, or after the blast).
    void OnEnterGround(const engine::Vector3& point);
    void DoDamage(const engine::Vector3& point);
    // Releases the warning effect (at once) and forgets it.
    void DistroyWarnEffect();
    void DestroyMe();

    bool Inited() const { return _bInited; }
    // A warning effect to release when the missile ends (set by its creator).
    void SetWarnEffect(Effect* effect);

    void OnContactEnter(const engine::ContactInfo& contact) override;
    void OnUpdate() override;

private:
    engine::Ref<Creature> _master;
    bool _bInited = false;
    float _initTime = 0;
    engine::Ref<Effect> _warnEffect;
    std::string _bombEffectUrl;
    float _radius = 0;
    int64_t _atk = 0;
    int32_t _hitId = 0;
};
