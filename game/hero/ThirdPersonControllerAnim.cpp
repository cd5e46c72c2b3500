// The animator side of the humanoid controller: parameters by hash, revertible pulses,
// the per-frame state refresh, cover pose, actions, death, hand placement, ragdoll,
// replacement clips and the victory pose; and the animation-event receiver.

#include <algorithm>
#include <utility>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/script/Hotfix.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureSfxMgr.h"
#include "game/config/GunDeploy.h"
#include "game/config/RoleDeploy.h"
#include "game/hero/Character.h"
#include "game/hero/IHuman.h"
#include "game/hero/StateMgr.h"
#include "game/hero/ThirdPersonController.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/GamePause.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunData.h"
#include "game/weapons/guns/GunMgr.h"
#include "game/weapons/guns/GunSlotBind.h"

ENGINE_REGISTER_COMPONENT(ThirdPersonAnimatorEvent) {}
ENGINE_REGISTER(ThirdPersonController::RevertInfo) {}
ENGINE_ANIMATION_EVENT(ThirdPersonAnimatorEvent, "FootStep", &ThirdPersonAnimatorEvent::FootStep);
ENGINE_ANIMATION_EVENT(ThirdPersonAnimatorEvent, "AnimationEventAction1",
                       &ThirdPersonAnimatorEvent::AnimationEventAction1);
ENGINE_ANIMATION_EVENT(ThirdPersonAnimatorEvent, "AnimationEventAction2",
                       &ThirdPersonAnimatorEvent::AnimationEventAction2);

ENGINE_REGISTER_COMPONENT(AnimatorAnimRepleaseData) {
    r.Field("RepleaseStr", &AnimatorAnimRepleaseData::RepleaseStr);
    r.Field("RepleaseList", &AnimatorAnimRepleaseData::RepleaseList);
}

namespace {

using Param = ThirdPersonController::EAnimatorParam;
using Layer = ThirdPersonController::EAnimatorLayer;

// A revertible parameter goes back after this many real seconds.
constexpr float RevertDelay = 0.2f;

constexpr const char* ParamNames[] = {"MoveSpeedMultiple",
                                      "InputHorizontal",
                                      "InputVertical",
                                      "InputMagnitude",
                                      "HorAimAngle",
                                      "VerAimAngle",
                                      "MoveStyle",
                                      "InCrouch",
                                      "IsDead",
                                      "IsAiming",
                                      "GunTypeId",
                                      "VerticalVelocity",
                                      "HitTypeId",
                                      "EquipItemId",
                                      "Reload",
                                      "ReloadSpeed",
                                      "ShootLoop",
                                      "FullActionType",
                                      "FullLoopActionType",
                                      "DeadType",
                                      "ThrowState",
                                      "InAttack",
                                      "AttackType",
                                      "NearCover",
                                      "CoverLeft",
                                      "StopMoveHor",
                                      "StopMoveVer",
                                      "StandSpeedMultiple",
                                      "CrouchSpeedMultiple",
                                      "FullActionSpeedMultiple",
                                      "EquipItemSpeed",
                                      "TakeDown",
                                      "PackUp"};
static_assert(std::size(ParamNames) == ThirdPersonController::ParamCount);

float RealNow() { return static_cast<float>(engine::Time::RealtimeSinceStartup()); }

bool IsZero(const engine::Vector3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

GunAnimatorType AnimatorTypeOf(const Gun* gun) {
    if (!gun) return GunAnimatorType::None;
    if (gun->Deploy) return gun->Deploy->GunAnimatorType;
    if (gun->GunData && gun->GunData->GunDeploy) return gun->GunData->GunDeploy->GunAnimatorType;
    return GunAnimatorType::None;
}

}  // namespace

// ---- Revert records ----

void ThirdPersonController::RevertInfo::Init() { HOTFIX(ThirdPersonController::RevertInfo, Init); }
void ThirdPersonController::RevertInfo::Reset() { HOTFIX(ThirdPersonController::RevertInfo, Reset); }
void ThirdPersonController::RevertInfo::OnDestroy() { HOTFIX(ThirdPersonController::RevertInfo, OnDestroy); }

void ThirdPersonController::RevertInfo::Recycle() {
    HOTFIX(ThirdPersonController::RevertInfo, Recycle);
    Param = EAnimatorParam::MoveSpeedMultiple;
    StartTime = 0;
    RevertInt = 0;
    RevertBool = false;
}

// ---- Parameter access ----

const char* ThirdPersonController::ParamName(EAnimatorParam e) {
    HOTFIX_STATIC(ThirdPersonController, ParamName, e);
    const auto v = static_cast<int32_t>(e);
    return v >= 0 && v < ParamCount ? ParamNames[v] : "";
}

int32_t ThirdPersonController::ParamHash(EAnimatorParam e) const {
    HOTFIX(ThirdPersonController, ParamHash, e);
    const auto v = static_cast<size_t>(e);
    return v < _animatorParamString.size() ? _animatorParamString[v] : 0;
}

void ThirdPersonController::SetFloat(EAnimatorParam e, float value, float dampTime, float deltaTime, bool banNet) {
    HOTFIX(ThirdPersonController, SetFloat, e, value, dampTime, deltaTime, banNet);
    if (!banNet && !CheckSend()) return;
    engine::Animator* anim = _animator.Get();
    const int32_t hash = ParamHash(e);
    if (!anim || !hash) return;
    // The engine damps by name only; no caller damps today.
    if (dampTime > 0) anim->SetFloat(ParamName(e), value, dampTime, deltaTime);
    else anim->SetFloat(hash, value);
}

void ThirdPersonController::SetBool(EAnimatorParam e, bool value, bool banNet) {
    HOTFIX(ThirdPersonController, SetBool, e, value, banNet);
    if (!banNet && !CheckSend()) return;
    engine::Animator* anim = _animator.Get();
    const int32_t hash = ParamHash(e);
    if (!anim || !hash) return;
    if (anim->GetBool(hash) != value) anim->SetBool(hash, value);
}

void ThirdPersonController::SetInteger(EAnimatorParam e, int32_t value, bool banNet) {
    HOTFIX(ThirdPersonController, SetInteger, e, value, banNet);
    if (!banNet && !CheckSend()) return;
    engine::Animator* anim = _animator.Get();
    const int32_t hash = ParamHash(e);
    if (!anim || !hash) return;
    if (anim->GetInteger(hash) != value) anim->SetInteger(hash, value);
}

void ThirdPersonController::SetLayerWeight(EAnimatorLayer layer, float value, bool banNet) {
    HOTFIX(ThirdPersonController, SetLayerWeight, layer, value, banNet);
    if (!banNet && !CheckSend()) return;
    engine::Animator* anim = _animator.Get();
    if (!anim) return;
    const int index = static_cast<int>(layer);
    if (anim->GetLayerWeight(index) != value) anim->SetLayerWeight(index, value);
}

ThirdPersonController::RevertInfo* ThirdPersonController::FindRevertInfo(EAnimatorParam e) {
    HOTFIX(ThirdPersonController, FindRevertInfo, e);
    for (RevertInfo* info : _revertInfos)
        if (info->Param == e) return info;
    RevertInfo* info = Pool::New<RevertInfo>();
    info->Param = e;
    _revertInfos.push_back(info);
    return info;
}

void ThirdPersonController::SetIntegerRevert(EAnimatorParam e, int32_t value, int32_t revert, bool banNet) {
    HOTFIX(ThirdPersonController, SetIntegerRevert, e, value, revert, banNet);
    SetInteger(e, value, banNet);
    if (!banNet && !CheckSend()) return;
    RevertInfo* info = FindRevertInfo(e);
    info->RevertInt = revert;
    info->StartTime = RealNow();
    info->IsIntType = true;
    info->BanNet = banNet;
}

void ThirdPersonController::SetBoolRevert(EAnimatorParam e, bool value, bool revert, bool banNet) {
    HOTFIX(ThirdPersonController, SetBoolRevert, e, value, revert, banNet);
    SetBool(e, value, banNet);
    if (!banNet && !CheckSend()) return;
    RevertInfo* info = FindRevertInfo(e);
    info->RevertBool = revert;
    info->StartTime = RealNow();
    info->IsIntType = false;
    info->BanNet = banNet;
}

void ThirdPersonController::WriteRevert(const RevertInfo& info) {
    HOTFIX(ThirdPersonController, WriteRevert, info);
    if (info.IsIntType) SetInteger(info.Param, info.RevertInt, info.BanNet);
    else SetBool(info.Param, info.RevertBool, info.BanNet);
}

void ThirdPersonController::UpdateRevertParams() {
    HOTFIX(ThirdPersonController, UpdateRevertParams);
    _removeRevertInfos.clear();
    const float now = RealNow();
    for (RevertInfo* info : _revertInfos) {
        if (now - info->StartTime <= RevertDelay) continue;
        WriteRevert(*info);
        _removeRevertInfos.push_back(info);
    }
    for (RevertInfo* info : _removeRevertInfos) {
        _revertInfos.erase(std::find(_revertInfos.begin(), _revertInfos.end(), info));
        Pool::Free(info);
    }
    _removeRevertInfos.clear();
}

void ThirdPersonController::ClearAllRevertInfo() {
    HOTFIX(ThirdPersonController, ClearAllRevertInfo);
    std::vector<RevertInfo*> pending;
    pending.swap(_revertInfos);
    for (RevertInfo* info : pending) WriteRevert(*info);
    for (RevertInfo* info : pending) {
        info->OnDestroy();
        delete info;
    }
}

void ThirdPersonController::RevertAllParams() {
    HOTFIX(ThirdPersonController, RevertAllParams);
    SetInteger(EAnimatorParam::EquipItemId, 0, true);
}

// ---- Per-frame refresh ----

Gun* ThirdPersonController::HeldGun() const {
    HOTFIX(ThirdPersonController, HeldGun);
    ::GunMgr* guns = _human ? _human->GunMgr() : nullptr;
    return guns ? guns->GetMasterGun() : nullptr;
}

void ThirdPersonController::UpdateStateInfoLocal() {
    HOTFIX(ThirdPersonController, UpdateStateInfoLocal);
    if (!_stateMgr) return;
    _inGround = _stateMgr->Has(EChrState::InGround);
    SetFloat(EAnimatorParam::VerticalVelocity, VerticalVelocity);
    _inCrouch = _stateMgr->Has(EChrState::InCrouch);
    SetBool(EAnimatorParam::InCrouch, _inCrouch);
    _inHit = _fullbodyLayerInfo.IsTag("HitAction");
    _inFullAction = _fullbodyLayerInfo.IsTag("InFullAction");
    _stateMgr->Set(EChrState::InFullAction, _inFullAction);
    _inThrowOver = _upBodyLayerInfo.IsTag("ThrowOver");
    if (_inThrowOver) SetInteger(EAnimatorParam::ThrowState, 0);
    _actionIsInCover = _baseLayerInfo.IsTag("InCover");
    _actionIsToCover = _baseLayerInfo.IsTag("ToCover");
    _actionIsOutCover = _baseLayerInfo.IsTag("OutCover");
    _inRoll = _fullbodyLayerInfo.IsTag("InRoll");
    UpdateAimingInfo();
    const bool aiming = _stateMgr->InAiming();
    const float dt = engine::Time::DeltaTime();
    _currLayerWeightValue = engine::Mathf::Clamp01(
        engine::Mathf::Lerp(_currLayerWeightValue, aiming ? 1.0f : 0.0f, dt * (aiming ? 10.0f : 2.0f)));
    SetLayerWeight(EAnimatorLayer::Shot, _currLayerWeightValue);
    UpdateMoveStyle(false);
    UpdateStandSpeed();
}

void ThirdPersonController::UpdateAimingInfo() {
    HOTFIX(ThirdPersonController, UpdateAimingInfo);
    if (!_stateMgr) return;
    _inAimingAction = _baseLayerInfo.IsTag("InAiming");
    _stateMgr->Set(EChrState::ActionInAiming, _inAimingAction);
    const bool aiming = _stateMgr->InAiming();
    SetBool(EAnimatorParam::IsAiming, aiming);
    if (!aiming && !_stateMgr->InCoverMove() && _inAiming && NearCover) {
        if (!IsZero(_inCoverForward)) TurnToTarget(_inCoverForward, true, ThirdPersonParam::MovingTurnSpeed);
        if (!IsZero(_inCoverStandPos)) MoveToPos(_inCoverStandPos, 5.0f, nullptr);
    }
    _inAiming = aiming;
}

void ThirdPersonController::UpdateMoveStyle(bool banNet) {
    HOTFIX(ThirdPersonController, UpdateMoveStyle, banNet);
    using Style = ThirdPersonParam::EMoveStyle;
    if (CustomMoveStyle != Style::None) {
        SetFloat(EAnimatorParam::MoveStyle, static_cast<float>(CustomMoveStyle), 0, 0, banNet);
        return;
    }
    Gun* gun = HeldGun();
    if (!gun) {
        SetFloat(EAnimatorParam::MoveStyle, static_cast<float>(Style::Unarmed), 0, 0, banNet);
        return;
    }
    const GunAnimatorType type = AnimatorTypeOf(gun);
    SetInteger(EAnimatorParam::GunTypeId, static_cast<int32_t>(type), banNet);
    Style style = Style::Rifle;
    if (type == GunAnimatorType::Gatlin) style = Style::Gatlin;
    else if (type == GunAnimatorType::RocketGun) style = Style::Rocket;
    else if (type == GunAnimatorType::Pistol) style = Style::Pistol;
    SetFloat(EAnimatorParam::MoveStyle, static_cast<float>(style), 0, 0, banNet);
}

void ThirdPersonController::UpdateStandSpeed() {
    HOTFIX(ThirdPersonController, UpdateStandSpeed);
    Gun* gun = HeldGun();
    const bool known = gun && gun->GunData;
    SetFloat(EAnimatorParam::StandSpeedMultiple, known ? gun->GunData->StandSpeed : 1.0f);
    SetFloat(EAnimatorParam::CrouchSpeedMultiple, known ? gun->GunData->CrouchSpeed : 1.0f);
}

// ---- Cover and crouch ----

void ThirdPersonController::EnterCover(bool coverL, const engine::Vector3& forward, const engine::Vector3& standPos) {
    HOTFIX(ThirdPersonController, EnterCover, coverL, forward, standPos);
    CoverInLeft = coverL;
    NearCover = true;
    SetBool(EAnimatorParam::NearCover, true, true);
    SetCoverLeft(coverL);
    if (!IsZero(forward)) {
        TurnToTarget(forward, true, ThirdPersonParam::MovingTurnSpeed);
        _inCoverForward = forward;
    }
    if (!IsZero(standPos)) {
        MoveToPos(standPos, 5.0f, nullptr);
        _inCoverStandPos = standPos;
    }
}

void ThirdPersonController::EndCover() {
    HOTFIX(ThirdPersonController, EndCover);
    NearCover = false;
    _inCoverStandPos = engine::Vector3::Zero;
    _inCoverForward = engine::Vector3::Zero;
    SetBool(EAnimatorParam::NearCover, false, true);
    // The local hero stands on the left of the view again.
    if (_human && _human->CheckIsSelf()) CameraMain::SetLocalCharacterInLeft(true);
}

void ThirdPersonController::SetCoverLeft(bool b) {
    HOTFIX(ThirdPersonController, SetCoverLeft, b);
    SetFloat(EAnimatorParam::CoverLeft, b ? 1.0f : 0.0f);
}

void ThirdPersonController::SetNearCover(bool b) {
    HOTFIX(ThirdPersonController, SetNearCover, b);
    SetBool(EAnimatorParam::NearCover, b, true);
}

void ThirdPersonController::EnterCrouch() {
    HOTFIX(ThirdPersonController, EnterCrouch);
    if (_stateMgr) _stateMgr->Set(EChrState::InCrouch, true);
}

void ThirdPersonController::EndCrouch() {
    HOTFIX(ThirdPersonController, EndCrouch);
    if (_stateMgr) _stateMgr->Set(EChrState::InCrouch, false);
}

bool ThirdPersonController::InCrouch() const {
    HOTFIX(ThirdPersonController, InCrouch);
    if (_stateMgr && _stateMgr->Has(EChrState::InCoverMove)) return true;
    return !_inAimingAction && (_actionIsToCover || _actionIsInCover);
}

// ---- Actions ----

void ThirdPersonController::PlayFullBodyAction(ThirdPersonParam::EFullActionType t, float speed) {
    HOTFIX(ThirdPersonController, PlayFullBodyAction, t, speed);
    if (_dead) return;
    SetFloat(EAnimatorParam::FullActionSpeedMultiple, speed);
    SetIntegerRevert(EAnimatorParam::FullActionType, static_cast<int32_t>(t), 0, false);
}

void ThirdPersonController::PlayFullBodyLoopAction(ThirdPersonParam::EFullLoopActionType t, float speed) {
    HOTFIX(ThirdPersonController, PlayFullBodyLoopAction, t, speed);
    if (_dead) return;
    SetFloat(EAnimatorParam::FullActionSpeedMultiple, speed);
    SetIntegerRevert(EAnimatorParam::FullLoopActionType, static_cast<int32_t>(t), 0, false);
}

void ThirdPersonController::EndFullBodyLoop(ThirdPersonParam::EFullLoopActionType t) {
    HOTFIX(ThirdPersonController, EndFullBodyLoop, t);
    SetIntegerRevert(EAnimatorParam::FullLoopActionType, static_cast<int32_t>(t), 0, false);
}

void ThirdPersonController::Reload(float reloadSpeed) {
    HOTFIX(ThirdPersonController, Reload, reloadSpeed);
    if (!CheckSend() || !HeldGun()) return;
    SetFloat(EAnimatorParam::ReloadSpeed, reloadSpeed);
    SetBool(EAnimatorParam::Reload, true);
}

void ThirdPersonController::CancelReload() {
    HOTFIX(ThirdPersonController, CancelReload);
    if (CheckSend()) SetBool(EAnimatorParam::Reload, false);
}

void ThirdPersonController::PlayTakeoutGun(Gun* gun, float speed) {
    HOTFIX(ThirdPersonController, PlayTakeoutGun, gun, speed);
    if (!CheckSend() || !gun) return;
    SetIntegerRevert(EAnimatorParam::EquipItemId, static_cast<int32_t>(AnimatorTypeOf(gun)), 0, false);
    SetFloat(EAnimatorParam::EquipItemSpeed, speed);
}

void ThirdPersonController::ShootLoop(bool value) {
    HOTFIX(ThirdPersonController, ShootLoop, value);
    if (CheckSend()) SetBool(EAnimatorParam::ShootLoop, value);
}

void ThirdPersonController::ShootOnce() {
    HOTFIX(ThirdPersonController, ShootOnce);
    if (!CheckSend()) return;
    Gun* gun = HeldGun();
    engine::Animator* anim = _animator.Get();
    if (!gun || !anim) return;
    const char* state = nullptr;
    switch (AnimatorTypeOf(gun)) {
        case GunAnimatorType::Rifle: state = "Sniper_ShootOnce"; break;
        case GunAnimatorType::Pistol: state = "Pistol_ShootOnce"; break;
        case GunAnimatorType::RocketGun: state = "Rocket_ShootOnce"; break;
        default: return;
    }
    anim->Play(state, static_cast<int>(EAnimatorLayer::Shot), 0.0f);
}

void ThirdPersonController::ThrowObject() {
    HOTFIX(ThirdPersonController, ThrowObject);
    if (!CheckSend()) return;
    CancelReload();
    SetIntegerRevert(EAnimatorParam::ThrowState, 1, 0, false);
}

void ThirdPersonController::PlayHit(int32_t hitId) {
    HOTFIX(ThirdPersonController, PlayHit, hitId);
    SetIntegerRevert(EAnimatorParam::HitTypeId, hitId, 0, false);
}

void ThirdPersonController::PlayUpbodyHit(const std::string& name) {
    HOTFIX(ThirdPersonController, PlayUpbodyHit, name);
    if (engine::Animator* anim = _animator.Get()) anim->Play(name, static_cast<int>(EAnimatorLayer::UpperBody), 0.0f);
}

// ---- Death and revive ----

void ThirdPersonController::PlayDead(bool hitHead, const engine::Vector3& force,
                                     ThirdPersonParam::EDeadActionType deadType) {
    HOTFIX(ThirdPersonController, PlayDead, hitHead, force, deadType);
    if (_dead) return;
    if (!RagdoolsRigids.empty()) EnableRagdoll(true);
    ClearAllRevertInfo();
    SetInteger(EAnimatorParam::DeadType, static_cast<int32_t>(deadType));
    SetBool(EAnimatorParam::IsDead, true, true);
    _dead = true;
    _deadAddForce = force;
}

void ThirdPersonController::PlayFakeDead(bool hitHead, const engine::Vector3& force,
                                         ThirdPersonParam::EDeadActionType deadType) {
    HOTFIX(ThirdPersonController, PlayFakeDead, hitHead, force, deadType);
    if (_dead) return;
    SetInteger(EAnimatorParam::DeadType, static_cast<int32_t>(deadType));
    SetBool(EAnimatorParam::IsDead, true, true);
    _dead = true;
    _deadAddForce = force;
}

void ThirdPersonController::SetDead(bool b) {
    HOTFIX(ThirdPersonController, SetDead, b);
    _dead = b;
}

void ThirdPersonController::Resurgence() {
    HOTFIX(ThirdPersonController, Resurgence);
    if (!_dead) return;
    _dead = false;
    // A death with a ragdoll switched the animator off: revived where it lies, the body gets
    // its animator and root motion back, or it could never walk again (only a wave reset
    // would have switched the ragdoll off).
    if (!RagdoolsRigids.empty()) EnableRagdoll(false);
    SetInteger(EAnimatorParam::DeadType, 0);
    SetBool(EAnimatorParam::IsDead, false, true);
}

// ---- Hand placement ----

void ThirdPersonController::OnAnimatorIK(int layerIndex) {
    HOTFIX(ThirdPersonController, OnAnimatorIK, layerIndex);
    engine::Animator* anim = _animator.Get();
    if (!anim || !_human || !_stateMgr) return;
    if (GamePause::InPause() || _dead || _human->InWinAction() || _inAimingAction) return;
    if (_stateMgr->Has(EChrState::SkillSlash) || _stateMgr->Has(EChrState::SkillQuickdraw)) return;
    if (_stateMgr->InReload()) return;
    if (_stateMgr->Has(EChrState::ChangingGun) || _stateMgr->Has(EChrState::ThrowGun) ||
        _stateMgr->Has(EChrState::Grenades))
        return;
    Gun* gun = HeldGun();
    engine::Transform* grip = gun && gun->SlotBind ? gun->SlotBind->Grip.Get() : nullptr;
    if (!grip) return;
    anim->SetIKPositionWeight(engine::AvatarIKGoal::LeftHand, 1.0f);
    anim->SetIKRotationWeight(engine::AvatarIKGoal::LeftHand, 1.0f);
    anim->SetIKPosition(engine::AvatarIKGoal::LeftHand, grip->Position());
    anim->SetIKRotation(engine::AvatarIKGoal::LeftHand, grip->Rotation());
}

// ---- Ragdoll and animation mode ----

void ThirdPersonController::InitRagdoll() {
    HOTFIX(ThirdPersonController, InitRagdoll);
    engine::Transform* owner = OwnerTransform();
    if (owner) controllerrig::CollectRagdoll(owner->GetGameObject(), RagdoolsRigids, RagdollsColliders);
}

void ThirdPersonController::EnableRagdoll(bool b) {
    HOTFIX(ThirdPersonController, EnableRagdoll, b);
    controllerrig::SetRagdollBones(b, RagdoolsRigids, RagdollsColliders);
    if (engine::Rigidbody* main = RigidBody()) main->SetKinematic(b);
    if (engine::Animator* anim = _animator.Get()) anim->SetEnabled(!b);
}

void ThirdPersonController::RefreshAnimationMode() {
    HOTFIX(ThirdPersonController, RefreshAnimationMode);
    engine::Animator* anim = _animator.Get();
    if (!anim) return;
    anim->cullingMode = engine::AnimatorCullingMode::AlwaysAnimate;
    anim->updateMode = engine::AnimatorUpdateMode::Normal;
}

void ThirdPersonController::InitReplaceAnim() {
    HOTFIX(ThirdPersonController, InitReplaceAnim);
    engine::Transform* owner = OwnerTransform();
    engine::Animator* anim = _animator.Get();
    if (!owner || !anim || !_overrideController) return;
    controllerrig::ApplyReplaceAnims(owner->GetGameObject(), anim, _overrideController);
}

// ---- Victory pose ----

void ThirdPersonController::PlayWinAction() {
    HOTFIX(ThirdPersonController, PlayWinAction);
    if (_inLoadingExpression) return;
    auto* hero = dynamic_cast<Character*>(_human);
    if (!hero) return;
    RoleDeploy* row = hero->Deploy();
    const std::string start = row ? row->WinStartAction : "";
    const std::string loop = row ? row->WinLoopAction : "";
    if (start.empty() || loop.empty()) {
        engine::Log::Error("PlayWinAction Expression url is null, deploy id:" + std::to_string(row ? row->id : -1));
        return;
    }
    _inLoadingExpression = true;
    std::weak_ptr<bool> alive = _alive;
    // A loaded object that is no clip leaves the placeholder empty, not playing its own clip.
    auto asClip = [](const engine::AssetPtr& asset) {
        std::shared_ptr<engine::AnimationClip> clip = std::dynamic_pointer_cast<engine::AnimationClip>(asset);
        return clip ? clip : std::make_shared<engine::AnimationClip>("Empty");
    };
    ResourcesDatabase::Load(start, [this, alive, loop, asClip](engine::AssetPtr startAsset) {
        if (alive.expired() || !*alive.lock()) return;
        if (_overrideController) _overrideController->SetOverride(WinStart, asClip(startAsset));
        ResourcesDatabase::Load(loop, [this, alive, asClip](engine::AssetPtr loopAsset) {
            if (alive.expired() || !*alive.lock()) return;
            if (_overrideController) _overrideController->SetOverride(WinLoop, asClip(loopAsset));
            if (engine::Animator* anim = _animator.Get(); anim && _overrideController)
                anim->SetController(_overrideController);
            _inLoadingExpression = false;
            Reset();
            PlayFullBodyLoopAction(ThirdPersonParam::EFullLoopActionType::Win, 1.0f);
        });
    });
}

// ---- Animation events ----

void ThirdPersonAnimatorEvent::Init(Creature* master) {
    HOTFIX(ThirdPersonAnimatorEvent, Init, master);
    _master = master;
}

void ThirdPersonAnimatorEvent::FootStep() {
    HOTFIX(ThirdPersonAnimatorEvent, FootStep);
    if (Creature* master = _master.Get()) master->SfxMgr()->PlayFootStepSound();
}

void ThirdPersonAnimatorEvent::AnimationEventAction1() {
    HOTFIX(ThirdPersonAnimatorEvent, AnimationEventAction1);
    if (action1) action1();
}

void ThirdPersonAnimatorEvent::AnimationEventAction2() {
    HOTFIX(ThirdPersonAnimatorEvent, AnimationEventAction2);
    if (action2) action2();
}
