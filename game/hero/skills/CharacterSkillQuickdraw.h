#pragma once
// The quick-draw skill: time slows while the hero marks every enemy that comes on screen;
// each mark charges damage over the aiming time (real time) up to the enemy's hit points
// plus shield; then the hero shoots each marked enemy in turn with its charged damage,
// the gun's effects playing but no bullet flying.
//
// A row whose AimTime is 0 or less charges a mark's full damage at once.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/hero/skills/CharacterSkill.h"

class MonsterBase;
class UIMonsterSkull;

class CharacterSkillQuickdraw : public CharacterSkill {
    ENGINE_TYPE(CharacterSkillQuickdraw, CharacterSkill)
public:
    class Param : public CharacterSkill::Param {
        ENGINE_TYPE(Param, CharacterSkill::Param)
    public:
        // Time-scale factor of the bullet time while aiming.
        float TimeScale = 1;
        // Seconds per shot in game time: half before and half after each shot.
        float FireRate = 0;
        // Base number of enemies that can be marked.
        int32_t MaxCount = 0;
        // Real-time seconds of aiming; also the time a mark needs for its full damage.
        float AimTime = 0;
    };

    // One marked enemy.
    struct LockedEnemy {
        engine::Ref<MonsterBase> Enemy;
        // The skull marker over it; null until it has been created.
        UIMonsterSkull* LockCircle = nullptr;
        // Real time since start-up at which the mark was made.
        float LockTime = 0;
        int64_t Damage = 0;
        // The charge has reached the enemy's hit points plus shield and stopped.
        bool CanDie = false;
    };

    // The row's parameters when they are of this class, else null.
    Param* GetParams() const { return dynamic_cast<Param*>(Params); }
    // MaxCount + the extra count the hero's triggers grant.
    int32_t GetMaxCount();
    bool CheckContains(MonsterBase* monster) const;

    void LogicCast() override;
    bool InCast() override { return _realInCast; }
    // After the base step: marks and charges while aiming.
    void Update() override;
    // Cut short (the skill leaves its slot): the markers go, the hero and camera are restored.
    void ResetMasterState() override;
    engine::Routine DoSkill();
    engine::Routine DoEndSkill();

    std::vector<LockedEnemy> _lockList;
    bool _realInCast = false;
    bool _inAim = false;

private:
    // The end of the firing: the list emptied, the camera and the state bit restored.
    void FinishFiring();
};
