/*
 * Implements what the hero and the enemies share: lazily made managers, cached colliders and
 * bones, the per-frame steps, and the way in for hits, kills and explosions. A hit enters through
 * Hit, is worked out by the hit manager, is then shown to the fight triggers, and ends with its
 * DamageParam back in the pool. The trigger fan-out is built over a pointer to the buff manager,
 * which sets the order of tear-down in OnDestroyed. Pooled creatures pass through OnPreDestroy
 * when parked and InitAlways when set up, so state changed during a life has to be put back in one
 * of the two.
 */
#include "game/combat/creatures/Creature.h"

#include <functional>
#include <memory>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Numbers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/CreatureHit.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/CreatureRendererState.h"
#include "game/combat/creatures/CreatureSfxMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/entities/EntityDisplayMgr.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/config/MissionDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/kernel/ColliderUtility.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameUtility.h"
#include "game/kernel/Pool.h"
#include "game/missions/Mission.h"
#include "game/modes/EndlessMgr.h"
#include "game/modes/PVPMgr.h"
#include "game/presentation/EffectFactory.h"

ENGINE_REGISTER_COMPONENT(Creature) { r.Abstract(); }

namespace {
// Every node under t, t first, in hierarchy order (inactive ones too).
void Walk(engine::Transform* t, const std::function<void(engine::Transform*)>& f) {
    // The parent is visited before its children; CacheBone relies on this order when names repeat,
    // and ResetBoneTransform places a parent before what hangs from it.
    f(t);
    for (int i = 0; i < t->ChildCount(); ++i) Walk(t->GetChild(i), f);
}

// Turns kept refs into plain pointers and leaves out colliders destroyed since the search, so
// callers need no null check. The result is a new list and must not be stored across frames.
std::vector<engine::Collider*> Live(const std::vector<engine::Ref<engine::Collider>>& refs) {
    std::vector<engine::Collider*> out;
    out.reserve(refs.size());
    for (const auto& r : refs)
        if (engine::Collider* c = r.Get()) out.push_back(c);
    return out;
}
}  // namespace

Creature::Creature() = default;
Creature::~Creature() = default;

// ---- Managers ----

::BuffMgr* Creature::MakeBuffMgr() {
    HOTFIX(Creature, MakeBuffMgr);
    // Reached from the getter only while the field is empty. Calling it directly on a creature
    // that has a manager would destroy that one and leave the trigger fan-out with a dead pointer.
    _buffMgr = std::make_unique<::BuffMgr>(this);
    return _buffMgr.get();
}

CreatureHitMgr* Creature::MakeHitMgr() {
    HOTFIX(Creature, MakeHitMgr);
    _hitMgr = std::make_unique<CreatureHitMgr>(this);
    return _hitMgr.get();
}

::ImmuneMgr* Creature::MakeImmuneMgr() {
    HOTFIX(Creature, MakeImmuneMgr);
    _immuneMgr = std::make_unique<::ImmuneMgr>();
    return _immuneMgr.get();
}

CreatureRendererState* Creature::RendererStateMgr() {
    HOTFIX(Creature, RendererStateMgr);
    if (!_rendererStateMgr) _rendererStateMgr = std::make_unique<CreatureRendererState>(this);
    return _rendererStateMgr.get();
}

EntityDisplayMgr* Creature::DisplayMgr() {
    HOTFIX(Creature, DisplayMgr);
    if (!_displayMgr) _displayMgr = std::make_unique<EntityDisplayMgr>(this);
    return _displayMgr.get();
}

CreatureSfxMgr* Creature::MakeSfxMgr() {
    HOTFIX(Creature, MakeSfxMgr);
    _sfxMgr = std::make_unique<CreatureSfxMgr>(this);
    return _sfxMgr.get();
}

CreatureAttrMgr* Creature::MakeAttrMgr() {
    HOTFIX(Creature, MakeAttrMgr);
    _attrMgr = std::make_unique<CreatureAttrMgr>(this);
    return _attrMgr.get();
}

FightTriggerMgr* Creature::MakeTrigger() {
    HOTFIX(Creature, MakeTrigger);
    // The sources are read once, here. A source that is replaced later is not seen until the
    // fan-out itself is made again.
    _fightTrigger = std::make_unique<FightTriggerMgr>(TriggerInterface());
    return _fightTrigger.get();
}

std::vector<IFightTriggerMgr*> Creature::TriggerInterface() {
    HOTFIX(Creature, TriggerInterface);
    // Asking for the sources makes the buff manager if there is none, so the list holds no null.
    return {BuffMgr()};
}

// ---- Registry and rows ----

Creature* Creature::GetCreature(uint64_t uid, ::CreatureType type) {
    HOTFIX_STATIC(Creature, GetCreature, uid, type);
    if (type == ::CreatureType::Character) return EntitySet.FindOne([uid](Creature* c) { return c->UniqueId == uid; });
    return MonsterBase::EntitySet.FindOne([uid](MonsterBase* m) { return m->UniqueId == uid; });
}

void Creature::ClearStatic() {
    HOTFIX_STATIC(Creature, ClearStatic);
    EntitySet.Clear();
}

CreatureDeploy* Creature::Deploy() const {
    HOTFIX(Creature, Deploy);
    EntityDeploy* row = GameEntity::Deploy();
    // Null when no row is set or when the row is of another kind, so callers must check it.
    return dynamic_cast<CreatureDeploy*>(row);
}

void Creature::SetSelfPause(bool b) {
    HOTFIX(Creature, SetSelfPause, b);
    // The flag is stored before the callback, so an override that reads SelfPause sees the new
    // value. The callback also runs when the value has not changed.
    _selfPause = b;
    OnSelfPauseChange(b);
}

// ---- Colliders, renderers, bones ----

std::vector<engine::Collider*> Creature::AllColliders() {
    HOTFIX(Creature, AllColliders);
    // An empty optional means not searched yet, while an empty list means searched and none found,
    // so a creature without colliders is not searched again. Colliders added after the first call
    // are not picked up.
    if (!_allColliders) {
        _allColliders.emplace();
        for (engine::Collider* c : GetGameObject()->GetComponentsInChildren<engine::Collider>())
            _allColliders->push_back(c);
    }
    return Live(*_allColliders);
}

void Creature::EnableColliders(bool b) {
    HOTFIX(Creature, EnableColliders, b);
    for (engine::Collider* c : AllColliders()) c->SetEnabled(b);
}

void Creature::EnableRigidBody(bool b) {
    HOTFIX(Creature, EnableRigidBody, b);
    // A kinematic body is not moved by physics, hence the negation. The base GetRigidBody returns
    // null, so for a class that does not override it this does nothing.
    if (engine::Rigidbody* body = GetRigidBody()) body->SetKinematic(!b);
}

std::vector<engine::Collider*> Creature::HeadColliders() {
    HOTFIX(Creature, HeadColliders);
    if (!_headColliders) {
        _headColliders.emplace();
        for (engine::Collider* c : GetGameObject()->GetComponentsInChildren<engine::Collider>()) {
            const ::EntityMaterial m = ColliderUtility::GetEntityMaterial(c);
            if (m == ::EntityMaterial::Head || m == ::EntityMaterial::MetalHead) _headColliders->push_back(c);
        }
    }
    return Live(*_headColliders);
}

engine::Collider* Creature::FirstHeadCollider() {
    HOTFIX(Creature, FirstHeadCollider);
    // The returned list is dropped; the call is made for the cache it fills, and later calls walk
    // that cache directly.
    if (!_headColliders) HeadColliders();  // finds and keeps them
    if (!_headColliders) return nullptr;
    for (const auto& r : *_headColliders)
        if (engine::Collider* c = r.Get()) return c;
    return nullptr;
}

void Creature::EnableHeadCollider(bool b) {
    HOTFIX(Creature, EnableHeadCollider, b);
    // Compares with the last state asked for here, not with the colliders themselves.
    // EnableColliders switches the head colliders too without changing this flag.
    if (b == _headColliderEnabled) return;
    _headColliderEnabled = b;
    for (engine::Collider* c : HeadColliders()) c->SetEnabled(b);
}

std::vector<engine::Renderer*> Creature::Renderers() {
    HOTFIX(Creature, Renderers);
    return GetGameObject()->GetComponentsInChildren<engine::Renderer>();
}

engine::SkinnedMeshRenderer* Creature::RootSkinMesh() {
    HOTFIX(Creature, RootSkinMesh);
    if (!_rootSkinMesh) {
        if (CommonSlotBind* bind = SlotBind()) _rootSkinMesh = bind->SkinMeshRenderer;
    }
    return _rootSkinMesh.Get();
}

void Creature::EnableRenderer(bool b, int32_t from) {
    HOTFIX(Creature, EnableRenderer, b, from);
    // The request is stored as a disable under from, and RefreshRenderState then applies the
    // combined answer. Setting renderers directly would be undone by the next refresh.
    RendererStateMgr()->SetDisableRenderer(from, !b);
    RefreshRenderState();
}

void Creature::RefreshRenderState() {
    HOTFIX(Creature, RefreshRenderState);
    const bool on = RendererStateMgr()->GetEnableRenderer();
    // The renderers are searched again on each call, so a part attached since the last refresh
    // gets the current state as well.
    for (engine::Renderer* r : Renderers()) r->SetEnabled(on);
}

void Creature::CacheBone() {
    HOTFIX(Creature, CacheBone);
    // The pose is taken once, at the first call, and that is the pose ResetBoneTransform restores
    // from then on. Call it before anything has bent the skeleton.
    if (_boneCached) return;
    _boneCached = true;
    Walk(GetTransform(), [this](engine::Transform* t) {
        const std::string& name = t->GetGameObject()->Name();
        // Placements are keyed by node name alone. The first node in hierarchy order keeps the
        // entry, so nodes that must be restored need distinct names.
        if (_transDict.contains(name)) return;
        _transDict.emplace(
            name, BoneTransform{t->Position(), t->LocalPosition(), t->LocalScale(), t->Rotation(), t->LocalRotation()});
    });
}

void Creature::ResetBoneTransform() {
    HOTFIX(Creature, ResetBoneTransform);
    Walk(GetTransform(), [this](engine::Transform* t) {
        auto it = _transDict.find(t->GetGameObject()->Name());
        // A node attached after caching has no entry and stays where it is.
        if (it == _transDict.end()) return;
        const BoneTransform& b = it->second;
        t->SetPosition(b.Position);
        t->SetRotation(b.Rotation);
        // The local values are written after the world ones and so decide the result: each node
        // ends at its cached place relative to its parent. The creature's own node is part of the
        // walk and is put back as well.
        t->SetLocalPosition(b.LocalPosition);
        t->SetLocalRotation(b.LocalRotation);
        t->SetLocalScale(b.LocalScale);
    });
}

// ---- Set-up and the frame ----

void Creature::FirstInit(bool enableRigibody) {
    HOTFIX(Creature, FirstInit, enableRigibody);
    SfxMgr()->InitSound();
}

void Creature::InitAlways(bool enableRigibody) {
    HOTFIX(Creature, InitAlways, enableRigibody);
    EntityDeploy* row = GameEntity::Deploy();
    // Only logged; the set-up goes on with the level as it is.
    if (Level() < 1) Dbg::LogError("Creature 的 Level = 0? " + (row ? row->name : std::string()));
    // Reset before the refresh, so disable requests left from an earlier life do not keep a reused
    // creature hidden.
    RendererStateMgr()->ResetAll();
    RefreshRenderState();
    EnableColliders(true);
    // False leaves the body as it was; it does not switch physics off.
    if (enableRigibody) EnableRigidBody(true);
    const float s = row ? row->scale : 1.0f;
    GetTransform()->SetLocalScale({s, s, s});
    // Starts equal to the current position, so the first frame does not read the jump to the spawn
    // point as movement.
    LastPosition = GetTransform()->Position();
}

void Creature::OnUpdate() {
    HOTFIX(Creature, OnUpdate);
    if (!Mission::InitFinish) return;
    // A self pause holds back only the sound update here; the hit manager keeps running.
    if (!_selfPause) SfxMgr()->OnUpdate();
    HitMgr()->OnUpdate();
}

void Creature::OnLateUpdate() {
    HOTFIX(Creature, OnLateUpdate);
    BuffMgr()->OnUpdate();
    // Taken after the buffs have run, so a move made by a buff in this step is already included.
    // Until the next late update, the current position minus this one is the distance covered
    // since.
    LastPosition = GetTransform()->Position();
}

void Creature::OnEnter() {
    HOTFIX(Creature, OnEnter);
    GameEntity::OnEnter();
    EntitySet.Add(this);
}

void Creature::OnLeave() {
    HOTFIX(Creature, OnLeave);
    GameEntity::OnLeave();
    EntitySet.Remove(this);
}

void Creature::OnPreDestroy() {
    HOTFIX(Creature, OnPreDestroy);
    CommonObject::OnPreDestroy();
    BuffMgr()->ClearAll();
    // The fields are tested instead of calling the getters, which would make a manager only to
    // reset it.
    if (_immuneMgr) _immuneMgr->ResetAll();
    if (_sfxMgr) _sfxMgr->Reset();
    if (_attrMgr) _attrMgr->OnPreDestroy();
    if (_hitMgr) _hitMgr->OnPreDestroy();
    // A creature may be parked from inside its own hit (a thrown box leaves in its death):
    // the hit pipeline on the stack still runs on these two, so they are let go at the next
    // frame; a reused creature makes fresh ones.
    std::shared_ptr<CreatureAttrMgr> attr(std::move(_attrMgr));
    std::shared_ptr<CreatureHitMgr> hit(std::move(_hitMgr));
    // The lambda body is empty on purpose: its captured copies are what keep the two managers
    // alive until the queue lets go of it.
    if (attr || hit) engine::MainThreadQueue::Post([attr, hit] {});
    // InitAlways turns all colliders on without touching the head flag. Were it left false, a
    // later EnableHeadCollider(false) on the reused creature would return early and leave the head
    // colliders on.
    if (!_headColliderEnabled) EnableHeadCollider(true);
}

void Creature::OnDestroyed() {
    HOTFIX(Creature, OnDestroyed);
    GameEntity::SetDeploy(nullptr);
    // The fan-out points at the buff manager, so it goes first.
    _fightTrigger.reset();
    if (_buffMgr) _buffMgr->ClearAll();
    _buffMgr.reset();
    // A removal step of the clearing (a stopped move, say) may have made the trigger fan-out
    // again over the manager just freed: drop it, a later ask makes a fresh one.
    _fightTrigger.reset();
    if (_sfxMgr) _sfxMgr->OnDestroy();
    _sfxMgr.reset();
    GameEntity::OnDestroyed();
}

// ---- Combat ----

bool Creature::InDie() {
    HOTFIX(Creature, InDie);
    return HitMgr()->InDie();
}

bool Creature::CheckIsSelf() {
    HOTFIX(Creature, CheckIsSelf);
    return UniqueId == static_cast<uint64_t>(GamePlayer::Pid());
}

int64_t Creature::GetAtk() {
    HOTFIX(Creature, GetAtk);
    const float f = Trigger()->OnCalcAtkFactor();
    const int64_t a = AttrMgr()->GetCreatureAtk();
    // The trigger result is a bonus share, not a multiplier: an attack of 200 with a factor of
    // 0.25 gives 250. Fractions are cut off.
    return engine::TruncToI64((1.0f + f) * static_cast<float>(a));
}

int64_t Creature::GetAtkSource() {
    HOTFIX(Creature, GetAtkSource);
    return AttrMgr()->GetCreatureAtk();
}

// Takes over param: it goes back to the pool on the normal and on the refused path, so the caller
// must not read or free it afterwards.
float Creature::Hit(Creature* attacker, int32_t hitId, const engine::Vector3& attackPos, DamageParam* param,
                    EDamageType type) {
    HOTFIX(Creature, Hit, attacker, hitId, attackPos, param, type);
    if (!engine::IsAlive(attacker) || !param) {
        // Nothing may be asked of a missing attacker or record; a record still goes home.
        Dbg::LogError("Creature hit attacker 不能为空！！");
        // The InPool test keeps a record that is already back from being returned twice.
        if (param && !param->InPool) Pool::Free(param);
        return 0;
    }
    if (param->InPool) Dbg::LogError("使用了在池中的DamageParam！");
    const float lost = HitMgr()->Hit(attacker, hitId, attackPos, param, type);
    // Runs before the record is freed, because the hooks still read it. They must not keep the
    // pointer.
    Trigger()->AfterHitMe(attacker, attackPos, param, type);
    Pool::Free(param);
    return lost;
}

void Creature::Kill(Creature* killed, DamageParam* param, EDamageType type) {
    HOTFIX(Creature, Kill, killed, param, type);
    // Called on the killer. The damage type in the record decides whether this hook may fire;
    // without a record it is skipped, while the monster steps below still run.
    if (param && FightTriggerMgr::CheckCanTrigger(param->DamageType)) Trigger()->AfterKilledEnemy(killed, param, type);
    if (!killed || killed->CreatureType != ::CreatureType::Monster) return;
    auto* monster = dynamic_cast<MonsterBase*>(killed);
    Trigger()->OnKillMonster(monster);
    Mission* mission = Mission::ActiveMission();
    ::MissionDeploy* row = mission ? mission->MissionDeploy() : nullptr;
    if (!row) return;
    if (row->SceneType == ESceneType::Endless) mission->EndlessMgr()->OnKillMonster(killed, param);
    else if (row->SceneType == ESceneType::PVP) PVPMgr::OnKillMonster(killed, param);
}

void Creature::OnEnterDie(EDamageType type) {
    HOTFIX(Creature, OnEnterDie, type);
    SfxMgr()->PlayDieSound();
    DisplayMgr()->OnEnterDie();
    BuffMgr()->OnEnterDie();
}

void Creature::DoExplosionDamage(const engine::Vector3& pos, float radius, const std::string& effectUrl, int64_t damage,
                                 EDamageType type, const std::vector<Creature*>* except) {
    HOTFIX(Creature, DoExplosionDamage, pos, radius, effectUrl, damage, type, except);
    EffectFactory::PlayAt(effectUrl, pos);
    // Targets are collected before the first hit and held as refs, since a hit may destroy a
    // creature that comes later in the list.
    std::vector<engine::Ref<Creature>> targets;
    for (Creature* c : GameUtility::FindCircleDamage<Creature>(pos, radius, this)) targets.emplace_back(c);
    for (const engine::Ref<Creature>& ref : targets) {
        Creature* target = ref.Get();
        // Checked per target at its turn, because an earlier hit of the same explosion may have
        // killed or parked it.
        if (!target || target->InCache || target->InDie()) continue;
        if (except && std::find(except->begin(), except->end(), target) != except->end()) continue;
        // One record per target, since Hit returns it to the pool. The damage is cast to unsigned,
        // so it must not be negative: -1 would turn into an enormous value.
        DamageParam* d = DamageParamPool::Create(1.0f, static_cast<uint64_t>(damage), this);
        if (!d) continue;
        target->Hit(this, CreatureHit::DefaultExplosionHitId, pos, d, type);
    }
}
