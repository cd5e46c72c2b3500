#pragma once
// The box-shooting win: gathers its wave root and never holds, so its events never fire.

#include <string>

#include "engine/core/Ref.h"
#include "game/missions/waves/MissionBaseCondition.h"

class MissionWaveRoot;

class MissionBoxShootWinCondition : public MissionBaseCondition {
    ENGINE_COMPONENT(MissionBoxShootWinCondition, MissionBaseCondition)
public:
    static inline const std::string EditorName = "打箱子关卡胜利条件";

    // The nearest wave root above the node (authored).
    engine::Ref<MissionWaveRoot> WaveRoot;

    void UpdateData() override;
    bool CheckReadied() override;
    void SetName() override;
    using MissionBaseCondition::SetName;
};
