#pragma once
// Kind ChangeEnemyHead, carried by the hero: 3 s after the start and then every Interval
// seconds every hostile humanoid enemy wears a replacement head for ContTime x layers
// seconds. A change still running when the next interval ends is not renewed (that
// interval is skipped); the revert takes the heads off every such enemy present then.

#include <cstdint>
#include <string>
#include <vector>

#include "game/buffs/BuffAttr.h"

class MonsterHumanBase;

class BuffChangeEnemyHeadAttr : public BuffAttr {
    ENGINE_TYPE(BuffChangeEnemyHeadAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        // Seconds between two changes, and seconds one change lasts per layer.
        float Interval = 0;
        float ContTime = 0;
        std::string HeadPrefab;
        std::string HeadDieEffect;

        // ContTime x layers.
        float GetContTime(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount);
        // desc with {0} = Interval and {1} = ContTime x layers.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    // The first change comes this long after the start.
    static constexpr float FirstChangeDelay = 3.0f;

    void OnUpdate() override;
    void BeforeStart() override;
    void AfterRemoved() override;

    void ChangeEnemyHead();
    void RevertEnemyHead();
    // The live, unparked, not dying humanoid enemies the carrier may hurt that are not
    // immune as non-enemies.
    std::vector<MonsterHumanBase*> GetEnemys();

    bool Changing() const { return _bChanging; }

private:
    float _nextChangeTime = 0;
    float _nextRevertTime = 0;
    bool _bChanging = false;
};
