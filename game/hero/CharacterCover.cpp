// The hero's walking and cover operations: move commands, crouching, entering and leaving
// covers, the roll to a neighbouring cover, the scripted run into a target cover at a
// wave's start, and the search for a new cover when the current one breaks.

#include <memory>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/core/ScratchList.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/hero/Character.h"
#include "game/hero/CharacterAutoMoveMgr.h"
#include "game/hero/CharacterShootMgr.h"
#include "game/hero/StateMgr.h"
#include "game/hero/ThirdPersonController.h"
#include "game/hero/input/Operator.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/GameUtility.h"
#include "game/kernel/MathUtility.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/missions/MissionBlindageObjectRoot.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/objects/SceneCover.h"

namespace {

using EFullActionType = ThirdPersonParam::EFullActionType;

// The buff a roll gives the hero.
constexpr int32_t RollBuffId = 4;
constexpr float RollMoveTime = 0.928f;
constexpr float RollSettleTime = 0.11f;
// A roll never picks a cover this far (squared, horizontally) or farther.
constexpr float RollSearchBound = 100000.0f;
// Stand points are put on the ground found by a ray from this high above them.
constexpr float GroundProbeHeight = 10.0f;

int32_t CurWaveId() {
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    return waves && waves->CurWave ? waves->CurWave->WaveId : 0;
}

// Whether the cover lies on a side of the facing (more than the roll limit off it), and
// which: left when the turn from the facing to the cover is counter-clockwise seen from
// above (or none at all).
bool LiesOnSide(const engine::Vector3& heroPos, const engine::Vector3& facing, const SceneCover* cover, bool& inLeft) {
    const engine::Vector3 toCover = cover->Position() - heroPos;
    return GameUtility::CheckForwardInLeftOrRight(toCover, facing, Character::CoverRollAngelLimit, inLeft);
}

// The cover's stand point of that side, on the ground (height 0 when no ground is hit).
engine::Vector3 GroundedStandPos(const SceneCover* cover, bool inLeft, const engine::Vector3& heroPos) {
    engine::Vector3 target = cover->GetStandPos(inLeft, heroPos);
    target.y = GameUtility::GetGroundY(target, GroundProbeHeight, true);
    return target;
}

}  // namespace

// ---- Walking ----

void Character::DoMove(const engine::Vector3& toward, float moveForce) {
    HOTFIX(Character, DoMove, toward, moveForce);
    _moveForward = engine::Vector3(toward.x, 0, toward.z).Normalized();
    ActionController()->OnMove(moveForce, 1.0f);
    // On a touch screen, walking ends aiming.
    if (CheckIsSelf() && Operator::CurOperator == EOperator::Mobile) ShootMgr()->EndAiming();
}

void Character::SetMove(bool inMove, const engine::Vector3& moveForward) {
    HOTFIX(Character, SetMove, inMove, moveForward);
    _moveForward = moveForward;
    ActionController()->OnMove(inMove ? 1.0f : 0.0f, 1.0f);
}

void Character::StopMove() {
    HOTFIX(Character, StopMove);
    _moveForward = engine::Vector3();
    ActionController()->OnStopMove();
}

bool Character::InMove() {
    HOTFIX(Character, InMove);
    return ActionController()->InMove();
}

bool Character::CanMove() {
    HOTFIX(Character, CanMove);
    if (InDie() || SelfPause()) return false;
    return StateMgr()->CanMove();
}

bool Character::CanTurn() {
    HOTFIX(Character, CanTurn);
    return StateMgr()->CanMoveTurn() && !InDie() && !StateMgr()->InAiming();
}

void Character::TurnToTarget(const engine::Vector3& lookToward) {
    HOTFIX(Character, TurnToTarget, lookToward);
    ActionController()->TurnToTarget(lookToward, false, 15.0f);
}

void Character::TurnToTargetImmediate(const engine::Vector3& lookToward) {
    HOTFIX(Character, TurnToTargetImmediate, lookToward);
    ActionController()->TurnToTarget(lookToward, true, 15.0f);
}

void Character::Crouch() {
    HOTFIX(Character, Crouch);
    _inCrouch = !_inCrouch;
    if (_inCrouch) ActionController()->EnterCrouch();
    else ActionController()->EndCrouch();
}

void Character::EndCrouch() {
    HOTFIX(Character, EndCrouch);
    ActionController()->EndCrouch();
}

// ---- Entering and leaving cover ----

bool Character::CoverIsBreak() {
    HOTFIX(Character, CoverIsBreak);
    return _currCover && _currCover->Disable();
}

void Character::EnterCoverData(SceneCover* cover) {
    HOTFIX(Character, EnterCoverData, cover);
    // Walking into a first cover drops the queued scripted moves without their callbacks.
    if (!_currCover) ActionController()->MoveToPosList().clear();
    _currCover = cover;
}

void Character::ExitCoverData(SceneCover* cover) {
    HOTFIX(Character, ExitCoverData, cover);
    if (_currCover == cover) _currCover = nullptr;
}

void Character::EnterCover(bool coverL, bool coverDisable, const engine::Vector3& forward,
                           const engine::Vector3& standPos, SceneCover* cover) {
    HOTFIX(Character, EnterCover, coverL, coverDisable, forward, standPos, cover);
    if (!StateMgr()->CanEnterCover()) return;
    _currCover = cover;
    StopMove();
    StateMgr()->Set(EChrState::InCover, true);
    _curCoverFoward = forward;
    if (coverDisable) {
        ActionController()->EndCover();
        TurnToTarget(forward);
    } else {
        // The pose walks the hero to the stand point: a scripted move the late call serves.
        CameraMain::EnsureLateCall();
        ActionController()->EnterCover(coverL, forward, standPos);
    }
    AutoMovedMgr()->BreakAutoMove();
}

bool Character::OutCover() {
    HOTFIX(Character, OutCover);
    StateMgr()->Set(EChrState::InCover, false);
    ActionController()->EndCover();
    if (_currCover) _currCover->OutCover(this);
    _currCover = nullptr;
    return true;
}

void Character::ChangeCover(SceneCover* newCover, bool bLeft) {
    HOTFIX(Character, ChangeCover, newCover, bLeft);
    _currCover = newCover;
    if (newCover) newCover->EnterCover(this, bLeft ? SceneCover::ECoverSide::Left : SceneCover::ECoverSide::Right);
    Trigger()->AfterChangeCover();
}

// ---- Candidates and rolls ----

std::vector<SceneCover*>& Character::GetNear10MCovers() {
    HOTFIX(Character, GetNear10MCovers);
    _sceneCovers.clear();
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    if (!waves) return _sceneCovers;
    if (MissionWaveRoot* wave = waves->CurWave; wave && wave->BlindageObjectRoot) {
        for (const engine::Ref<SceneCover>& ref : wave->BlindageObjectRoot->SceneCovers)
            if (SceneCover* cover = ref.Get(); cover && cover->CreatureType == CreatureType)
                _sceneCovers.push_back(cover);
    }
    if (!_sceneCovers.empty()) return _sceneCovers;
    if (engine::GameObject* common = waves->CommObject.Get()) {
        // Into a kept list: the cover buttons ask every frame.
        engine::ScratchList<engine::Component*> found;
        common->GetComponentsInChildren(SceneCover::StaticType(), *found);
        for (engine::Component* c : *found)
            if (auto* cover = static_cast<SceneCover*>(c); cover->CreatureType == CreatureType)
                _sceneCovers.push_back(cover);
    }
    return _sceneCovers;
}

void Character::CheckCanChangeCover(bool& canLeft, bool& canRight) {
    HOTFIX(Character, CheckCanChangeCover, canLeft, canRight);
    canLeft = false;
    canRight = false;
    if (!_currCover || !StateMgr()->CanCoverMove()) return;
    const engine::Vector3 heroPos = GetTransform()->Position();
    for (SceneCover* cover : GetNear10MCovers()) {
        bool inLeft = false;
        if (cover == _currCover || !LiesOnSide(heroPos, _curCoverFoward, cover, inLeft)) continue;
        (inLeft ? canLeft : canRight) = true;
        if (canLeft && canRight) return;
    }
}

void Character::MoveToNearCover(bool bLeft) {
    HOTFIX(Character, MoveToNearCover, bLeft);
    if (InDie() || !_currCover || !StateMgr()->CanCoverMove()) return;
    const engine::Vector3 heroPos = GetTransform()->Position();
    SceneCover* chosen = nullptr;
    float best = RollSearchBound;
    for (SceneCover* cover : GetNear10MCovers()) {
        bool inLeft = false;
        if (cover == _currCover || !LiesOnSide(heroPos, _curCoverFoward, cover, inLeft) || inLeft != bLeft) continue;
        const float d = MathUtility::SqrDistanceXZ(heroPos, cover->Position());
        if (d < best) {
            best = d;
            chosen = cover;
        }
    }
    if (!chosen) return;
    const engine::Vector3 target = GroundedStandPos(chosen, bLeft, heroPos);

    // CurrCover keeps naming the old cover until the roll ends; it no longer lists the hero.
    StateMgr()->Set(EChrState::InCoverMove, true);
    _currCover->OutCover(this);
    MissionAutoPlayMgr::PauseAutoPlay();
    if (StateMgr()->Has(EChrState::Aiming)) {
        ShootMgr()->EndAiming();
        ShootMgr()->StopShoot();
    }
    BuffMgr()->Add(RollBuffId, this, 0, nullptr);

    ThirdPersonController* controller = ActionController();
    controller->PlayFullBodyAction(bLeft ? EFullActionType::RollLeft : EFullActionType::RollRight, 1.0f);
    controller->SetCoverLeft(bLeft);
    CameraMain::EnsureLateCall();
    engine::Ref<Character> self(this);
    engine::Ref<SceneCover> next(chosen);
    controller->MoveToPosByTime(target, RollMoveTime, [self, next, bLeft] {
        engine::Tweens::DelayedCall(RollSettleTime, [self, next, bLeft] {
            Character* hero = self.Get();
            if (!hero) return;
            hero->StateMgr()->Set(EChrState::InCoverMove, false);
            hero->ChangeCover(next.Get(), bLeft);
            MissionAutoPlayMgr::ContinueAutoPlay();
        });
    });
}

void Character::MoveToTargetCover(int32_t rootWaveId, SceneCover* resultCover, ENTER_COVER_TYPE toType,
                                  std::function<void()> callback) {
    HOTFIX(Character, MoveToTargetCover, rootWaveId, resultCover, toType, callback);
    // The mission found no cover (and said so): the run has nowhere to go, but the event
    // waiting on the callback must still finish.
    if (!resultCover) {
        StateMgr()->Set(EChrState::InTargetCoverMove, false);
        if (callback) callback();
        return;
    }
    StateMgr()->Set(EChrState::InTargetCoverMove, true);

    EFullActionType action = EFullActionType::Slid;
    float moveTime = 1.2f;
    switch (toType) {
        case ENTER_COVER_TYPE::RUN_COVER:
            TurnToTarget(resultCover->GetDir());
            action = EFullActionType::RunCoverR;
            moveTime = 0.5f;
            break;
        case ENTER_COVER_TYPE::JUMP_ROLL: {
            // Turns, over the roll, from the active hero's facing now to along the cover.
            Creature* active = GamePlayer::ActiveCharacter();
            engine::Transform* from = active ? active->GetTransform() : GetTransform();
            const engine::Vector3 startForward = from->Forward();
            const engine::Vector3 coverDir = resultCover->GetDir();
            auto progress = std::make_shared<float>(0.0f);
            engine::Ref<Character> self(this);
            engine::Tweens::To([progress] { return *progress; }, [progress](float v) { *progress = v; }, 1.0f, 1.2f,
                               this)
                .OnUpdate([self, progress, startForward, coverDir] {
                    if (Character* hero = self.Get())
                        hero->TurnToTarget(engine::Vector3::Lerp(startForward, coverDir, *progress));
                });
            action = EFullActionType::JumpRoll;
            break;
        }
        case ENTER_COVER_TYPE::SLID: TurnToTarget(resultCover->GetDir()); break;
        default: break;
    }
    const engine::Vector3 target = GroundedStandPos(resultCover, false, GetTransform()->Position());

    MissionAutoPlayMgr::PauseAutoPlay();
    if (StateMgr()->Has(EChrState::Aiming)) {
        ShootMgr()->EndAiming();
        ShootMgr()->StopShoot();
    }
    ThirdPersonController* controller = ActionController();
    controller->PlayFullBodyAction(action, 1.0f);
    controller->SetCoverLeft(false);
    controller->SetNearCover(true);
    CameraMain::EnsureLateCall();
    engine::Ref<Character> self(this);
    engine::Ref<SceneCover> cover(resultCover);
    controller->MoveToPosByTime(target, moveTime, [self, cover, rootWaveId, callback = std::move(callback)] {
        Character* hero = self.Get();
        if (!hero) return;
        hero->StateMgr()->Set(EChrState::InTargetCoverMove, false);
        MissionAutoPlayMgr::ContinueAutoPlay();
        hero->StateMgr()->Set(EChrState::EnableCover, true);
        // A wave that ended on the way leaves the hero out of its cover.
        if (SceneCover* c = cover.Get(); c && rootWaveId == CurWaveId())
            c->EnterCover(hero, SceneCover::ECoverSide::Right);
        if (callback) callback();
    });
}

// ---- A broken cover ----

void Character::OnCoverBreak() {
    HOTFIX(Character, OnCoverBreak);
    if (InDie()) return;
    StopMove();
    AutoMovedMgr()->BreakAutoMove();
    engine::Routines::Start(*this, TryAutoMoveCover());
}

engine::Routine Character::TryAutoMoveCover() {
    HOTFIX_ROUTINE(Character, TryAutoMoveCover);
    const int32_t waveId = CurWaveId();
    co_await engine::WaitUntil([this] { return StateMgr()->CanCoverMove(); });
    if (CurWaveId() != waveId) co_return;
    if (!AutoMoveCover()) ActionController()->EndCover();
}

bool Character::AutoMoveCover() {
    HOTFIX(Character, AutoMoveCover);
    if (!_currCover || !_currCover->Disable() || !StateMgr()->CanCoverMove()) return false;
    const engine::Vector3 heroPos = GetTransform()->Position();
    bool found = false;
    bool inLeft = false;
    for (SceneCover* cover : GetNear10MCovers()) {
        if (cover == _currCover || cover->Disable()) continue;
        if ((found = LiesOnSide(heroPos, _curCoverFoward, cover, inLeft))) break;
    }
    if (!found) return false;
    // The roll then takes the nearest cover on that side, not necessarily this one.
    MoveToNearCover(inLeft);
    return true;
}
