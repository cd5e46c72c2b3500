/*
 * Turns game events into task progress, with one class for each kind of goal. Each handler leaves
 * at once when the task is finished, tests the event, and then adds either 1 or the amount the
 * event carries. Gun goals leave the test to the base class's shared filter, while goals with
 * fields of their own read them through ParamsAs, which supplies defaults when the row has no
 * parameters. The single-run score goals and the endless guess goal also clear progress, so in
 * them the order of the finished test, the clear and the add matters. Each nested Param also
 * produces the task's text from the values its row holds.
 */
#include "game/progress/TaskConditions.h"

#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/config/BoxDeploy.h"
#include "game/config/BuffDeploy.h"
#include "game/config/G.h"
#include "game/config/ItemDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/SceneDeploy.h"
#include "game/config/TableMgr.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/progress/SlotInfo.h"

namespace {

// Gives empty text for an id without a row, so a description shows a blank in its place.
std::string ItemName(int32_t itemId) {
    const ItemDeploy* row = TableMgr::GetDeploy<ItemDeploy>(itemId);
    return row ? row->name : std::string();
}

}  // namespace

ENGINE_REGISTER(Task_KillMonster) {
    // Nested makes the Param class findable from its condition, which ParamsOrDefault relies on to
    // create a default object. The same pair of calls is repeated for each condition below.
    r.Family("TaskCondition");
    r.Nested<Task_KillMonster::Param>();
}
// The body is empty because this Param adds no fields to the shared ones in
// TaskConditionBase::Param.
ENGINE_REGISTER(Task_KillMonster::Param) {}

void Task_KillMonster::OnKill(ESceneType sceneType, Gun* useGun, Creature* beKill, Creature* killer) {
    HOTFIX(Task_KillMonster, OnKill, sceneType, useGun, beKill, killer);
    if (TaskFinished()) return;
    // The scene, the victim and the killer are not examined: a kill counts in any mode as long as
    // the gun passes. A null gun fails the filter, so such a kill adds nothing.
    if (GunPasses(useGun)) DoProgress(1);
}

std::string Task_KillMonster::Param::GetDesc(const std::string& desc) const {
    HOTFIX(Task_KillMonster::Param, GetDesc, desc);
    // The handler tests only the shared gun filter, so the shared gun text describes the whole
    // condition.
    return GetStreetArg(desc);
}

ENGINE_REGISTER(Task_Endless_Kill) {
    r.Family("TaskCondition");
    r.Nested<Task_Endless_Kill::Param>();
}
ENGINE_REGISTER(Task_Endless_Kill::Param) {}

void Task_Endless_Kill::OnKill(ESceneType sceneType, Gun* useGun, Creature* beKill, Creature* killer) {
    HOTFIX(Task_Endless_Kill, OnKill, sceneType, useGun, beKill, killer);
    if (TaskFinished()) return;
    // The cheap scene test comes first, so kills in other modes skip the table lookups of the gun
    // filter.
    if (sceneType == ESceneType::Endless && GunPasses(useGun)) DoProgress(1);
}

std::string Task_Endless_Kill::Param::GetDesc(const std::string& desc) const {
    HOTFIX(Task_Endless_Kill::Param, GetDesc, desc);
    return GetStreetArg(desc);
}

ENGINE_REGISTER(Task_PK_Kill) {
    r.Family("TaskCondition");
    r.Nested<Task_PK_Kill::Param>();
}
ENGINE_REGISTER(Task_PK_Kill::Param) {}

void Task_PK_Kill::OnKill(ESceneType sceneType, Gun* useGun, Creature* beKill, Creature* killer) {
    HOTFIX(Task_PK_Kill, OnKill, sceneType, useGun, beKill, killer);
    if (TaskFinished()) return;
    // Same count as the endless variant, limited to PVP scenes; the gun filter still applies on
    // top.
    if (sceneType == ESceneType::PVP && GunPasses(useGun)) DoProgress(1);
}

std::string Task_PK_Kill::Param::GetDesc(const std::string& desc) const {
    HOTFIX(Task_PK_Kill::Param, GetDesc, desc);
    return GetStreetArg(desc);
}

ENGINE_REGISTER(Task_Fight) {
    r.Family("TaskCondition");
    r.Nested<Task_Fight::Param>();
}
ENGINE_REGISTER(Task_Fight::Param) {}

void Task_Fight::OnEnterMission(int32_t useGunItemId, int32_t missionId) {
    HOTFIX(Task_Fight, OnEnterMission, useGunItemId, missionId);
    if (TaskFinished()) return;
    // The event carries an item id instead of a Gun, so this goes straight to ItemPasses. The
    // mission id is not examined, so entering any mission counts once when the gun fits.
    if (ItemPasses(useGunItemId)) DoProgress(1);
}

std::string Task_Fight::Param::GetDesc(const std::string& desc) const {
    HOTFIX(Task_Fight::Param, GetDesc, desc);
    return GetStreetArg(desc);
}

ENGINE_REGISTER(Task_ComposeEquip) {
    r.Family("TaskCondition");
    r.Nested<Task_ComposeEquip::Param>();
}
ENGINE_REGISTER(Task_ComposeEquip::Param) {}

void Task_ComposeEquip::OnComposeEquip(SlotInfo* slotInfo) {
    HOTFIX(Task_ComposeEquip, OnComposeEquip, slotInfo);
    if (TaskFinished()) return;
    // The filter looks at the piece described by the slot. It accepts only gun items, so composing
    // other equipment adds nothing even when the task has no parameters. A null slot or a slot
    // without item data is skipped.
    if (slotInfo && slotInfo->ItemData && ItemPasses(slotInfo->ItemData->ItemId)) DoProgress(1);
}

std::string Task_ComposeEquip::Param::GetDesc(const std::string& desc) const {
    HOTFIX(Task_ComposeEquip::Param, GetDesc, desc);
    return GetStreetArg(desc);
}

ENGINE_REGISTER(Task_EquipLevelUp) {
    r.Family("TaskCondition");
    r.Nested<Task_EquipLevelUp::Param>();
}
ENGINE_REGISTER(Task_EquipLevelUp::Param) {}

void Task_EquipLevelUp::OnEquipLevelUp(SlotInfo* slotInfo) {
    HOTFIX(Task_EquipLevelUp, OnEquipLevelUp, slotInfo);
    if (TaskFinished()) return;
    // Each event adds 1, whatever level the piece has reached. As with composing, only guns can
    // pass.
    if (slotInfo && slotInfo->ItemData && ItemPasses(slotInfo->ItemData->ItemId)) DoProgress(1);
}

std::string Task_EquipLevelUp::Param::GetDesc(const std::string& desc) const {
    HOTFIX(Task_EquipLevelUp::Param, GetDesc, desc);
    return GetStreetArg(desc);
}

ENGINE_REGISTER(Task_AddDebris) {
    r.Family("TaskCondition");
    r.Nested<Task_AddDebris::Param>();
}
ENGINE_REGISTER(Task_AddDebris::Param) {}

void Task_AddDebris::OnAddItem(int32_t itemId, int64_t itemCount) {
    HOTFIX(Task_AddDebris, OnAddItem, itemId, itemCount);
    if (TaskFinished()) return;
    // The filter is applied to the item the debris composes into, because the debris row itself is
    // not of type Gun and would always fail. With RarityLow 3, gaining 5 debris of a rarity 4 gun
    // adds 5; debris of a rarity 2 gun adds nothing.
    const ItemDeploy* row = TableMgr::GetDeploy<ItemDeploy>(itemId);
    // A debris row that composes into nothing has no gun to test: it counts for nothing.
    if (row && row->type == EItemType::Debris && ItemPasses(row->ComposeItemId())) DoProgress(itemCount);
}

std::string Task_AddDebris::Param::GetDesc(const std::string& desc) const {
    HOTFIX(Task_AddDebris::Param, GetDesc, desc);
    return GetStreetArg(desc);
}

ENGINE_REGISTER(Task_Endless_Score) {
    r.Family("TaskCondition");
    r.Nested<Task_Endless_Score::Param>();
}
ENGINE_REGISTER(Task_Endless_Score::Param) {}

void Task_Endless_Score::OnEndlessOver(Gun* useGun, int64_t score) {
    HOTFIX(Task_Endless_Score, OnEndlessOver, useGun, score);
    if (TaskFinished()) return;
    // Scores add up over runs: 300 and then 500 hand the task 800 in total. A run with a gun that
    // fails the filter leaves earlier progress alone.
    if (GunPasses(useGun)) DoProgress(score);
}

std::string Task_Endless_Score::Param::GetDesc(const std::string& desc) const {
    HOTFIX(Task_Endless_Score::Param, GetDesc, desc);
    return GetStreetArg(desc);
}

ENGINE_REGISTER(Task_Endless_ScoreOnce) {
    r.Family("TaskCondition");
    r.Nested<Task_Endless_ScoreOnce::Param>();
}
ENGINE_REGISTER(Task_Endless_ScoreOnce::Param) {}

void Task_Endless_ScoreOnce::OnEndlessOver(Gun* useGun, int64_t score) {
    // This must stay ahead of the clear, or a later run would wipe the progress of a task that is
    // already finished.
    HOTFIX(Task_Endless_ScoreOnce, OnEndlessOver, useGun, score);
    if (TaskFinished()) return;
    // Each run starts again from 0, even with a gun that does not count.
    ClearProgress();
    // Added on top of the fresh 0, so only the latest run counts: 300 and then 250 leave 250, not
    // 550.
    if (GunPasses(useGun)) DoProgress(score);
}

std::string Task_Endless_ScoreOnce::Param::GetDesc(const std::string& desc) const {
    HOTFIX(Task_Endless_ScoreOnce::Param, GetDesc, desc);
    return GetStreetArg(desc);
}

ENGINE_REGISTER(Task_PK_Score) {
    r.Family("TaskCondition");
    r.Nested<Task_PK_Score::Param>();
}
ENGINE_REGISTER(Task_PK_Score::Param) {}

void Task_PK_Score::OnPvpOver(bool isWin, Gun* gun, int64_t score, int32_t oldTier, int32_t newTier) {
    HOTFIX(Task_PK_Score, OnPvpOver, isWin, gun, score, oldTier, newTier);
    if (TaskFinished()) return;
    // The match result is not examined, so a lost match adds its score too. Totals build up from
    // match to match.
    if (GunPasses(gun)) DoProgress(score);
}

std::string Task_PK_Score::Param::GetDesc(const std::string& desc) const {
    HOTFIX(Task_PK_Score::Param, GetDesc, desc);
    return GetStreetArg(desc);
}

ENGINE_REGISTER(Task_PK_ScoreOnce) {
    r.Family("TaskCondition");
    r.Nested<Task_PK_ScoreOnce::Param>();
}
ENGINE_REGISTER(Task_PK_ScoreOnce::Param) {}

void Task_PK_ScoreOnce::OnPvpOver(bool isWin, Gun* gun, int64_t score, int32_t oldTier, int32_t newTier) {
    HOTFIX(Task_PK_ScoreOnce, OnPvpOver, isWin, gun, score, oldTier, newTier);
    if (TaskFinished()) return;
    // Cleared before the gun is tested, so a match with a gun that fails the filter also drops the
    // previous score. The finished test above keeps a completed task from being reset.
    ClearProgress();
    if (GunPasses(gun)) DoProgress(score);
}

std::string Task_PK_ScoreOnce::Param::GetDesc(const std::string& desc) const {
    HOTFIX(Task_PK_ScoreOnce::Param, GetDesc, desc);
    return GetStreetArg(desc);
}

ENGINE_REGISTER(Task_PK_Win) {
    r.Family("TaskCondition");
    r.Nested<Task_PK_Win::Param>();
}
ENGINE_REGISTER(Task_PK_Win::Param) {}

void Task_PK_Win::OnPvpOver(bool isWin, Gun* gun, int64_t score, int32_t oldTier, int32_t newTier) {
    HOTFIX(Task_PK_Win, OnPvpOver, isWin, gun, score, oldTier, newTier);
    if (TaskFinished()) return;
    // A win with a gun outside the filter adds nothing, and neither does a loss with a fitting
    // one.
    if (isWin && GunPasses(gun)) DoProgress(1);
}

std::string Task_PK_Win::Param::GetDesc(const std::string& desc) const {
    HOTFIX(Task_PK_Win::Param, GetDesc, desc);
    return GetStreetArg(desc);
}

ENGINE_REGISTER(Task_AdFinished) {
    r.Family("TaskCondition");
    r.Nested<Task_AdFinished::Param>();
}
ENGINE_REGISTER(Task_AdFinished::Param) {}

void Task_AdFinished::OnAdOver(EAdType adType) {
    HOTFIX(Task_AdFinished, OnAdOver, adType);
    if (TaskFinished()) return;
    // The ad type is not examined, so each finished ad counts the same.
    DoProgress(1);
}

std::string Task_AdFinished::Param::GetDesc(const std::string& desc) const {
    HOTFIX(Task_AdFinished::Param, GetDesc, desc);
    // The text is returned as it is, without formatting, since the handler uses no parameters that
    // would need showing.
    return desc;
}

ENGINE_REGISTER(Task_AdReborn) {
    r.Family("TaskCondition");
    r.Nested<Task_AdReborn::Param>();
}
ENGINE_REGISTER(Task_AdReborn::Param) {}

void Task_AdReborn::OnAdReborn() {
    HOTFIX(Task_AdReborn, OnAdReborn);
    if (TaskFinished()) return;
    // One step per revival event; the event carries no gun, so the shared gun fields have no
    // effect on this goal.
    DoProgress(1);
}

std::string Task_AdReborn::Param::GetDesc(const std::string& desc) const {
    HOTFIX(Task_AdReborn::Param, GetDesc, desc);
    return desc;
}

ENGINE_REGISTER(Task_HitHead) {
    r.Family("TaskCondition");
    r.Nested<Task_HitHead::Param>();
}
ENGINE_REGISTER(Task_HitHead::Param) {}

void Task_HitHead::OnHitHead() {
    HOTFIX(Task_HitHead, OnHitHead);
    if (TaskFinished()) return;
    // One step per head hit reported, with no gun or scene test.
    DoProgress(1);
}

std::string Task_HitHead::Param::GetDesc(const std::string& desc) const {
    HOTFIX(Task_HitHead::Param, GetDesc, desc);
    return desc;
}

ENGINE_REGISTER(Task_SuckBlood) {
    r.Family("TaskCondition");
    r.Nested<Task_SuckBlood::Param>();
}
ENGINE_REGISTER(Task_SuckBlood::Param) {}

void Task_SuckBlood::OnSuckBlood(int64_t blood) {
    HOTFIX(Task_SuckBlood, OnSuckBlood, blood);
    if (TaskFinished()) return;
    // Adds the amount of blood in the event, not one per event: 40 and then 25 give 65.
    DoProgress(blood);
}

std::string Task_SuckBlood::Param::GetDesc(const std::string& desc) const {
    HOTFIX(Task_SuckBlood::Param, GetDesc, desc);
    return desc;
}

ENGINE_REGISTER(Task_OpenOfflineBox) {
    r.Family("TaskCondition");
    r.Nested<Task_OpenOfflineBox::Param>();
}
ENGINE_REGISTER(Task_OpenOfflineBox::Param) {}

void Task_OpenOfflineBox::OnOpenOfflineBox() {
    HOTFIX(Task_OpenOfflineBox, OnOpenOfflineBox);
    if (TaskFinished()) return;
    // Counts box openings of the offline kind only. Task_OpenAnyBox below listens to the same
    // event, so one opening can advance tasks of both classes.
    DoProgress(1);
}

std::string Task_OpenOfflineBox::Param::GetDesc(const std::string& desc) const {
    HOTFIX(Task_OpenOfflineBox::Param, GetDesc, desc);
    return desc;
}

ENGINE_REGISTER(Task_OpenAnyBox) {
    r.Family("TaskCondition");
    r.Nested<Task_OpenAnyBox::Param>();
}
ENGINE_REGISTER(Task_OpenAnyBox::Param) { r.Field("ItemType", &Task_OpenAnyBox::Param::ItemType); }

void Task_OpenAnyBox::OnOpenItemBox(int32_t itemId, const RewardList& rewardList) {
    HOTFIX(Task_OpenAnyBox, OnOpenItemBox, itemId, rewardList);
    if (TaskFinished()) return;
    // This class listens to four separate events, for item, shop, PVP and offline boxes, and each
    // adds 1. One opening must therefore raise just one of them, or it is counted twice. The box
    // id and the rewards are not examined.
    DoProgress(1);
}

void Task_OpenAnyBox::OnOpenShopBox(int32_t boxId, const RewardList& rewardList) {
    HOTFIX(Task_OpenAnyBox, OnOpenShopBox, boxId, rewardList);
    if (TaskFinished()) return;
    DoProgress(1);
}

void Task_OpenAnyBox::OnOpenPvpBox(const RewardList& rewardList) {
    HOTFIX(Task_OpenAnyBox, OnOpenPvpBox, rewardList);
    if (TaskFinished()) return;
    DoProgress(1);
}

void Task_OpenAnyBox::OnOpenOfflineBox() {
    HOTFIX(Task_OpenAnyBox, OnOpenOfflineBox);
    if (TaskFinished()) return;
    DoProgress(1);
}

std::string Task_OpenAnyBox::Param::GetDesc(const std::string& desc) const {
    HOTFIX(Task_OpenAnyBox::Param, GetDesc, desc);
    return desc;
}

ENGINE_REGISTER(Task_ShopBuyItem) {
    r.Family("TaskCondition");
    r.Nested<Task_ShopBuyItem::Param>();
}
ENGINE_REGISTER(Task_ShopBuyItem::Param) {}

void Task_ShopBuyItem::OnShopGetItem(int32_t shopId, int32_t itemId, int64_t itemCount) {
    HOTFIX(Task_ShopBuyItem, OnShopGetItem, shopId, itemId, itemCount);
    if (TaskFinished()) return;
    // Counts purchases, not pieces: one event with an itemCount of 10 still adds 1.
    DoProgress(1);
}

std::string Task_ShopBuyItem::Param::GetDesc(const std::string& desc) const {
    HOTFIX(Task_ShopBuyItem::Param, GetDesc, desc);
    return desc;
}

ENGINE_REGISTER(Task_SellDebris) {
    r.Family("TaskCondition");
    r.Nested<Task_SellDebris::Param>();
}
ENGINE_REGISTER(Task_SellDebris::Param) {}

void Task_SellDebris::OnSellDebris(int32_t sellItemId, int64_t sellItemCount, int64_t getGold) {
    HOTFIX(Task_SellDebris, OnSellDebris, sellItemId, sellItemCount, getGold);
    if (TaskFinished()) return;
    // Counts sales, not debris: selling 20 pieces in one event adds 1, and the gold received plays
    // no part.
    DoProgress(1);
}

std::string Task_SellDebris::Param::GetDesc(const std::string& desc) const {
    HOTFIX(Task_SellDebris::Param, GetDesc, desc);
    return desc;
}

ENGINE_REGISTER(Task_StreetOfflineMoney) {
    r.Family("TaskCondition");
    r.Nested<Task_StreetOfflineMoney::Param>();
}
ENGINE_REGISTER(Task_StreetOfflineMoney::Param) {}

void Task_StreetOfflineMoney::OnGetStreetMoney(int64_t count) {
    HOTFIX(Task_StreetOfflineMoney, OnGetStreetMoney, count);
    if (TaskFinished()) return;
    // Progress is the amount of money collected, so one collection of 500 moves the task as far as
    // five of 100.
    DoProgress(count);
}

std::string Task_StreetOfflineMoney::Param::GetDesc(const std::string& desc) const {
    HOTFIX(Task_StreetOfflineMoney::Param, GetDesc, desc);
    return desc;
}

ENGINE_REGISTER(Task_GetGold) {
    r.Family("TaskCondition");
    r.Nested<Task_GetGold::Param>();
}
ENGINE_REGISTER(Task_GetGold::Param) {}

void Task_GetGold::OnGoldChange(int64_t goldCount) {
    HOTFIX(Task_GetGold, OnGoldChange, goldCount);
    if (TaskFinished()) return;
    // The event carries a signed change. Gains are taken here and losses by Task_UseGold, so every
    // change other than 0 belongs to exactly one of the two classes.
    if (goldCount >= 1) DoProgress(goldCount);
}

std::string Task_GetGold::Param::GetDesc(const std::string& desc) const {
    HOTFIX(Task_GetGold::Param, GetDesc, desc);
    return desc;
}

ENGINE_REGISTER(Task_UseGold) {
    r.Family("TaskCondition");
    r.Nested<Task_UseGold::Param>();
}
ENGINE_REGISTER(Task_UseGold::Param) {}

void Task_UseGold::OnGoldChange(int64_t goldCount) {
    HOTFIX(Task_UseGold, OnGoldChange, goldCount);
    if (TaskFinished()) return;
    // Spending arrives as a negative change and is negated so that progress grows: -250 adds 250.
    if (goldCount < 0) DoProgress(-goldCount);
}

std::string Task_UseGold::Param::GetDesc(const std::string& desc) const {
    HOTFIX(Task_UseGold::Param, GetDesc, desc);
    return desc;
}

ENGINE_REGISTER(Task_EnterEndless) {
    r.Family("TaskCondition");
    r.Nested<Task_EnterEndless::Param>();
}
ENGINE_REGISTER(Task_EnterEndless::Param) {}

void Task_EnterEndless::OnEnterMission(int32_t useGunItemId, int32_t missionId) {
    HOTFIX(Task_EnterEndless, OnEnterMission, useGunItemId, missionId);
    if (TaskFinished()) return;
    // The event gives only a mission id, so the mode is read from the mission's row. A mission
    // without a row does not count, and the gun is not examined.
    const MissionDeploy* mission = TableMgr::GetDeploy<MissionDeploy>(missionId);
    if (mission && mission->SceneType == ESceneType::Endless) DoProgress(1);
}

std::string Task_EnterEndless::Param::GetDesc(const std::string& desc) const {
    HOTFIX(Task_EnterEndless::Param, GetDesc, desc);
    return desc;
}

ENGINE_REGISTER(Task_Hero_Talnat) {
    r.Family("TaskCondition");
    r.Nested<Task_Hero_Talnat::Param>();
}
ENGINE_REGISTER(Task_Hero_Talnat::Param) { r.Field("StreetId", &Task_Hero_Talnat::Param::StreetId); }

void Task_Hero_Talnat::OnHeroAbilityUp(int32_t streetId) {
    HOTFIX(Task_Hero_Talnat, OnHeroAbilityUp, streetId);
    if (TaskFinished()) return;
    const Param& p = ParamsAs<Param>();
    if (p.Street < 1 || streetId == p.Street) DoProgress(1);
}

std::string Task_Hero_Talnat::Param::GetDesc(const std::string& desc) const {
    HOTFIX(Task_Hero_Talnat::Param, GetDesc, desc);
    return desc;
}

ENGINE_REGISTER(Task_PVPTierUp) {
    r.Family("TaskCondition");
    r.Nested<Task_PVPTierUp::Param>();
}
ENGINE_REGISTER(Task_PVPTierUp::Param) {}

void Task_PVPTierUp::OnPvpOver(bool isWin, Gun* gun, int64_t score, int32_t oldTier, int32_t newTier) {
    HOTFIX(Task_PVPTierUp, OnPvpOver, isWin, gun, score, oldTier, newTier);
    if (TaskFinished()) return;
    // One step per match in which the tier rises, however far: going from 3 to 5 adds 1. An
    // unchanged or lower tier adds nothing. Only the two tiers decide, not the win flag or the
    // gun.
    if (oldTier < newTier) DoProgress(1);
}

std::string Task_PVPTierUp::Param::GetDesc(const std::string& desc) const {
    HOTFIX(Task_PVPTierUp::Param, GetDesc, desc);
    return desc;
}

ENGINE_REGISTER(Task_AddItem) {
    r.Family("TaskCondition");
    r.Nested<Task_AddItem::Param>();
}
ENGINE_REGISTER(Task_AddItem::Param) { r.Field("ItemId", &Task_AddItem::Param::ItemId); }

void Task_AddItem::OnAddItem(int32_t itemId, int64_t itemCount) {
    HOTFIX(Task_AddItem, OnAddItem, itemId, itemCount);
    if (TaskFinished()) return;
    const Param& p = ParamsAs<Param>();
    // Here an ItemId of 0 matches nothing, so a task without parameters never advances; in
    // Task_ChooseBuff and Task_OpenItemBox 0 means any. The whole amount counts, so gaining 3 of
    // the item adds 3.
    if (p.ItemId != 0 && itemId == p.ItemId) DoProgress(itemCount);
}

std::string Task_AddItem::Param::GetDesc(const std::string& desc) const {
    HOTFIX(Task_AddItem::Param, GetDesc, desc);
    // Without an item id, or when the id has no row, the placeholder is filled with empty text.
    return engine::Format(desc, ItemId >= 1 ? ItemName(ItemId) : std::string());
}

ENGINE_REGISTER(Task_ChooseBuff) {
    r.Family("TaskCondition");
    r.Nested<Task_ChooseBuff::Param>();
}
ENGINE_REGISTER(Task_ChooseBuff::Param) { r.Field("BuffId", &Task_ChooseBuff::Param::BuffId); }

void Task_ChooseBuff::OnChooseBuff(int32_t buffId) {
    HOTFIX(Task_ChooseBuff, OnChooseBuff, buffId);
    if (TaskFinished()) return;
    const Param& p = ParamsAs<Param>();
    // A BuffId of 0, which is also the default when the row has no parameters, accepts any buff.
    // Otherwise the ids must be equal.
    if (p.BuffId == 0 || buffId == p.BuffId) DoProgress(1);
}

std::string Task_ChooseBuff::Param::GetDesc(const std::string& desc) const {
    HOTFIX(Task_ChooseBuff::Param, GetDesc, desc);
    // Stays empty when no buff is set or its row is missing, so Format still receives its
    // argument.
    std::string name;
    if (BuffId >= 1)
        if (const BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(BuffId)) name = row->name;
    return engine::Format(desc, name);
}

ENGINE_REGISTER(Task_MissionPass) {
    r.Family("TaskCondition");
    r.Nested<Task_MissionPass::Param>();
}
ENGINE_REGISTER(Task_MissionPass::Param) { r.Field("MissionId", &Task_MissionPass::Param::MissionId); }

void Task_MissionPass::OnMissionPass(int32_t missionId) {
    HOTFIX(Task_MissionPass, OnMissionPass, missionId);
    if (TaskFinished()) return;
    // There is no value meaning any mission: the ids must be equal, and the default of 0 matches
    // only an event with mission id 0.
    if (missionId == ParamsAs<Param>().MissionId) DoProgress(1);
}

std::string Task_MissionPass::Param::GetDesc(const std::string& desc) const {
    HOTFIX(Task_MissionPass::Param, GetDesc, desc);
    std::string name;
    if (MissionId >= 1)
        if (const MissionDeploy* row = TableMgr::GetDeploy<MissionDeploy>(MissionId)) name = row->name;
    return engine::Format(desc, name);
}

ENGINE_REGISTER(Task_OpenItemBox) {
    r.Family("TaskCondition");
    r.Nested<Task_OpenItemBox::Param>();
}
ENGINE_REGISTER(Task_OpenItemBox::Param) { r.Field("ItemId", &Task_OpenItemBox::Param::ItemId); }

void Task_OpenItemBox::OnOpenItemBox(int32_t itemId, const RewardList& rewardList) {
    HOTFIX(Task_OpenItemBox, OnOpenItemBox, itemId, rewardList);
    if (TaskFinished()) return;
    const Param& p = ParamsAs<Param>();
    // An ItemId of 0 accepts any item box. Each opening adds 1, whatever rewards came out.
    if (p.ItemId == 0 || itemId == p.ItemId) DoProgress(1);
}

std::string Task_OpenItemBox::Param::GetDesc(const std::string& desc) const {
    HOTFIX(Task_OpenItemBox::Param, GetDesc, desc);
    // With no particular box set, the text uses the general word for a treasure chest, in line
    // with the handler accepting any box.
    return engine::Format(desc, ItemId > 0 ? ItemName(ItemId) : G::R("宝箱"));
}

ENGINE_REGISTER(Task_OpenShopBox) {
    r.Family("TaskCondition");
    r.Nested<Task_OpenShopBox::Param>();
}
ENGINE_REGISTER(Task_OpenShopBox::Param) { r.Field("BoxId", &Task_OpenShopBox::Param::BoxId); }

void Task_OpenShopBox::OnOpenShopBox(int32_t boxId, const RewardList& rewardList) {
    HOTFIX(Task_OpenShopBox, OnOpenShopBox, boxId, rewardList);
    if (TaskFinished()) return;
    const Param& p = ParamsAs<Param>();
    // Any BoxId below 1 accepts every shop box, so negative values behave like 0 here.
    if (p.BoxId < 1 || boxId == p.BoxId) DoProgress(1);
}

std::string Task_OpenShopBox::Param::GetDesc(const std::string& desc) const {
    HOTFIX(Task_OpenShopBox::Param, GetDesc, desc);
    // An open BoxId leaves the name empty; unlike the item box text there is no general word to
    // fall back on.
    std::string name;
    if (BoxId >= 1)
        if (const BoxDeploy* row = TableMgr::GetDeploy<BoxDeploy>(BoxId)) name = row->Name;
    return engine::Format(desc, name);
}

ENGINE_REGISTER(Task_UseConsumeItem) {
    r.Family("TaskCondition");
    r.Nested<Task_UseConsumeItem::Param>();
}
// SceneType is kept as a plain integer, so it is cast to or from ESceneType where it is compared
// or named. Its numbers must follow that enum.
ENGINE_REGISTER(Task_UseConsumeItem::Param) {
    r.Field("ItemId", &Task_UseConsumeItem::Param::ItemId);
    r.Field("SceneType", &Task_UseConsumeItem::Param::SceneType);
}

void Task_UseConsumeItem::OnUseConsume(int32_t itemId, int32_t count, ESceneType sceneType) {
    HOTFIX(Task_UseConsumeItem, OnUseConsume, itemId, count, sceneType);
    if (TaskFinished()) return;
    const Param& p = ParamsAs<Param>();
    // The two restrictions are independent, a value below 1 lifts its own, and both must hold.
    // With SceneType set and ItemId 0, using 3 of any consumable in that scene adds 3, while the
    // same use elsewhere adds nothing.
    if ((p.SceneType < 1 || static_cast<int32_t>(sceneType) == p.SceneType) && (p.ItemId < 1 || itemId == p.ItemId))
        DoProgress(count);
}

std::string Task_UseConsumeItem::Param::GetDesc(const std::string& desc) const {
    HOTFIX(Task_UseConsumeItem::Param, GetDesc, desc);
    // The order of the arguments fixes the placeholders: {0} is the scene and {1} the item. A
    // restriction that is not set leaves its placeholder blank.
    return engine::Format(
        desc, SceneType > 0 ? SceneDeploy::GetSceneTypeName(static_cast<ESceneType>(SceneType)) : std::string(),
        ItemId >= 1 ? ItemName(ItemId) : std::string());
}

ENGINE_REGISTER(Task_EndlessWavePass) {
    r.Family("TaskCondition");
    r.Nested<Task_EndlessWavePass::Param>();
}
ENGINE_REGISTER(Task_EndlessWavePass::Param) { r.Field("WaveId", &Task_EndlessWavePass::Param::WaveId); }

void Task_EndlessWavePass::OnWavePass(bool isEndless, int32_t waveId) {
    HOTFIX(Task_EndlessWavePass, OnWavePass, isEndless, waveId);
    if (TaskFinished()) return;
    // The wave must match exactly: with WaveId 10, passing wave 10 counts and passing wave 11 does
    // not. Waves outside endless mode are ignored even when the number fits.
    if (isEndless && waveId == ParamsAs<Param>().WaveId) DoProgress(1);
}

std::string Task_EndlessWavePass::Param::GetDesc(const std::string& desc) const {
    HOTFIX(Task_EndlessWavePass::Param, GetDesc, desc);
    return engine::Format(desc, std::to_string(WaveId));
}

ENGINE_REGISTER(Task_Endless_Rank) {
    r.Family("TaskCondition");
    r.Nested<Task_Endless_Rank::Param>();
}
ENGINE_REGISTER(Task_Endless_Rank::Param) { r.Field("Rank", &Task_Endless_Rank::Param::Rank); }

void Task_Endless_Rank::OnEndlessRankChange(int32_t rank, int64_t score) {
    HOTFIX(Task_Endless_Rank, OnEndlessRankChange, rank, score);
    if (TaskFinished()) return;
    // Smaller ranks are better, so with Rank 10 a rank of 10 counts and 11 does not. Rank 0 needs
    // its own test because it would otherwise pass the comparison, and a score below 1 is refused
    // too. With the default Rank of 0 no positive rank can pass. Every qualifying event adds
    // another step.
    if (rank != 0 && score >= 1 && rank <= ParamsAs<Param>().Rank) DoProgress(1);
}

std::string Task_Endless_Rank::Param::GetDesc(const std::string& desc) const {
    HOTFIX(Task_Endless_Rank::Param, GetDesc, desc);
    return engine::Format(desc, std::to_string(Rank));
}

ENGINE_REGISTER(Task_EndlessGuess) {
    r.Family("TaskCondition");
    r.Nested<Task_EndlessGuess::Param>();
}
ENGINE_REGISTER(Task_EndlessGuess::Param) {
    // WaveLimit is the lowest wave that counts, with values below 1 lifting the limit.
    // NeedContinuity acts as a switch that is on only at exactly 1.
    r.Field("WaveLimit", &Task_EndlessGuess::Param::WaveLimit);
    r.Field("NeedContinuity", &Task_EndlessGuess::Param::NeedContinuity);
}

void Task_EndlessGuess::OnZhuanPanGetReward(bool bSuccess) {
    HOTFIX(Task_EndlessGuess, OnZhuanPanGetReward, bSuccess);
    if (TaskFinished()) return;
    Mission* mission = Mission::ActiveMission();
    const MissionDeploy* deploy = mission ? mission->MissionDeploy() : nullptr;
    // Without an active mission or its row there is no mode to check, so the event is dropped.
    // Leaving here also means that a result outside endless mode cannot clear a running streak.
    if (!deploy || deploy->SceneType != ESceneType::Endless) return;
    const MissionWaveRoot* wave = MissionWaveMgr::WaveMgr()->CurWave;
    // With no current wave the number is 0, which passes only when there is no wave limit.
    const int32_t waveId = wave ? wave->WaveId : 0;
    const Param& p = ParamsAs<Param>();
    // A failure breaks the streak before the wave limit is considered, so it resets progress on an
    // early wave too. With WaveLimit 5 and NeedContinuity 1, successes on waves 6 and 7 give 2,
    // and a failure on wave 3 of the next run takes that back to 0.
    if (p.NeedContinuity == 1 && !bSuccess) {
        ClearProgress();
        return;
    }
    if (p.WaveLimit < 1 || waveId >= p.WaveLimit) DoProgress(1);
}

std::string Task_EndlessGuess::Param::GetDesc(const std::string& desc) const {
    HOTFIX(Task_EndlessGuess::Param, GetDesc, desc);
    // Only the wave limit is offered to the text; whether a streak is needed has to be worded in
    // desc itself.
    return engine::Format(desc, std::to_string(WaveLimit));
}
