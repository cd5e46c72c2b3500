#pragma once
// Kind Angry: attack, fire-rate and monster move-speed bonuses by steps of lost hit
// points (layers and equipment play no part), and an effect on the carrier while its hit
// points are below effectHpPercent. A request for the effect still loading counts as the
// effect held, so at most one is ever asked for.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/buffs/BuffAttr.h"

class Effect;

class BuffAngryAttr : public BuffAttr {
    ENGINE_TYPE(BuffAngryAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float MoveFactor = 0.01f;
        float FireFactor = 0.02f;
        float AtkFactor = 0.01f;
        float HpPercent = 0.01f;
        float effectHpPercent = 0.8f;
        std::string effect = "effect/Buff/dun01.prefab";

        // The row's desc as it stands.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    float OnCalcAtkFactor() override;
    float OnCalcMonsterMoveSpeed() override;
    float OnCalcFireSpeedFactor(GunType gunType) override;
    void OnHpChange(Creature* master, float currHp, float fullHp) override;
    void BeforeStart() override;
    void AfterRemoved() override;

    void ShowEffect(bool show);
    Effect* HeldEffect() const;
    bool EffectWanted() const { return bEffectShow; }

private:
    float _fireRateFactor = 0;
    float _damageFactor = 0;
    float _moveSpeedFactor = 0;
    engine::Ref<Effect> _effect;
    bool _loading = false;
    bool bEffectShow = false;
    // Expires with this object: what the effect's late arrival checks.
    std::shared_ptr<BuffAngryAttr*> _alive = std::make_shared<BuffAngryAttr*>(this);
};
