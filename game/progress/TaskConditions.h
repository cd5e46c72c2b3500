/*
 * Declares one listener class per kind of task goal, each pairing a hook override that receives
 * the event with a Param that supplies the task's description text. An event travels from a
 * TaskTrigger::Trigger_ function through Dispatch to the hook of each listener in the static list,
 * so a condition hears nothing until it has been added there. Dispatch does not sort listeners by
 * class or parameter: conditions that override the same hook all receive the same call, and
 * whatever sets them apart has to happen inside the hook.
 */
#pragma once
// The task condition family: the classes a task row can name in CondClass, each with its
// nested parameter class (read from CondParam). Every hook first ignores the event when the
// task is finished; the task caps the progress and decides completion.

#include <cstdint>
#include <string>

#include "engine/core/TypeInfo.h"
#include "game/progress/TaskConditionBase.h"

// Shares OnKill with Task_Endless_Kill and Task_PK_Kill, so a single kill reaches registered
// conditions of all three classes. The scene type travels with the event because the bus does not
// choose listeners by scene.
class Task_KillMonster : public TaskConditionBase {
    ENGINE_TYPE(Task_KillMonster, TaskConditionBase)
public:
    // Hides the base's Param inside this class, which is why the base is written out in full as
    // TaskConditionBase::Param. The other conditions follow the same pattern.
    class Param : public TaskConditionBase::Param {
        ENGINE_TYPE(Param, TaskConditionBase::Param)
    public:
        // Takes the description text and returns a new string; being const, it leaves the
        // parameters unchanged, so it can be called again with the same text.
        std::string GetDesc(const std::string& desc) const override;
    };
    // The override keyword ties this signature to the virtual in TaskTrigger: change the
    // parameters in one place only and the build fails, instead of the hook silently no longer
    // being called.
    void OnKill(ESceneType sceneType, Gun* useGun, Creature* beKill, Creature* killer) override;
};

class Task_Endless_Kill : public TaskConditionBase {
    ENGINE_TYPE(Task_Endless_Kill, TaskConditionBase)
public:
    class Param : public TaskConditionBase::Param {
        ENGINE_TYPE(Param, TaskConditionBase::Param)
    public:
        std::string GetDesc(const std::string& desc) const override;
    };
    // Gets the same four arguments as the other OnKill conditions, with both the killed creature
    // and the killer, so the hook can judge who made the kill without outside state.
    void OnKill(ESceneType sceneType, Gun* useGun, Creature* beKill, Creature* killer) override;
};

class Task_PK_Kill : public TaskConditionBase {
    ENGINE_TYPE(Task_PK_Kill, TaskConditionBase)
public:
    class Param : public TaskConditionBase::Param {
        ENGINE_TYPE(Param, TaskConditionBase::Param)
    public:
        std::string GetDesc(const std::string& desc) const override;
    };
    // Reached through Trigger_OnKill like the other kill conditions; there is no separate entry
    // point for this mode.
    void OnKill(ESceneType sceneType, Gun* useGun, Creature* beKill, Creature* killer) override;
};

// Shares OnEnterMission with Task_EnterEndless, so entering one mission calls both kinds of
// condition.
class Task_Fight : public TaskConditionBase {
    ENGINE_TYPE(Task_Fight, TaskConditionBase)
public:
    class Param : public TaskConditionBase::Param {
        ENGINE_TYPE(Param, TaskConditionBase::Param)
    public:
        std::string GetDesc(const std::string& desc) const override;
    };
    // Runs on entering a mission, not on passing it; Task_MissionPass listens to the separate
    // OnMissionPass event.
    void OnEnterMission(int32_t useGunItemId, int32_t missionId) override;
};

class Task_ComposeEquip : public TaskConditionBase {
    ENGINE_TYPE(Task_ComposeEquip, TaskConditionBase)
public:
    class Param : public TaskConditionBase::Param {
        ENGINE_TYPE(Param, TaskConditionBase::Param)
    public:
        std::string GetDesc(const std::string& desc) const override;
    };
    // The entry point behind this hook is named Trigger_ComposeEquip, without the "On" that the
    // other entry points carry.
    void OnComposeEquip(SlotInfo* slotInfo) override;
};

class Task_EquipLevelUp : public TaskConditionBase {
    ENGINE_TYPE(Task_EquipLevelUp, TaskConditionBase)
public:
    class Param : public TaskConditionBase::Param {
        ENGINE_TYPE(Param, TaskConditionBase::Param)
    public:
        std::string GetDesc(const std::string& desc) const override;
    };
    // The event carries the slot but neither an old nor a new level, so a level has to be read
    // from slotInfo or the call itself counted.
    void OnEquipLevelUp(SlotInfo* slotInfo) override;
};

// Shares OnAddItem with Task_AddItem, but its Param declares no item id of its own.
class Task_AddDebris : public TaskConditionBase {
    ENGINE_TYPE(Task_AddDebris, TaskConditionBase)
public:
    class Param : public TaskConditionBase::Param {
        ENGINE_TYPE(Param, TaskConditionBase::Param)
    public:
        std::string GetDesc(const std::string& desc) const override;
    };
    // Through the bus itemCount is at least 1 here, because Trigger_OnAddItem returns early for
    // smaller counts. The type is 64-bit, so keep sums in int64_t.
    void OnAddItem(int32_t itemId, int64_t itemCount) override;
};

class Task_Endless_Score : public TaskConditionBase {
    ENGINE_TYPE(Task_Endless_Score, TaskConditionBase)
public:
    class Param : public TaskConditionBase::Param {
        ENGINE_TYPE(Param, TaskConditionBase::Param)
    public:
        std::string GetDesc(const std::string& desc) const override;
    };
    // Called once for each Trigger_OnEndlessOver, with the score of that call.
    // Task_Endless_ScoreOnce receives the identical call.
    void OnEndlessOver(Gun* useGun, int64_t score) override;
};

// Has the same hook and the same Param shape as Task_Endless_Score; the two classes are kept apart
// by name, since a task row picks its condition by class.
class Task_Endless_ScoreOnce : public TaskConditionBase {
    ENGINE_TYPE(Task_Endless_ScoreOnce, TaskConditionBase)
public:
    class Param : public TaskConditionBase::Param {
        ENGINE_TYPE(Param, TaskConditionBase::Param)
    public:
        std::string GetDesc(const std::string& desc) const override;
    };
    void OnEndlessOver(Gun* useGun, int64_t score) override;
};

// One of four conditions on OnPvpOver, together with Task_PK_ScoreOnce, Task_PK_Win and
// Task_PVPTierUp. One finished match therefore calls all four, each using the arguments it needs.
class Task_PK_Score : public TaskConditionBase {
    ENGINE_TYPE(Task_PK_Score, TaskConditionBase)
public:
    class Param : public TaskConditionBase::Param {
        ENGINE_TYPE(Param, TaskConditionBase::Param)
    public:
        std::string GetDesc(const std::string& desc) const override;
    };
    void OnPvpOver(bool isWin, Gun* gun, int64_t score, int32_t oldTier, int32_t newTier) override;
};

class Task_PK_ScoreOnce : public TaskConditionBase {
    ENGINE_TYPE(Task_PK_ScoreOnce, TaskConditionBase)
public:
    class Param : public TaskConditionBase::Param {
        ENGINE_TYPE(Param, TaskConditionBase::Param)
    public:
        std::string GetDesc(const std::string& desc) const override;
    };
    // Receives the score of a single match as an argument, so judging one match needs no total
    // carried over from earlier calls.
    void OnPvpOver(bool isWin, Gun* gun, int64_t score, int32_t oldTier, int32_t newTier) override;
};

class Task_PK_Win : public TaskConditionBase {
    ENGINE_TYPE(Task_PK_Win, TaskConditionBase)
public:
    class Param : public TaskConditionBase::Param {
        ENGINE_TYPE(Param, TaskConditionBase::Param)
    public:
        std::string GetDesc(const std::string& desc) const override;
    };
    // Runs for lost matches as well, since the bus forwards isWin without testing it; a win has to
    // be recognised from that flag.
    void OnPvpOver(bool isWin, Gun* gun, int64_t score, int32_t oldTier, int32_t newTier) override;
};

class Task_AdFinished : public TaskConditionBase {
    ENGINE_TYPE(Task_AdFinished, TaskConditionBase)
public:
    class Param : public TaskConditionBase::Param {
        ENGINE_TYPE(Param, TaskConditionBase::Param)
    public:
        std::string GetDesc(const std::string& desc) const override;
    };
    // Gets the ad kind from Trigger_OnAdOver. Task_AdReborn listens to an event of its own and is
    // not called from this one.
    void OnAdOver(EAdType adType) override;
};

class Task_AdReborn : public TaskConditionBase {
    ENGINE_TYPE(Task_AdReborn, TaskConditionBase)
public:
    class Param : public TaskConditionBase::Param {
        ENGINE_TYPE(Param, TaskConditionBase::Param)
    public:
        std::string GetDesc(const std::string& desc) const override;
    };
    // Carries no data, so one call stands for one event.
    void OnAdReborn() override;
};

class Task_HitHead : public TaskConditionBase {
    ENGINE_TYPE(Task_HitHead, TaskConditionBase)
public:
    class Param : public TaskConditionBase::Param {
        ENGINE_TYPE(Param, TaskConditionBase::Param)
    public:
        std::string GetDesc(const std::string& desc) const override;
    };
    // Separate from OnKill: the call names no target or gun, so nothing about the hit can be
    // tested here.
    void OnHitHead() override;
};

class Task_SuckBlood : public TaskConditionBase {
    ENGINE_TYPE(Task_SuckBlood, TaskConditionBase)
public:
    class Param : public TaskConditionBase::Param {
        ENGINE_TYPE(Param, TaskConditionBase::Param)
    public:
        std::string GetDesc(const std::string& desc) const override;
    };
    // The amount comes with the event as int64_t, so the hook can add an amount rather than count
    // calls.
    void OnSuckBlood(int64_t blood) override;
};

// Shares OnOpenOfflineBox with Task_OpenAnyBox, so one opened offline box can move a task of each
// class.
class Task_OpenOfflineBox : public TaskConditionBase {
    ENGINE_TYPE(Task_OpenOfflineBox, TaskConditionBase)
public:
    class Param : public TaskConditionBase::Param {
        ENGINE_TYPE(Param, TaskConditionBase::Param)
    public:
        std::string GetDesc(const std::string& desc) const override;
    };
    void OnOpenOfflineBox() override;
};

// The one condition here that overrides several hooks. The four kinds of box have separate events,
// and each Trigger_ function calls just one hook, so one reported opening reaches this condition
// once per list entry.
class Task_OpenAnyBox : public TaskConditionBase {
    ENGINE_TYPE(Task_OpenAnyBox, TaskConditionBase)
public:
    class Param : public TaskConditionBase::Param {
        ENGINE_TYPE(Param, TaskConditionBase::Param)
    public:
        // Starts at 0. It is an item type, unlike the ItemId of Task_OpenItemBox, which names a
        // single item.
        int32_t ItemType = 0;
        std::string GetDesc(const std::string& desc) const override;
    };
    // The reward list is the caller's object, passed by const reference down the whole path. Copy
    // whatever must outlive the call.
    void OnOpenItemBox(int32_t itemId, const RewardList& rewardList) override;
    void OnOpenShopBox(int32_t boxId, const RewardList& rewardList) override;
    // The PVP box event carries only the rewards, with no box id, so a test on the box itself is
    // not possible here.
    void OnOpenPvpBox(const RewardList& rewardList) override;
    // Neither an id nor rewards arrive with this event, so nothing can be compared with ItemType
    // from the arguments alone.
    void OnOpenOfflineBox() override;
};

class Task_ShopBuyItem : public TaskConditionBase {
    ENGINE_TYPE(Task_ShopBuyItem, TaskConditionBase)
public:
    class Param : public TaskConditionBase::Param {
        ENGINE_TYPE(Param, TaskConditionBase::Param)
    public:
        std::string GetDesc(const std::string& desc) const override;
    };
    // Three values arrive: the shop entry, the item and its count. This event is raised on its own
    // and does not itself lead to OnAddItem.
    void OnShopGetItem(int32_t shopId, int32_t itemId, int64_t itemCount) override;
};

class Task_SellDebris : public TaskConditionBase {
    ENGINE_TYPE(Task_SellDebris, TaskConditionBase)
public:
    class Param : public TaskConditionBase::Param {
        ENGINE_TYPE(Param, TaskConditionBase::Param)
    public:
        std::string GetDesc(const std::string& desc) const override;
    };
    // Offers both the number sold and the gold received, so the two must not be mixed up when
    // progress is added.
    void OnSellDebris(int32_t sellItemId, int64_t sellItemCount, int64_t getGold) override;
};

class Task_StreetOfflineMoney : public TaskConditionBase {
    ENGINE_TYPE(Task_StreetOfflineMoney, TaskConditionBase)
public:
    class Param : public TaskConditionBase::Param {
        ENGINE_TYPE(Param, TaskConditionBase::Param)
    public:
        std::string GetDesc(const std::string& desc) const override;
    };
    // Has its own event, apart from OnGoldChange, and gets the amount as an argument.
    void OnGetStreetMoney(int64_t count) override;
};

// Shares OnGoldChange with Task_UseGold. The amount is signed and unfiltered, so each class sees
// gains and losses: a change of -500 reaches both as -500.
class Task_GetGold : public TaskConditionBase {
    ENGINE_TYPE(Task_GetGold, TaskConditionBase)
public:
    class Param : public TaskConditionBase::Param {
        ENGINE_TYPE(Param, TaskConditionBase::Param)
    public:
        std::string GetDesc(const std::string& desc) const override;
    };
    void OnGoldChange(int64_t goldCount) override;
};

class Task_UseGold : public TaskConditionBase {
    ENGINE_TYPE(Task_UseGold, TaskConditionBase)
public:
    class Param : public TaskConditionBase::Param {
        ENGINE_TYPE(Param, TaskConditionBase::Param)
    public:
        std::string GetDesc(const std::string& desc) const override;
    };
    // Spending arrives as a negative goldCount, so the sign matters before anything is added to
    // the progress.
    void OnGoldChange(int64_t goldCount) override;
};

class Task_EnterEndless : public TaskConditionBase {
    ENGINE_TYPE(Task_EnterEndless, TaskConditionBase)
public:
    class Param : public TaskConditionBase::Param {
        ENGINE_TYPE(Param, TaskConditionBase::Param)
    public:
        std::string GetDesc(const std::string& desc) const override;
    };
    // Gets the mission id but no scene type, so the kind of mission has to be worked out from
    // missionId.
    void OnEnterMission(int32_t useGunItemId, int32_t missionId) override;
};

// Rows name the class by this exact spelling in CondClass, so a rename here has to be carried into
// the rows too.
class Task_Hero_Talnat : public TaskConditionBase {
    ENGINE_TYPE(Task_Hero_Talnat, TaskConditionBase)
public:
    class Param : public TaskConditionBase::Param {
        ENGINE_TYPE(Param, TaskConditionBase::Param)
    public:
        // Counterpart of the streetId that OnHeroAbilityUp receives; starts at 0.
        int32_t StreetId = 0;
        std::string GetDesc(const std::string& desc) const override;
    };
    void OnHeroAbilityUp(int32_t streetId) override;
};

class Task_PVPTierUp : public TaskConditionBase {
    ENGINE_TYPE(Task_PVPTierUp, TaskConditionBase)
public:
    class Param : public TaskConditionBase::Param {
        ENGINE_TYPE(Param, TaskConditionBase::Param)
    public:
        std::string GetDesc(const std::string& desc) const override;
    };
    // Both tiers arrive in the same call, so a change can be seen by comparing them, with no
    // earlier tier remembered.
    void OnPvpOver(bool isWin, Gun* gun, int64_t score, int32_t oldTier, int32_t newTier) override;
};

class Task_AddItem : public TaskConditionBase {
    ENGINE_TYPE(Task_AddItem, TaskConditionBase)
public:
    class Param : public TaskConditionBase::Param {
        ENGINE_TYPE(Param, TaskConditionBase::Param)
    public:
        // The item this task is about, to set against the itemId of OnAddItem; starts at 0.
        int32_t ItemId = 0;
        std::string GetDesc(const std::string& desc) const override;
    };
    void OnAddItem(int32_t itemId, int64_t itemCount) override;
};

class Task_ChooseBuff : public TaskConditionBase {
    ENGINE_TYPE(Task_ChooseBuff, TaskConditionBase)
public:
    class Param : public TaskConditionBase::Param {
        ENGINE_TYPE(Param, TaskConditionBase::Param)
    public:
        // Counterpart of the buffId in OnChooseBuff; starts at 0.
        int32_t BuffId = 0;
        std::string GetDesc(const std::string& desc) const override;
    };
    void OnChooseBuff(int32_t buffId) override;
};

class Task_MissionPass : public TaskConditionBase {
    ENGINE_TYPE(Task_MissionPass, TaskConditionBase)
public:
    class Param : public TaskConditionBase::Param {
        ENGINE_TYPE(Param, TaskConditionBase::Param)
    public:
        // Starts at 1, while the other id fields in this file start at 0.
        int32_t MissionId = 1;
        std::string GetDesc(const std::string& desc) const override;
    };
    void OnMissionPass(int32_t missionId) override;
};

class Task_OpenItemBox : public TaskConditionBase {
    ENGINE_TYPE(Task_OpenItemBox, TaskConditionBase)
public:
    class Param : public TaskConditionBase::Param {
        ENGINE_TYPE(Param, TaskConditionBase::Param)
    public:
        int32_t ItemId = 0;
        std::string GetDesc(const std::string& desc) const override;
    };
    // Called for every item box whatever its id, so the comparison with Param::ItemId belongs in
    // the hook.
    void OnOpenItemBox(int32_t itemId, const RewardList& rewardList) override;
};

class Task_OpenShopBox : public TaskConditionBase {
    ENGINE_TYPE(Task_OpenShopBox, TaskConditionBase)
public:
    class Param : public TaskConditionBase::Param {
        ENGINE_TYPE(Param, TaskConditionBase::Param)
    public:
        // A shop box id, the same kind of number as the boxId below, and not an item id.
        int32_t BoxId = 0;
        std::string GetDesc(const std::string& desc) const override;
    };
    void OnOpenShopBox(int32_t boxId, const RewardList& rewardList) override;
};

class Task_UseConsumeItem : public TaskConditionBase {
    ENGINE_TYPE(Task_UseConsumeItem, TaskConditionBase)
public:
    class Param : public TaskConditionBase::Param {
        ENGINE_TYPE(Param, TaskConditionBase::Param)
    public:
        int32_t ItemId = 0;
        // Held as a plain int32_t while the hook receives an ESceneType, so mind the conversion
        // when comparing them.
        int32_t SceneType = 0;
        std::string GetDesc(const std::string& desc) const override;
    };
    // One call can stand for several items: using 3 at once arrives as a single call with count 3.
    void OnUseConsume(int32_t itemId, int32_t count, ESceneType sceneType) override;
};

class Task_EndlessWavePass : public TaskConditionBase {
    ENGINE_TYPE(Task_EndlessWavePass, TaskConditionBase)
public:
    class Param : public TaskConditionBase::Param {
        ENGINE_TYPE(Param, TaskConditionBase::Param)
    public:
        int32_t WaveId = 0;
        std::string GetDesc(const std::string& desc) const override;
    };
    // Runs for waves outside the endless mode as well, because isEndless is forwarded and not
    // tested by the bus.
    void OnWavePass(bool isEndless, int32_t waveId) override;
};

class Task_Endless_Rank : public TaskConditionBase {
    ENGINE_TYPE(Task_Endless_Rank, TaskConditionBase)
public:
    class Param : public TaskConditionBase::Param {
        ENGINE_TYPE(Param, TaskConditionBase::Param)
    public:
        int32_t Rank = 0;
        std::string GetDesc(const std::string& desc) const override;
    };
    // Reports the rank after a change together with the score; the previous rank is not passed.
    void OnEndlessRankChange(int32_t rank, int64_t score) override;
};

class Task_EndlessGuess : public TaskConditionBase {
    ENGINE_TYPE(Task_EndlessGuess, TaskConditionBase)
public:
    class Param : public TaskConditionBase::Param {
        ENGINE_TYPE(Param, TaskConditionBase::Param)
    public:
        int32_t WaveLimit = 0;
        // Works on a run of results rather than on a single one, so its meaning depends on the
        // order in which OnZhuanPanGetReward calls arrive.
        int32_t NeedContinuity = 0;
        std::string GetDesc(const std::string& desc) const override;
    };
    // The bSuccess value is what the entry point calls isBigReward; the bus forwards it for both
    // outcomes, so the hook also hears the failures.
    void OnZhuanPanGetReward(bool bSuccess) override;
};
