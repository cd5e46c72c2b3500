#pragma once
// The enemy-creating event of endless and versus waves: at every reset it draws a plan
// from the mode's table (one CreateInfo per enemy: kind, monster group, delay, height,
// level, buff), each enemy in a group of its kind; when fired, each record waits for its
// delay and is then handed to the mission's creation queue. It keeps the counts of the
// single creation event, so the wave treats both alike.
//
// A unit tells the event of its death (OnMonsterDestroy); the wave root binds DieAction.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/config/MonsterDeploy.h"
#include "game/kernel/DelayTimer.h"
#include "game/missions/waves/MissionBaseEvent.h"
#include "game/missions/waves/MonsterGroupData.h"

class MonsterBase;

class MissionCreateMultiMonsterEvent : public MissionBaseEvent {
    ENGINE_COMPONENT(MissionCreateMultiMonsterEvent, MissionBaseEvent)
public:
    static inline const std::string EditorName = "无尽刷怪事件";

    // A group of the shuffled list while planning; selected once an enemy took it.
    class MonsterGroupDataSelect {
    public:
        explicit MonsterGroupDataSelect(::MonsterGroupData* group) : g(group) {}
        engine::Ref<::MonsterGroupData> g;
        bool selected = false;
    };

    // One planned creation.
    class CreateInfo {
    public:
        int32_t monsterId = 0;
        MonsterIntensity Intensity = MonsterIntensity::Normal;
        engine::Ref<::MonsterGroupData> groupData;
        // Whole seconds of game time from the firing to the queue.
        int32_t delay = 0;
        // Becomes the Height of every point of the group.
        int32_t height = 0;
        // Below 1: the mission's level for the wave.
        int32_t level = 0;
        // Running from the firing until the creation is queued.
        std::optional<DelayTimer> timer;
        // Given to the unit when it comes; 0 or less: none.
        int32_t buffId = 0;
    };

    int32_t SumCount = 0;
    int32_t OriginCount = 0;
    int32_t AliveCount = 0;
    // Told of each counted death.
    std::function<void(MonsterBase*)> DieAction;
    // The plan, in planning order.
    std::vector<CreateInfo> _createInfoList;
    // The all-dead line has been logged since the last reset.
    bool _diePrint = false;

    // The base's tick, then the records whose delays ran out go to the queue (none while
    // a versus match is not running).
    void OnUpdate() override;
    // Draws the plan of the mission's mode (endless or versus; other modes: logged).
    void DoReset() override;
    // "无尽刷怪".
    void SetName() override;
    using MissionBaseEvent::SetName;
    // Starts every record's delay.
    void DoEvent() override;

    // The WaveId of the wave root above, 0 without one.
    int32_t GetWaveID();
    void ResetMonsterCountEndless();
    void ResetMonsterCountPVP();
    int32_t GetCurWaveLeftMonsterCount() const { return SumCount + AliveCount; }
    int32_t GetCurAliveMonsterCount() const { return AliveCount; }
    int32_t GetCurWaveOriginMonsterCount() const { return OriginCount; }
    void CreatOneMonster(int32_t MonsterId, MonsterIntensity intensity, ::MonsterGroupData* data, int32_t height,
                         int32_t buffId, int32_t level, std::function<void()> AllFinish);
    void AllFinish();
    void OnMonsterDestroy(MonsterBase* unit);
    // False while any unit is alive or to come, or with an empty plan.
    bool IsAllDie();

    // The group choice of both plans: the index in groups of the entry an enemy of kind
    // takes, starting at position n (taken modulo the count); -1 when none fits.
    static int32_t ChooseGroup(const std::vector<MonsterGroupDataSelect>& groups, int32_t kind, int32_t n);

private:
    // The active groups below the wave root, shuffled by the shared generator.
    std::vector<MonsterGroupDataSelect> ShuffledGroups();
    // Plans one enemy: its group chosen and marked; false when no group fits.
    bool Plan(std::vector<MonsterGroupDataSelect>& groups, int32_t monsterId, int32_t delay, int32_t height,
              int32_t level, int32_t buffId);
};
