#pragma once
// The zombie enemy and its animation manager, as far as the death reactions use them:
// the manager records its falls. The enemies subsystem builds the rest (AI, attacks).

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/enemies/MonsterBase.h"

class ZombieActionMgr {
public:
    // One fall: "PlayDead" (with its push) or "Dead" (no rag-doll, no push).
    struct Call {
        std::string name;
        engine::Vector3 force;
    };

    // Nothing when already dead; otherwise marks itself dead and keeps the force.
    void PlayDead(const engine::Vector3& force);
    // Marks itself dead without a rag-doll and with a zero force.
    void Dead();

    bool IsDead() const { return _isDead; }
    const engine::Vector3& DieForce() const { return _dieForce; }
    const std::vector<Call>& Calls() const { return _calls; }

private:
    bool _isDead = false;
    engine::Vector3 _dieForce;
    std::vector<Call> _calls;
};

class MonsterZombie : public MonsterBase {
    ENGINE_COMPONENT(MonsterZombie, MonsterBase)
public:
    ZombieActionMgr* AnimatorMgr() { return &_animatorMgr; }

private:
    ZombieActionMgr _animatorMgr;
};
