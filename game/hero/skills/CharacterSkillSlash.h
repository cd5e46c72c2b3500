#pragma once
// The slash skill: the game slows to bullet time, the hero vanishes while a shadow double
// dashes from enemy to enemy, then the hero sheathes the blade and every visited enemy
// takes the skill's hit in the closing beats. The whole sequence waits in real time.
//
// Choice: a cast while the skill's own sequence still runs is refused (the cast gate only
// sees the row's duration, which may be shorter than the sequence).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/hero/skills/CharacterSkill.h"

class Effect;
class MonsterBase;

class CharacterSkillSlash : public CharacterSkill {
    ENGINE_TYPE(CharacterSkillSlash, CharacterSkill)
public:
    class Param : public CharacterSkill::Param {
        ENGINE_TYPE(Param, CharacterSkill::Param)
    public:
        // Real-time seconds the shadow stays at each enemy.
        float ActTime = 0;
        // Base number of enemies visited.
        int32_t MaxCount = 0;
        // Real-time seconds from the blade action to the first dash.
        float FirstWait = 0;
        // Real-time seconds after the final hits before the skill ends.
        float EndWait = 0;
        // One random id per dash, respectively per final hit.
        std::vector<int32_t> SlashSound;
        std::vector<int32_t> EndSlashSound;
    };

    static inline const std::string hitEffectUrl[3] = {"effect/explode/zhan01_beiji01.prefab",
                                                       "effect/explode/zhan01_beiji02.prefab",
                                                       "effect/explode/zhan01_beiji03.prefab"};
    static inline const std::string EntityEffect = "characters/female_02/female_02_skill.prefab";
    static inline const std::string BloodEffect = "effect/explode/xuewu01.prefab";

    // The row's parameters when they are of this class, else null.
    Param* GetParams() const { return dynamic_cast<Param*>(Params); }
    // MaxCount + the extra count the hero's triggers grant.
    int32_t GetSlashCount();

    void LogicCast() override;
    bool CheckCastCondition() override;
    // Cut short (the skill leaves its slot): the hero gets back its speed, looks and gun.
    void ResetMasterState() override;
    engine::Routine DoSlash(engine::Vector3 startPos);
    void PlayStartEffect(const engine::Vector3& startPos);
    void PlayHitEffect(const engine::Vector3& pos);

    // The enemies of this cast, in visiting order.
    std::vector<engine::Ref<MonsterBase>> _lockList;
    engine::Ref<Effect> _shadow;
    engine::Ref<engine::Animator> _shadowAnimator;
    float _timeScale = 0.1f;
    // A cast waits for its shadow's load before its sequence runs: no second cast meanwhile.
    bool _shadowLoading = false;

private:
    // The hero's changes of the sequence undone (its last step but the end steps).
    void RestoreMaster();
};
