/*
 * Throws one box per run of the event. DoEvent puts the work into the mission's creation queue,
 * MonsterCreater waits out the time after a revive, and CreatOneMonster picks a pair of points,
 * asks the factory for the box and pushes it off in the callback. Each throw is then counted and
 * AllFinish ends the event. The steps may run later than the call that set them up, so each holds
 * a reference and checks that the event still exists.
 */
#include "game/missions/MissionThrowBoxEvent.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "game/enemies/MonsterAutoMoveMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterFactory.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"
#include "game/kernel/TimeUtility.h"
#include "game/missions/Mission.h"
#include "game/missions/waves/MissionMonsterCreateQueue.h"

ENGINE_REGISTER_COMPONENT(MissionThrowBoxEvent) {
    r.Field("monsterID", &MissionThrowBoxEvent::monsterID)
        .Field("intensity", &MissionThrowBoxEvent::intensity)
        .Field("forceArray", &MissionThrowBoxEvent::forceArray)
        .Field("regionRoot", &MissionThrowBoxEvent::regionRoot)
        .Field("_waitingCount", &MissionThrowBoxEvent::_waitingCount)
        .Field("_aliveCount", &MissionThrowBoxEvent::_aliveCount);
}

namespace {
// No box within this many whole seconds of server time after a revive.
constexpr int32_t ReviveGraceSeconds = 2;
constexpr float ReviveRetrySeconds = 0.5f;
const engine::Vector3 BoxTorque{10, 10, 10};
const engine::Vector3 BoxPull{0, -2, 0};
}  // namespace

void MissionThrowBoxEvent::OnCreate() {
    HOTFIX(MissionThrowBoxEvent, OnCreate);
    MissionBaseEvent::OnCreate();
    InitBoxCount();
}

void MissionThrowBoxEvent::OnUpdate() {
    HOTFIX(MissionThrowBoxEvent, OnUpdate);
    MissionBaseEvent::OnUpdate();
    if (!debug) return;
    const float now = engine::Time::GameTime();
    // With debug on, this logs at most about once per second of game time instead of every frame.
    if (now - _lastCheck <= 1.0f) return;
    _lastCheck = now;
    Dbg::Log("[cw]MissionThrowBoxEvent Update() " + Name() + " isEnabled:" + (isEnabled ? "True" : "False"));
}

void MissionThrowBoxEvent::DoReset() {
    HOTFIX(MissionThrowBoxEvent, DoReset);
    MissionBaseEvent::DoReset();
    InitBoxCount();
}

void MissionThrowBoxEvent::SetName() {
    HOTFIX(MissionThrowBoxEvent, SetName);
    SetDelayedName("扔箱子");
}

void MissionThrowBoxEvent::DoEvent() {
    HOTFIX(MissionThrowBoxEvent, DoEvent);
    ToAddIntoDoEvent();
}

// One throw is waiting and no box is alive; both creation and DoReset start from here, so a reset
// event can throw again.
void MissionThrowBoxEvent::InitBoxCount() {
    HOTFIX(MissionThrowBoxEvent, InitBoxCount);
    _waitingCount = 1;
    _aliveCount = 0;
}

void MissionThrowBoxEvent::ToAddIntoDoEvent() {
    HOTFIX(MissionThrowBoxEvent, ToAddIntoDoEvent);
    // Set as soon as the throw is requested, whereas IsFinish waits for AllFinish, after the throw
    // has been counted.
    PreFinish = true;
    Mission* mission = Mission::ActiveMission();
    if (!mission) return;
    engine::Ref<MissionThrowBoxEvent> self(this);
    mission->MonsterCreateQueue()->Add([self] {
        if (MissionThrowBoxEvent* e = self.Get()) e->MonsterCreater();
    });
}

void MissionThrowBoxEvent::MonsterCreater() {
    HOTFIX(MissionThrowBoxEvent, MonsterCreater);
    Mission* mission = Mission::ActiveMission();
    if (!mission) return;
    // Strictly greater: after a revive at second 100 the throw still waits at 102 and goes ahead
    // at 103.
    if (TimeUtility::ServerTimeStamp() - mission->latestReviveTime > ReviveGraceSeconds) {
        engine::Ref<MissionThrowBoxEvent> self(this);
        CreatOneMonster([self] {
            if (MissionThrowBoxEvent* e = self.Get()) e->AllFinish();
        });
        return;
    }
    engine::Ref<MissionThrowBoxEvent> self(this);
    // Calls itself again until the grace time is over, so a further revive prolongs the wait. The
    // retries end if the mission or this event is gone.
    engine::Tweens::DelayedCall(
        ReviveRetrySeconds,
        [self] {
            if (MissionThrowBoxEvent* e = self.Get()) e->MonsterCreater();
        },
        true);
}

// While the event exists, finish runs after failed throws too, so missing points or a box that was
// not created do not leave the event waiting.
void MissionThrowBoxEvent::CreatOneMonster(std::function<void()> finish) {
    HOTFIX(MissionThrowBoxEvent, CreatOneMonster, finish);
    MissionBoxVectorRegionRoot* root = regionRoot.Get();
    BoxThrowData* pair = root ? root->GetRandomPointPair() : nullptr;
    engine::Transform* spawn = pair ? pair->spawnPoint.Get() : nullptr;
    engine::Transform* target = pair ? pair->directionPoint.Get() : nullptr;
    engine::Ref<MissionThrowBoxEvent> self(this);
    // Counts the throw, with or without a box: only a box that came is alive.
    const auto counted = [self, finish](bool cameAlive) {
        MissionThrowBoxEvent* e = self.Get();
        if (!e) return;
        if (cameAlive) e->_aliveCount += 1;
        e->_waitingCount -= 1;
        // Runs last, so that it sees both counts already updated.
        if (finish) finish();
    };
    if (!spawn || !target) {
        engine::Log::Error("MissionThrowBoxEvent " + NodePath() + ": no throw pair with both points, no box thrown");
        counted(false);
        return;
    }
    const engine::Vector3 from = spawn->Position();
    // Normalized, so the target point only gives the aim; its distance does not change the force
    // of the throw.
    const engine::Vector3 direction = (target->Position() - from).Normalized();
    // Name and id are copied so that the callback need not reach back to the pair, which may have
    // changed by then.
    const std::string pairName = pair->Name();
    const int32_t id = monsterID;
    MonsterFactory::CreateMonster(
        monsterID, ::TeamType::Monster, 1, intensity, from, nullptr, true,
        [self, direction, pairName, id, counted](MonsterBase* box) {
            MissionThrowBoxEvent* e = self.Get();
            // When the event itself is gone, counted does nothing and finish is not called.
            if (!box || !e) {
                counted(false);
                return;
            }
            box->SetthrowBoxEvent(e);
            box->AutoMoveMgr()->StopMove();
            float strength = 0;
            // One strength is picked at random; the index relies on Range leaving out its upper
            // bound. With an empty array the strength stays 0, yet the box still counts as alive.
            if (!e->forceArray.empty())
                strength = e->forceArray[static_cast<size_t>(
                    engine::Random::Range(0, static_cast<int32_t>(e->forceArray.size())))];
            else engine::Log::Error("MissionThrowBoxEvent " + e->NodePath() + ": empty forceArray, the box drops");
            if (engine::Rigidbody* body = box->GetComponent<engine::Rigidbody>()) {
                // Cleared first so that leftover motion does not add to the throw. An impulse
                // changes speed by strength over mass: 10 on a mass of 2 gives 5.
                body->SetVelocity(engine::Vector3::Zero);
                body->AddForce(direction * strength, engine::ForceMode::Impulse);
                body->AddTorque(BoxTorque, engine::ForceMode::Force);
            }
            // BoxPull is set only on a component added here. A box that already has one keeps its
            // own force, and the component is switched back on if it was disabled.
            engine::ConstantForce* pull = box->GetComponent<engine::ConstantForce>();
            if (!pull) {
                pull = box->GetGameObject()->AddComponent<engine::ConstantForce>();
                pull->force = BoxPull;
            } else if (!pull->Enabled()) {
                pull->SetEnabled(true);
            }
            // Sent before the box is counted, so listeners still see _aliveCount without it.
            GameEventCenter::Send(GameEventName::MonsterCreate, box);
            Dbg::LogWarning(fmt::format("扔箱子 {} {} 力 {} 点 {}", box->Name(), id, strength, pairName));
            counted(true);
        });
}

void MissionThrowBoxEvent::OnMonsterDestroy(MonsterBase* unit) {
    HOTFIX(MissionThrowBoxEvent, OnMonsterDestroy, unit);
    // With no box counted as alive the report is dropped, which keeps the count from going
    // negative and sends no extra MonsterDie event.
    if (_aliveCount <= 0) return;
    _aliveCount -= 1;
    GameEventCenter::Send(GameEventName::MonsterDie, unit);
}

// Lowers the count like OnMonsterDestroy but announces no death.
void MissionThrowBoxEvent::OnBoxDestroyed() {
    HOTFIX(MissionThrowBoxEvent, OnBoxDestroyed);
    if (_aliveCount > 0) _aliveCount -= 1;
}

// The event ends once the throw is settled; it does not wait for the box to be destroyed.
void MissionThrowBoxEvent::AllFinish() {
    HOTFIX(MissionThrowBoxEvent, AllFinish);
    IsFinish = true;
}
