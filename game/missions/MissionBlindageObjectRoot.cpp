/*
 * Prepares the covers of a wave: which side each belongs to, its hit points, its shield factor and
 * its standing slots. DoReset is the main path. It first runs ResetWaveCover, which sets hit
 * points on the root's own covers and then fits the covers shared between waves to the current
 * wave's areas, and afterwards resets the listed objects. UpdateData fills those lists beforehand,
 * split into hero and enemy objects.
 */
#include "game/missions/MissionBlindageObjectRoot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/config/MissionDeploy.h"
#include "game/kernel/ABMgr.h"
#include "game/missions/DifficultyMgr.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/objects/FracturedChunk.h"
#include "game/missions/scene/MissionBlindageRegionRoot.h"

ENGINE_REGISTER_COMPONENT(MissionBlindageObjectRoot) {
    r.Field("SceneCovers", &MissionBlindageObjectRoot::SceneCovers)
        .Field("ChrFracturedObjects", &MissionBlindageObjectRoot::ChrFracturedObjects)
        .Field("MonsterFracturedObjects", &MissionBlindageObjectRoot::MonsterFracturedObjects);
}

namespace {

constexpr int32_t HeroCoverLayer = 10;
constexpr int32_t EnemyCoverLayer = 11;
// Hero areas farther than this are not looked at.
constexpr float SearchBound = 1000.0f;

// Walks the whole subtree so that colliders on deeper children change sides together with the
// root.
void SetLayerBelow(engine::GameObject* go, int32_t layer) {
    go->SetLayer(layer);
    for (engine::Transform* child : go->GetTransform()->Children()) SetLayerBelow(child->GetGameObject(), layer);
}

}  // namespace

// The root found by FindWaveRoot wins over the manager's current wave; callers must cope with null
// when there is neither.
MissionWaveRoot* MissionBlindageObjectRoot::Wave() {
    HOTFIX(MissionBlindageObjectRoot, Wave);
    if (MissionWaveRoot* wave = FindWaveRoot()) return wave;
    MissionWaveMgr* mgr = MissionWaveMgr::WaveMgr();
    return mgr ? mgr->CurWave : nullptr;
}

void MissionBlindageObjectRoot::OnStart() {
    HOTFIX(MissionBlindageObjectRoot, OnStart);
    MissionBaseRegionRoot::OnStart();
    WaveRootEditor = GetGameObject()->GetComponentInParent<MissionWaveRoot>(true);
    // Without a wave root among the parents the covers keep the WaveId they already have.
    if (MissionWaveRoot* wave = WaveRootEditor.Get())
        for (const engine::Ref<SceneCover>& ref : SceneCovers)
            if (SceneCover* cover = ref.Get()) cover->WaveId = wave->WaveId;
}

void MissionBlindageObjectRoot::UpdateData() {
    HOTFIX(MissionBlindageObjectRoot, UpdateData);
    MissionBaseRegionRoot::UpdateData();
    MissionWaveRoot* wave = GetGameObject()->GetComponentInParent<MissionWaveRoot>(true);
    SceneCovers.clear();
    for (SceneCover* cover : GetGameObject()->GetComponentsInChildren<SceneCover>(true)) {
        if (wave) cover->WaveId = wave->WaveId;
        SceneCovers.push_back(cover);
    }
    // Both lists are rebuilt from scratch. One hero cover anywhere below an object puts it in the
    // hero list; an object with no cover at all lands in the enemy list.
    ChrFracturedObjects.clear();
    MonsterFracturedObjects.clear();
    for (FracturedObject* obj : GetGameObject()->GetComponentsInChildren<FracturedObject>(true)) {
        const std::vector<SceneCover*> covers = obj->GetGameObject()->GetComponentsInChildren<SceneCover>(true);
        const bool hero = std::any_of(covers.begin(), covers.end(),
                                      [](const SceneCover* c) { return c->CreatureType == ::CreatureType::Character; });
        (hero ? ChrFracturedObjects : MonsterFracturedObjects).push_back(obj);
    }
}

void MissionBlindageObjectRoot::DoReset() {
    HOTFIX(MissionBlindageObjectRoot, DoReset);
    FindWaveRoot();
    // Comes first so that MaxHp and CurrHp are already those of the new wave when the objects are
    // reset below.
    ResetWaveCover();
    for (const engine::Ref<FracturedObject>& ref : MonsterFracturedObjects)
        if (FracturedObject* obj = ref.Get()) obj->DoReset(0);
    // The hero's cover shield applies to hero objects alone; enemy objects are reset with 0.
    const float f = GetChrBuffAddShieldFac();
    for (const engine::Ref<FracturedObject>& ref : ChrFracturedObjects)
        if (FracturedObject* obj = ref.Get()) obj->DoReset(f);
}

float MissionBlindageObjectRoot::GetChrBuffAddShieldFac() const {
    HOTFIX(MissionBlindageObjectRoot, GetChrBuffAddShieldFac);
    Creature* hero = GamePlayer::ActiveCharacter();
    FightTriggerMgr* trigger = hero ? hero->Trigger() : nullptr;
    // Without a hero or its trigger manager the result is 0, so covers get no bonus.
    return trigger ? trigger->OnCalcCoverShield() : 0.0f;
}

void MissionBlindageObjectRoot::RefreshChrCoverShield() {
    HOTFIX(MissionBlindageObjectRoot, RefreshChrCoverShield);
    const float f = GetChrBuffAddShieldFac();
    for (const engine::Ref<FracturedObject>& ref : ChrFracturedObjects)
        if (FracturedObject* obj = ref.Get()) obj->RefreshShiled(f);
}

// Works from the authored hit points each time, so repeated calls do not compound the factors. It
// also refills CurrHp, so a call in mid-fight would restore a damaged cover. The chrFactor has no
// effect on enemy covers.
void MissionBlindageObjectRoot::SetCoverHp(FracturedObject* obj, const SceneCover* cover, const MissionWaveDeploy* wave,
                                           float chrFactor) {
    HOTFIX_STATIC(MissionBlindageObjectRoot, SetCoverHp, obj, cover, wave, chrFactor);
    // A wave without its row keeps the authored hit points (factors 1).
    const float monsterFactor = wave ? wave->monsterCoverHpFactor : 1.0f;
    const float characterFactor = wave ? wave->characterCoverHpFactor : 1.0f;
    if (cover->CreatureType == ::CreatureType::Monster) {
        obj->MaxHp = engine::TruncToI32(static_cast<float>(obj->Mons_MaxHp) * monsterFactor);
    } else {
        const float plain = characterFactor * static_cast<float>(obj->Char_MaxHp);
        // With 1000 authored points, a wave factor of 1.25 and a chrFactor of 1.5 the result is
        // 1875. The fraction is cut off, not rounded, so regrouping the float products could
        // change the result by one.
        obj->MaxHp = engine::TruncToI32(chrFactor * plain);
    }
    obj->CurrHp = obj->MaxHp;
}

void MissionBlindageObjectRoot::ResetWaveCover() {
    HOTFIX(MissionBlindageObjectRoot, ResetWaveCover);
    if (!GetGameObject()) return;
    MissionWaveMgr* mgr = GetGameObject()->GetComponentInParent<MissionWaveMgr>(true);
    if (!mgr) mgr = MissionWaveMgr::WaveMgr();
    engine::GameObject* common = mgr ? mgr->CommObject.Get() : nullptr;

    MissionWaveRoot* waveRoot = Wave();
    const int32_t waveId = waveRoot ? waveRoot->WaveId : 0;
    Mission* mission = Mission::ActiveMission();
    const MissionDeploy* deploy = mission ? mission->MissionDeploy() : nullptr;
    const MissionWaveDeploy* wave = deploy ? MissionWaveDeploy::GetDeployByWaveId(deploy->id, waveId) : nullptr;
    // Without a mission row the count is 1, which skips the difficulty ramp below.
    const int32_t n = deploy ? deploy->WaveCount : 1;

    float factor = 1.0f;
    // A single wave would make n - 1 zero in the division below. Test group B keeps the factor at
    // 1 as well.
    if (n != 1 && ABMgr::GetAB() != ABTest_AB::B) {
        // The factor grows linearly over the waves: in wave 3 of 5 with coverHP 2 and coverGrow
        // 1.5, the progress is 2 / 4 = 0.5, the ramp gives 1.25 and the factor is 2.5.
        if (std::unique_ptr<DifficultyDeploy> diff = DifficultyMgr::GetDifficultyDeploy(0))
            factor = diff->coverHP * engine::Mathf::Lerp(1.0f, diff->coverGrow,
                                                         static_cast<float>(waveId - 1) / static_cast<float>(n - 1));
    }

    // Inactive objects of this root are passed over, but a cover may be inactive below an active
    // object. The first cover found decides which side's hit points apply.
    for (FracturedObject* obj : GetGameObject()->GetComponentsInChildren<FracturedObject>(false)) {
        SceneCover* cover = obj->GetGameObject()->GetComponentInChildren<SceneCover>(true);
        if (!cover) continue;
        SetCoverHp(obj, cover, wave, factor);
        cover->WaveId = waveId;
    }

    if (!common) return;
    MissionBlindageRegionRoot* areas = waveRoot ? waveRoot->BlindageRegionRoot.Get() : nullptr;
    // Inactive objects must be included here: one that was hidden for an earlier wave has to be
    // found again when a later wave needs it.
    for (FracturedObject* obj : common->GetComponentsInChildren<FracturedObject>(true)) {
        const engine::Vector3 at = obj->GetTransform()->Position();
        // Stays at the bound when the wave has no areas. Otherwise it ends as the distance to the
        // nearest area, and disPos is that area's position; on a tie the earlier child wins.
        float minDis = SearchBound;
        engine::Vector3 disPos;
        if (areas)
            for (engine::Transform* area : areas->GetTransform()->Children()) {
                const float dis = engine::Vector3::Distance(area->Position(), at);
                if (dis < minDis) {
                    minDis = dis;
                    disPos = area->Position();
                }
            }
        if (minDis < SharedCoverRange) {
            if (SceneCover* cover = obj->GetGameObject()->GetComponentInChildren<SceneCover>(true)) {
                // Must precede SetCoverHp, because it may switch the cover's side and with it the
                // authored hit points and factors that apply.
                ResetCover(cover, minDis, disPos);
                SetCoverHp(obj, cover, wave, factor);
                cover->WaveId = waveId;
            }
            obj->DoReset(0);
            obj->GetGameObject()->SetActive(true);
        } else {
            // No area of this wave is close enough, so the shared object is hidden until a later
            // pass brings it back.
            obj->GetGameObject()->SetActive(false);
        }
    }
}

// Assigns a shared cover to the hero or the enemies by its distance to the nearest area, then
// chooses the pair of slots to use and fits the box collider to them.
void MissionBlindageObjectRoot::ResetCover(SceneCover* cover, float minDis, const engine::Vector3& disPos) {
    HOTFIX(MissionBlindageObjectRoot, ResetCover, cover, minDis, disPos);
    if (!cover || !cover->GetGameObject()) return;
    engine::Transform* parent = cover->GetTransform()->Parent();
    engine::Transform* left1 = cover->ChrLeft1.Get();
    engine::Transform* right2 = cover->ChrRight2.Get();
    // These two slots are the reference for both sides' choice, so they are required even for an
    // enemy cover. Returning here leaves side, layer and slots untouched.
    if (!left1 || !right2) {
        engine::Log::Error("掩体8个点配置错误" + (parent ? parent->GetGameObject()->Name() : std::string()));
        return;
    }
    // The parent is preferred so that the cover's siblings change layer along with it.
    engine::GameObject* layered = parent ? parent->GetGameObject() : cover->GetGameObject();
    const float toLeft1 = engine::Vector3::Distance(left1->Position(), disPos);
    const float toRight2 = engine::Vector3::Distance(right2->Position(), disPos);
    engine::Transform* a = nullptr;
    engine::Transform* b = nullptr;
    engine::Transform* hud = nullptr;
    if (minDis < HeroCoverRange) {
        // The layer walk is skipped when the side stays the same, so the layers are taken to match
        // CreatureType already.
        if (cover->CreatureType != ::CreatureType::Character) {
            cover->CreatureType = ::CreatureType::Character;
            SetLayerBelow(layered, HeroCoverLayer);
        }
        // The hero gets the slots on the side facing the area: distances 3 to ChrLeft1 and 5 to
        // ChrRight2 choose ChrLeft1 and ChrRight1. A tie takes the second pair.
        if (toLeft1 < toRight2) {
            a = left1;
            b = cover->ChrRight1.Get();
            hud = cover->LowHudPos1.Get();
        } else {
            a = cover->ChrLeft2.Get();
            b = right2;
            hud = cover->LowHudPos2.Get();
        }
    } else {
        if (cover->CreatureType != ::CreatureType::Monster) {
            cover->CreatureType = ::CreatureType::Monster;
            SetLayerBelow(layered, EnemyCoverLayer);
        }
        // The comparison is reversed for enemies: the first pair is used when ChrLeft1 is the
        // farther reference, so distances 3 and 5 choose the second pair here.
        if (toLeft1 > toRight2) {
            a = cover->MonsterLeft1.Get();
            b = cover->MonsterRight1.Get();
        } else {
            a = cover->MonsterLeft2.Get();
            b = cover->MonsterRight2.Get();
        }
    }
    cover->LowLeftPos = a;
    cover->LowRightPos = b;
    // Null for an enemy cover, which clears the HUD position left from a time as a hero cover.
    cover->LowHudPos = hud;
    if (MissionWaveRoot* wave = Wave()) cover->WaveId = wave->WaveId;
    auto* box = cover->GetGameObject()->GetComponent<engine::BoxCollider>();
    // The slots' local positions serve directly as collider coordinates, which fits as long as the
    // slots sit in the cover's own space. Slots at (-1, 0, 0.5) and (1, 0, 0.5) give centre (0, 0,
    // 0.5) and size (2.5, 1, 0.5); the added 0.5 keeps the box from going flat when both share an
    // axis value.
    if (box && a && b) {
        const engine::Vector3 pa = a->LocalPosition();
        const engine::Vector3 pb = b->LocalPosition();
        box->SetCenter({(pa.x + pb.x) * 0.5f, 0, (pa.z + pb.z) * 0.5f});
        box->SetSize({std::abs(pa.x - pb.x) + 0.5f, 1.0f, std::abs(pa.z - pb.z) + 0.5f});
    }
}
