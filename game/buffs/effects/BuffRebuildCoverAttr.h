#pragma once
// Kind RebuildCover: a destroyed cover of the hero is rebuilt, WaveUseCount times per layer
// over the buff's whole life (counted in the buff's ValidCount, kept across waves and
// check points); the icon shows disabled once the rebuilds are used up.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffRebuildCoverAttr : public BuffAttr {
    ENGINE_TYPE(BuffRebuildCoverAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        int32_t WaveUseCount = 0;

        int32_t GetWaveUseCount(int32_t layerCount) const { return layerCount * WaveUseCount; }
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    bool OnCheckCanRebuildCover(SceneCover* cover) override;
    void OnWaveEnd() override;
    void BeforeStart() override;
    bool GetDisabled() override;

private:
    int32_t Limit() const;
};
