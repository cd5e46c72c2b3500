/*
 * Steers a summoned drone frame by frame. OnUpdate picks a target, turns towards it and measures
 * the distance to the slot, then jumps at once or starts a wait; OnLateUpdate starts the flight
 * when that wait ends. AniMoving and MoverDelay form the shared gate: while a flight or a wait
 * runs, OnUpdate starts no other. Flights are tweens that clear AniMoving when they complete. The
 * revive listener is added in InitAlways and removed both on parking and on destruction.
 */
#include "game/enemies/MonsterUAV.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "game/boot/GamePlayer.h"
#include "game/config/MonsterDeploy.h"
#include "game/kernel/GameUtility.h"
#include "game/kernel/Layers.h"
#include "game/kernel/MathUtility.h"

ENGINE_REGISTER_COMPONENT(MonsterUAV) {}

namespace {
constexpr float UavRotationSpeed = 360;
}  // namespace

engine::Vector3 MonsterUAV::GetMonsterPrethoracicPos(MonsterBase* monster) {
    HOTFIX_STATIC(MonsterUAV, GetMonsterPrethoracicPos, monster);
    return monster->GetCommonSlot(CommonSlot::AutoAttackAim)->Position();
}

void MonsterUAV::FirstInit(bool enableRigibody) {
    HOTFIX(MonsterUAV, FirstInit, enableRigibody);
    MonsterBase::FirstInit(enableRigibody);
    MoverDelay = DelayTimer();
    AniMoving = false;
    RotationSpeed = UavRotationSpeed;
}

void MonsterUAV::InitAlways(bool enableRigibody) {
    HOTFIX(MonsterUAV, InitAlways, enableRigibody);
    Monster::InitAlways(enableRigibody);
    // Looked up anew at each InitAlways, since a reused drone may have another summoner.
    Master = Creature::GetCreature(CreatorUid(), static_cast<::CreatureType>(CreatorType()));
    GameEventCenter::AddListener(ReviveEvent, EventListener(this, &MonsterUAV::LocalCharacterResurgence));
}

void MonsterUAV::StopListening() {
    HOTFIX(MonsterUAV, StopListening);
    GameEventCenter::RemoveListener(ReviveEvent, EventListener(this, &MonsterUAV::LocalCharacterResurgence));
}

void MonsterUAV::OnPreDestroy() {
    HOTFIX(MonsterUAV, OnPreDestroy);
    Monster::OnPreDestroy();
    StopListening();
}

void MonsterUAV::OnDestroyed() {
    HOTFIX(MonsterUAV, OnDestroyed);
    // A drone destroyed instead of parked never gets OnPreDestroy; the bus keeps raw
    // owners and would call it at the next revive.
    StopListening();
    Monster::OnDestroyed();
}

void MonsterUAV::LocalCharacterResurgence(const EventArg& o) {
    HOTFIX(MonsterUAV, LocalCharacterResurgence, o);
    engine::Ref<MonsterUAV> self = this;
    engine::Tweens::DelayedCall(ReviveDelay, [self] {
        // Drone and slot are both resolved when the delay ends: the drone may be parked or
        // destroyed by then, and the slot's position at that moment is the one that counts.
        MonsterUAV* uav = self.Get();
        if (!uav || uav->InCache) return;
        if (engine::Transform* slot = uav->FollowSlot.Get()) uav->GetTransform()->SetPosition(slot->Position());
    });
}

// The summoner is asked on every call and no value is kept, so a change of its attack counts for
// the drone at once.
int64_t MonsterUAV::GetAtk() {
    HOTFIX(MonsterUAV, GetAtk);
    // Without its summoner (the summon effect destroys its drones when it ends) the
    // drone keeps its own attack.
    if (Creature* master = Master.Get()) return master->GetAtk();
    return Monster::GetAtk();
}

int64_t MonsterUAV::GetAtkSource() {
    HOTFIX(MonsterUAV, GetAtkSource);
    if (Creature* master = Master.Get()) return master->GetAtkSource();
    return Monster::GetAtkSource();
}

bool MonsterUAV::CheckIsSelf() {
    HOTFIX(MonsterUAV, CheckIsSelf);
    return CreatorUid() == static_cast<uint64_t>(GamePlayer::Pid());
}

bool MonsterUAV::IsTargetable(MonsterBase* monster) {
    HOTFIX(MonsterUAV, IsTargetable, monster);
    // The drone is a unit of the registry too.
    if (!engine::IsAlive(monster) || monster == this || monster->InCache || monster->InDie()) return false;
    if (monster->ImmuneMgr()->Has(EImmuneState::NotEnemy | EImmuneState::DontBeAuto)) return false;
    MonsterDeploy* row = monster->Deploy();
    if (!row || row->calcWaveCount == 0) return false;
    // Asked for the local player's active character, not for the drone itself.
    if (!GameUtility::CanDamage(GamePlayer::ActiveCharacter(), monster)) return false;
    const engine::Vector3 from = GetTransform()->Position();
    const engine::Vector3 toAim = GetMonsterPrethoracicPos(monster) - from;
    const float distance = toAim.Magnitude();
    // At zero distance there is no direction to cast along, and the division below would be by
    // zero.
    if (distance <= 0) return true;
    // The ray ends at the aim point, so an obstacle behind the monster does not hide it.
    return !engine::Physics::Raycast(from, toAim / distance, nullptr, distance, LayersMask::Obstacle,
                                     engine::QueryTriggers::Ignore);
}

MonsterBase* MonsterUAV::GetMaxhatredEnemy() {
    HOTFIX(MonsterUAV, GetMaxhatredEnemy);
    // A kept target is not tested again for sight or team.
    if (MonsterBase* kept = curTarget.Get(); kept && !kept->InCache && !kept->InDie()) return kept;
    float distanceSq = 0;
    MonsterBase* best = MonsterBase::EntitySet.FindNearest(GetTransform()->Position(), distanceSq,
                                                           [this](MonsterBase* m) { return IsTargetable(m); });
    // Kept for the next calls: a new search runs only once this target is dead, parked or gone.
    curTarget = best;
    return best;
}

void MonsterUAV::OnUpdate() {
    HOTFIX(MonsterUAV, OnUpdate);
    Monster::OnUpdate();
    // The base step may have parked or destroyed the drone.
    if (InCache || IsDestroyed()) return;
    engine::Transform* t = GetTransform();
    if (MonsterBase* target = GetMaxhatredEnemy()) TurnToTarget(GetMonsterPrethoracicPos(target) - t->Position());
    engine::Transform* slot = FollowSlot.Get();
    if (!slot) return;
    const float d = MathUtility::DistanceXZ(t->Position(), slot->Position());
    if (AniMoving || MoverDelay.IsStarting()) return;
    // At 12 away it jumps now, at 10 or 4 it first waits 1.5 to 2.5 s, and at 0.3 or less it stays
    // where it is.
    if (d > JumpDistance) {
        JumpToSlot(slot);
    } else if (d > IdleDistance) {
        MoverDelay.SetInterval(engine::Random::Range(MinWait, MaxWait));
        MoverDelay.Start();
    }
}

void MonsterUAV::OnLateUpdate() {
    HOTFIX(MonsterUAV, OnLateUpdate);
    Monster::OnLateUpdate();
    if (!MoverDelay.IsEnd()) return;
    engine::Transform* slot = FollowSlot.Get();
    if (!slot) return;
    // Measured again because the slot may have moved during the wait: 4 away at its start and 12
    // at its end gives a jump.
    const float d = MathUtility::DistanceXZ(GetTransform()->Position(), slot->Position());
    if (d > JumpDistance) {
        JumpToSlot(slot);
    } else {
        FlyToSlot(slot, d);
    }
}

void MonsterUAV::JumpToSlot(engine::Transform* slot) {
    HOTFIX(MonsterUAV, JumpToSlot, slot);
    AniMoving = true;
    const engine::Vector3 goal = slot->Position();
    engine::Transform* t = GetTransform();
    // The drone is set above the slot first, so the tween starts there. Out-back easing runs a
    // little past the goal before it settles.
    t->SetPosition(goal + engine::Vector3(0, JumpHeight, 0));
    engine::Ref<MonsterUAV> self = this;
    engine::Tweens::Move(t, goal, JumpFlightTime).SetEase(engine::Ease::OutBack).OnComplete([self] {
        if (MonsterUAV* uav = self.Get()) uav->AniMoving = false;
    });
}

void MonsterUAV::FlyToSlot(engine::Transform* slot, float distance) {
    HOTFIX(MonsterUAV, FlyToSlot, slot, distance);
    AniMoving = true;
    engine::Ref<MonsterUAV> self = this;
    // The horizontal distance sets the time, so 6 away takes 2 s and a height difference adds
    // nothing. The goal is the slot's position at the start; if the slot moves on, OnUpdate
    // measures the new gap after the flight.
    engine::Tweens::Move(GetTransform(), slot->Position(), distance / FlightSpeed)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([self] {
            if (MonsterUAV* uav = self.Get()) uav->AniMoving = false;
        });
}
