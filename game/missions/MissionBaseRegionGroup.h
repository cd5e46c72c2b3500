#pragma once
// A group of stand positions of a mission wave, as far as the enemy units use it until
// the missions subsystem builds it: its positions in walking order, its occupant, claimed
// by SetData, and whether it is a cover group (authored here; the missions subsystem
// will derive it from its positions).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/enemies/MonsterBase.h"
#include "game/missions/MissionBaseRegion.h"

class MissionBaseRegionGroup : public engine::Component {
    ENGINE_COMPONENT(MissionBaseRegionGroup, engine::Component)
public:
    // The unit claims the group: the group it held before loses its occupant.
    void SetData(MonsterBase* unit) {
        if (MissionBaseRegionGroup* before = unit->RegionGroup(); before && before != this) before->Monster = nullptr;
        Monster = unit;
        unit->SetRegionGroup(this);
    }
    // True when free or held by a dying unit (which is then forgotten).
    bool CheckCanMoveTo() {
        MonsterBase* m = Monster.Get();
        if (m && !m->InDie()) return false;
        Monster = nullptr;
        return true;
    }

    std::vector<engine::Ref<MissionBaseRegion>> PosGroup;
    engine::Ref<MonsterBase> Monster;
    bool IsCover = false;
};
