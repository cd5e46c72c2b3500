/*
 * Finds the hero cover closest to a cover area in play, and at authoring time gathers the region
 * groups the area owns. The search has two stages that share one running best: the covers listed
 * by a wave's cover root come first, and the shared covers under the wave manager are looked at
 * only when that stage found none. A shared cover therefore does not win over a wave cover,
 * however much nearer it is.
 */
#include "game/missions/MissionBlindageRegionGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/missions/scene/MissionBaseRegionRoot.h"

ENGINE_REGISTER_COMPONENT(MissionBlindageRegionGroup) { r.Field("Triggers", &MissionBlindageRegionGroup::Triggers); }

namespace {
// Nearer covers than this are looked for.
constexpr float SearchBound = 1000.0f;

bool ServesHero(const SceneCover* cover) { return cover->CreatureType != ::CreatureType::Monster; }
}  // namespace

SceneCover* MissionBlindageRegionGroup::FindNestedSceneCover() const {
    HOTFIX(MissionBlindageRegionGroup, FindNestedSceneCover);
    if (!GetGameObject()) return nullptr;
    const engine::Vector3 here = GetTransform()->Position();
    SceneCover* best = nullptr;
    float bestDis = SearchBound;
    const auto consider = [&](SceneCover* cover) {
        if (!cover || !cover->GetGameObject() || !ServesHero(cover)) return;
        const float dis = engine::Vector3::Distance(cover->GetTransform()->Position(), here);
        // The strict comparison keeps the first of two equally near covers and rules out a cover
        // at exactly 1000 units: distances 12, 7 and 7 give the second cover.
        if (dis < bestDis) {
            bestDis = dis;
            best = cover;
        }
    };
    MissionWaveRoot* wave = GetGameObject()->GetComponentInParent<MissionWaveRoot>(true);
    MissionWaveMgr* mgr = GetGameObject()->GetComponentInParent<MissionWaveMgr>(true);
    if (!mgr) mgr = MissionWaveMgr::WaveMgr();
    if (!wave && mgr) wave = mgr->CurWave;
    MissionBlindageObjectRoot* root = wave ? wave->BlindageObjectRoot : nullptr;
    if (!root && wave && wave->GetGameObject())
        root = wave->GetGameObject()->GetComponentInChildren<MissionBlindageObjectRoot>(true);
    if (root)
        for (const engine::Ref<SceneCover>& ref : root->SceneCovers) consider(ref.Get());
    if (best) return best;
    if (engine::GameObject* common = mgr ? mgr->CommObject.Get() : nullptr)
        for (SceneCover* cover : common->GetComponentsInChildren<SceneCover>(false)) consider(cover);
    return best;
}

void MissionBlindageRegionGroup::UpdateData() {
    HOTFIX(MissionBlindageRegionGroup, UpdateData);
    MissonBaseEditor::UpdateData();
    // Emptied before gathering, so that running the authoring step again does not list a group
    // twice.
    Triggers.clear();
    for (engine::Transform* child : GetTransform()->Children())
        if (auto* group = child->GetGameObject()->GetComponent<MissionBaseRegionGroup>()) {
            group->UpdateData();
            Triggers.push_back(group);
        }
}

void MissionBlindageRegionGroup::DrawPointList(MissionBaseRegionRoot* regionRoot, const engine::Color& color) const {
    HOTFIX(MissionBlindageRegionGroup, DrawPointList, regionRoot, color);
}
