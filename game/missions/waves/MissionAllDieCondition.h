#pragma once
// Holds while its wave is won by the rules of the wave's type; never for a wave without a monster region root. It can
// lapse again (an enemy created later, a grenade in flight).

#include <string>

#include "engine/core/Ref.h"
#include "game/missions/waves/MissionBaseCondition.h"

class MissionWaveRoot;

class MissionAllDieCondition : public MissionBaseCondition {
    ENGINE_COMPONENT(MissionAllDieCondition, MissionBaseCondition)
public:
    static inline const std::string EditorName = "达成关卡胜利条件";

    // The nearest wave root above the node (authored).
    engine::Ref<MissionWaveRoot> WaveRoot;

    void UpdateData() override;
    bool CheckReadied() override;
    void SetName() override;
    using MissionBaseCondition::SetName;
};
