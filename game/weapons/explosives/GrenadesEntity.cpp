/*
 * Carries one grenade from the hand to its end. Init links it to its manager, record and thrower,
 * ThrowOut starts the fuse, SetMoveForce starts an arc that OnUpdate advances, and ThrowOver
 * reports the landing. Before ThrowOut, OnUpdate runs only the base creature's update. The end
 * comes through Bomb, or through LeaveWithoutBlast when the object is destroyed otherwise, and
 * _bombed keeps the second from repeating the work of the first.
 */
#include "game/weapons/explosives/GrenadesEntity.h"

#include <utility>

#include "engine/core/Numbers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/entities/Physics_Mgr.h"
#include "game/config/BulletDeploy.h"
#include "game/hero/IHuman.h"
#include "game/kernel/GameObjectTools.h"
#include "game/kernel/Layers.h"
#include "game/kernel/MathUtility.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/ui/battle/UIMonsterGrenadesWarn.h"
#include "game/weapons/explosives/BaseGrenadesAction.h"
#include "game/weapons/explosives/GrenadesDamageEffect.h"
#include "game/weapons/explosives/GrenadesData.h"
#include "game/weapons/explosives/GrenadesMgr.h"

ENGINE_REGISTER_COMPONENT(GrenadesEntity) {}

GrenadesEntity::GrenadesEntity() = default;
GrenadesEntity::~GrenadesEntity() = default;

void GrenadesEntity::Init(GrenadesMgr* mgr, std::shared_ptr<GrenadesData> data, IHuman* chr) {
    HOTFIX(GrenadesEntity, Init, mgr, data, chr);
    _mgr = mgr;
    _data = std::move(data);
    _master = chr;
    // _master is a plain pointer that cannot tell when the thrower is gone; the Ref to its
    // creature can, and LiveMaster relies on it.
    _masterCreature = chr ? chr->GetCreature() : nullptr;
    GameObjectTools::SetLayer(GetTransform(), Layers::Monster);
    ImmuneMgr()->Set(EImmuneState::Aoe, true);
}

IHuman* GrenadesEntity::LiveMaster() const {
    HOTFIX(GrenadesEntity, LiveMaster);
    return _masterCreature.Get() ? _master : nullptr;
}

void GrenadesEntity::ThrowOut(IHuman* master, int32_t beepSoundId, float bombTimeFix) {
    HOTFIX(GrenadesEntity, ThrowOut, master, beepSoundId, bombTimeFix);
    _bThrowOver = false;
    _bThrowOut = true;
    // The fuse counts from the release, not from the landing: released at 10 s with a DelayTime of
    // 1.5 and no fix, it runs out at 11.5 s.
    _bombTime = engine::Time::GameTime() + (_data ? _data->DelayTime : 0) + bombTimeFix;
    _damageEffect = std::make_unique<GrenadesDamageEffect>();
    _damageEffect->Show(_data ? _data->Range : 0, GetGameObject(), beepSoundId);
    _damageEffect->SetBombTime(_bombTime);
    if (master && !master->CheckIsSelf()) GrenadesWarn()->Show(GetTransform());
    if (Physics_Mgr* body = Physics_GameObject::AddPhysicsMgr(this))
        body->AddRelativeTorqueOnFly(engine::Vector3(10, 10, 0));
}

void GrenadesEntity::SetMoveForce(const engine::Vector3& force, float maxTime, std::function<void()> throwOverAction) {
    HOTFIX(GrenadesEntity, SetMoveForce, force, maxTime, throwOverAction);
    // Time and position are taken together because ArcStep computes each point from this start
    // instead of adding up steps, so the frame rate does not bend the arc.
    startThrowTime = engine::Time::GameTime();
    StartThrowPos = GetTransform()->Position();
    MoveForce = force;
    OnThrowOverAction = std::move(throwOverAction);
    MaxTime = maxTime;
}

void GrenadesEntity::ThrowOver() {
    HOTFIX(GrenadesEntity, ThrowOver);
    _bThrowOver = true;
}

UIMonsterGrenadesWarn* GrenadesEntity::GrenadesWarn() {
    HOTFIX(GrenadesEntity, GrenadesWarn);
    if (!_grenadesWarn) _grenadesWarn = std::make_unique<UIMonsterGrenadesWarn>(this);
    return _grenadesWarn.get();
}

void GrenadesEntity::ArcStep() {
    HOTFIX(GrenadesEntity, ArcStep);
    if (MathUtility::IsVectorZero(MoveForce)) return;
    const float t = engine::Time::GameTime() - startThrowTime;
    // With MoveForce (4, 5, 0) and t = 1 the grenade is (4, 2.5, 0) from its start. The velocity
    // below is the derivative of this formula, here (4, 0, 0), the top of the arc; change both
    // together.
    GetTransform()->SetPosition(StartThrowPos + MoveForce * t + engine::Vector3(0, -2.5f * t * t, 0));
    // The body goes on from the arc's own velocity once the arc ends.
    if (Physics_Mgr* body = Physics_GameObject::GetPhysicsMgr(GetGameObject()))
        body->SetVelocity(MoveForce + engine::Vector3(0, -2.0f * 2.5f * t, 0));
    if (t >= MaxTime) {
        // A zero MoveForce makes ArcStep return early from the next frame on, so the callback runs
        // once for an arc. The end is not cut to MaxTime: with MaxTime 1 and a frame at 1.02, the
        // arc stops at its point for 1.02.
        MoveForce = engine::Vector3();
        if (OnThrowOverAction) OnThrowOverAction();
    }
}

void GrenadesEntity::OnUpdate() {
    HOTFIX(GrenadesEntity, OnUpdate);
    Creature::OnUpdate();
    if (!_bThrowOut) return;
    // Moved first, so that the marker follows this frame's position and a landing reported by the
    // arc counts in the fuse check below.
    ArcStep();
    if (_damageEffect) _damageEffect->UpdateEffectObject();
    // With the fuse ending at 11.5 s, a landing at 11 waits until 11.5 has passed, while a landing
    // at 12 blasts in that frame. Death needs neither condition.
    if ((_bThrowOver && engine::Time::GameTime() > _bombTime) || InDie()) {
        Bomb();
        return;
    }
    if (_grenadesWarn) _grenadesWarn->OnUpdate();
}

void GrenadesEntity::Bomb() {
    HOTFIX(GrenadesEntity, Bomb);
    _bThrowOver = false;
    // Set before DestroyObj, so that LeaveWithoutBlast, called from OnDestroyed, finds the blast
    // done and returns.
    _bombed = true;
    if (_damageEffect) _damageEffect->Bombed();
    if (_data && _data->ActionLogic) _data->ActionLogic->Action(LiveMaster(), _data.get());
    else if (MissionWaveRoot* wave = MissionWaveMgr::WaveMgr()->CurWave) wave->RemoveExtraWaveEndObject(_data.get());
    MoveForce = engine::Vector3();
    // The manager drops its share of the record here; the entity's own shared_ptr keeps it valid.
    if (_mgr) _mgr->OnEntityDestroy(_data.get());
    DestroyObj(this);
}

void GrenadesEntity::OnEnterDie(EDamageType type) {
    HOTFIX(GrenadesEntity, OnEnterDie, type);
    Creature::OnEnterDie(type);
    DieToBoom();
    if (_grenadesWarn) _grenadesWarn->OnEnterDie();
}

void GrenadesEntity::DieToBoom() {
    HOTFIX(GrenadesEntity, DieToBoom);
    Creature* hero = GamePlayer::ActiveCharacter();
    if (!hero || !_data) return;
    const float factor = _data->Deploy ? _data->Deploy->DeadBoomAtk : 0;
    // The fraction is cut off: a factor of 1.5 and an attack of 101 give 151. Without a row the
    // factor and the damage are 0.
    const int64_t damage = engine::TruncToI64(factor * static_cast<float>(GetAtkSource()));
    hero->DoExplosionDamage(GetTransform()->Position(), _data->Range, "", damage, EDamageType::Grenades, nullptr);
}

// Reached from OnDestroyed, for example when GrenadesMgr::OnPreDestroy destroys a grenade still
// out. Without it the wave would go on waiting for this record and the manager would keep it in
// its list.
void GrenadesEntity::LeaveWithoutBlast() {
    HOTFIX(GrenadesEntity, LeaveWithoutBlast);
    if (_bombed || !_data) return;
    _bombed = true;
    if (MissionWaveRoot* wave = MissionWaveMgr::WaveMgr()->CurWave) wave->RemoveExtraWaveEndObject(_data.get());
    if (_mgr) _mgr->OnEntityDestroy(_data.get());
}

void GrenadesEntity::OnPreDestroy() {
    HOTFIX(GrenadesEntity, OnPreDestroy);
    Creature::OnPreDestroy();
    if (_grenadesWarn) _grenadesWarn->OnPreDestroy();
    _grenadesWarn.reset();
}

void GrenadesEntity::OnDestroyed() {
    HOTFIX(GrenadesEntity, OnDestroyed);
    LeaveWithoutBlast();
    Creature::OnDestroyed();
    _bombTime = 0;
    _bThrowOver = _bThrowOut = false;
    if (_damageEffect) _damageEffect->OnDestroy();
    _damageEffect.reset();
    if (_grenadesWarn) _grenadesWarn->OnDestroy();
    _grenadesWarn.reset();
}
