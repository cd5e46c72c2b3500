#pragma once
// Kind ReloadAddDamage: for Sec seconds after a reload finishes the carrier's hits deal
// extra damage, a share of its head shot figure per layer (body hits included unless
// HitHead asks for head hits only), and show their number at HurtNumberScale.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffReloadAddDamageAttr : public BuffAttr {
    ENGINE_TYPE(BuffReloadAddDamageAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float Sec = 0;
        // 0: every hit; 1: head hits only; anything else: no hit.
        int32_t HitHead = 0;
        // Read from the row; nothing uses it.
        std::string GunEffect;
        float Factor = 0;
        float HurtNumberScale = 1;

        // Equipment bonus (unless noEquip) + Factor x layers.
        float GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        // GetAddFactor with equipment x the master's head shot figure, truncated.
        int64_t GetDamageValue(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount);
        // desc with {0} = Sec, {1} = percent of GetAddFactor.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    int64_t OnCheckAddDamage(int64_t hurtValue, DamageParam* d, Creature* behitter) override;
    void OnReloadFinish(Gun* gun) override;
    void SetExtraParam() override;
    void OnUpdate() override;

    // The extra damage inside the window, 0 outside.
    int64_t GetAddDamageValue();
    bool InDamageUp() const { return _inDamageUp; }

private:
    float _damageUpEndTime = 0;
    bool _inDamageUp = false;
};
