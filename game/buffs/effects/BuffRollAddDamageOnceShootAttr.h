#pragma once
// Kind RollAddDamageOnceShoot: after the hero moves to another cover, its first bullet
// damage within ContTime seconds gains DamageFactor per layer of its body shot figure; a
// screen effect on the Tips layer shows the charge while it is held.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/buffs/BuffAttr.h"

class Effect;

class BuffRollAddDamageOnceShootAttr : public BuffAttr {
    ENGINE_TYPE(BuffRollAddDamageOnceShootAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float DamageFactor = 0;
        float ContTime = 0;
        std::string UIEffect;

        // Equipment bonus (unless noEquip) + DamageFactor x layers.
        float GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        // GetAddFactor with equipment x the master's body shot figure, truncated.
        int64_t GetDamageValue(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount);
        // desc with {0} = percent of GetAddFactor, {1} = ContTime.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    int64_t OnCheckAddDamage(int64_t hurtValue, DamageParam* d, Creature* behitter) override;
    void AfterChangeCover() override;
    void OnUpdate() override;
    void AfterRemoved() override;

    void ShowUiEffect();
    void DestroyUiEffect();

    bool InDamageUp() const { return _inDamageUp; }
    Effect* UiEffect() const { return _uiEffect.Get(); }

private:
    float _startTime = 0;
    bool _inDamageUp = false;
    engine::Ref<Effect> _uiEffect;
    // Counts the effect requests; an effect arriving for an older one, or after the charge
    // was spent or ran out, is destroyed at once.
    uint64_t _effectRequest = 0;
    std::shared_ptr<BuffRollAddDamageOnceShootAttr*> _alive = std::make_shared<BuffRollAddDamageOnceShootAttr*>(this);
};
