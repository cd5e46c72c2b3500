#pragma once
// The task event bus: one static list of listeners (the task conditions) and one entry
// point per game event. The managers of items, missions, modes and fights call an entry
// point when the event happens; the bus calls the same-named hook on every registered
// listener, in registration order, on the caller's stack.
//
//   TaskTrigger::AddTaskTrigger(condition);          // the task's owner
//   TaskTrigger::Trigger_OnGoldChange(-500);         // PlayerDataMgr::AddGold
//   TaskTrigger::RemoveTaskTrigger(condition);
//
// Main thread only. The bus does not own its listeners; a listener may stand in the list
// more than once and is called once per entry.

#include <cstdint>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "game/config/SceneDeploy.h"
#include "game/kernel/Conditionable.h"
#include "game/progress/ItemIconData.h"

class Creature;
class Gun;
class SlotInfo;
enum class EAdType : int32_t;  // the rewarded ad kinds (platform services)

class TaskTrigger : public Conditionable {
    ENGINE_TYPE(TaskTrigger, Conditionable)
public:
    using RewardList = std::vector<ItemIconData>;

    // The hooks; each does nothing here. A condition overrides those it counts.
    virtual void OnKill(ESceneType sceneType, Gun* useGun, Creature* beKill, Creature* killer) {}
    virtual void OnAdReborn() {}
    virtual void OnSuckBlood(int64_t blood) {}
    virtual void OnHitHead() {}
    virtual void OnChooseBuff(int32_t buffId) {}
    virtual void OnMissionPass(int32_t missionId) {}
    virtual void OnWavePass(bool isEndless, int32_t waveId) {}
    virtual void OnZhuanPanGetReward(bool bSuccess) {}
    virtual void OnGoldChange(int64_t goldCount) {}
    virtual void OnComposeEquip(SlotInfo* slotInfo) {}
    virtual void OnEquipLevelUp(SlotInfo* slotInfo) {}
    virtual void OnEnterMission(int32_t useGunItemId, int32_t missionId) {}
    virtual void OnAdOver(EAdType adType) {}
    virtual void OnOpenShopBox(int32_t boxId, const RewardList& rewardList) {}
    virtual void OnOpenItemBox(int32_t itemId, const RewardList& rewardList) {}
    virtual void OnOpenPvpBox(const RewardList& rewardList) {}
    virtual void OnOpenOfflineBox() {}
    virtual void OnShopGetItem(int32_t shopId, int32_t itemId, int64_t itemCount) {}
    virtual void OnSellDebris(int32_t sellItemId, int64_t sellItemCount, int64_t getGold) {}
    virtual void OnAddItem(int32_t itemId, int64_t itemCount) {}
    virtual void OnUseConsume(int32_t itemId, int32_t count, ESceneType sceneType) {}
    virtual void OnPvpOver(bool isWin, Gun* gun, int64_t score, int32_t oldTier, int32_t newTier) {}
    virtual void OnGetStreetMoney(int64_t count) {}
    virtual void OnEndlessOver(Gun* useGun, int64_t score) {}
    virtual void OnEndlessRankChange(int32_t rank, int64_t score) {}
    virtual void OnHeroAbilityUp(int32_t streetId) {}

    // Appends the listener (a null one is not kept).
    static void AddTaskTrigger(TaskTrigger* trigger);
    // Removes its first occurrence; logs an error when it is not registered.
    static void RemoveTaskTrigger(TaskTrigger* trigger);
    static const std::vector<TaskTrigger*>& TaskTriggers() { return _taskTriggers; }

    static void Trigger_OnKill(ESceneType sceneType, Gun* useGun, Creature* beKill, Creature* killer);
    static void Trigger_OnAdReborn();
    static void Trigger_OnSuckBlood(int64_t blood);
    static void Trigger_OnHitHead();
    static void Trigger_OnChooseBuff(int32_t buffId);
    static void Trigger_OnMissionPass(int32_t missionId);
    static void Trigger_OnWavePass(bool isEndless, int32_t waveId);
    static void Trigger_OnZhuanPanGetReward(bool isBigReward);
    static void Trigger_OnGoldChange(int64_t goldCount);
    static void Trigger_ComposeEquip(SlotInfo* slotInfo);
    static void Trigger_OnEquipLevelUp(SlotInfo* slotInfo);
    static void Trigger_OnEnterMission(int32_t useGunItemId, int32_t missionId);
    static void Trigger_OnAdOver(EAdType adType);
    static void Trigger_OnShopOpenBox(int32_t boxId, const RewardList& rewardList);
    static void Trigger_OnOpenItemBox(int32_t itemId, const RewardList& rewardList);
    static void Trigger_OnOpenPvpBox(const RewardList& rewardList);
    static void Trigger_OnOpenOfflineBox();
    static void Trigger_OnShopGetItem(int32_t shopId, int32_t itemId, int64_t itemCount);
    static void Trigger_OnSellDebris(int32_t sellItemId, int64_t sellItemCount, int64_t getGold);
    // No hook runs for a count below 1 (a removal).
    static void Trigger_OnAddItem(int32_t itemId, int64_t itemCount);
    static void Trigger_OnUseConsume(int32_t itemId, int32_t count, ESceneType sceneType);
    static void Trigger_OnPvpOver(bool isWin, Gun* gun, int64_t score, int32_t oldTier, int32_t newTier);
    static void Trigger_OnGetStreetMoney(int64_t count);
    static void Trigger_OnEndlessOver(Gun* useGun, int64_t score);
    static void Trigger_OnEndlessRankChange(int32_t rank, int64_t score);
    static void Trigger_OnHeroAbilityUp(int32_t streetId);

private:
    // Calls hook on each entry, walking the list in place: the count is read again before
    // every step, and nothing is copied.
    template <class Hook>
    static void Dispatch(const Hook& hook) {
        for (size_t i = 0; i < _taskTriggers.size(); ++i)
            if (TaskTrigger* t = _taskTriggers[i]) hook(*t);
    }

    static inline std::vector<TaskTrigger*> _taskTriggers;
};
