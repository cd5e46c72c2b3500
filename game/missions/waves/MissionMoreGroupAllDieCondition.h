#pragma once
// Holds once every enemy of several creation events has been created and has died (at
// once for an empty list). A null entry is a configuration error the authoring step
// reports; at run time it is skipped rather than read.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/missions/waves/IMissionPointSelect.h"
#include "game/missions/waves/MissionBaseCondition.h"

class MissionCreateMonsterEvent;

class MissionMoreGroupAllDieCondition : public MissionBaseCondition, public IMissionPointSelect {
    ENGINE_COMPONENT(MissionMoreGroupAllDieCondition, MissionBaseCondition)
public:
    static inline const std::string EditorName = "多批怪死亡";

    std::vector<engine::Ref<MissionCreateMonsterEvent>> CreateMonsterEvent;

    bool CheckReadied() override;
    // "多批怪死亡_【{number of entries}】", "配置元素为空" (reported) with a null entry.
    void SetName() override;
    using MissionBaseCondition::SetName;
    // Always null: several groups stand behind it.
    MonsterGroupData* GetSelectMonsterGroupData() override;
};
