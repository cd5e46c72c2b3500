#pragma once
// A helicopter guarded by three son units: protected from bullets and area damage
// while they live, with the hero's automatic aim on a living son; once the last son is
// gone it shows its second target (the object of its son slot 204), becomes
// vulnerable and switches its animation. It turns about the vertical only, nose 20
// degrees down.
//
//   stage 0 (waiting for exactly three sons) -> 1 (sons alive) -> 2 (vulnerable)

#include "engine/core/Ref.h"
#include "game/enemies/MonsterPlane.h"

namespace engine {
class GameObject;
class Renderer;
}  // namespace engine

class MonsterHelicopter : public MonsterPlane {
    ENGINE_COMPONENT(MonsterHelicopter, MonsterPlane)
public:
    // The sons that guard it, and its fixed nose-down pitch (degrees).
    static constexpr int32_t GuardSonCount = 3;
    static constexpr float Pitch = 20;
    static constexpr float TurnSpeed = 10;

    // 0 to 2, see above.
    int32_t SecondStage = 0;
    // The object bound to the son slot SonMonster4; may be none.
    engine::Ref<engine::GameObject> SecondTarget;

    // The first renderer under the unit / under SecondTarget, looked up on first use.
    engine::Renderer* MonsterRenderer();
    engine::Renderer* SecondTargetRenderer();

    void InitAlways(bool enableRigibody) override;
    void OnUpdate() override;
    bool CanTurn() override;
    void TurnToTarget(const engine::Vector3& lookToward) override;
    void TurnToTargetImmediate(const engine::Vector3& lookToward) override;
    float Hit(Creature* attacker, int32_t hitId, const engine::Vector3& attackPos, DamageParam* param,
              EDamageType type) override;
    void OnEnterDie(EDamageType type) override;
    void Move(const engine::Vector3& toward) override;
    void OnSonMonsterDie() override;

private:
    // The index of the first son in the list that is not dying; -1 for none.
    int32_t GetSonMonsterIndex();
    void UpdateStage();
    // The pitch is fixed: the local Euler angle about X becomes Pitch.
    void ApplyPitch();
    void ShowSecondTarget(bool b);

    engine::Ref<engine::Renderer> _monsterRenderer;
    engine::Ref<engine::Renderer> _secondTargetRenderer;
};
