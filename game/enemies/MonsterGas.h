#pragma once
// An explosive weak point on its father: destroyed, it kills the father at once and sets
// off an explosion at the father on the hero's behalf that hurts the enemies around.
// Let go of, it dies while still bound, so its death still sees the father.

#include "game/enemies/MonsterBase.h"

class MonsterGas : public MonsterBase {
    ENGINE_COMPONENT(MonsterGas, MonsterBase)
public:
    class Param : public MonsterBase::Param {
        ENGINE_TYPE(Param, MonsterBase::Param)
    public:
        // Radius of the explosion around the father.
        float Range = 0;
        // The part explodes also when the father is already dying.
        bool FatherDeadBoom = false;
    };

    // The mission and wave whose first weak-point kill shows the weak-point tutorial.
    static constexpr int32_t TutorialMissionId = 2;
    static constexpr int32_t TutorialWaveId = 7;

    // The unit's parameter object as a gas part's; null for none or another class.
    Param* Params() const;

    void InitAlways(bool enableRigibody) override;
    void UnBindFatherMonster(MonsterBase* father) override;
    void OnEnterDie(EDamageType type) override;
};
