/*
 * Drives an armed humanoid by passing movement, cover, gun and grenade orders to managers that the
 * getters make on demand. Two separate pieces of cover state are kept: the remembered cover, and
 * the InCover bit that says the unit is actually in it. InitAlways arms and activates the unit,
 * OnPreDestroy empties the managers but keeps them, and OnDestroyed releases the controller, guns
 * and states. Code that must not create a manager tests the member pointer instead of calling the
 * getter.
 */
#include "game/enemies/MonsterHuman.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Routine.h"
#include "engine/render/Renderer.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureRendererState.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/config/GunDeploy.h"
#include "game/enemies/MonsterAutoMoveMgr.h"
#include "game/hero/StateMgr.h"
#include "game/hero/ThirdPersonController.h"
#include "game/missions/Mission.h"
#include "game/missions/objects/SceneCover.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/ItemSourceData.h"
#include "game/tutorial/GuideMgr.h"
#include "game/weapons/explosives/GrenadesData.h"
#include "game/weapons/explosives/GrenadesMgr.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunData.h"
#include "game/weapons/guns/GunMgr.h"

ENGINE_REGISTER_COMPONENT(MonsterHuman) { r.Nested<MonsterHuman::Param>(); }
ENGINE_REGISTER(MonsterHuman::Param) {
    r.Field("GunItemId", &MonsterHuman::Param::GunItemId);
    r.Field("SlowRun", &MonsterHuman::Param::SlowRun);
}

namespace {

// Turn rate of the unit's turns toward a direction.
constexpr float HumanTurnSpeed = 15.0f;
// Shorter horizontal directions count as no direction.
constexpr float MinMoveLength = 1e-5f;

}  // namespace

// Both are defined here because the header only forward-declares the manager types, and destroying
// a unique_ptr needs the complete type.
MonsterHuman::MonsterHuman() = default;
MonsterHuman::~MonsterHuman() = default;

MonsterHuman::Param* MonsterHuman::Params() const {
    HOTFIX(MonsterHuman, Params);
    return dynamic_cast<Param*>(MonsterBase::Params());
}

// ---- Managers, made on first use ----

::StateMgr* MonsterHuman::StateMgr() {
    HOTFIX(MonsterHuman, StateMgr);
    // Asking is enough to create the manager, so the result is not null, but a mere query has this
    // side effect too. The other manager getters below work the same way.
    if (!_stateMgr) _stateMgr = std::make_unique<::StateMgr>(this);
    return _stateMgr.get();
}

ThirdPersonController* MonsterHuman::ActionController() {
    HOTFIX(MonsterHuman, ActionController);
    if (!_actionController) _actionController = std::make_unique<ThirdPersonController>(this);
    return _actionController.get();
}

::GunMgr* MonsterHuman::GunMgr() {
    HOTFIX(MonsterHuman, GunMgr);
    if (!_gunMgr) _gunMgr = std::make_unique<::GunMgr>(this);
    return _gunMgr.get();
}

::GrenadesMgr* MonsterHuman::GrenadesMgr() {
    HOTFIX(MonsterHuman, GrenadesMgr);
    if (!_grenadesMgr) _grenadesMgr = std::make_unique<::GrenadesMgr>(this);
    return _grenadesMgr.get();
}

::BaseAutoMoveMgr* MonsterHuman::BaseAutoMoveMgr() {
    HOTFIX(MonsterHuman, BaseAutoMoveMgr);
    return AutoMoveMgr();
}

// ---- Guns and grenades ----

void MonsterHuman::PickUpGun() {
    HOTFIX(MonsterHuman, PickUpGun);
    Param* p = Params();
    // Without a parameter object the id becomes 0, which the overload below treats as unarmed.
    PickUpGun(p ? p->GunItemId : 0);
}

void MonsterHuman::PickUpGun(int32_t gunItemId) {
    HOTFIX(MonsterHuman, PickUpGun, gunItemId);
    if (gunItemId < 1) return;
    // An item the tables do not know is logged by the lookup: the unit stays unarmed.
    std::shared_ptr<ItemSourceData> item = EquipDataMgr::CreateGunData(gunItemId, 1);
    if (!item) return;
    auto data = std::make_shared<GunData>();
    data->SetData(item);
    // The equip callback may run after the unit is destroyed. The Ref then yields null, where a
    // captured raw pointer would dangle.
    engine::Ref<MonsterHuman> self(this);
    GunMgr()->EquipGun(item->Tid, EEquipSlot::Weapon1, data, false, [self](Gun* gun) {
        MonsterHuman* unit = self.Get();
        if (!unit || !gun || !unit->RendererStateMgr()->GetDisableRenderer()) return;
        // A hidden unit shows no floating gun.
        for (engine::Renderer* r : gun->GetGameObject()->GetComponentsInChildren<engine::Renderer>(true))
            r->SetEnabled(false);
    });
}

GunData* MonsterHuman::GetGunData() {
    HOTFIX(MonsterHuman, GetGunData);
    // Reads the member, not the getter, so asking an unarmed unit for its gun data creates no gun
    // manager.
    Gun* gun = _gunMgr ? _gunMgr->GetMasterGun() : nullptr;
    return gun ? gun->GunData.get() : nullptr;
}

void MonsterHuman::ThrowGrenades(int32_t grenadesId, const engine::Vector3& targetPos,
                                 std::function<void()> GrenadesBomb) {
    HOTFIX(MonsterHuman, ThrowGrenades, grenadesId, targetPos, GrenadesBomb);
    std::shared_ptr<ItemSourceData> item = EquipDataMgr::CreateGrenadesData(grenadesId, 1);
    if (!item) {
        // Logged by the lookup; the caller learns the throw is over.
        if (GrenadesBomb) GrenadesBomb();
        return;
    }
    auto data = std::make_shared<GrenadesData>();
    data->SetData(item);
    // The callback is moved into the manager here and must not be used in this method afterwards.
    GrenadesMgr()->Throw(data, targetPos, std::move(GrenadesBomb));
}

void MonsterHuman::DieDropGun(const engine::Vector3& force) {
    HOTFIX(MonsterHuman, DieDropGun, force);
    // The drop is a routine started on this unit, so it can go on after this method has returned.
    engine::Routines::Start(*this, GunMgr()->DieDropGun(force));
}

int64_t MonsterHuman::GetFireRateDmg() {
    HOTFIX(MonsterHuman, GetFireRateDmg);
    const int64_t attack = GetAtkSource();
    GunData* data = GetGunData();
    // Written as a negated comparison so that a NaN rate is turned away along with zero and
    // negative ones, before the division.
    if (!data || !(data->FireRate > 0)) return attack;
    // The fraction is cut off, not rounded: an attack of 100 at a fire rate of 8 gives 12.5 and
    // returns 12.
    return engine::TruncToI64(static_cast<float>(attack) / data->FireRate);
}

// ---- Movement ----

void MonsterHuman::Move(const engine::Vector3& toward) {
    HOTFIX(MonsterHuman, Move, toward);
    MonsterHumanBase::Move(toward);
    Param* p = Params();
    // Only the exact value 1 slows the unit: SlowRun 1 gives force 0.5, while 0, 2 or missing
    // parameters give 1.0.
    DoMove(toward, p && p->SlowRun == 1 ? 0.5f : 1.0f);
}

void MonsterHuman::DoMove(const engine::Vector3& toward, float moveForce) {
    HOTFIX(MonsterHuman, DoMove, toward, moveForce);
    // Height is dropped before normalising, so a slope does not shorten the horizontal direction:
    // (3, 7, 4) becomes (3, 0, 4) with length 5, stored as (0.6, 0, 0.8). A purely vertical
    // direction ends up as zero.
    const engine::Vector3 flat(toward.x, 0, toward.z);
    _moveForward = flat.Magnitude() < MinMoveLength ? engine::Vector3::Zero : flat.Normalized();
    ActionController()->OnMove(moveForce, GetMoveSpeedFactor() * MonsterSpeed());
}

void MonsterHuman::StopMove() {
    HOTFIX(MonsterHuman, StopMove);
    // MoveForward promises zero for a standing unit, so the direction is cleared together with the
    // controller's move.
    _moveForward = engine::Vector3::Zero;
    ActionController()->OnStopMove();
}

bool MonsterHuman::InMove() {
    HOTFIX(MonsterHuman, InMove);
    return ActionController()->InMove();
}

bool MonsterHuman::CanMove() {
    HOTFIX(MonsterHuman, CanMove);
    return !InDie() && !SelfPause() && StateMgr()->CanMove();
}

bool MonsterHuman::CanTurn() {
    HOTFIX(MonsterHuman, CanTurn);
    // Aiming blocks turning here, though CanMove does not test it itself. A self pause is the
    // reverse: it blocks moving but is not tested here.
    return StateMgr()->CanMoveTurn() && !InDie() && !StateMgr()->InAiming();
}

void MonsterHuman::TurnToTarget(const engine::Vector3& lookToward) {
    HOTFIX(MonsterHuman, TurnToTarget, lookToward);
    ActionController()->TurnToTarget(lookToward, false, HumanTurnSpeed);
}

void MonsterHuman::TurnToTargetImmediate(const engine::Vector3& lookToward) {
    HOTFIX(MonsterHuman, TurnToTargetImmediate, lookToward);
    // Differs from TurnToTarget in the second argument alone; the turn rate is passed in both
    // cases.
    ActionController()->TurnToTarget(lookToward, true, HumanTurnSpeed);
}

// ---- Covers ----

bool MonsterHuman::InCover() {
    HOTFIX(MonsterHuman, InCover);
    return StateMgr()->Has(EChrState::InCover);
}

SceneCover* MonsterHuman::CurrCover() {
    HOTFIX(MonsterHuman, CurrCover);
    return _currCover.Get();
}

void MonsterHuman::SetCurrCover(SceneCover* cover) {
    HOTFIX(MonsterHuman, SetCurrCover, cover);
    _currCover = cover;
}

void MonsterHuman::EnterCoverData(SceneCover* cover) {
    HOTFIX(MonsterHuman, EnterCoverData, cover);
    _currCover = cover;
}

void MonsterHuman::ExitCoverData(SceneCover* cover) {
    HOTFIX(MonsterHuman, ExitCoverData, cover);
    // Clears the memory only for the cover being left. If the unit enters the data of cover A,
    // then of B, and then leaves A, B stays remembered.
    if (cover && _currCover.Get() == cover) _currCover = nullptr;
}

bool MonsterHuman::CheckAndEnterCover() {
    HOTFIX(MonsterHuman, CheckAndEnterCover);
    SceneCover* cover = _currCover.Get();
    // Being registered is not enough: the cover itself decides, and its answer is returned. With
    // no cover remembered the result is false.
    return cover && cover->LogicEnterCover(this, SceneCover::ECoverSide::None);
}

void MonsterHuman::EnterCover(bool coverL, bool coverDisable, const engine::Vector3& forward,
                              const engine::Vector3& standPos, SceneCover* cover) {
    HOTFIX(MonsterHuman, EnterCover, coverL, coverDisable, forward, standPos, cover);
    // Stored before the state test, so a unit already in cover takes on the new cover while its
    // state and pose stay as they are.
    _currCover = cover;
    if (StateMgr()->Has(EChrState::InCover)) return;
    StateMgr()->Set(EChrState::InCover, true);
    if (coverDisable) {
        // A broken cover gives no pose: the unit only faces the way it was meant to.
        ActionController()->EndCover();
        TurnToTarget(forward);
    } else {
        ActionController()->EnterCover(coverL, forward, standPos);
    }
    AutoMoveMgr()->EnterCover();
}

bool MonsterHuman::OutCover() {
    HOTFIX(MonsterHuman, OutCover);
    // False tells the caller that there was no cover to leave, and nothing has been changed.
    if (!StateMgr()->Has(EChrState::InCover)) return false;
    // Cleared before the cover is told, so a call back into this method from there would return at
    // once.
    StateMgr()->Set(EChrState::InCover, false);
    ActionController()->EndCover();
    // The cover stays remembered: its trigger still holds the unit.
    if (SceneCover* cover = _currCover.Get()) cover->OutCover(this);
    return true;
}

void MonsterHuman::OnCoverBreak() {
    HOTFIX(MonsterHuman, OnCoverBreak);
    ActionController()->EndCover();
}

void MonsterHuman::LeaveCurrCover() {
    HOTFIX(MonsterHuman, LeaveCurrCover);
    // Unlike OutCover, this does not look at the InCover bit and leaves both bit and pose alone.
    // It tells the cover even when the unit was merely registered, then forgets it.
    if (SceneCover* cover = _currCover.Get()) cover->OutCover(this);
    _currCover = nullptr;
}

void MonsterHuman::Crouch() {
    HOTFIX(MonsterHuman, Crouch);
    ActionController()->EnterCrouch();
}

void MonsterHuman::EndCrouch() {
    HOTFIX(MonsterHuman, EndCrouch);
    ActionController()->EndCrouch();
}

// ---- Unit operations ----

engine::Rigidbody* MonsterHuman::GetRigidBody() {
    HOTFIX(MonsterHuman, GetRigidBody);
    return ActionController()->RigidBody();
}

void MonsterHuman::OnSelfPauseChange(bool value) {
    HOTFIX(MonsterHuman, OnSelfPauseChange, value);
    MonsterHumanBase::OnSelfPauseChange(value);
    // Resuming restarts nothing here: the move has to be ordered again. Pausing ends the current
    // move and cancels shooting if a gun manager exists.
    if (!value) return;
    StopMove();
    if (_gunMgr) _gunMgr->CancelShoot();
}

void MonsterHuman::OnHitHead() {
    HOTFIX(MonsterHuman, OnHitHead);
    MonsterHumanBase::OnHitHead();
    // The immunity suppresses just this upper-body reaction; the base handling of the head hit has
    // already run.
    if (!ImmuneMgr()->Has(EImmuneState::DontHitAnim)) ActionController()->PlayUpbodyHit("UpBodyHit");
}

void MonsterHuman::OnVertigo(float time) {
    HOTFIX(MonsterHuman, OnVertigo, time);
    MonsterHumanBase::OnVertigo(time);
    // The buff's own row governs the stun's length.
    BuffMgr()->Add(VertigoBuffId, this, 0, nullptr);
}

void MonsterHuman::PlayHit() {
    HOTFIX(MonsterHuman, PlayHit);
    MonsterHumanBase::PlayHit();
    ActionController()->PlayHit(1);
}

void MonsterHuman::PlayAnimation(const std::string& stateName) {
    HOTFIX(MonsterHuman, PlayAnimation, stateName);
    MonsterHumanBase::PlayAnimation(stateName);
    ThirdPersonController* controller = ActionController();
    if (engine::Animator* anim = controller ? controller->animator() : nullptr) anim->Play(stateName);
}

void MonsterHuman::BindFatherMonster(MonsterBase* father) {
    HOTFIX(MonsterHuman, BindFatherMonster, father);
    MonsterHumanBase::BindFatherMonster(father);
    // A carried unit follows its slot, not its animation.
    ThirdPersonController* controller = ActionController();
    // Root motion has two switches, the controller's and the animator's, and both go off.
    // UnBindFatherMonster sets both to true, whatever they were before binding.
    controller->EnableRootMotion = false;
    if (engine::Animator* anim = controller->animator()) anim->applyRootMotion = false;
}

void MonsterHuman::UnBindFatherMonster(MonsterBase* father) {
    HOTFIX(MonsterHuman, UnBindFatherMonster, father);
    MonsterHumanBase::UnBindFatherMonster(father);
    ThirdPersonController* controller = ActionController();
    controller->EnableRootMotion = true;
    if (engine::Animator* anim = controller->animator()) anim->applyRootMotion = true;
}

// ---- Lifecycle ----

void MonsterHuman::FirstInit(bool enableRigibody) {
    HOTFIX(MonsterHuman, FirstInit, enableRigibody);
    MonsterHumanBase::FirstInit(enableRigibody);
    ActionController()->Init(enableRigibody);
}

void MonsterHuman::InitAlways(bool enableRigibody) {
    HOTFIX(MonsterHuman, InitAlways, enableRigibody);
    MonsterHumanBase::InitAlways(enableRigibody);
    // The row's shared object: the variants that move by code set it back right after.
    if (Param* p = Params()) p->bAnimationMove = true;
    // Equipping belongs in this repeated step, not in FirstInit, because OnPreDestroy destroys the
    // guns and a reused unit would otherwise come back unarmed.
    PickUpGun();
    ActionController()->ActiveFromCache();
    // Set on every initialisation, since OnPreDestroy resets all states.
    StateMgr()->Set(EChrState::InFight, true);
    GuideMgr::CheckShowGuideAim(this);
}

void MonsterHuman::OnEnterDie(EDamageType type) {
    HOTFIX(MonsterHuman, OnEnterDie, type);
    MonsterHumanBase::OnEnterDie(type);
    StopMove();
    // The cover bit and pose stay until the clean-up resets them.
    LeaveCurrCover();
    _moveForward = engine::Vector3::Zero;
    // The guns are reset but still exist during death; OnPreDestroy is what destroys them. The
    // pointer test avoids making a manager for a dying unit.
    if (_gunMgr) _gunMgr->ResetAllState();
    if (_grenadesMgr) _grenadesMgr->OnEnterDie();
}

void MonsterHuman::OnPreDestroy() {
    HOTFIX(MonsterHuman, OnPreDestroy);
    MonsterHumanBase::OnPreDestroy();
    LeaveCurrCover();
    _moveForward = engine::Vector3::Zero;
    // The managers are emptied, not deleted, so a reused unit finds them ready. Those that were
    // never made are skipped.
    if (_stateMgr) _stateMgr->ResetAll();
    if (_actionController) _actionController->Reset();
    if (_gunMgr) _gunMgr->DestroyGuns();
    if (_grenadesMgr) _grenadesMgr->OnPreDestroy();
}

void MonsterHuman::OnDestroyed() {
    HOTFIX(MonsterHuman, OnDestroyed);
    MonsterHumanBase::OnDestroyed();
    // Each manager gets its closing call before its pointer is reset. Calling a getter after this
    // point would build a new manager for a destroyed unit, so later code must test the members.
    if (_actionController) {
        _actionController->OnDestroy();
        _actionController.reset();
    }
    // The guns go with the unit's object; the pool may be gone already (a world shut down).
    if (_gunMgr) {
        _gunMgr->Release();
        _gunMgr.reset();
    }
    if (_stateMgr) {
        _stateMgr->OnDestroy();
        _stateMgr.reset();
    }
}

// ---- Engine moments ----

void MonsterHuman::OnUpdate() {
    HOTFIX(MonsterHuman, OnUpdate);
    // Until the mission is initialised not even the base step runs. OnFixedStep differs: it runs
    // its base step regardless and holds back the controller alone.
    if (!Mission::InitFinish) return;
    MonsterHumanBase::OnUpdate();
    // The base step may have handed the unit to the factory: nothing more runs for it.
    if (InCache || IsDestroyed()) return;
    // Runs before the pause test, so a paused unit's controller is still updated while its guns
    // and grenades stand still.
    ActionController()->OnUpdate();
    if (SelfPause()) return;
    // The getters are used here, so the first unpaused update creates both managers, even for a
    // unit without a gun.
    GunMgr()->Update();
    GrenadesMgr()->OnUpdate();
}

void MonsterHuman::OnFixedStep() {
    HOTFIX(MonsterHuman, OnFixedStep);
    MonsterHumanBase::OnFixedStep();
    if (Mission::InitFinish) ActionController()->OnFixedUpdate();
}

void MonsterHuman::OnRootMotion() {
    HOTFIX(MonsterHuman, OnRootMotion);
    ActionController()->OnAnimatorMove();
}

void MonsterHuman::OnIK(int layerIndex) {
    HOTFIX(MonsterHuman, OnIK, layerIndex);
    ActionController()->OnAnimatorIK(layerIndex);
}
