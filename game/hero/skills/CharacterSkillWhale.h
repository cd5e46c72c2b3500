#pragma once
// The whale: a large effect crashes down ahead of the hero, and at each configured delay
// everything around that point is struck: the enemies, and the covers of the other side.
// The end of the effect drops the strikes not done yet.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/hero/skills/CharacterSkill.h"

class CharacterSkillWhale : public CharacterSkill {
    ENGINE_TYPE(CharacterSkillWhale, CharacterSkill)
public:
    class Param : public CharacterSkill::Param {
        ENGINE_TYPE(Param, CharacterSkill::Param)
    public:
        std::string Effect;
        // Seconds from the cast to each strike, all at the same point.
        std::vector<float> Delay;
        float ForwardDist = 0;
        float Radius = 0;
        // Damage dealt to each struck destructible cover.
        int32_t BreakForce = 0;
    };

    // One scheduled strike.
    class CastInfo {
    public:
        float CastTime = 0;
        bool BeCasted = false;
        engine::Vector3 Pos;
    };

    Param* GetParams() const { return dynamic_cast<Param*>(Params); }

    void LogicCast() override;
    void LogicOver() override;
    void Update() override;

    // One strike around the point.
    void DoDamage(const engine::Vector3& pos);

    const std::vector<CastInfo>& CastTimes() const { return _castTime; }

private:
    std::vector<CastInfo> _castTime;
};
