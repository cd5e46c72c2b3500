/*
 * Collects the box-throw pairs among the direct children and draws one at random, remembering the
 * last index so that the next draw can avoid it.
 */
#include "game/missions/scene/MissionBoxVectorRegionRoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(MissionBoxVectorRegionRoot) {
    r.Field("pointPairList", &MissionBoxVectorRegionRoot::pointPairList);
}

void MissionBoxVectorRegionRoot::UpdateData() {
    HOTFIX(MissionBoxVectorRegionRoot, UpdateData);
    MissionBaseRegionRoot::UpdateData();
    pointPairList.clear();
    for (engine::Transform* child : GetTransform()->Children())
        if (auto* pair = child->GetGameObject()->GetComponent<BoxThrowData>()) pointPairList.push_back(pair);
}

BoxThrowData* MissionBoxVectorRegionRoot::GetRandomPointPair() {
    HOTFIX(MissionBoxVectorRegionRoot, GetRandomPointPair);
    const int32_t count = static_cast<int32_t>(pointPairList.size());
    if (count == 0) {
        engine::Log::Error("MissionBoxVectorRegionRoot: no box-throw pair under " + NodePath());
        return nullptr;
    }
    // Drawn again until it differs from the last index: with three pairs and a last index of 1,
    // the result is 0 or 2. Before the first draw the last index is -1 and excludes nothing.
    int32_t index = engine::Random::Range(0, count);
    // A single pair cannot differ from the last one.
    if (count > 1)
        while (_lastPairIndex != -1 && index == _lastPairIndex) index = engine::Random::Range(0, count);
    // An index is kept, not the pair, so UpdateData may put another pair in the excluded slot.
    _lastPairIndex = index;
    return pointPairList[index].Get();
}
