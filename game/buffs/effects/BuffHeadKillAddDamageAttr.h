#pragma once
// Kind HeadKillAddDamage: a kill by a head hit opens a window of ContTime x layers
// seconds in which every damage of the carrier gains DamageFactor of its body shot
// figure; a duration bar over the hero, opened at the start, restarts with each window.

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "game/buffs/BuffAttr.h"

class UIHeadBuffIcon;

class BuffHeadKillAddDamageAttr : public BuffAttr {
    ENGINE_TYPE(BuffHeadKillAddDamageAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float DamageFactor = 0;
        float ContTime = 0;

        // DamageFactor (layers and equipment play no part).
        float GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount);
        // Equipment bonus (unless noEquip) + ContTime x layers.
        float GetContTime(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        // DamageFactor x the master's body shot figure, truncated.
        int64_t GetDamageValue(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount);
        // desc with {0} = percent of DamageFactor, {1} = GetContTime.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    int64_t OnCheckAddDamage(int64_t hurtValue, DamageParam* d, Creature* behitter) override;
    void AfterKilledEnemy(Creature* killedCreature, DamageParam* damageParam, EDamageType damageType) override;
    void OnUpdate() override;
    void AfterStart() override;

    bool InDamageUp() const { return _inDamageUp; }
    UIHeadBuffIcon* Ui() const { return _ui.Get(); }

private:
    engine::Ref<UIHeadBuffIcon> _ui;
    bool _inDamageUp = false;
    float _endTime = 0;
};
