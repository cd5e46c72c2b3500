#pragma once
// The switch to the next wave: starts the wave whose id follows the current one; when
// there is none the mission is won with the last wave's id (the versus mode only reports
// it, the box-shooting mode ends its run). The endless run switches to its next stage.

#include <string>

#include "game/missions/waves/MissionBaseEvent.h"

class MissionStarNextWave : public MissionBaseEvent {
    ENGINE_COMPONENT(MissionStarNextWave, MissionBaseEvent)
public:
    static inline const std::string EditorName = "开始下一关";

    void SetName() override;
    using MissionBaseEvent::SetName;
    void DoEvent() override;
};
