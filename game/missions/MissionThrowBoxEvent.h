#pragma once
// The event of the box-shooting waves that throws one box per firing: at a random pair of
// the wave's box-vector root it creates the box unit at the pair's spawn point and throws
// it towards the pair's direction point with one of forceArray's strengths, spinning and
// pulled lightly down. It counts the box still to come and the boxes alive; the wave is
// won when all its throw events report IsAllDestroyed.
//
//   Wave (MissionWaveRoot: WaveType SHOOT_BOX)
//     Boxes (MissionBoxVectorRegionRoot)  Pair0, Pair1 (BoxThrowData)
//     Throw (MissionThrowBoxEvent: monsterID = 350, regionRoot = Boxes)
//
// No box is thrown within 2 s (server time) of the hero's last revive: the turn waits in
// steps of 0.5 s of real time.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/config/MonsterDeploy.h"
#include "game/missions/scene/MissionBoxVectorRegionRoot.h"
#include "game/missions/waves/MissionBaseEvent.h"

class MonsterBase;

class MissionThrowBoxEvent : public MissionBaseEvent {
    ENGINE_COMPONENT(MissionThrowBoxEvent, MissionBaseEvent)
public:
    static inline const std::string EditorName = "刷箱子事件";

    // The box's monster row.
    int32_t monsterID = 0;
    MonsterIntensity intensity = MonsterIntensity::Normal;
    // The throw strengths, one drawn per box.
    std::vector<float> forceArray{5.1f, 5.2f, 5.3f, 5.4f};
    // The throw pairs.
    engine::Ref<MissionBoxVectorRegionRoot> regionRoot;
    // Boxes still to be thrown (1 after every reset) and thrown boxes not yet destroyed.
    int32_t _waitingCount = 0;
    int32_t _aliveCount = 0;
    // Game time of the last debug line.
    float _lastCheck = 0;

    void OnCreate() override;
    void OnUpdate() override;
    void DoReset() override;
    // "[{Delay}延迟]扔箱子".
    void SetName() override;
    using MissionBaseEvent::SetName;
    void DoEvent() override;

    void InitBoxCount();
    // Fired: queues the throw turn in the active mission's creation queue.
    void ToAddIntoDoEvent();
    // The box of this event died after being shot, or fell out of play.
    void OnBoxDestroyed();
    bool IsAllDestroyed() const { return _aliveCount <= 0 && _waitingCount < 1; }
    // The creation queue's turn: waits while the hero's revive is recent, then throws.
    void MonsterCreater();
    void CreatOneMonster(std::function<void()> finish);
    // A box of this event entered death.
    void OnMonsterDestroy(MonsterBase* unit);
    void AllFinish();
};
