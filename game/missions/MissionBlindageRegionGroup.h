#pragma once
// The region groups at one of the hero's covers: the groups from which enemies attack
// that cover (Triggers), and the cover itself. Header only; the missions subsystem
// authors them.

#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/missions/MissionBaseRegionGroup.h"
#include "game/missions/MissionBlindageObjectRoot.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/SceneCover.h"

class MissionBlindageRegionGroup : public engine::Component {
    ENGINE_COMPONENT(MissionBlindageRegionGroup, engine::Component)
public:
    std::vector<engine::Ref<MissionBaseRegionGroup>> Triggers;

    // The current wave's cover nearest to this group, or null without a wave or covers.
    SceneCover* FindNestedSceneCover() const {
        MissionWaveMgr* mgr = MissionWaveMgr::WaveMgr();
        MissionWaveRoot* wave = mgr ? mgr->CurWave : nullptr;
        if (!wave || !wave->BlindageObjectRoot) return nullptr;
        const engine::Vector3 here = GetGameObject()->GetTransform()->Position();
        SceneCover* best = nullptr;
        float bestSqr = std::numeric_limits<float>::max();
        for (const engine::Ref<SceneCover>& ref : wave->BlindageObjectRoot->SceneCovers) {
            SceneCover* cover = ref.Get();
            if (!cover) continue;
            const float sqr = (cover->GetGameObject()->GetTransform()->Position() - here).SqrMagnitude();
            if (sqr < bestSqr) {
                bestSqr = sqr;
                best = cover;
            }
        }
        return best;
    }
};
