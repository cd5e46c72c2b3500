/*
 * Steers the battle camera by writing targets into the rig and reading back the pose the rig
 * reaches. Init publishes the instance and hands the rig its callbacks; AfterRigLateUpdate then
 * does each frame's work in a fixed order. The statics share that state: some set rig targets that
 * ChooseMode writes again on its next pass, others leave a look-at point, attack point or monster
 * lock for UpdateCameraForward to pick up. Without an instance that has a rig, LateWithoutRig
 * updates a placed crosshair and the hero's move target from an engine hook.
 */
#include "game/presentation/CameraMain.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/GameScene.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/config/CameraDeploy.h"
#include "game/config/GunDeploy.h"
#include "game/devtools/DebugMain.h"  // complete for the operator's handle
#include "game/enemies/MonsterBase.h"
#include "game/hero/Character.h"
#include "game/hero/StateMgr.h"
#include "game/hero/ThirdPersonController.h"
#include "game/hero/input/MobileOperator.h"
#include "game/hero/input/Operator.h"
#include "game/hero/input/PcOperator.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameUtility.h"
#include "game/missions/MissionAutoAttackMgr.h"
#include "game/presentation/CameraBlur.h"
#include "game/presentation/CameraController.h"
#include "game/ui/battle/UiMissionView.h"
#include "game/weapons/fps/AimTarget.h"
#include "game/weapons/fps/FpsArmsMgr.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

// AutoAimSpeed is not registered, so it starts from the header's default and is changed in code,
// through SetAutoAttackRSpeed.
ENGINE_REGISTER_COMPONENT(CameraMain) {
    r.Field("Camera", &CameraMain::Camera);
    r.Field("FpsCamera", &CameraMain::FpsCamera);
    r.Field("CameraController", &CameraMain::CameraController);
    r.Field("AimTarget", &CameraMain::AimTarget);
    r.Field("AimNear", &CameraMain::AimNear);
}

namespace {

// Per engine: whether the late call for a crosshair without a rig is hooked.
struct AimLateCall : engine::EngineModule {
    // Kept in an engine module rather than a plain static, so a newly created engine starts with
    // false and gets its own hook.
    bool hooked = false;
};

// After the components' late step, before layout and drawing.
constexpr int AimLatePriority = 100;
// How long the rig faces the hero's forward after set-up.
constexpr float FaceHeroSeconds = 0.2f;
// Pause of the automatic enemy search after a lock is dropped, and between searches.
constexpr float LockPauseSeconds = 1.0f;
constexpr float SearchIntervalSeconds = 0.3f;
// The arms camera's field of view when shown and when hidden.
constexpr float ArmsShownFov = 60;
constexpr float ArmsHiddenFov = 5;

// The zero vector means "no point" for _autoAttackPos and _lookAtPos. The exact comparison works
// because they are cleared by assigning Vector3::Zero; a real point exactly at the world origin
// therefore counts as none.
bool IsZero(const engine::Vector3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

// Null both when there is no active character and when the active one is not a Character, so
// callers have to handle null even while something is being played.
Character* Hero() { return dynamic_cast<Character*>(GamePlayer::ActiveCharacter()); }

}  // namespace

CameraMain* CameraMain::Instance() {
    HOTFIX_STATIC(CameraMain, Instance);
    return _instance.Get();
}

void CameraMain::Init() {
    HOTFIX(CameraMain, Init);
    // Published before the checks below, so the statics already see an instance when Init stops
    // early. From this point the values given through the seams are no longer read.
    _instance = this;
    engine::Camera* camera = OwnCamera();
    if (!camera) {
        Dbg::LogError("CameraMain 中 MainCamera == null");
        return;
    }
    ::CameraController* rig = CameraController.Get();
    if (!rig) {
        Dbg::LogError("場景中缺少Camera Controller!");
        return;
    }
    engine::GameObject* cameraObject = camera->GetGameObject();
    // A blur already on the camera object is reused, otherwise one is added. It stays disabled
    // until BlurTween turns it on.
    CameraBlur* blur = cameraObject->GetComponent<CameraBlur>();
    if (!blur) blur = cameraObject->AddComponent<CameraBlur>();
    blur->SetEnabled(false);
    _cameraBlur = blur;
    if (auto* grading = cameraObject->GetComponent<engine::ColorGrading>()) {
        grading->SetEnabled(false);
        _colorGrading = grading;
    }
    if (engine::Transform* aimNode = AimTarget.Get()) _aim = aimNode->GetGameObject()->GetComponent<::AimTarget>();

    Character* hero = Hero();
    // A missing hero is allowed: the rig is then given a null anchor and a null look-at target.
    engine::Transform* heroNode = hero ? hero->GetTransform() : nullptr;
    rig->Anchor(heroNode);
    rig->SetLookAtMontorTarget(heroNode);
    if (Operator::CurOperator == EOperator::Pc) rig->InputSource(engine::GameObject::FindObjectOfType<PcOperator>());
    else rig->InputSource(engine::GameObject::FindObjectOfType<MobileOperator>());

    // The callbacks hold a Ref instead of this, because the rig keeps them and may call them after
    // this component is gone; they then do nothing.
    engine::Ref<CameraMain> self(this);
    rig->AfterRigLateUpdate = [self] {
        if (CameraMain* c = self.Get()) c->AfterRigLateUpdate();
    };
    rig->BeforeRigLateUpdate = [self] {
        if (CameraMain* c = self.Get()) c->BeforeRigLateUpdate();
    };

    camera->renderingPath = engine::RenderingPath::Forward;
    // _curCameraType starts as None, so this first request gets past the repeat check in
    // SwitchCameraType and really activates a motor.
    SwitchCameraType(ECameraType::Fight2Run);
    rig->LookAtAnchorForward = true;
    engine::Ref<::CameraController> rigRef(rig);
    engine::Tweens::DelayedCall(FaceHeroSeconds, [rigRef] {
        if (::CameraController* r = rigRef.Get()) r->LookAtAnchorForward = false;
    }).SetLink(rig);

    // Offset and distance are written as both current and target value, so the view starts at the
    // configured place instead of gliding there. DefaultFov becomes the rig's original field of
    // view, which is what every later ZoomOut returns to.
    if (const CameraDeploy* row = CameraDeploy::Inst()) {
        rig->OriginalFOV(row->DefaultFov);
        rig->CurrentXOffset(row->DefualtXOffset);
        rig->TargetXOffset(row->DefualtXOffset);
        rig->SetOffsetX(row->DefualtXOffset);
        rig->CurrentDistance(row->DefaultDistance);
        rig->TargetDistance(row->DefaultDistance);
        rig->TargetAnchorOffsetY = row->DefaultAnchorY;
    } else {
        Dbg::LogError("CameraMain.Init: battle/camera/camera has no row 1");
    }

    // MainMask and ArmsMask share no bit: the arms camera draws only layer 31, which the main mask
    // leaves out along with layers 5 and 28 to 30.
    camera->cullingMask = MainMask;
    camera->depth = 1;
    camera->depthTextureMode = engine::DepthTextureMode::None;
    if (engine::Camera* arms = FpsCamera.Get()) {
        // Taken out of the rig's hierarchy, so the rig's movement does not carry the arms camera
        // along; UpdateFpsCameraPos gives it a world pose every frame, and once here before the
        // rig's first update.
        arms->GetTransform()->SetParent(GameScene::Root(), false);
        arms->cullingMask = ArmsMask;
        arms->depth = 2;
        arms->depthTextureMode = engine::DepthTextureMode::None;
        UpdateFpsCameraPos();
    }
}

engine::Camera* CameraMain::OwnCamera() const {
    HOTFIX(CameraMain, OwnCamera);
    // The template field wins over a camera on this object, and the result is cached in
    // _mainCamera. A null result is looked up again on the next call; the const_cast is there
    // because filling the cache happens in a const method.
    if (engine::Camera* cached = _mainCamera.Get()) return cached;
    engine::Camera* camera = Camera.Get();
    if (!camera) camera = GetGameObject()->GetComponent<engine::Camera>();
    const_cast<CameraMain*>(this)->_mainCamera = camera;
    return camera;
}

void CameraMain::SwitchCameraType(ECameraType type) {
    HOTFIX(CameraMain, SwitchCameraType, type);
    ::CameraController* rig = CameraController.Get();
    // Compares with the last request, not with the motor the rig is running. ChooseMode asks for
    // Run2Fight on every fighting frame, while the rig may meanwhile have moved on to Fight;
    // comparing with the active motor would restart the transition each frame.
    if (!rig || type == _curCameraType) return;
    _curCameraType = type;
    // The enum value is used directly as the motor index, so the order of ECameraType and of the
    // rig's motors must stay in step.
    rig->ActivateMotor(static_cast<int32_t>(type));
}

int32_t CameraMain::ActiveMotorIndex() const {
    HOTFIX(CameraMain, ActiveMotorIndex);
    ::CameraController* rig = CameraController.Get();
    return rig ? rig->ActiveMotorIndex() : -1;
}

// The order matters: the mode is chosen before the switch reads the motor, and the ray is cast
// after the turn request, so UpdateCameraForward works with the hit of the frame before. The arms
// camera, move target and mission view come last and see this frame's results.
void CameraMain::AfterRigLateUpdate() {
    HOTFIX(CameraMain, AfterRigLateUpdate);
    Character* hero = Hero();
    if (!hero) return;
    if (::AimTarget* aim = _aim.Get()) aim->OnUpdate(hero);
    ChooseMode();
    // Branches on the motor the rig reports, which can differ from _curCameraType during a
    // transition.
    switch (static_cast<ECameraType>(ActiveMotorIndex())) {
        case ECameraType::Fight2Run:
        case ECameraType::Run:
            _autoAttackPos = engine::Vector3::Zero;
            // Repeated on every running frame, so the pause keeps moving ahead: if the last such
            // frame is at 10.0 s, the enemy search can start only after 11.0 s.
            ClearAutoLockMonster(LockPauseSeconds);
            break;
        // While the rig moves from running to fighting only the scripted point may turn the view;
        // attack points and monster locks wait for a later motor.
        case ECameraType::Run2Fight: SetLookAtPos(); break;
        default: UpdateCameraForward(); break;
    }
    UpdateRayToTarget();
    UpdateFpsCameraPos();
    if (ThirdPersonController* controller = hero->ActionController()) controller->UpdateMoveToPos();
    UiMissionView::AfterCameraUpdate();
}

// The first matching state wins: dead, win, fight, run. Each of the first three returns, so a
// later state cannot overwrite its motor and zoom in the same frame. Without a hero or a camera
// row the rig keeps its last targets.
void CameraMain::ChooseMode() {
    HOTFIX(CameraMain, ChooseMode);
    Character* hero = Hero();
    const CameraDeploy* row = CameraDeploy::Inst();
    if (!hero || !row) return;
    if (hero->RealDead) {
        ZoomOut(0.1f);
        SwitchCameraType(ECameraType::Fight2Dead);
        return;
    }
    if (hero->InWinAction()) {
        ZoomOut(0.1f);
        SwitchCameraType(ECameraType::Fight2Win);
        return;
    }
    // With the PC operator the fight view is used even while the hero moves; with other operators
    // moving leads to the run view below.
    if (!hero->InMove() || Operator::CurOperator == EOperator::Pc) {
        SwitchCameraType(ECameraType::Run2Fight);
        SetOffsetX(row->DefualtXOffset, row->ZoomInSpeed);
        Gun* gun = hero->GunMgr() ? hero->GunMgr()->GetMasterGun() : nullptr;
        const GunDeploy* gunRow = gun ? gun->Deploy : nullptr;
        // A gun's value counts only when above zero, and each of the three falls back on its own.
        // With a gun Fov of 0 and ZoomInSpeed of 5, the zoom goes to the camera row's AimFov at
        // speed 5.
        const float fov = gunRow && gunRow->Fov > 0 ? gunRow->Fov : row->AimFov;
        const float zoomIn = gunRow && gunRow->ZoomInSpeed > 0 ? gunRow->ZoomInSpeed : row->ZoomInSpeed;
        const float zoomOut = gunRow && gunRow->ZoomOutSpeed > 0 ? gunRow->ZoomOutSpeed : row->ZoomOutSpeed;
        // In this mode the field of view eases but the distance is forced at once on every frame;
        // otherwise both ease back to their defaults.
        if (hero->StateMgr() && hero->StateMgr()->InFpsMode()) {
            ZoomIn(fov, zoomIn);
            if (::CameraController* rig = CameraController.Get()) rig->ForceSetDistance(row->AimDistance);
        } else {
            ZoomOut(zoomOut);
            SetDistance(row->DefaultDistance, zoomOut);
        }
        SetFpsCameraVisable(gun && gun->CanShowFpsArm());
        return;
    }
    SetFpsCameraVisable(true);
    ZoomOut(row->ZoomOutSpeed);
    SetOffsetX(row->NotFightXOffset, row->ZoomOutSpeed);
    SwitchCameraType(ECameraType::Fight2Run);
    SetDistance(row->DefaultDistance, row->ZoomOutSpeed);
}

void CameraMain::Turn(const engine::Vector3& direction, float speed, bool autoClear, float lerp) {
    HOTFIX(CameraMain, Turn, direction, speed, autoClear, lerp);
    if (::CameraController* rig = CameraController.Get()) rig->SetTargetForward(direction, speed, autoClear, lerp);
}

// Sources of a turn are tried in order of priority: cover move, player input, attack point,
// scripted point, locked monster. Only when none applies is a new monster searched for.
void CameraMain::UpdateCameraForward() {
    HOTFIX(CameraMain, UpdateCameraForward);
    Character* hero = Hero();
    ::CameraController* rig = CameraController.Get();
    engine::Transform* near = AimNear.Get();
    engine::Camera* camera = OwnCamera();
    if (!hero || !rig || !near || !camera) return;
    const engine::Vector3 cameraPos = camera->GetTransform()->Position();
    // Returning before _lastAimPos is refreshed freezes the aim point during a cover move, so the
    // view keeps turning toward the same spot as the hero shifts. The direction is taken from the
    // near node, not from the camera.
    if (hero->StateMgr() && hero->StateMgr()->Has(EChrState::InCoverMove)) {
        Turn(_lastAimPos - near->Position(), 0, false, 0);
        return;
    }
    engine::Transform* far = AimTarget.Get();
    // Prefers the ray's hit, then the far aim node; with neither, the previous point stays.
    _lastAimPos = _hasTarget ? _targetHit.point : (far ? far->Position() : _lastAimPos);
    if (IInputSource* input = rig->InputSource()) {
        // Viewing alone drops the attack point and scripted point but keeps a monster lock, which
        // may still turn the view below. An actual touch move drops the lock too and ends the
        // pass, so nothing works against the player's drag.
        if (input->IsViewingActivated()) ClearAllLookAt(false);
        if (input->TouchMoved()) {
            ClearAllLookAt(true);
            return;
        }
    }
    // An attack point is used once: the turn is requested, then the point is cleared. It also
    // drops the monster lock and the scripted point, which would otherwise pull the view away on
    // the next frame.
    if (!IsZero(_autoAttackPos)) {
        ClearAutoLockMonster(LockPauseSeconds);
        Turn(_autoAttackPos - cameraPos, AutoAimSpeed, true, 0);
        _autoAttackPos = engine::Vector3::Zero;
        _lookAtPos = engine::Vector3::Zero;
        return;
    }
    if (SetLookAtPos()) return;
    if (MonsterBase* monster = _lookAtMonster.Get()) {
        // A monster that is dying or no longer counts as an enemy is released, and the pause
        // delays the next automatic pick.
        if (monster->InDie() || monster->ImmuneMgr()->Has(EImmuneState::NotEnemy)) {
            ClearAutoLockMonster(LockPauseSeconds);
        } else if (const CameraDeploy* row = CameraDeploy::Inst()) {
            // Aims at the chest when the monster has the auto-attack slot, otherwise at its
            // transform's position.
            const engine::Vector3 chest = monster->GetCommonSlot(CommonSlot::AutoAttackAim)
                                              ? MissionAutoAttackMgr::GetMonsterPrethoracicPos(monster)
                                              : monster->GetTransform()->Position();
            Turn(chest - cameraPos, row->LookMonsterSpeed, true, 0);
        }
        // A held lock ends the pass, so no search replaces it while the monster lives.
        return;
    }
    // No automatic lock is picked while the hero is aiming. Otherwise searches are spaced out: one
    // at 10.0 s allows the next only after 10.3 s. A monster found here starts turning the view on
    // the next pass.
    if (hero->StateMgr() && !hero->StateMgr()->Has(EChrState::Aiming)) {
        const float now = engine::Time::GameTime();
        if (now > _nextCheckMonsterTime) {
            _nextCheckMonsterTime = now + SearchIntervalSeconds;
            _lookAtMonster = GameUtility::GetMinAngelMonster(near, hero, true, true);
        }
    }
}

// Returns true while a scripted point is set, which tells UpdateCameraForward to skip the monster
// lock and search. The point is not consumed here; the direction is worked out anew on each call,
// so it follows the camera's movement.
bool CameraMain::SetLookAtPos() {
    HOTFIX(CameraMain, SetLookAtPos);
    engine::Camera* camera = OwnCamera();
    if (IsZero(_lookAtPos) || !camera) return false;
    const engine::Vector3 direction = _lookAtPos - camera->GetTransform()->Position();
    Turn(direction, 0, true, 3);
    if (::CameraController* rig = CameraController.Get()) rig->SetYawDefaultForward(direction);
    return true;
}

// With clearMonster false, both the lock and the time of the next search stay untouched.
void CameraMain::ClearAllLookAt(bool clearMonster) {
    HOTFIX(CameraMain, ClearAllLookAt, clearMonster);
    if (::CameraController* rig = CameraController.Get()) rig->ClearTargetForward();
    _autoAttackPos = engine::Vector3::Zero;
    _lookAtPos = engine::Vector3::Zero;
    if (clearMonster) ClearAutoLockMonster(LockPauseSeconds);
}

void CameraMain::ClearAutoLockMonster(float nextCheckSec) {
    HOTFIX(CameraMain, ClearAutoLockMonster, nextCheckSec);
    _lookAtMonster = nullptr;
    // Overwrites the earlier time rather than adding to it, so repeated calls do not pile up: at
    // 12.0 s with a pause of 1 the next search comes after 13.0 s.
    _nextCheckMonsterTime = engine::Time::GameTime() + nextCheckSec;
}

void CameraMain::UpdateRayToTarget() {
    HOTFIX(CameraMain, UpdateRayToTarget);
    engine::Transform* near = AimNear.Get();
    if (!near) return;
    // Reset before the cast so that a miss does not keep the previous frame's hit.
    _targetHit = engine::RaycastHit{};
    // The ray starts at the near node, ignores triggers and tests only layers 8, 9, 11 and 15, the
    // bits set in AimRayMask.
    _hasTarget = engine::Physics::Raycast(near->Position(), near->Forward(), &_targetHit, AimRayLength, AimRayMask,
                                          engine::QueryTriggers::Ignore);
}

void CameraMain::UpdateFpsCameraPos() {
    HOTFIX(CameraMain, UpdateFpsCameraPos);
    engine::Camera* arms = FpsCamera.Get();
    engine::Transform* near = AimNear.Get();
    Character* hero = Hero();
    if (!arms || !near || !hero) return;
    engine::Transform* slot = hero->GetCommonSlot(CommonSlot::FpsArms);
    const engine::Vector3 origin = slot ? slot->Position() : hero->GetTransform()->Position();
    const engine::Vector3 forward = near->Forward();
    const engine::Vector3 up = near->Up();
    // The offsets run along the aim axes, not the world's: 0.57 back, 0.22 left, 0.42 up. With
    // forward (0,0,1), right (1,0,0), up (0,1,0) and origin (10,1,5) the camera lands at (9.78,
    // 1.42, 4.43).
    const engine::Vector3 position = origin - forward * 0.57f - near->Right() * 0.22f + up * 0.42f;
    const engine::Quaternion rotation = engine::Quaternion::LookRotation(forward, up);
    arms->GetTransform()->SetPositionAndRotation(position, rotation);
    // In first person the arms' bind node takes the camera's rotation as well, so the arms stay
    // aligned with the view.
    if (::FpsArmsMgr* fps = hero->FpsArmsMgr(); fps && fps->InFps)
        if (engine::Transform* bind = fps->GetArmsBind()) bind->SetRotation(rotation);
}

void CameraMain::SetFpsCameraVisable(bool visible) {
    HOTFIX(CameraMain, SetFpsCameraVisable, visible);
    engine::Camera* arms = FpsCamera.Get();
    // Visibility is expressed through the field of view; the camera stays enabled, and the value
    // is written only when it changes.
    const float fov = visible ? ArmsShownFov : ArmsHiddenFov;
    if (arms && arms->fieldOfView != fov) arms->fieldOfView = fov;
}

// ---- Statics ----

engine::Camera* CameraMain::MainCamera() {
    HOTFIX_STATIC(CameraMain, MainCamera);
    // A live instance decides the result even when it has no camera; the engine's cameras are
    // asked only when there is no instance.
    if (CameraMain* c = _instance.Get()) return c->OwnCamera();
    if (engine::Camera* main = engine::Camera::Main()) return main;
    return engine::Camera::Current();
}

engine::Camera* CameraMain::GetFpsCamera() {
    HOTFIX_STATIC(CameraMain, GetFpsCamera);
    CameraMain* c = _instance.Get();
    return c ? c->FpsCamera.Get() : nullptr;
}

// As in the other getters with a seam, a live instance answers even if its own reference is empty;
// the value from the seam is not used as a second choice.
engine::Transform* CameraMain::Near() {
    HOTFIX_STATIC(CameraMain, Near);
    if (CameraMain* c = _instance.Get()) return c->AimNear.Get();
    return near_.Get();
}

engine::Transform* CameraMain::Target() {
    HOTFIX_STATIC(CameraMain, Target);
    if (CameraMain* c = _instance.Get()) return c->AimTarget.Get();
    return target_.Get();
}

engine::ColorGrading* CameraMain::ColorGrading() {
    HOTFIX_STATIC(CameraMain, ColorGrading);
    if (CameraMain* c = _instance.Get()) return c->_colorGrading.Get();
    return colorGrading_.Get();
}

bool CameraMain::HasTarget() {
    HOTFIX_STATIC(CameraMain, HasTarget);
    // Holds the result of the last UpdateRayToTarget, so code running before the rig's late update
    // reads the previous frame's ray.
    if (CameraMain* c = _instance.Get()) return c->_hasTarget;
    return hasTarget_;
}

engine::Vector3 CameraMain::TargetHit() {
    HOTFIX_STATIC(CameraMain, TargetHit);
    // After a miss this is the point of a reset hit, so callers need HasTarget to tell whether it
    // means anything.
    if (CameraMain* c = _instance.Get()) return c->_targetHit.point;
    return targetHit_;
}

engine::RaycastHit CameraMain::TargetHitInfo() {
    HOTFIX_STATIC(CameraMain, TargetHitInfo);
    if (CameraMain* c = _instance.Get()) return c->_targetHit;
    // A point given through SetTargetHit is not reflected here; without an instance the full hit
    // is empty.
    return {};
}

bool CameraMain::CanDrag() {
    HOTFIX_STATIC(CameraMain, CanDrag);
    // Only the Fight motor itself counts; during the Run2Fight transition the answer is still
    // false.
    if (CameraMain* c = _instance.Get()) return c->ActiveMotorIndex() == static_cast<int32_t>(ECameraType::Fight);
    return canDrag_;
}

bool CameraMain::InZoomState() {
    HOTFIX_STATIC(CameraMain, InZoomState);
    engine::Camera* camera = MainCamera();
    if (!camera) return false;
    if (CameraMain* c = _instance.Get()) {
        ::CameraController* rig = c->CameraController.Get();
        // The tolerance ends the zoom state once the easing is nearly done: target 40 with a
        // current 40.05 is settled, 40 with 55 is still zooming.
        return rig && std::fabs(rig->TargetFOV() - camera->fieldOfView) > 0.1f;
    }
    return hasTargetFov_ && std::fabs(targetFov_ - camera->fieldOfView) > 0.1f;
}

namespace {

// Goes through the public Instance() since _instance is private. Inside CameraMain the field named
// CameraController hides the type, which is why its methods write ::CameraController.
CameraController* LiveRig() {
    CameraMain* c = CameraMain::Instance();
    return c ? c->CameraController.Get() : nullptr;
}

}  // namespace

// Sets only the speed and target; the rig does the easing. With a hero and a camera row present,
// ChooseMode sets a zoom on every pass, so a value requested elsewhere lasts only until then.
void CameraMain::ZoomIn(float targetFov, float speed) {
    HOTFIX_STATIC(CameraMain, ZoomIn, targetFov, speed);
    if (::CameraController* rig = LiveRig()) {
        rig->ZoomSmoothing(speed);
        rig->TargetFOV(targetFov);
    }
}

void CameraMain::ZoomOut(float speed) {
    HOTFIX_STATIC(CameraMain, ZoomOut, speed);
    if (::CameraController* rig = LiveRig()) {
        rig->ZoomSmoothing(speed);
        rig->TargetFOV(rig->OriginalFOV());
    }
}

void CameraMain::SetOffsetX(float targetX, float speed) {
    HOTFIX_STATIC(CameraMain, SetOffsetX, targetX, speed);
    if (::CameraController* rig = LiveRig()) {
        rig->OffsetXSmoothing(speed);
        rig->TargetXOffset(targetX);
    }
}

void CameraMain::SetDistance(float distance, float speed) {
    HOTFIX_STATIC(CameraMain, SetDistance, distance, speed);
    if (::CameraController* rig = LiveRig()) {
        rig->DistanceSmoothing(speed);
        rig->TargetDistance(distance);
    }
}

// ChooseMode does not touch this target, so it holds until the next call or another Init.
void CameraMain::SetAnchorOffsetY(float targetY) {
    HOTFIX_STATIC(CameraMain, SetAnchorOffsetY, targetY);
    if (::CameraController* rig = LiveRig()) rig->TargetAnchorOffsetY = targetY;
}

void CameraMain::SetLocalCharacterInLeft(bool inLeft) {
    HOTFIX_STATIC(CameraMain, SetLocalCharacterInLeft, inLeft);
    LocalCharacterInLeft = inLeft;
    if (::CameraController* rig = LiveRig()) rig->SetOffsetSide(inLeft);
}

void CameraMain::Shake(float r, float duration) {
    HOTFIX_STATIC(CameraMain, Shake, r, duration);
    ::CameraController* rig = LiveRig();
    if (rig && rig->CanShake(r, duration)) rig->Shake(r, duration);
}

void CameraMain::ClearShake() {
    HOTFIX_STATIC(CameraMain, ClearShake);
    if (::CameraController* rig = LiveRig()) rig->ClearShake();
}

void CameraMain::CalcRecoilForce(float accuracy, float up, float lateral, float upMax, float lateralMax,
                                 bool lateralLeft, float recoverSmooth, bool stopShootSmooth) {
    HOTFIX_STATIC(CameraMain, CalcRecoilForce, accuracy, up, lateral, upMax, lateralMax, lateralLeft, recoverSmooth,
                  stopShootSmooth);
    if (::CameraController* rig = LiveRig())
        rig->Shoot(accuracy, up, lateral, upMax, lateralMax, lateralLeft, recoverSmooth, stopShootSmooth);
}

void CameraMain::StopRecoilForce() {
    HOTFIX_STATIC(CameraMain, StopRecoilForce);
    if (::CameraController* rig = LiveRig()) rig->StopShoot();
}

void CameraMain::StartAimSwim(float secMin, float secMax, float rMin, float rMax, float speed) {
    HOTFIX_STATIC(CameraMain, StartAimSwim, secMin, secMax, rMin, rMax, speed);
    // The flag is stored before looking for a rig, so it reports the request even when no rig can
    // carry it out.
    AimSwimOn = true;
    if (::CameraController* rig = LiveRig()) rig->StartAimSwim(secMin, secMax, rMin, rMax, speed);
}

void CameraMain::StopAimSwim() {
    HOTFIX_STATIC(CameraMain, StopAimSwim);
    AimSwimOn = false;
    if (::CameraController* rig = LiveRig()) rig->StopAimSwim();
}

// The value is kept in the static and also pushed to the current crosshair, whether that belongs
// to the rig or was placed by SetAimTarget. The two setters below work the same way.
void CameraMain::SetAimRadius(float radius) {
    HOTFIX_STATIC(CameraMain, SetAimRadius, radius);
    AimRadius = radius;
    if (::AimTarget* aim = GetAimTarget()) aim->SetAimRadius(radius);
}

void CameraMain::SetCanShootAimStyle(bool canShoot) {
    HOTFIX_STATIC(CameraMain, SetCanShootAimStyle, canShoot);
    CanShootAimStyle = canShoot;
    if (::AimTarget* aim = GetAimTarget()) aim->SetCanShootAimStyle(canShoot);
}

void CameraMain::SetAimAllRed(bool red) {
    HOTFIX_STATIC(CameraMain, SetAimAllRed, red);
    AimAllRed = red;
    if (::AimTarget* aim = GetAimTarget()) aim->SetAimAllRed(red);
}

// The component is enabled only for the length of the tween. BlurTween(0.5, 3) starts at radius 3,
// reaches 0.2 after half a second, and OnComplete then disables the blur and clears BlurOn.
// Without a blur component nothing starts and BlurOn is left alone.
void CameraMain::BlurTween(float sec, float blurRadius) {
    HOTFIX_STATIC(CameraMain, BlurTween, sec, blurRadius);
    CameraMain* c = _instance.Get();
    CameraBlur* blur = c ? c->_cameraBlur.Get() : nullptr;
    if (!blur) return;
    BlurOn = true;
    blur->BlurRadius = blurRadius;
    blur->SetEnabled(true);
    // The tween's callbacks outlive this call, so they hold a Ref; if the blur is gone, the getter
    // answers with the end value 0.2.
    engine::Ref<CameraBlur> ref(blur);
    _blurTween = engine::Tweens::To(
                     [ref] {
                         CameraBlur* b = ref.Get();
                         return b ? b->BlurRadius : 0.2f;
                     },
                     [ref](float v) {
                         if (CameraBlur* b = ref.Get()) b->BlurRadius = v;
                     },
                     0.2f, sec, blur)
                     .OnComplete([ref] {
                         BlurOn = false;
                         if (CameraBlur* b = ref.Get()) b->SetEnabled(false);
                     });
}

void CameraMain::ForceStopBlur() {
    HOTFIX_STATIC(CameraMain, ForceStopBlur);
    // The flag and the component are reset here directly, without relying on the tween's
    // completion callback.
    BlurOn = false;
    if (_blurTween) _blurTween.Kill();
    _blurTween = engine::Tween();
    CameraMain* c = _instance.Get();
    if (CameraBlur* blur = c ? c->_cameraBlur.Get() : nullptr) blur->SetEnabled(false);
}

void CameraMain::ChangeToFps(bool on) {
    HOTFIX_STATIC(CameraMain, ChangeToFps, on);
    // Recorded even when there is no instance or hero; the masks below change only when both
    // exist.
    InFpsView = on;
    CameraMain* c = _instance.Get();
    if (!c || !Hero()) return;
    // MainFpsMask lacks 0x4000 and ArmsFpsMask has it, so the two masks must be switched together:
    // otherwise layer 14 would be drawn by both cameras or by neither.
    if (engine::Camera* main = c->OwnCamera()) main->cullingMask = on ? MainFpsMask : MainMask;
    if (engine::Camera* arms = c->FpsCamera.Get()) arms->cullingMask = on ? ArmsFpsMask : ArmsMask;
}

void CameraMain::LookAtPos(const engine::Vector3& pos) {
    HOTFIX_STATIC(CameraMain, LookAtPos, pos);
    if (_instance.Get()) _lookAtPos = pos;
}

void CameraMain::OnWaveEnd() {
    HOTFIX_STATIC(CameraMain, OnWaveEnd);
    CameraMain* c = _instance.Get();
    if (!c) return;
    c->ClearAllLookAt(true);
    // The zero vector undoes the default yaw direction that SetLookAtPos gave the rig for a
    // scripted point.
    if (::CameraController* rig = c->CameraController.Get()) rig->SetYawDefaultForward(engine::Vector3::Zero);
}

void CameraMain::SetAutoAttackPos(const engine::Vector3& pos) {
    HOTFIX_STATIC(CameraMain, SetAutoAttackPos, pos);
    // The static keeps the last point handed in, while the instance's copy is cleared once the
    // turn has been requested.
    AutoAttackPos = pos;
    if (CameraMain* c = _instance.Get()) c->_autoAttackPos = pos;
}

void CameraMain::SetAutoAttackRSpeed(float speed) {
    HOTFIX_STATIC(CameraMain, SetAutoAttackRSpeed, speed);
    if (CameraMain* c = _instance.Get()) c->AutoAimSpeed = speed;
}

void CameraMain::SetAutoLockMonster(MonsterBase* monster) {
    HOTFIX_STATIC(CameraMain, SetAutoLockMonster, monster);
    // Leaves the next search time unchanged. Passing null releases the lock without the pause that
    // ClearAutoLockMonster adds.
    if (CameraMain* c = _instance.Get()) c->_lookAtMonster = monster;
    else autoLockMonster_ = monster;
}

MonsterBase* CameraMain::AutoLockMonster() {
    HOTFIX_STATIC(CameraMain, AutoLockMonster);
    if (CameraMain* c = _instance.Get()) return c->_lookAtMonster.Get();
    return autoLockMonster_.Get();
}

bool CameraMain::IsInScreen(const engine::Vector3& screenPos, float minPercent, float maxPercent) {
    HOTFIX_STATIC(CameraMain, IsInScreen, screenPos, minPercent, maxPercent);
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    // Both bounds are exclusive. With a width of 1000 and 0.1 to 0.9, x = 100 and x = 900 fail
    // while 101 passes.
    return screenPos.x > w * minPercent && screenPos.x < w * maxPercent && screenPos.y > h * minPercent &&
           screenPos.y < h * maxPercent;
}

bool CameraMain::WorldPosInInScreen(const engine::Vector3& worldPos, float fixedX, float fixedY) {
    HOTFIX_STATIC(CameraMain, WorldPosInInScreen, worldPos, fixedX, fixedY);
    engine::Camera* camera = MainCamera();
    if (!camera) return false;
    const engine::Vector3 p = camera->WorldToScreenPoint(worldPos);
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    // The margins widen the screen on both sides: with a width of 1000 and fixedX of 50, x passes
    // from just above -50 to just below 1050. A negative margin narrows it.
    return p.x > -fixedX && p.y > -fixedY && p.x < w + fixedX && p.y < h + fixedY;
}

// ---- Crosshair ----

::AimTarget* CameraMain::GetAimTarget() {
    // The rig's crosshair comes first; the placed one is used when there is no instance or when
    // the instance has none.
    HOTFIX_STATIC(CameraMain, GetAimTarget);
    if (CameraMain* c = _instance.Get())
        if (::AimTarget* aim = c->_aim.Get()) return aim;
    return aimTarget_.Get();
}

void CameraMain::SetAimTarget(::AimTarget* aim) {
    HOTFIX_STATIC(CameraMain, SetAimTarget, aim);
    aimTarget_ = aim;
    EnsureLateCall();
}

void CameraMain::UpdateAimTarget() {
    HOTFIX_STATIC(CameraMain, UpdateAimTarget);
    // Updates only the placed crosshair. The one on the rig is updated in AfterRigLateUpdate.
    if (::AimTarget* aim = aimTarget_.Get()) aim->OnUpdate(GamePlayer::ActiveCharacter());
}

void CameraMain::EnsureLateCall() {
    HOTFIX_STATIC(CameraMain, EnsureLateCall);
    engine::Engine* running = engine::Engine::Current();
    // Without a running engine nothing is hooked or remembered, so a later call can still install
    // the hook.
    if (!running) return;
    AimLateCall& late = running->Module<AimLateCall>();
    if (late.hooked) return;
    // Guards against a second hook, which would run LateWithoutRig twice per frame.
    late.hooked = true;
    running->AddHook(engine::Phase::LateUpdate, AimLatePriority, [] { LateWithoutRig(); });
}

void CameraMain::LateWithoutRig() {
    HOTFIX_STATIC(CameraMain, LateWithoutRig);
    // A set-up rig runs its own per-frame logic.
    if (CameraMain* c = _instance.Get(); c && c->CameraController.Get()) return;
    // Keeps the order of AfterRigLateUpdate: crosshair first, then the move target.
    UpdateAimTarget();
    // Casts to IHuman instead of Character, so this path also serves active characters that offer
    // only that interface.
    auto* hero = dynamic_cast<IHuman*>(GamePlayer::ActiveCharacter());
    if (hero && hero->ActionController()) hero->ActionController()->UpdateMoveToPos();
}
