#pragma once
// The shield: while the effect runs every hit on the hero is cancelled (a hurt number of 0
// and a hit overlay), exploding bullets may be sent back to their shooter, and the hero's
// cover cannot be damaged. Screen overlays and a body effect show it; its last 4.5 seconds
// show the end warning instead of the loop overlay. An overlay or body effect that arrives
// after the effect ended goes back to its pool unseen.

#include <string>

#include "engine/core/Ref.h"
#include "game/hero/skills/CharacterSkill.h"

class Effect;

class CharacterSkillShield : public CharacterSkill {
    ENGINE_TYPE(CharacterSkillShield, CharacterSkill)
public:
    // Effect paths.
    class Param : public CharacterSkill::Param {
        ENGINE_TYPE(Param, CharacterSkill::Param)
    public:
        // Played once at the cast.
        std::string UiEffectOpen;
        // Full-screen loop overlay.
        std::string UiEffect;
        // On the hero's body.
        std::string TpsEffect;
        // Played once for every cancelled hit.
        std::string HitUiEffect;
        // Full-screen end warning.
        std::string UiEffectEnd;
    };

    // Seconds before the end at which the end warning replaces the loop overlay.
    static constexpr float EndWarningTime = 4.5f;

    Param* GetParams() const { return dynamic_cast<Param*>(Params); }

    void LogicCast() override;
    void LogicOver() override;
    void Update() override;

    bool BeforeHitMe(Creature* attacker, const engine::Vector3& attackPos, DamageParam* damageParam,
                     EDamageType damageType) override;
    bool CheckBulletShootBack(BaseBullet* bullet, Creature* attacker, const BulletHitInfo* hitInfo) override;
    bool OnCheckCoverInvincible() override;

    void PlayUiEffect();
    void PlayTpsEffect();
    void PlayUiEndEffect();
    void PlayUiHitEffect();
    void DestroyUiEffect();
    void DestroyTpsEffect();
    void DestroyUiEndEffect();

    ::Effect* UiEffect() const { return _uiEffect.Get(); }
    ::Effect* TpsEffect() const { return _tpsEffect.Get(); }
    ::Effect* UiEndEffect() const { return _uiEndEffect.Get(); }
    bool ChangedEndEffect() const { return _changedEndEffect; }

private:
    engine::Ref<::Effect> _uiEffect;
    engine::Ref<::Effect> _tpsEffect;
    engine::Ref<::Effect> _uiEndEffect;
    bool _changedEndEffect = false;
};
