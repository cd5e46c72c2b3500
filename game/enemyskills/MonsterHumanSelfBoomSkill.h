#pragma once
// The humanoid suicide bomber (row key "HumanSelfBoom"): walks up to the hero (half of
// BombRange short of it, re-routed when the hero has moved more than 1 m), within BombRange
// (horizontally) starts its countdown, then blows up on the heroes around it and dies by
// self-destruction. Killed before the end, it hurts nobody.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/enemyskills/MonsterHumanSkill.h"
#include "game/kernel/DelayTimer.h"

class MonsterHumanSelfBoomSkill : public MonsterHumanSkill {
    ENGINE_TYPE(MonsterHumanSelfBoomSkill, MonsterHumanSkill)
public:
    class Param : public MonsterHumanSkill::Param {
        ENGINE_TYPE(Param, MonsterHumanSkill::Param)
    public:
        float BombRange = 0;
        float DamageRange = 0;
        float BombDelayTime = 0;
        std::vector<int32_t> Sounds;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    static constexpr const char* BombEffect = "effect/explode/baozha_huo9.prefab";

    void Init() override;
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;
    void StopSkill() override;
    void OnEnterDie(EDamageType damageType) override;

    // The blast at a point: the heroes within DamageRange, then the blast effect. Nothing
    // from a dying unit.
    void OnBombAction(const engine::Vector3& point);
    // An effect by path at a point, returned to its pool when finished.
    static void PlayBombEffect(const std::string& path, const engine::Vector3& point);

    DelayTimer BombDealyTime;
    // The hero's position at the last move order; zero after each stop.
    engine::Vector3 CurPos;
};
