#include "game/missions/scene/MissionBornRegionRoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/missions/scene/MissionBlindageRegionRoot.h"

ENGINE_REGISTER_COMPONENT(MissionBornRegionRoot) { r.Field("EnterCoverType", &MissionBornRegionRoot::EnterCoverType); }

namespace {
// Up to this distance from the path's end to the first hero area the hero runs into cover,
// up to the next he jumps and rolls; farther he slides.
constexpr float RunCoverDistance = 2.0f;
constexpr float JumpRollDistance = 5.0f;
}  // namespace

ENTER_COVER_TYPE MissionBornRegionRoot::GetEnterCoverType() {
    HOTFIX(MissionBornRegionRoot, GetEnterCoverType);
    if (EnterCoverType != ENTER_COVER_TYPE::AUTO) return EnterCoverType;
    if (!WaveRootEditor && GetTransform()->Parent())
        WaveRootEditor = GetTransform()->Parent()->GetGameObject()->GetComponentInParent<MissionWaveRoot>(true);
    MissionWaveRoot* wave = WaveRootEditor.Get();
    const int count = GetTransform()->ChildCount();
    MissionBlindageRegionRoot* areas = wave ? wave->BlindageRegionRoot.Get() : nullptr;
    if (count == 0 || !areas || areas->GetTransform()->ChildCount() == 0) return ENTER_COVER_TYPE::RUN_COVER;
    const engine::Vector3 end = GetTransform()->GetChild(count - 1)->Position();
    const engine::Vector3 first = areas->GetTransform()->GetChild(0)->Position();
    const float d = engine::Vector3::Distance(first, end);
    if (d < RunCoverDistance) return ENTER_COVER_TYPE::RUN_COVER;
    if (d < JumpRollDistance) return ENTER_COVER_TYPE::JUMP_ROLL;
    return ENTER_COVER_TYPE::SLID;
}
