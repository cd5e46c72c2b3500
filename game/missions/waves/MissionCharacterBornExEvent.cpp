/*
 * Places the hero for a wave and keeps the event unfinished until he has arrived. DoEvent looks up
 * the wave's points, kills leftover enemies and chooses between cover on the spot and a run along
 * the born path, with or without a jump to its start. A run ends in callbacks from the auto-move
 * and, on the new route, the cover move, which set IsFinish; they hold a Ref because the event may
 * be gone by then. WaveMgr must be gathered beforehand, since the current wave and the covers are
 * reached through it.
 */
#include "game/missions/waves/MissionCharacterBornExEvent.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterFactory.h"
#include "game/hero/Character.h"
#include "game/hero/CharacterAutoMoveMgr.h"
#include "game/hero/StateMgr.h"
#include "game/hero/ThirdPersonController.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/TimeScaleManager.h"
#include "game/missions/MissionBlindageObjectRoot.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/objects/SceneCover.h"
#include "game/missions/scene/MissionBlindageRegionRoot.h"
#include "game/missions/scene/MissionCameraPosData.h"
#include "game/missions/scene/MissionCameraTargetRoot.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/CameraMain.h"

ENGINE_REGISTER_COMPONENT(MissionCharacterBornExEvent) {
    r.Field("MoveType", &MissionCharacterBornExEvent::MoveType)
        .Field("Target", &MissionCharacterBornExEvent::Target)
        .Field("CameraTarget", &MissionCharacterBornExEvent::CameraTarget);
}

namespace {

// No cover area: every distance counts as far.
constexpr float NoAreaDistance = 1000.0f;
// The camera rig's turn speed for a jump: at once.
constexpr float JumpTurnSpeed = 3600.0f;

// Accepts null and returns null for a childless node, so a lookup that failed earlier can be
// passed straight in.
engine::Transform* FirstChild(engine::Transform* node) {
    return node && node->ChildCount() > 0 ? node->GetChild(0) : nullptr;
}

}  // namespace

void MissionCharacterBornExEvent::SetName() {
    HOTFIX(MissionCharacterBornExEvent, SetName);
    SetDelayedName(EditorName);
}

Character* MissionCharacterBornExEvent::Hero() const {
    HOTFIX(MissionCharacterBornExEvent, Hero);
    return dynamic_cast<Character*>(GamePlayer::ActiveCharacter());
}

MissionWaveRoot* MissionCharacterBornExEvent::CurrentWave() const {
    HOTFIX(MissionCharacterBornExEvent, CurrentWave);
    MissionWaveMgr* mgr = WaveMgr.Get();
    return mgr ? mgr->CurWave : nullptr;
}

void MissionCharacterBornExEvent::ReportMissing(const char* what) {
    HOTFIX(MissionCharacterBornExEvent, ReportMissing, what);
    // Compares the text, not the pointer. A reset does not clear the list, so an event that fires
    // again stays quiet about the same gap.
    if (std::find(_reported.begin(), _reported.end(), what) != _reported.end()) return;
    _reported.emplace_back(what);
    Dbg::LogError(std::string("玩家初始化: ") + what + " missing at " + NodePath());
}

void MissionCharacterBornExEvent::DoEvent() {
    HOTFIX(MissionCharacterBornExEvent, DoEvent);
    Character* hero = Hero();
    if (!hero) return;  // tried again next frame
    // This is the root the event sits under; the manager's current wave, read further down, can be
    // a different one.
    MissionWaveRoot* waveRoot = GetGameObject()->GetComponentInParent<MissionWaveRoot>(true);
    MissionBornRegionRoot* born = waveRoot ? waveRoot->BornRegionRoot.Get() : nullptr;
    MissionBlindageRegionRoot* areas = waveRoot ? waveRoot->BlindageRegionRoot.Get() : nullptr;
    MissionCameraTargetRoot* cameras = waveRoot ? waveRoot->CameraTargetRoot.Get() : nullptr;

    // The first child is both the place to jump to and the first point of the path.
    Target = FirstChild(born ? born->GetTransform() : nullptr);
    if (!Target) ReportMissing("born path");
    CameraTarget = cameras ? cameras->GetGameObject()->GetComponentInChildren<MissionCameraPosData>() : nullptr;
    if (CameraTarget) hero->GetTransform()->LookAt(CameraTarget->GetTransform()->Position());
    else ReportMissing("camera point");
    // From here on DoEvent is not entered again until a reset; IsFinish is left to the branch
    // taken below.
    PreFinish = true;
    KillAllMonster();

    MissionWaveRoot* wave = CurrentWave();
    // A missing current wave does not force a jump by itself.
    const bool force = (wave && (wave->WaveId == 1 || wave->CheckDebugStart())) || MoveType == MOVE_TYPE::FORCE_JUMP;
    const engine::Vector3 heroPos = hero->GetTransform()->Position();
    // Keeps the distance to the nearest area. Areas at 35 and 12 units give 12, so an unforced
    // hero neither takes cover here nor jumps but runs from where he stands; without areas the
    // value stays 1000 and counts as a jump.
    float d = NoAreaDistance;
    engine::Transform* areasNode = areas ? areas->GetTransform() : nullptr;
    for (int32_t i = 0; areasNode && i < areasNode->ChildCount(); ++i)
        d = std::min(d, engine::Vector3::Distance(heroPos, areasNode->GetChild(i)->Position()));

    // Exactly 2 units already means a run. The event finishes here even when no cover is found.
    if (d < EnterCoverDistance && !force) {
        hero->StateMgr()->Set(EChrState::EnableCover, true);
        if (SceneCover* cover = NearestHeroCover(heroPos)) cover->EnterCover(hero, SceneCover::ECoverSide::None);
        IsFinish = true;
        return;
    }
    // Without a path start there is nowhere to jump to, so even a forced hero stays where he is.
    if ((force || d > JumpDistance) && Target) {
        MonsterFactory::DestroyAllDeadMonster();
        if (ThirdPersonController* controller = hero->ActionController()) controller->ClearMoveToPos();
        const engine::Vector3 forward = Target->Forward();
        hero->GetTransform()->SetPosition(Target->Position());
        hero->TurnToTargetImmediate(forward);
        CameraMain* camera = CameraMain::Instance();
        // The rig is turned to the same forward as the hero, so view and hero agree after the
        // jump.
        if (camera && camera->CameraController)
            camera->CameraController->SetTargetForward(forward, JumpTurnSpeed, true, 0);
    }
    hero->OutCover();

    std::vector<engine::Vector3> posList;
    // Target is set only when born exists, so testing it also guards the born accesses in the
    // loop.
    for (int32_t i = 0; Target && i < born->GetTransform()->ChildCount(); ++i)
        posList.push_back(born->GetTransform()->GetChild(i)->Position());
    engine::Transform* toNode = FirstChild(areasNode);
    // toPos falls back to a default vector without an area; this flag tells the later steps
    // whether it is a real point.
    _hasToPos = toNode != nullptr;
    if (!toNode) ReportMissing("cover area");
    const engine::Vector3 toPos = toNode ? toNode->Position() : engine::Vector3();
    const ENTER_COVER_TYPE toType = born ? born->GetEnterCoverType() : ENTER_COVER_TYPE::RUN_COVER;
    MissionBlindageObjectRoot* objects = wave ? wave->BlindageObjectRoot : nullptr;
    // A current wave that lists its own covers takes the old route, which uses the cover the hero
    // has on arrival; otherwise the new route searches the shared covers.
    if (objects && !objects->SceneCovers.empty()) {
        RunTargetOld(std::move(posList), toPos);
    } else {
        RunTargetNew(posList, toType, toPos, waveRoot ? waveRoot->WaveId : 0);
    }
}

void MissionCharacterBornExEvent::KillAllMonster() {
    HOTFIX(MissionCharacterBornExEvent, KillAllMonster);
    Creature* hero = GamePlayer::ActiveCharacter();
    if (!hero) return;
    const ::TeamType team = hero->TeamType;
    // Dying units leave the set: kill from a copy.
    std::vector<MonsterBase*> doomed = MonsterBase::EntitySet.Find([team](MonsterBase* m) {
        const MonsterDeploy* row = m->Deploy();
        // Units without a deploy row, or with a calcWaveCount of 0 or less, are spared.
        return m->TeamType != team && row && row->calcWaveCount > 0;
    });
    for (MonsterBase* m : doomed) m->HitMgr()->SelfDie(0, false, true);
}

void MissionCharacterBornExEvent::RunTargetOld(std::vector<engine::Vector3> posList, const engine::Vector3& toPos) {
    HOTFIX(MissionCharacterBornExEvent, RunTargetOld, posList, toPos);
    if (_hasToPos) posList.push_back(toPos);
    Dbg::LogWarning("start move");
    engine::Ref<MissionCharacterBornExEvent> self(this);
    auto arrived = [self] {
        MissionCharacterBornExEvent* event = self.Get();
        if (!event) return;
        Dbg::LogWarning("move ok");
        event->StartLookAt();
        Character* hero = event->Hero();
        if (hero) {
            hero->StateMgr()->Set(EChrState::EnableCover, true);
            MissionWaveRoot* wave = event->CurrentWave();
            SceneCover* cover = hero->CurrCover();
            // A cover with another wave's id is not entered, but the event still finishes.
            if (cover && wave && cover->WaveId == wave->WaveId) cover->EnterCover(hero, SceneCover::ECoverSide::None);
        }
        event->IsFinish = true;
    };
    Character* hero = Hero();
    // No auto-move starts in these cases, so nothing would call arrived later; calling it here
    // keeps the event from hanging.
    if (!hero || posList.empty()) {
        arrived();
        return;
    }
    hero->AutoMovedMgr()->StartAutoMove(posList, arrived);
}

void MissionCharacterBornExEvent::RunTargetNew(const std::vector<engine::Vector3>& posList, ENTER_COVER_TYPE toType,
                                               const engine::Vector3& toPos, int32_t rootWaveId) {
    HOTFIX(MissionCharacterBornExEvent, RunTargetNew, posList, toType, toPos, rootWaveId);
    Dbg::LogWarning("start move");
    // Raised before the run starts, so each path out of the callbacks below has to set it back to
    // 1.
    TimeScaleManager::SetTimeScaleForRunCover(RunCoverTimeScale);
    engine::Ref<MissionCharacterBornExEvent> self(this);
    auto arrived = [self, toType, toPos, rootWaveId] {
        MissionCharacterBornExEvent* event = self.Get();
        // EndRun needs a living event; without one the factor, which is not part of the event, is
        // set back directly.
        if (!event) {
            TimeScaleManager::SetTimeScaleForRunCover(1.0f);
            return;
        }
        Dbg::LogWarning("move ok");
        // The search runs on arrival, not at the start, so covers switched on or off during the
        // run are taken into account.
        SceneCover* cover = event->_hasToPos ? event->NearestHeroCover(toPos) : nullptr;
        if (!cover) Dbg::LogError("玩家附近找不到掩体,不知道该怎么滚");
        event->StartLookAt();
        MissionWaveRoot* wave = event->CurrentWave();
        Character* hero = event->Hero();
        if (!cover || !hero || !wave || wave->WaveId != rootWaveId) {
            // No cover to move into, or the wave changed during the run: the run ends here.
            event->EndRun();
            return;
        }
        // The event finishes when the cover move reports back, not when the path ends, so the sons
        // wait for both.
        hero->MoveToTargetCover(rootWaveId, cover, toType, [self] {
            if (MissionCharacterBornExEvent* e = self.Get()) e->EndRun();
            else TimeScaleManager::SetTimeScaleForRunCover(1.0f);
        });
    };
    Character* hero = Hero();
    // With a hero but an empty path, arrived still tries the cover move from where he stands.
    if (!hero || posList.empty()) {
        arrived();
        return;
    }
    hero->AutoMovedMgr()->StartAutoMove(posList, arrived);
}

void MissionCharacterBornExEvent::EndRun() {
    HOTFIX(MissionCharacterBornExEvent, EndRun);
    TimeScaleManager::SetTimeScaleForRunCover(1.0f);
    IsFinish = true;
}

SceneCover* MissionCharacterBornExEvent::NearestHeroCover(const engine::Vector3& pos) const {
    HOTFIX(MissionCharacterBornExEvent, NearestHeroCover, pos);
    MissionWaveMgr* mgr = WaveMgr.Get();
    engine::GameObject* shared = mgr ? mgr->CommObject.Get() : nullptr;
    if (!shared) return nullptr;
    SceneCover* best = nullptr;
    // Covers 1000 units away or more are not chosen. With covers at 6, 4 and 4 units the second
    // one wins, because the third is not strictly nearer.
    float bestDistance = NoAreaDistance;
    for (SceneCover* cover : shared->GetComponentsInChildren<SceneCover>()) {
        // Covers meant for other creature types share the same parent object and must be left out.
        if (!cover->IsActiveAndEnabled() || cover->CreatureType != ::CreatureType::Character) continue;
        const float distance = engine::Vector3::Distance(pos, cover->GetTransform()->Position());
        if (distance < bestDistance) {
            bestDistance = distance;
            best = cover;
        }
    }
    return best;
}

void MissionCharacterBornExEvent::StartLookAt() {
    HOTFIX(MissionCharacterBornExEvent, StartLookAt);
    // A run that ends after its wave root was put away (the mission over, the scene left)
    // has no view to turn.
    if (!IsActiveAndEnabled()) return;
    engine::Routines::Start(*this, DoLookAt());
}

engine::Routine MissionCharacterBornExEvent::DoLookAt() {
    HOTFIX_ROUTINE(MissionCharacterBornExEvent, DoLookAt);
    co_await engine::WaitEndOfFrame();
    // Read after the wait, so a point that vanished during the frame ends the routine without
    // moving the camera.
    MissionCameraPosData* point = CameraTarget.Get();
    if (!point) co_return;
    CameraMain::LookAtPos(point->GetTransform()->Position() + engine::Vector3::Up * point->High);
}
