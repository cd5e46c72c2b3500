#pragma once
// Base of the zombie enemies' skills: the skill bound to its unit as a zombie (its walk,
// turn and animator). A skill on a unit that is no zombie is logged at Init and kept with
// zombie null; its casts are then refused.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/enemyskills/MonsterSkill.h"

class MonsterZombie;
class ZombieActionMgr;
enum class CommonSlot : int32_t;

class MonsterZombieSkill : public MonsterSkill {
    ENGINE_TYPE(MonsterZombieSkill, MonsterSkill)
public:
    class Param : public MonsterSkill::Param {
        ENGINE_TYPE(Param, MonsterSkill::Param)
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    void Init() override;
    // Refused (stopped) while the unit dies or when it is no zombie; else the base cast.
    bool Cast(MonsterSkillData* skillData) override;
    void StopSkill() override;
    void OnDestroy() override;

    // The unit as a zombie; null when it is none.
    engine::Ref<MonsterZombie> zombie;

protected:
    // The zombie while its unit is there, else null.
    MonsterZombie* Zombie() const;
    // Its animator controller, or null.
    ZombieActionMgr* ZombieAnimator() const;
    // The world position of a slot of the unit (its position when the slot is missing).
    engine::Vector3 SlotPosition(CommonSlot slot) const;
    // One random sound of the list on the unit (nothing for an empty list).
    void PlayRandomSound(const std::vector<int32_t>& sounds);
    // The battle camera shakes for seconds with that amplitude (nothing for 0 s or less).
    static void ShakeCamera(float seconds, float radius);
};
