#pragma once
// The double gun: while the effect runs the first-person arms hold two guns, and every
// bullet hit the hero deals adds a temporary shield in proportion to its hit-point damage.
// The added shield is taken back ShieldSec after the last gain, or at the end.

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "game/hero/skills/CharacterSkill.h"

class Effect;

class CharacterSkillDoubleGun : public CharacterSkill {
    ENGINE_TYPE(CharacterSkillDoubleGun, CharacterSkill)
public:
    class Param : public CharacterSkill::Param {
        ENGINE_TYPE(Param, CharacterSkill::Param)
    public:
        // Full-screen loop overlay, and the one played once at the cast.
        std::string UiEffect;
        std::string UiOpenEffect;
        // Share of each bullet hit's hit-point damage that becomes shield.
        float AddShieldPercent = 0;
        // Seconds after the last gain at which the added shield is taken back.
        float ShieldSec = 0;
    };

    Param* GetParams() const { return dynamic_cast<Param*>(Params); }

    void LogicCast() override;
    void LogicOver() override;
    void Update() override;
    void AfterMakeDamage(Creature* beHitter, DamageParam* damageParam) override;

    void PlayUiEffect();
    void DestroyUiEffect();
    // Takes back the shield added and not yet taken back.
    void RemoveShield();

    int32_t TotalAddShield() const { return _totalAddShield; }
    bool InShield() const { return _inShield; }
    ::Effect* UiEffect() const { return _uiEffect.Get(); }

private:
    engine::Ref<::Effect> _uiEffect;
    int32_t _totalAddShield = 0;
    bool _inShield = false;
    float _lastAddShieldTime = 0;
};
