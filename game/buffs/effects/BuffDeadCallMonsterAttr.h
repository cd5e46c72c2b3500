#pragma once
// Kind DeadCallMonster, for enemy units: when the carrier's hit points reach zero (once
// per start) the units of monsterId come out of its slots OtherSlot1 and OtherSlot2 in
// turn, counted by the carrier's create event: hidden and held by buff 1, shown i x 0.2 s
// later playing "born", their AI started one second after that.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/buffs/BuffAttr.h"

class MonsterBase;

class BuffDeadCallMonsterAttr : public BuffAttr {
    ENGINE_TYPE(BuffDeadCallMonsterAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        std::vector<int32_t> monsterId;

        // The row's desc as written.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    void BeforeStart() override;
    void OnHpChange(Creature* master, float currHp, float fullHp) override;
    void CallMonster();

    // A called unit that came: joined to the carrier's wave, hidden, then shown at its spawn point.
    static void OnCalled(MonsterBase* unit, MonsterBase* carrier, size_t index, const engine::Vector3& pos,
                         const engine::Quaternion& rotation);

private:
    bool isCall = false;
};
