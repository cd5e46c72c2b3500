/*
 * Declares a wave condition with no authored fields of its own; it overrides just the readiness
 * check and the display name.
 */
#pragma once
// Holds once the hero exists.

#include <string>

#include "game/missions/waves/MissionBaseCondition.h"

class MissionChrCreateCompleteCondition : public MissionBaseCondition {
    ENGINE_COMPONENT(MissionChrCreateCompleteCondition, MissionBaseCondition)
public:
    static inline const std::string EditorName = "等待主角创建完毕";

    bool CheckReadied() override;
    void SetName() override;
    using MissionBaseCondition::SetName;
};
