#pragma once
// Kind BurnCover: a shot or blast of the carrier that hits a destructible cover sets a
// burning area object there (the Dooda unit row), with Factor x the shooter's attack;
// none while one of that kind already burns at the spot.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/buffs/BuffAttr.h"

class Doodad;

class BuffBurnCoverAttr : public BuffAttr {
    ENGINE_TYPE(BuffBurnCoverAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        int32_t Dooda = 0;
        float Factor = 0;

        // The row's desc unchanged.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    void OnHitCover(FracturedChunk* chunk, Creature* c) override;

private:
    void SummonDooad(const engine::Vector3& position, Creature* shooter);

    engine::Ref<Doodad> _doodad;
    float _time = 0;
    float _destoryTime = 0;
    engine::Vector3 _pos;
    engine::Vector3 _offset{0.7f, 0, 0};
    // Spawn answers check it: a late unit never reaches a destroyed effect.
    std::shared_ptr<BuffBurnCoverAttr*> _alive = std::make_shared<BuffBurnCoverAttr*>(this);
};
