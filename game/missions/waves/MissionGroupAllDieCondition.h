#pragma once
// Holds once every enemy of one creation event has been created and has died (at once
// when no event is configured). Stands for that event's monster group to the enemy AI.

#include <string>

#include "engine/core/Ref.h"
#include "game/missions/waves/IMissionPointSelect.h"
#include "game/missions/waves/MissionBaseCondition.h"

class MissionCreateMonsterEvent;

class MissionGroupAllDieCondition : public MissionBaseCondition, public IMissionPointSelect {
    ENGINE_COMPONENT(MissionGroupAllDieCondition, MissionBaseCondition)
public:
    static inline const std::string EditorName = "一批怪死亡";

    engine::Ref<MissionCreateMonsterEvent> CreateMonsterEvent;

    bool CheckReadied() override;
    // "一批怪死亡_【{event's node name}】", "未配置" (reported) without an event.
    void SetName() override;
    using MissionBaseCondition::SetName;
    // The group the event selected; null without an event.
    MonsterGroupData* GetSelectMonsterGroupData() override;
};
