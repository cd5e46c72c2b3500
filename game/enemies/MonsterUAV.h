#pragma once
// A drone summoned by a creature: it fights on its summoner's side with the summoner's
// attack, aims at the nearest enemy unit it can see, and follows an attachment point of
// its summoner: a jump flight when it is more than 10 away, else a short wait and a
// flight at 3 units per second. A revive of the local hero puts it back on its slot.
//
//   MonsterFactory::CreateMonster(id, summoner->TeamType, ..., summoner, ...,
//       [slot](MonsterBase* m) { if (auto* uav = dynamic_cast<MonsterUAV*>(m)) uav->SetFollowSlot(slot); });

#include "engine/core/Ref.h"
#include "game/enemies/Monster.h"
#include "game/kernel/DelayTimer.h"
#include "game/kernel/GameEventCenter.h"

namespace engine {
class Transform;
}

class MonsterUAV : public Monster {
    ENGINE_COMPONENT(MonsterUAV, Monster)
public:
    // Beyond this horizontal distance from its slot the drone jumps; beyond the idle
    // distance it flies there after a wait.
    static constexpr float JumpDistance = 10;
    static constexpr float IdleDistance = 0.3f;
    static constexpr float JumpHeight = 3;
    static constexpr float JumpFlightTime = 1;
    static constexpr float FlightSpeed = 3;
    static constexpr float MinWait = 1.5f;
    static constexpr float MaxWait = 2.5f;
    static constexpr float ReviveDelay = 0.1f;
    static constexpr const char* ReviveEvent = "LocalCharacterResurgence";

    engine::Ref<MonsterBase> curTarget;
    // The summoner, and the point of it the drone follows.
    engine::Ref<Creature> Master;
    engine::Ref<engine::Transform> FollowSlot;
    // The wait before a short follow flight.
    DelayTimer MoverDelay;
    // A follow flight is running.
    bool AniMoving = false;

    void SetFollowSlot(engine::Transform* slot) { FollowSlot = slot; }
    // The position of the monster's AutoAttackAim slot (its own position without one).
    static engine::Vector3 GetMonsterPrethoracicPos(MonsterBase* monster);
    // The revive listener: 0.1 s later the drone is put on its slot.
    void LocalCharacterResurgence(const EventArg& o);

    void FirstInit(bool enableRigibody) override;
    void InitAlways(bool enableRigibody) override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnPreDestroy() override;
    void OnDestroyed() override;
    int64_t GetAtk() override;
    int64_t GetAtkSource() override;
    bool CheckIsSelf() override;
    MonsterBase* GetMaxhatredEnemy() override;

private:
    // A visible, damageable enemy unit the drone may shoot at.
    bool IsTargetable(MonsterBase* monster);
    // Put 3 above the slot, then a 1 s out-back flight to it.
    void JumpToSlot(engine::Transform* slot);
    // A d / 3 s out-cubic flight to the slot.
    void FlyToSlot(engine::Transform* slot, float distance);
    void StopListening();
};
