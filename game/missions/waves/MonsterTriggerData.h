#pragma once
// One spawn slot of a monster group: each creation makes one unit at it. Its direct child
// nodes are region groups, sorted by the first "_"-separated piece of their names:
//
//   Trigger1 (MonsterTriggerData)
//     Born_1  (MissionBaseRegionGroup)   where the unit appears, then its born walk
//     Random_1, Random_2                 the groups it fights from
//     Out_1                              where it leaves
//
// The lists are gathered by the authoring step and stored with the scene.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/missions/MissionBaseRegionGroup.h"
#include "game/missions/waves/MissonBaseEditor.h"

class MissionBaseRegionRoot;
class MonsterGroupData;

class MonsterTriggerData : public MissonBaseEditor {
    ENGINE_COMPONENT(MonsterTriggerData, MissonBaseEditor)
public:
    using GroupList = std::vector<engine::Ref<MissionBaseRegionGroup>>;

    // The unit is placed at the first point of the first group; then its born walk.
    GroupList Born;
    // The slot's move points, drawn by the authoring view only.
    GroupList First;
    // The groups the unit may move among while fighting.
    GroupList Random;
    // Where the unit leaves.
    GroupList Out;
    // Every region group of the child nodes, whatever its name.
    GroupList All;

    // Authoring: the five lists from the direct child nodes (each given a region group
    // when it has none); a group whose name starts with exactly "Born", "First", "Random"
    // or "Out" also gathers its points and joins that list.
    void UpdateData() override;
    void ForceUpdateData() { UpdateData(); }

    // The first point of the first Born group, or null.
    MissionBaseRegion* BornRegion() const;

    // The authoring view's drawing: no effect in the game.
    void DrawPoint(MissionBaseRegionRoot* regionRoot, MonsterGroupData* groupData, bool bSelect);
    void DrawPointList(MissionBaseRegionRoot* regionRoot, MonsterGroupData* groupData, const GroupList& list, float r,
                       float g, float b, float a, const std::string& name);
    void DrawAllPointLine(MissionBaseRegionRoot* regionRoot, bool bSelect);
};
