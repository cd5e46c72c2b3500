#pragma once
// One monster group of a wave: the spawn slots (MonsterTriggerData) of its direct child
// nodes. A creation event makes one unit at each of them; the endless and versus plans
// pick groups by GroupDataType, the kind of enemy the group suits.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "game/missions/waves/IMissionPointSelect.h"
#include "game/missions/waves/MissonBaseEditor.h"
#include "game/missions/waves/MonsterTriggerData.h"

class MissionBaseRegionRoot;

class MonsterGroupData : public MissonBaseEditor, public IMissionPointSelect {
    ENGINE_COMPONENT(MonsterGroupData, MissonBaseEditor)
public:
    // The group's spawn slots, in child order (authored).
    std::vector<engine::Ref<MonsterTriggerData>> Triggers;
    // Draw the group's points in the authoring view.
    bool bShowPoint = false;
    // The kind of enemy the group suits (the monster row's GroupDataType).
    int32_t GroupDataType = 0;

    void OnStart() override;
    // Authoring: Triggers from the direct child nodes.
    void UpdateData() override;
    MonsterGroupData* GetSelectMonsterGroupData() override { return this; }

    void DrawPoint(MissionBaseRegionRoot* regionRoot, bool bSelect);
    void ShowPoint(bool show) { bShowPoint = show; }
    int32_t GetSumMonsterCount() const { return static_cast<int32_t>(Triggers.size()); }
    bool IsAllDie() const { return true; }
};
