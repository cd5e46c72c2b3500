#pragma once
// The truck's reinforcements (row key "TrackCallMonster"): Delay seconds after the cast,
// one unit per entry of monsterId climbs out of the truck's doors (OtherSlot1 and
// OtherSlot2 in turn), hidden on arrival and shown i x 0.2 s later with its get-off
// animation, its AI started 1 s after that; each walks to its landing point, then its two
// attack points, all given in the truck-to-hero frame (z towards the hero, x to its
// right). A truck calls at most maxWave squads, each only once the previous one is wiped
// out; when it dies with this skill current, its squads die with it.

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/enemies/ai/MonsterAiParam.h"
#include "game/enemyskills/MonsterHumanSkill.h"
#include "game/kernel/DelayTimer.h"

class MonsterBase;
class MonsterTruck;

class MonsterTrackCallMonsterSkill : public MonsterSkill {
    ENGINE_TYPE(MonsterTrackCallMonsterSkill, MonsterSkill)
public:
    class Param : public MonsterHumanSkill::Param {
        ENGINE_TYPE(Param, MonsterHumanSkill::Param)
    public:
        float Delay = 0;
        int32_t maxWave = 1;
        std::vector<int32_t> monsterId;
        // Per entry of monsterId: x, y, z in the truck-to-hero frame.
        std::vector<std::vector<float>> bornPos;
        std::vector<std::vector<float>> attackPos1;
        std::vector<std::vector<float>> attackPos2;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    // Seconds between two units showing, and from a unit's get-off animation to its AI.
    static constexpr float ShowStep = 0.2f;
    static constexpr float AiStartDelay = 1.0f;

    void Init() override;
    // Refused, not cooling down, on a unit that is no truck, once maxWave squads came, and
    // while a unit of an earlier squad lives.
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;
    void StopSkill() override;
    void OnEnterDie(EDamageType damageType) override;

    // Requests the squad's units at the doors.
    void CallMonster();
    // One new region group under the scene root per point, named "<truck>_pos".
    RegionGroupListPtr CreatePath(const std::vector<engine::Vector3>& points);

    engine::Vector3 CurPos;
    ::DelayTimer DelayTimer;

private:
    MonsterTruck* Truck() const;
    // The living units the truck created that are not its sons.
    std::vector<MonsterBase*> CalledAlive(bool withSons) const;
    // The arrival of unit i: placed, given its paths, hidden, then shown and started.
    static void OnArrive(MonsterBase* unit, size_t index, const engine::Quaternion& doorRotation,
                         const RegionGroupListPtr& bornPath, const RegionGroupListPtr& movePath, int32_t monsterId);
};
