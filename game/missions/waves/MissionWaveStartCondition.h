#pragma once
// Holds once its wave has really started (normal or debug start), the hero exists and the battle HUD's monster-info
// button has loaded.

#include <string>

#include "engine/core/Ref.h"
#include "game/missions/waves/MissionBaseCondition.h"

class MissionWaveRoot;

class MissionWaveStartCondition : public MissionBaseCondition {
    ENGINE_COMPONENT(MissionWaveStartCondition, MissionBaseCondition)
public:
    static inline const std::string EditorName = "本关开始";

    // The nearest wave root above the node (authored).
    engine::Ref<MissionWaveRoot> WaveRoot;

    void UpdateData() override;
    bool CheckReadied() override;
    void SetName() override;
    using MissionBaseCondition::SetName;
};
