#pragma once
// A helmet: an enemy part bound to a slot of its father. While it sits there the father
// cannot be hit in the head; shot off, it gives the head back and falls away as a
// physics body; it falls (by a self-death) with a dying father.

#include "game/enemies/MonsterBase.h"

class MonsterHelmet : public MonsterBase {
    ENGINE_COMPONENT(MonsterHelmet, MonsterBase)
public:
    // The falling helmet's mass and spin.
    static constexpr float FallMass = 10;
    static inline const engine::Vector3 FallTorque{30, 0, 30};

    void InitAlways(bool enableRigibody) override;
    void BindFatherMonster(MonsterBase* father) override;
    void UnBindFatherMonster(MonsterBase* father) override;
    void OnEnterDie(EDamageType type) override;
    void AddDieForce(const engine::Vector3& dieForce) override;
    void OnPreDestroy() override;
};
