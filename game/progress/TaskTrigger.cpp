/*
 * Keeps the static listener list and forwards each game event to it. The owner of a condition adds
 * it first; from then on every Trigger_ call wraps its arguments in a small lambda, and Dispatch
 * runs that lambda on each entry before the call returns. The functions share nothing but the
 * list, and apart from the count test for added items they pass events on unfiltered, leaving the
 * judging to the hooks. HOTFIX_STATIC opens each listener and event function, ahead of any other
 * work.
 */
#include "game/progress/TaskTrigger.h"

#include <algorithm>

#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"

ENGINE_REGISTER(TaskTrigger) {}

void TaskTrigger::AddTaskTrigger(TaskTrigger* trigger) {
    HOTFIX_STATIC(TaskTrigger, AddTaskTrigger, trigger);
    // Duplicates are not checked, so each add needs its own remove. Dispatch walks by index and
    // rereads the size, so a listener appended from inside a hook still receives the event being
    // dispatched.
    if (trigger) _taskTriggers.push_back(trigger);
}

void TaskTrigger::RemoveTaskTrigger(TaskTrigger* trigger) {
    HOTFIX_STATIC(TaskTrigger, RemoveTaskTrigger, trigger);
    // Compares addresses, not contents, and stops at the first match. With the list A, B, A,
    // removing A leaves B, A.
    auto at = std::find(_taskTriggers.begin(), _taskTriggers.end(), trigger);
    // An empty list also ends up here, since begin equals end. The failure is logged and the list
    // stays as it was.
    if (at == _taskTriggers.end() || !trigger) {
        Dbg::LogError(std::string("RemoveTaskTrigger Error, cantFind:") +
                      (trigger ? std::string(trigger->GetType().Name()) : std::string("null")));
        return;
    }
    // Erasing closes the gap and keeps the remaining listeners in registration order, which is the
    // order in which hooks run.
    _taskTriggers.erase(at);
}

void TaskTrigger::Trigger_OnKill(ESceneType sceneType, Gun* useGun, Creature* beKill, Creature* killer) {
    HOTFIX_STATIC(TaskTrigger, Trigger_OnKill, sceneType, useGun, beKill, killer);
    // Capturing by reference is enough, because Dispatch runs the lambda before this function
    // returns and stores nothing. The pointers go on as given, so a null gun stays null in the
    // hooks.
    Dispatch([&](TaskTrigger& t) { t.OnKill(sceneType, useGun, beKill, killer); });
}

void TaskTrigger::Trigger_OnAdReborn() {
    HOTFIX_STATIC(TaskTrigger, Trigger_OnAdReborn);
    Dispatch([](TaskTrigger& t) { t.OnAdReborn(); });
}

void TaskTrigger::Trigger_OnSuckBlood(int64_t blood) {
    HOTFIX_STATIC(TaskTrigger, Trigger_OnSuckBlood, blood);
    Dispatch([&](TaskTrigger& t) { t.OnSuckBlood(blood); });
}

void TaskTrigger::Trigger_OnHitHead() {
    HOTFIX_STATIC(TaskTrigger, Trigger_OnHitHead);
    Dispatch([](TaskTrigger& t) { t.OnHitHead(); });
}

void TaskTrigger::Trigger_OnChooseBuff(int32_t buffId) {
    HOTFIX_STATIC(TaskTrigger, Trigger_OnChooseBuff, buffId);
    Dispatch([&](TaskTrigger& t) { t.OnChooseBuff(buffId); });
}

void TaskTrigger::Trigger_OnMissionPass(int32_t missionId) {
    HOTFIX_STATIC(TaskTrigger, Trigger_OnMissionPass, missionId);
    Dispatch([&](TaskTrigger& t) { t.OnMissionPass(missionId); });
}

void TaskTrigger::Trigger_OnWavePass(bool isEndless, int32_t waveId) {
    HOTFIX_STATIC(TaskTrigger, Trigger_OnWavePass, isEndless, waveId);
    Dispatch([&](TaskTrigger& t) { t.OnWavePass(isEndless, waveId); });
}

void TaskTrigger::Trigger_OnZhuanPanGetReward(bool isBigReward) {
    HOTFIX_STATIC(TaskTrigger, Trigger_OnZhuanPanGetReward, isBigReward);
    // The flag arrives in the hook under another name, bSuccess, with its value unchanged.
    Dispatch([&](TaskTrigger& t) { t.OnZhuanPanGetReward(isBigReward); });
}

void TaskTrigger::Trigger_OnGoldChange(int64_t goldCount) {
    HOTFIX_STATIC(TaskTrigger, Trigger_OnGoldChange, goldCount);
    // No sign test here, unlike Trigger_OnAddItem: losses must pass, because listeners on spending
    // depend on negative amounts.
    Dispatch([&](TaskTrigger& t) { t.OnGoldChange(goldCount); });
}

void TaskTrigger::Trigger_ComposeEquip(SlotInfo* slotInfo) {
    HOTFIX_STATIC(TaskTrigger, Trigger_ComposeEquip, slotInfo);
    Dispatch([&](TaskTrigger& t) { t.OnComposeEquip(slotInfo); });
}

void TaskTrigger::Trigger_OnEquipLevelUp(SlotInfo* slotInfo) {
    HOTFIX_STATIC(TaskTrigger, Trigger_OnEquipLevelUp, slotInfo);
    Dispatch([&](TaskTrigger& t) { t.OnEquipLevelUp(slotInfo); });
}

void TaskTrigger::Trigger_OnEnterMission(int32_t useGunItemId, int32_t missionId) {
    HOTFIX_STATIC(TaskTrigger, Trigger_OnEnterMission, useGunItemId, missionId);
    Dispatch([&](TaskTrigger& t) { t.OnEnterMission(useGunItemId, missionId); });
}

void TaskTrigger::Trigger_OnAdOver(EAdType adType) {
    HOTFIX_STATIC(TaskTrigger, Trigger_OnAdOver, adType);
    Dispatch([&](TaskTrigger& t) { t.OnAdOver(adType); });
}

void TaskTrigger::Trigger_OnShopOpenBox(int32_t boxId, const RewardList& rewardList) {
    HOTFIX_STATIC(TaskTrigger, Trigger_OnShopOpenBox, boxId, rewardList);
    // The word order differs between the two sides: Trigger_OnShopOpenBox feeds the hook
    // OnOpenShopBox.
    Dispatch([&](TaskTrigger& t) { t.OnOpenShopBox(boxId, rewardList); });
}

void TaskTrigger::Trigger_OnOpenItemBox(int32_t itemId, const RewardList& rewardList) {
    HOTFIX_STATIC(TaskTrigger, Trigger_OnOpenItemBox, itemId, rewardList);
    Dispatch([&](TaskTrigger& t) { t.OnOpenItemBox(itemId, rewardList); });
}

void TaskTrigger::Trigger_OnOpenPvpBox(const RewardList& rewardList) {
    HOTFIX_STATIC(TaskTrigger, Trigger_OnOpenPvpBox, rewardList);
    Dispatch([&](TaskTrigger& t) { t.OnOpenPvpBox(rewardList); });
}

void TaskTrigger::Trigger_OnOpenOfflineBox() {
    HOTFIX_STATIC(TaskTrigger, Trigger_OnOpenOfflineBox);
    // Calls only the offline hook. A condition interested in every kind of box has to override
    // each box hook separately.
    Dispatch([](TaskTrigger& t) { t.OnOpenOfflineBox(); });
}

void TaskTrigger::Trigger_OnShopGetItem(int32_t shopId, int32_t itemId, int64_t itemCount) {
    HOTFIX_STATIC(TaskTrigger, Trigger_OnShopGetItem, shopId, itemId, itemCount);
    Dispatch([&](TaskTrigger& t) { t.OnShopGetItem(shopId, itemId, itemCount); });
}

void TaskTrigger::Trigger_OnSellDebris(int32_t sellItemId, int64_t sellItemCount, int64_t getGold) {
    HOTFIX_STATIC(TaskTrigger, Trigger_OnSellDebris, sellItemId, sellItemCount, getGold);
    Dispatch([&](TaskTrigger& t) { t.OnSellDebris(sellItemId, sellItemCount, getGold); });
}

void TaskTrigger::Trigger_OnAddItem(int32_t itemId, int64_t itemCount) {
    HOTFIX_STATIC(TaskTrigger, Trigger_OnAddItem, itemId, itemCount);
    // Stops removals before any listener sees them: a count of 0 or -2 ends here, while 1 goes
    // through. Without this, a condition that sums counts would lose progress when items are taken
    // away.
    if (itemCount < 1) return;
    Dispatch([&](TaskTrigger& t) { t.OnAddItem(itemId, itemCount); });
}

void TaskTrigger::Trigger_OnUseConsume(int32_t itemId, int32_t count, ESceneType sceneType) {
    HOTFIX_STATIC(TaskTrigger, Trigger_OnUseConsume, itemId, count, sceneType);
    Dispatch([&](TaskTrigger& t) { t.OnUseConsume(itemId, count, sceneType); });
}

void TaskTrigger::Trigger_OnPvpOver(bool isWin, Gun* gun, int64_t score, int32_t oldTier, int32_t newTier) {
    HOTFIX_STATIC(TaskTrigger, Trigger_OnPvpOver, isWin, gun, score, oldTier, newTier);
    // One call covers wins and losses alike and carries every result of the match, so listeners on
    // score, victory and tier work from the same event.
    Dispatch([&](TaskTrigger& t) { t.OnPvpOver(isWin, gun, score, oldTier, newTier); });
}

void TaskTrigger::Trigger_OnGetStreetMoney(int64_t count) {
    HOTFIX_STATIC(TaskTrigger, Trigger_OnGetStreetMoney, count);
    Dispatch([&](TaskTrigger& t) { t.OnGetStreetMoney(count); });
}

void TaskTrigger::Trigger_OnEndlessOver(Gun* useGun, int64_t score) {
    HOTFIX_STATIC(TaskTrigger, Trigger_OnEndlessOver, useGun, score);
    Dispatch([&](TaskTrigger& t) { t.OnEndlessOver(useGun, score); });
}

void TaskTrigger::Trigger_OnEndlessRankChange(int32_t rank, int64_t score) {
    HOTFIX_STATIC(TaskTrigger, Trigger_OnEndlessRankChange, rank, score);
    // Separate from Trigger_OnEndlessOver: a finished run does not raise a rank event by itself,
    // so the caller has to report both.
    Dispatch([&](TaskTrigger& t) { t.OnEndlessRankChange(rank, score); });
}

void TaskTrigger::Trigger_OnHeroAbilityUp(int32_t streetId) {
    HOTFIX_STATIC(TaskTrigger, Trigger_OnHeroAbilityUp, streetId);
    Dispatch([&](TaskTrigger& t) { t.OnHeroAbilityUp(streetId); });
}
