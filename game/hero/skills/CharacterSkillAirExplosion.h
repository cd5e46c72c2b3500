#pragma once
// The air strike: an aircraft flies over the hero and drops a salvo of missiles, one after
// another, on the nearest enemy, the farthest one, the further enemies in registry order
// and, when enemies run out, on random points ahead. The launches are scheduled at the
// cast and fired from the per-frame step; the end of the effect drops those not fired yet
// (missiles in flight keep flying).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/hero/skills/CharacterSkill.h"

class CharacterSkillAirExplosion : public CharacterSkill {
    ENGINE_TYPE(CharacterSkillAirExplosion, CharacterSkill)
public:
    class Param : public CharacterSkill::Param {
        ENGINE_TYPE(Param, CharacterSkill::Param)
    public:
        int32_t BaseCount = 0;
        // Resource paths of the aircraft model and of one missile.
        std::string Model;
        std::string Missle;
        std::string BombEffect;
        // One random id per launch.
        std::vector<int32_t> MissleDropSound;
        float BombRadius = 0;
        // Seconds from the cast to the first launch, and between launches.
        float DelayTime = 0;
        float DelayInterval = 0;
    };

    // One scheduled missile.
    class MissleCastInfo {
    public:
        float CastTime = 0;
        bool BeCasted = false;
        engine::Vector3 Target;
    };

    // The row's parameters when they are of this class, else null.
    Param* GetParams() const { return dynamic_cast<Param*>(Params); }

    void LogicCast() override;
    void LogicOver() override;
    void Update() override;

    // Calls in the aircraft model at the hero.
    void PlayAirModel();
    // A point 6 to 10 ahead of the hero, shifted up to 3 across on x and z.
    engine::Vector3 GetRandomPos();
    // Launches one missile at the point.
    void CastMissle(const engine::Vector3& target);
    engine::Vector3 GetMissleStartPos();

    const std::vector<MissleCastInfo>& CastMissleTime() const { return _castMissleTime; }

private:
    std::vector<MissleCastInfo> _castMissleTime;
};
