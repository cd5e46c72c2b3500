#pragma once
// Kind ReduceDamagePlayBgm: a timed guard. Three seconds after each start, then every
// Interval, it tries to play its music on the second music channel (the main one paused)
// for ContTime x layers seconds, with a scene effect at the carrier; only while that
// music plays it removes a share of every hit not dealt by a boss or a boss's son.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/buffs/BuffAttr.h"

class Effect;

class BuffReduceDamagePlayBgmAttr : public BuffAttr {
    ENGINE_TYPE(BuffReduceDamagePlayBgmAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float Interval = 0;
        float Factor = 0;
        int32_t ContTime = 0;
        int32_t SoundId = 0;
        std::string SceneEffect;

        // Equipment bonus (unless noEquip) + Factor; layers play no part.
        float GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        // Seconds of music per play: layers x ContTime.
        float GetContTime(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount);
        // desc with {0} = Interval, {1} = percent of GetAddFactor, {2} = GetContTime.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    double OnCalcReduceDmgPercent(DamageParam* damageParam) override;
    void SetExtraParam() override;
    void OnUpdate() override;
    void BeforeStart() override;
    void AfterRemoved() override;

    void PlayBgm();
    void StopBgm();
    void PlaySceneEffect(const engine::Vector3& pos);
    void DestroySceneEffect();

    bool Playing() const { return _playing; }
    Effect* HeldSceneEffect() const { return _sceneEffect.Get(); }

private:
    float _nextPlayTime = 0;
    // Set by each play; never put back to 0.
    float _nextStopTime = 0;
    bool _playing = false;
    engine::Ref<Effect> _sceneEffect;
    // Counts the effect requests; an effect arriving for an older one is destroyed.
    uint64_t _effectRequest = 0;
    // Expires with this object: what a late effect checks.
    std::shared_ptr<BuffReduceDamagePlayBgmAttr*> _alive = std::make_shared<BuffReduceDamagePlayBgmAttr*>(this);
};
