/*
 * Runs the life of one timed prop: Init, or ReInit on a restart, gives it a place, a master, an
 * attack and a start time, and OnUpdate ends it once it outlives its row's Duration. DestroyLife
 * calls the BeforeDestroy hook, hands the prop to PropFactory and starts the death effect.
 * BornTime drives the timer, and ending or parking the prop sets it to 0. The row set by Init is
 * used again by later restarts.
 */
#include "game/missions/units/Prop.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/config/ConsumeItemDeploy.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameObjectTools.h"
#include "game/kernel/Layers.h"
#include "game/missions/units/PropFactory.h"
#include "game/presentation/Effect.h"
#include "game/presentation/EffectFactory.h"

ENGINE_REGISTER_COMPONENT(Prop) { r.Nested<Prop::Param>(); }
ENGINE_REGISTER(Prop::Param) {}

void Prop::Init(Creature* creator, PropDeploy* d, const engine::Vector3& pos, const engine::Vector3& angles,
                int32_t sourceAttack, float damageFac) {
    HOTFIX(Prop, Init, creator, d, pos, angles, sourceAttack, damageFac);
    engine::Transform* t = GetTransform();
    t->SetRotation(engine::Quaternion::LookRotation(engine::Vector3(0, 0, -1)));
    GetGameObject()->SetLayer(Layers::Obstacle);
    GameObjectTools::SetChildLayer(t, Layers::Obstacle);
    Deploy = d;
    SetParams(d ? d->GetParam() : nullptr);
    ReInit(creator, pos, angles, sourceAttack, damageFac);
}

void Prop::ReInit(Creature* creator, const engine::Vector3& pos, const engine::Vector3& angles, int32_t sourceAttack,
                  float damageFac) {
    HOTFIX(Prop, ReInit, creator, pos, angles, sourceAttack, damageFac);
    engine::Transform* t = GetTransform();
    t->SetPosition(pos);
    // A zero vector gives no direction to look along, so the present rotation stays: -z for a new
    // prop.
    if (angles.SqrMagnitude() > 0) t->SetRotation(engine::Quaternion::LookRotation(angles));
    Master = creator;
    // The hook runs with the place and master already set, but before the new start time, attack
    // and factor are stored.
    ReInitImpl();
    BornTime = engine::Time::GameTime();
    _sourceAtk = sourceAttack;
    _damageFactor = damageFac;
    if (Deploy && Deploy->Duration < 0) {
        Dbg::LogError("Prop 的持续时间不能小于0， 强制设为15了");
        // The row itself: every later prop of that id lasts 15 s.
        Deploy->Duration = 15;
    }
}

int32_t Prop::GetAtk() {
    HOTFIX(Prop, GetAtk);
    return _sourceAtk;
}

float Prop::GetDamageValue() {
    HOTFIX(Prop, GetDamageValue);
    // A factor of 0.5 and an attack of 200 give 100.
    return _damageFactor * static_cast<float>(_sourceAtk);
}

DamageParam* Prop::GetDamageParam() {
    HOTFIX(Prop, GetDamageParam);
    return DamageParamPool::Create(_damageFactor, static_cast<uint64_t>(static_cast<int64_t>(GetAtk())), Master.Get());
}

void Prop::OnUpdate() {
    HOTFIX(Prop, OnUpdate);
    // The comparison is strict: started at 100 with a Duration of 15, the prop still lives at 115
    // and ends on the first update after it.
    if (BornTime > 0 && Deploy && engine::Time::GameTime() - BornTime > Deploy->Duration) {
        BornTime = 0;
        DestroyLife();
    }
}

void Prop::DestroyLife() {
    HOTFIX(Prop, DestroyLife);
    BornTime = 0;
    BeforeDestroy();
    // Position and effect name are copied before DestroyProp, which moves the prop under the pool
    // root or destroys it. The effect callback holds the copied position and never touches the
    // prop.
    const engine::Vector3 at = GetTransform()->Position();
    const std::string deadEffect = Deploy ? Deploy->DeadEffect : std::string();
    PropFactory::DestroyProp(this);
    if (!deadEffect.empty()) {
        EffectFactory::CreateEffect(
            deadEffect,
            [at](Effect* effect) {
                if (!engine::IsAlive(effect)) return;
                effect->AutoDestory(true);
                effect->GetTransform()->SetPosition(at);
                effect->Play(nullptr, true);
            },
            true, at);
    }
    Master = nullptr;
}

void Prop::OnPreDestroy() {
    HOTFIX(Prop, OnPreDestroy);
    GameEntity::OnPreDestroy();
    BornTime = 0;
}

void Prop::OnDestroyed() {
    HOTFIX(Prop, OnDestroyed);
    // Parking calls OnPreDestroy, not this method, so the row and parameters are dropped only when
    // the prop is really destroyed.
    SetParams(nullptr);
    Deploy = nullptr;
    GameEntity::OnDestroyed();
}

void Prop::ReInitImpl() { HOTFIX(Prop, ReInitImpl); }

void Prop::BeforeDestroy() { HOTFIX(Prop, BeforeDestroy); }
