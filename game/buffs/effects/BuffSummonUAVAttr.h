#pragma once
// Kind SummonUAV: every add (and every overlapping add) brings one drone for layer L into
// the carrier's slot L mod 3 (OtherSlot3, OtherSlot1, OtherSlot2 for 0, 1, 2), of stage
// (L - 1) / 3, replacing the one standing there. The drones go with the buff.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/buffs/BuffAttr.h"

class MonsterBase;

namespace engine {
class Transform;
}

class BuffSummonUAVAttr : public BuffAttr {
    ENGINE_TYPE(BuffSummonUAVAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        // Drone rows by stage: layers 1 to 3, 4 to 6, 7 to 9.
        std::vector<int32_t> MonsterId;

        // The stage's row, the first one past the list; 0 for an empty list.
        int32_t GetMonsterId(int32_t layerCount);
        // The drone text of the layer count (the row's desc is not used).
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    void BeforeStart() override;
    void OnDestroy() override;
    void TrySummonUAV();
    engine::Transform* GetUavSlot(int32_t slotIdx);

private:
    // A drone in its slot, with the id it had when it came (a pooled one has another).
    struct Drone {
        engine::Ref<MonsterBase> unit;
        uint64_t uid = 0;
    };
    // A drone that arrived: placed, turned, its flight started, stored in its slot.
    void OnDroneArrived(MonsterBase* drone, int32_t slotIdx);

    std::map<int32_t, Drone> _uavs;
    // Lives from a use's first add to its removal: drones arriving later are not kept.
    std::shared_ptr<int32_t> _use;
};
