#pragma once
// The humanoid's cloak (row key "HumanCloaking"): a row with IsCloaking non-zero makes the
// unit vanish DelayTime seconds after the cast (immune to bullets, not taken as an enemy,
// renderers and bar hidden, the cloak effect); a row with IsCloaking 0 shows it again at
// once (the bar stays shown at or below HpPresent of its hit points). The pending cloak
// step still comes after a stop or the unit's death, never to a unit gone back to its pool.

#include <string>

#include "engine/core/Ref.h"
#include "game/enemyskills/MonsterHumanSkill.h"

class Effect;

class MonsterHumanCloakingSkill : public MonsterHumanSkill {
    ENGINE_TYPE(MonsterHumanCloakingSkill, MonsterHumanSkill)
public:
    class Param : public MonsterHumanSkill::Param {
        ENGINE_TYPE(Param, MonsterHumanSkill::Param)
    public:
        // Non-zero: the cast cloaks; zero: it uncloaks.
        int32_t IsCloaking = 0;
        float DelayTime = 1;
        float HpPresent = 0.3f;
        std::string HideEffect = "effect/skill/shanxian01.prefab";
        std::string ShowEffect = "effect/skill/shanxian02.prefab";
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    static constexpr float EffectScale = 0.3f;
    static constexpr float EffectLinger = 1.0f;

    // A cast of this row uncloaks.
    bool Cloaking() const;

    // Refused (stopped) for a row without parameters.
    bool Cast(MonsterSkillData* skillData) override;
    void StopSkill() override;
    void OnDestroy() override;

    void SetShow();
    void SetCloaking();
    void SetShowEffect();
    void SetHideEffect();

    engine::Ref<Effect> showEffect;
    engine::Ref<Effect> hideEffect;

private:
    void CloakStep();
    void AttachEffect(const std::string& path, bool show);
};
