#pragma once
// Kind Vertigo: the stun. A humanoid enemy stops moving and casting, its AI is switched
// off and it plays the stun action; a zombie (but the zombie of row 309) stops casting,
// loses its AI and plays the stun state; any other carrier sheds the buff at once. The
// removal brings the AI back with the recovery action; the marker goes at the death.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffVertigoAttr : public BuffAttr {
    ENGINE_TYPE(BuffVertigoAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        // The row's desc as it stands.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    // The zombie row that cannot be stunned.
    static constexpr int32_t UnstunnableZombieRow = 309;

    void AfterStart() override;
    void AfterRemoved() override;
    void OnEnterDie() override;
};
