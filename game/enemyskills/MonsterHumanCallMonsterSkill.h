#pragma once
// The humanoid caller (row key "HumanCallMonster"): plays its call animation for Delay
// seconds, then calls one unit per entry of monsterId at the point 1 m behind it, each
// sent first to the point distance[i] to its side (positive: to its right). Refused while
// a unit it called is still alive; when it dies with this skill current, its called units
// die with it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/enemies/ai/MonsterAiParam.h"
#include "game/enemyskills/MonsterHumanSkill.h"
#include "game/kernel/DelayTimer.h"

class MonsterHumanCallMonsterSkill : public MonsterHumanSkill {
    ENGINE_TYPE(MonsterHumanCallMonsterSkill, MonsterHumanSkill)
public:
    class Param : public MonsterHumanSkill::Param {
        ENGINE_TYPE(Param, MonsterHumanSkill::Param)
    public:
        float Delay = 0;
        std::vector<int32_t> monsterId;
        // Per entry of monsterId: the sideways distance of that unit's first move point.
        std::vector<int32_t> distance;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    void Init() override;
    // Refused, not cooling down, while a unit of this caller's last call lives.
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;
    void StopSkill() override;
    void OnEnterDie(EDamageType damageType) override;

    // Spawns the units of monsterId that have a distance.
    void CallMonster();
    // One move point as a new region group under the scene root, named "<unit>_pos".
    RegionGroupListPtr CreatePath(const engine::Vector3& point);
    // A region group under the scene root holding one region at point (both objects named
    // name): the path of one called unit (the truck's squads use it too).
    static MissionBaseRegionGroup* PointGroup(const std::string& name, const engine::Vector3& point);

    ::DelayTimer DelayTimer;

private:
    // The living units this unit created.
    std::vector<MonsterBase*> CalledAlive() const;
};
