#pragma once
// A place of a wave that one enemy at a time occupies, made of one or more points (one per
// direct child, in child order). The enemy AI claims it with SetData and asks CheckCanMoveTo
// before walking there; a group of a single point right behind a cover is a cover group.
//
//   if (group->CheckCanMoveTo()) group->SetData(unit);  // the unit's former group is freed

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/enemies/MonsterBase.h"
#include "game/missions/MissionBaseRegion.h"

class MissionBaseRegionGroup : public engine::Component {
    ENGINE_COMPONENT(MissionBaseRegionGroup, engine::Component)
public:
    // The unit claims the group (IsCover is worked out again): the group it held before
    // loses its occupant.
    void SetData(MonsterBase* monster);
    // True when free or held by a dying unit (which is then forgotten).
    bool CheckCanMoveTo();
    // A single point with a cover (layers 10 and 11) within 1 unit of it on the main
    // camera's side; false for any other number of points or without a main camera.
    bool CheckIsCover() const;
    // Authoring: PosGroup from the direct children, each given a point when it lacks one.
    void UpdateData();

    std::vector<engine::Ref<MissionBaseRegion>> PosGroup;
    engine::Ref<MonsterBase> Monster;
    bool IsCover = false;
};
