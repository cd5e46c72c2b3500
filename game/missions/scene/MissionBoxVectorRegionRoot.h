#pragma once
// A wave's box-throw pairs: its direct children that carry a BoxThrowData. The box-throw
// event draws a pair at random, never the same pair twice running.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "game/missions/scene/BoxThrowData.h"
#include "game/missions/scene/MissionBaseRegionRoot.h"

class MissionBoxVectorRegionRoot : public MissionBaseRegionRoot {
    ENGINE_COMPONENT(MissionBoxVectorRegionRoot, MissionBaseRegionRoot)
public:
    std::vector<engine::Ref<BoxThrowData>> pointPairList;

    void UpdateData() override;
    // A random pair other than the last one drawn; a single pair every time; null (logged)
    // without pairs.
    BoxThrowData* GetRandomPointPair();

private:
    int32_t _lastPairIndex = -1;
};
