#pragma once
// Kind FocusFire: each further bullet on the creature hit last raises the extra damage by
// OneBulletDamageUp of the body shot figure, up to Limit per layer; a new target starts
// over, and a fire button released for longer than StopSec resets the bonus.

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "game/buffs/BuffAttr.h"

class BuffFocusFireAttr : public BuffAttr {
    ENGINE_TYPE(BuffFocusFireAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float OneBulletDamageUp = 0;
        float StopSec = 0;
        float Limit = 0;

        // Equipment bonus (unless noEquip) + Limit x layers.
        float GetLimit(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        // desc with {0} = percent of GetLimit.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    int64_t OnCheckAddDamage(int64_t hurtValue, DamageParam* d, Creature* behitter) override;
    void BeforeBulletHitEnemy(BaseBullet* bullet, Creature* hitCreature, const BulletHitInfo* hitInfo) override;
    void OnPressFireButton(Gun* gun) override;
    void OnReleaseFireButton(Gun* gun) override;
    void SetExtraParam() override;
    void OnUpdate() override;

    float CurDamageUpFactor() const { return _curDamageUpFactor; }

private:
    float _curDamageUpFactor = 0;
    engine::Ref<Creature> _curHitCreature;
    float _lastStopFireTime = 0;
};
