#pragma once
// The event of the wave script that creates one batch of enemies: one unit of MonsterId
// at each spawn slot of its monster group, all requested in one turn of the mission's
// creation queue. It keeps the counts the wave reads: counted units still to come
// (SumCount) and alive (AliveCount); a unit counts as many times as its row's
// calcWaveCount says (0: never counted), so a splitting kind counts its sons too.
//
//   Banner (MissionWaveStarUIEvent)
//     Enemies (MissionCreateMonsterEvent: MonsterGroupData = Group1, MonsterId = 101)
//
// A unit tells the event of its death (OnMonsterDestroy); the wave root binds DieAction.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/config/MonsterDeploy.h"
#include "game/missions/waves/IMissionPointSelect.h"
#include "game/missions/waves/MissionBaseEvent.h"
#include "game/missions/waves/MissionMonsterAIProp.h"
#include "game/missions/waves/MonsterGroupData.h"

class MonsterBase;

class MissionCreateMonsterEvent : public MissionBaseEvent, public IMissionPointSelect {
    ENGINE_COMPONENT(MissionCreateMonsterEvent, MissionBaseEvent)
public:
    static inline const std::string EditorName = "刷怪事件";

    // The group whose spawn slots receive the units; null when unconfigured.
    engine::Ref<::MonsterGroupData> MonsterGroupData;
    // The enemy's monster row.
    int32_t MonsterId = 0;
    MonsterIntensity Intensity = MonsterIntensity::Normal;
    // Counted units still to be created, planned at the last reset, and alive.
    int32_t SumCount = 0;
    int32_t OriginCount = 0;
    int32_t AliveCount = 0;
    // Told of each counted death.
    std::function<void(MonsterBase*)> DieAction;
    // Authored AI points; not read in play.
    std::vector<MissionMonsterAIProp> AIDatas;
    // Game time of the last debug line.
    float lastCheck = 0;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void DoReset() override;
    // "刷怪_{monster name}_{group node name}", "刷怪_未配置点" without a group (reported);
    // a missing row names the monster "无怪物" (reported).
    void SetName() override;
    using MissionBaseEvent::SetName;
    // Queues the creation turn in the active mission's queue.
    void DoEvent() override;
    ::MonsterGroupData* GetSelectMonsterGroupData() override { return MonsterGroupData.Get(); }

    void SetId(int32_t id) { MonsterId = id; }
    // SumCount = OriginCount = slots x calcWaveCount; AliveCount = 0.
    void ResetMonsterCount();
    // The deaths the wave's battle experience is shared among: slots x calcWaveCount, 0
    // without a row, a counted kind or a group.
    int32_t GetSumExpMonsterCount() const;
    int32_t GetCurWaveLeftMonsterCount() const { return SumCount + AliveCount; }
    int32_t GetCurAliveMonsterCount() const { return AliveCount; }
    int32_t GetCurWaveOriginMonsterCount() const { return OriginCount; }
    // The queue's turn: one unit asked for at every slot.
    void MonsterCreater();
    void CreatOneMonster(MonsterTriggerData* trigger, std::function<void()> finish);
    void AllFinish();
    // A unit of the event entered death: counted while any counted unit is alive.
    void OnMonsterDestroy(MonsterBase* unit);
    bool IsAllDie() const { return AliveCount <= 0 && SumCount < 1; }

private:
    // The row's calcWaveCount, 0 without a row.
    int32_t CalcWaveCount() const;
    int32_t SlotCount() const;
};
