#pragma once
// The root of a wave's monster regions: its direct child nodes are the wave's monster
// groups, below which lie their spawn slots and region groups.
//
//   Wave1 (MissionWaveRoot)
//     Monsters (MissionMonsterRegionRoot)
//       Group1 (MonsterGroupData)
//         Trigger1 (MonsterTriggerData)
//           Born_1, Random_1, Out_1 (MissionBaseRegionGroup)

#include <vector>

#include "engine/core/Ref.h"
#include "game/missions/scene/MissionBaseRegionRoot.h"
#include "game/missions/waves/MonsterGroupData.h"

class MissionMonsterRegionRoot : public MissionBaseRegionRoot {
    ENGINE_COMPONENT(MissionMonsterRegionRoot, MissionBaseRegionRoot)
public:
    // The wave root at or above the node (authored).
    engine::Ref<MissionWaveRoot> WaveRoot;
    // The groups of the direct child nodes, in child order (authored).
    std::vector<engine::Ref<MonsterGroupData>> GroupDatas;

    void UpdateData() override;
    void ForceUpdateData() { UpdateData(); }
};
