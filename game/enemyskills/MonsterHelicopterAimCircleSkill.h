#pragma once
// The helicopter's aim circle (row key "HelicopterAimCircle"): casts only while one of
// the attached units of SonSlots lives; otherwise removes a stored circle and refuses
// (no cast, no cool-down).

#include <vector>

#include "game/enemyskills/MonsterAimCircleSkill.h"

class MonsterHelicopterAimCircleSkill : public MonsterAimCircleSkill {
    ENGINE_TYPE(MonsterHelicopterAimCircleSkill, MonsterAimCircleSkill)
public:
    class Param : public MonsterAimCircleSkill::Param {
        ENGINE_TYPE(Param, MonsterAimCircleSkill::Param)
    public:
        std::vector<int32_t> SonSlots;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    void Init() override;
    bool Cast(MonsterSkillData* skillData) override;
    void StopSkill() override;
    void OnDestroy() override;
    // True when one slot of SonSlots holds a living attached unit.
    virtual bool CheckSkill();

    // The first attached unit in that slot is alive (false when there is none).
    bool CheckCastSkill(int32_t slotId);
    // Destroys the circle stored under "AimCircle" and clears the key.
    void RemoveEffect();

    std::vector<engine::Ref<MonsterBase>> _bindMonsters;
};
