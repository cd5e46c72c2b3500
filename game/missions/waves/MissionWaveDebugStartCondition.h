#pragma once
// Holds once its wave has started as a resumed, revived or jumped-to wave and the hero exists; never in a wave started
// by normal play.

#include <string>

#include "engine/core/Ref.h"
#include "game/missions/waves/MissionBaseCondition.h"

class MissionWaveRoot;

class MissionWaveDebugStartCondition : public MissionBaseCondition {
    ENGINE_COMPONENT(MissionWaveDebugStartCondition, MissionBaseCondition)
public:
    static inline const std::string EditorName = "跳关开始()";

    // The nearest wave root above the node (authored).
    engine::Ref<MissionWaveRoot> WaveRoot;

    void UpdateData() override;
    bool CheckReadied() override;
    void SetName() override;
    using MissionBaseCondition::SetName;
};
