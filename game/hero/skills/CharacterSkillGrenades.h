#pragma once
// The grenade fan: the hero throws one grenade per configured delay ahead of the camera's
// aim, the first turned left by Angle, the second straight, the rest turned right. The
// throws do not depend on the effect's duration.

#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/hero/skills/CharacterSkill.h"

class CharacterSkillGrenades : public CharacterSkill {
    ENGINE_TYPE(CharacterSkillGrenades, CharacterSkill)
public:
    class Param : public CharacterSkill::Param {
        ENGINE_TYPE(Param, CharacterSkill::Param)
    public:
        // Distance ahead of the hero of each target point.
        float ForwardDist = 0;
        // The grenade item thrown.
        int32_t GrenadeId = 0;
        // Seconds from the cast to each throw.
        std::vector<float> Delay;
        // Yaw of the side grenades, in degrees (positive turns right).
        float Angle = 0;
    };

    Param* GetParams() const { return dynamic_cast<Param*>(Params); }

    void LogicCast() override;

    // Aims one grenade along the direction and throws it after the delay.
    void ThrowGrenades(const engine::Vector3& direction, float delay);
    // Waits the delay in game time, then the hero throws at the point.
    engine::Routine DoThrow(float delay, engine::Vector3 point);
};
