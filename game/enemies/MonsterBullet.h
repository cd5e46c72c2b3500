#pragma once
// An enemy rocket that is a creature too, so the hero can shoot it down. The enemy rocket
// skills put it on the projectile at launch (row 99999, the shooter's level and a share of
// its attributes); the projectile flies it, so it never moves or turns as a creature.
// Explosions and debuffs do not touch it, aimed shots do: shot down, its projectile
// explodes where it is. It carries the red warning circle of its flight.
//
//   MonsterBullet* rocket = go->GetComponent<MonsterBullet>();   // or added
//   rocket->InitAlways(false);
//   rocket->GrenadesWarn()->Show(head);                          // right after the launch

#include <memory>

#include "game/combat/creatures/Creature.h"

class UIMonsterGrenadesWarn;

class MonsterBullet : public Creature {
    ENGINE_COMPONENT(MonsterBullet, Creature)
public:
    // The row the rocket skills give every rocket creature.
    static constexpr int32_t RocketRowId = 99999;

    MonsterBullet();
    ~MonsterBullet() override;

    // The rocket's warning circle, made on first use with this creature as its owner.
    UIMonsterGrenadesWarn* GrenadesWarn();
    UIMonsterGrenadesWarn* GrenadesWarnIfMade() const { return _grenadesWarn.get(); }

    void OnPreDestroy() override;
    void OnDestroyed() override;
    void OnUpdate() override;
    void OnSelfPauseChange(bool b) override;
    bool InMove() override;
    bool CanMove() override;
    bool CanTurn() override;
    void TurnToTarget(const engine::Vector3& lookToward) override;
    void TurnToTargetImmediate(const engine::Vector3& lookToward) override;
    void InitAlways(bool enableRigibody) override;
    void OnEnterDie(EDamageType type) override;

private:
    std::unique_ptr<UIMonsterGrenadesWarn> _grenadesWarn;
};
