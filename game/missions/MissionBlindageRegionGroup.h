#pragma once
// One of the hero's cover areas of a wave: the region groups of its direct children
// (Triggers), from which enemies attack the hero at the nearest hero cover.

#include <vector>

#include "engine/core/Ref.h"
#include "game/missions/MissionBaseRegionGroup.h"
#include "game/missions/MissionBlindageObjectRoot.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/objects/SceneCover.h"
#include "game/missions/waves/MissonBaseEditor.h"

class MissionBaseRegionRoot;

class MissionBlindageRegionGroup : public MissonBaseEditor {
    ENGINE_COMPONENT(MissionBlindageRegionGroup, MissonBaseEditor)
public:
    std::vector<engine::Ref<MissionBaseRegionGroup>> Triggers;

    // The hero cover nearest to the area among the covers of its wave's cover root (the
    // current wave's when the area lies in none), else among the active covers under the
    // wave manager's shared-cover object; null when none lies within 1000 units. A cover
    // that serves both sides counts as a hero cover.
    SceneCover* FindNestedSceneCover() const;
    // Authoring: Triggers from the direct children that carry a group (their points
    // gathered too).
    void UpdateData() override;
    // Authoring view only.
    void DrawPointList(MissionBaseRegionRoot* regionRoot, const engine::Color& color) const;
};
