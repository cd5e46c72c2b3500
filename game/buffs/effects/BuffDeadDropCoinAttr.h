#pragma once
// Kind DeadDropCoin: when the carrier's hit points reach zero, 3 to 5 gold coins of
// oneCount each at its position, once per start, with the sum as a tip over the hero.

#include <cstdint>
#include <string>

#include "engine/math/Vector3.h"
#include "game/buffs/BuffAttr.h"

class BuffDeadDropCoinAttr : public BuffAttr {
    ENGINE_TYPE(BuffDeadDropCoinAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        int32_t oneCount = 0;

        // The row's desc as written.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    void BeforeStart() override;
    void OnHpChange(Creature* master, float currHp, float fullHp) override;
    void DropCoin();

    // One gold coin worth count at pos, into the active mission's drops (none without one).
    static void DropGold(const engine::Vector3& pos, int64_t count);

private:
    bool isCall = false;
};
