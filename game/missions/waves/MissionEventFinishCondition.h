#pragma once
// Holds once an event and all of its son events have finished (at once when no event
// is configured). With debug set it logs the watched event and the creation events
// below its node once a second.

#include <string>

#include "engine/core/Ref.h"
#include "game/missions/waves/MissionBaseCondition.h"

class MissionBaseEvent;

class MissionEventFinishCondition : public MissionBaseCondition {
    ENGINE_COMPONENT(MissionEventFinishCondition, MissionBaseCondition)
public:
    static inline const std::string EditorName = "事件结束";

    engine::Ref<::MissionBaseEvent> MissionBaseEvent;
    bool debug = false;
    // Game time of the last debug report.
    float lastCheck = 0.0f;

    void OnUpdate() override;
    bool CheckReadied() override;
    // "事件结束_【{event's node name}】", "未配置" (reported) without an event.
    void SetName() override;
    using MissionBaseCondition::SetName;
};
