/*
 * Keeps the purchase record on the player profile and decides from it which offers hold. Fights,
 * guns and purchases feed its counters; CheckCondition weighs them against a purchase row, and
 * CheckNewTimingBox opens the timed boxes of a checkpoint whose rows pass. Counters are raised
 * before the checkpoint runs, so the event that has just happened already counts. OnMissionPass
 * and OnRechargeSuccess also lend CheckCondition an id through a static member that is set only
 * around the checkpoint call. Boxes past their end are closed when GetTimingBoxList is asked for
 * the list, not by a timer.
 */
#include "game/platform/RechargeDataMgr.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/script/Hotfix.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/TimeUtility.h"
#include "game/modes/StreetDataMgr.h"
#include "game/platform/SDKUtils.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/progress/ItemSourceData.h"
#include "game/progress/SlotInfo.h"
#include "game/storage/LogMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/tutorial/UIGuide.h"
#include "game/ui/shop/UiRewardView.h"
#include "game/ui/shop/UiTimingBox.h"

namespace {

// The guide whose end lets timed boxes open outside a lost mission.
constexpr int32_t kGuideBeforeGifts = 301;
// The gift log's timing of a box opened from the main-city button.
constexpr int32_t kMainCityClickTiming = 999;

// Cents, with halves to the even cent.
float RoundToCents(double dollars) { return static_cast<float>(std::nearbyint(dollars * 100.0) / 100.0); }

}  // namespace

// The row is looked up again on each call and may be null, so the four switch getters test the
// pointer before reading a flag.
const RechargeSwitchDeploy* RechargeDataMgr::Switches() {
    HOTFIX_STATIC(RechargeDataMgr, Switches);
    return TableMgr::GetDeploy<RechargeSwitchDeploy>(1);
}

bool RechargeDataMgr::OpenRecharge() {
    HOTFIX_STATIC(RechargeDataMgr, OpenRecharge);
    const RechargeSwitchDeploy* s = Switches();
    return s && s->Open;
}

bool RechargeDataMgr::OpenAd() {
    HOTFIX_STATIC(RechargeDataMgr, OpenAd);
    const RechargeSwitchDeploy* s = Switches();
    return s && s->OpenAd;
}

bool RechargeDataMgr::OpenSign() {
    HOTFIX_STATIC(RechargeDataMgr, OpenSign);
    const RechargeSwitchDeploy* s = Switches();
    return s && s->OpenSign;
}

// Separate from OpenRecharge: with only this switch off, losses and guns are still recorded, but
// no box opens and GetTimingBoxList returns an empty list without closing anything.
bool RechargeDataMgr::OpenRechargeGift() {
    HOTFIX_STATIC(RechargeDataMgr, OpenRechargeGift);
    const RechargeSwitchDeploy* s = Switches();
    return s && s->OpenRechargeGift;
}

RechargeData* RechargeDataMgr::Data() {
    HOTFIX_STATIC(RechargeDataMgr, Data);
    PlayerData* player = PlayerDataMgr::Data();
    if (!player) {
        Dbg::LogWarning("RechargeDataMgr: no player profile");
        return nullptr;
    }
    // A new record is saved at once, before the caller has changed it. The returned pointer refers
    // into the profile, which keeps ownership.
    if (!player->RechargeData) {
        player->RechargeData.emplace();
        PlayerDataMgr::SavePlayerData();
    }
    return &*player->RechargeData;
}

void RechargeDataMgr::Save() {
    HOTFIX_STATIC(RechargeDataMgr, Save);
    PlayerDataMgr::SavePlayerData();
}

void RechargeDataMgr::InitRegTime() {
    HOTFIX_STATIC(RechargeDataMgr, InitRegTime);
    RechargeData* d = Data();
    // A value of 1 or more means the time is already set, and it is not replaced.
    if (!d || d->RegTime >= 1) return;
    TimeUtility::SyncTime([](bool ok) {
        if (!ok) return;
        RechargeData* data = Data();
        // Tested again because the answer may come later: another call may have set the time
        // meanwhile, and the first value must stay. The record is fetched anew instead of
        // capturing the earlier pointer.
        if (!data || data->RegTime >= 1) return;
        data->RegTime = TimeUtility::ServerTimeStamp();
        Save();
    });
}

void RechargeDataMgr::OnPvpOver(bool isWin) {
    HOTFIX_STATIC(RechargeDataMgr, OnPvpOver, isWin);
    if (!OpenRecharge()) return;
    RechargeData* d = Data();
    if (!d) return;
    if (isWin) {
        // A win ends the run but leaves the total alone: loss, loss, win, loss gives PkLose 3 and
        // PKLoseCon 1.
        d->PKLoseCon = 0;
    } else {
        ++d->PkLose;
        ++d->PKLoseCon;
        CheckNewTimingBox(ETimingBoxCheck::PvpFailed);
    }
    Save();
}

void RechargeDataMgr::OnMissionFail(int32_t missionId) {
    HOTFIX_STATIC(RechargeDataMgr, OnMissionFail, missionId);
    if (!OpenRecharge()) return;
    RechargeData* d = Data();
    if (!d) return;
    // Raised before the checkpoint below, so with FightLose 3 the third failure of a mission can
    // open the box itself.
    ++d->FightLoseCount[missionId];
    Save();
    CheckNewTimingBox(ETimingBoxCheck::MissionFailed);
}

void RechargeDataMgr::OnMissionPass(int32_t missionId) {
    HOTFIX_STATIC(RechargeDataMgr, OnMissionPass, missionId);
    if (!OpenRecharge()) return;
    // A row with a MissionId passes CheckCondition only while this id is set, so it has to be set
    // before the checkpoint and cleared after it. Otherwise a later checkpoint would still see the
    // mission as just passed.
    _passedMissionId = missionId;
    CheckNewTimingBox(ETimingBoxCheck::EnterMainView);
    _passedMissionId = 0;
    Save();
}

void RechargeDataMgr::OnGetGun(SlotInfo* slot) {
    HOTFIX_STATIC(RechargeDataMgr, OnGetGun, slot);
    if (!OpenRecharge() || !slot || !slot->ItemData) return;
    RechargeData* d = Data();
    const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(slot->ItemData->ItemId);
    if (!d || !item) return;
    // The rarity only rises, so losing or selling the gun later does not take an offer away.
    if (item->rarity > d->MaxGunRarity) d->MaxGunRarity = item->rarity;
    Save();
}

void RechargeDataMgr::CheckNewTimingBox(ETimingBoxCheck e) {
    HOTFIX_STATIC(RechargeDataMgr, CheckNewTimingBox, e);
    if (!OpenRechargeGift()) return;
    // Offers wait for the tutorial, except the one that comforts a lost mission.
    if (e != ETimingBoxCheck::MissionFailed && (UIGuide::IsShow() || !GuideMgr::IsFinished(kGuideBeforeGifts))) return;
    RechargeData* d = Data();
    if (!d) return;
    bool opened = false;
    for (RechargeTimingBoxDeploy* row : TableMgr::GetTable<RechargeTimingBoxDeploy>()) {
        if (!row || row->CheckTiming != e) continue;
        // A box may be open once at a time. The test looks at the id and not at EndTime, so an
        // entry past its end still counts as open until GetTimingBoxList removes it.
        const bool isOpen = std::any_of(d->TimingBox.begin(), d->TimingBox.end(),
                                        [&](const TimingBoxData& b) { return b.Id == row->id; });
        if (isOpen || !CheckCondition(row->RechargeId)) continue;
        // With a server time of 1000 and ContSec 600 the box ends at 1600; GetTimingBoxList still
        // lists it at 1600 and closes it at 1601.
        TimingBoxData box{row->id, TimeUtility::ServerTimeStamp() + row->ContSec};
        d->TimingBox.push_back(box);
        ShowTimingBox(box);
        opened = true;
    }
    if (opened) Save();
}

// The limits are joined by "and": the first one that fails refuses the offer. A limit of zero or
// less is not applied, so a row states only the limits it needs.
bool RechargeDataMgr::CheckCondition(int32_t rechargeId) {
    HOTFIX_STATIC(RechargeDataMgr, CheckCondition, rechargeId);
    const RechargeDeploy* row = TableMgr::GetDeploy<RechargeDeploy>(rechargeId);
    if (!row) {
        Dbg::LogError("recharge 表找不到ID：" + std::to_string(rechargeId));
        return false;
    }
    // Plain products skip the limits below, the purchase limit included, and need no player
    // record.
    if (row->Type == ERechargeType::Normal) return true;
    RechargeData* d = Data();
    if (!d) return false;
    // With BuyCount 1, one counted purchase ends the offer. Boxes left to expire are counted too,
    // so the number is not purely one of payments.
    if (row->BuyCount >= 1) {
        const int32_t* bought = d->BuyCount.Find(rechargeId);
        if (bought && *bought >= row->BuyCount) return false;
    }
    if (row->RegDayLimit > 0 &&
        int64_t{TimeUtility::ServerTimeStamp()} - d->RegTime < int64_t{row->RegDayLimit} * TimeUtility::DaySeconds)
        return false;
    if (row->StreetLimit > 0 && StreetDataMgr::GetCurrentStreetId() < row->StreetLimit) return false;
    if (row->PKLoseCon >= 1 && d->PKLoseCon < row->PKLoseCon) return false;
    if (row->PkLose >= 1 && d->PkLose < row->PkLose) return false;
    if (row->MissionId > 0 && _passedMissionId != row->MissionId) return false;
    // HasPay 1 asks for a player who has paid before, 2 for one who has not; other values ask
    // nothing.
    if (row->HasPay == 1 && !(d->TotalPay > 0)) return false;
    if (row->HasPay == 2 && d->TotalPay > 0) return false;
    // Despite its name, PayCount is compared with the amount paid: a limit of 10 refuses a total
    // of 9.99.
    if (row->PayCount > 0 && d->TotalPay < row->PayCount) return false;
    if (row->HasGunRairty >= 1 && d->MaxGunRarity < row->HasGunRairty) return false;
    if (row->RechargeSuccessId > 0 && _grantedRechargeId != row->RechargeSuccessId) return false;
    for (int32_t itemId : row->HasItems)
        if (ItemMgr::GetItemCount(itemId) <= 0) return false;
    if (row->FightLose < 1) return true;
    // The worst single mission decides, not the sum: failures of 2 and 2 on two missions do not
    // meet a FightLose of 3, while 3 on one mission does.
    int32_t most = 0;
    for (const auto& [missionId, count] : d->FightLoseCount) most = std::max(most, count);
    return most >= row->FightLose;
}

std::vector<TimingBoxData> RechargeDataMgr::GetTimingBoxList() {
    HOTFIX_STATIC(RechargeDataMgr, GetTimingBoxList);
    if (!OpenRechargeGift()) return {};
    RechargeData* d = Data();
    if (!d) return {};
    const int32_t now = TimeUtility::ServerTimeStamp();
    bool removed = false;
    // Walks backwards so that erasing an entry does not shift the ones still to be visited.
    for (size_t i = d->TimingBox.size(); i-- > 0;) {
        if (d->TimingBox[i].EndTime >= now) continue;
        // A box left to expire counts as bought, so an offer limited to one purchase ends.
        const RechargeTimingBoxDeploy* row = TableMgr::GetDeploy<RechargeTimingBoxDeploy>(d->TimingBox[i].Id);
        if (row) AddRechargeBuyCount(row->RechargeId);
        else Dbg::LogError("RechargeDataMgr: an open timed box has no row: " + std::to_string(d->TimingBox[i].Id));
        d->TimingBox.erase(d->TimingBox.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
    }
    if (removed) Save();
    return d->TimingBox;
}

// Closes nothing itself, so it can return a box already past its end unless GetTimingBoxList has
// run just before.
std::optional<TimingBoxData> RechargeDataMgr::GetMinTimeBox() {
    HOTFIX_STATIC(RechargeDataMgr, GetMinTimeBox);
    RechargeData* d = Data();
    if (!d || d->TimingBox.empty()) return std::nullopt;
    const TimingBoxData* best = &d->TimingBox.front();
    for (const TimingBoxData& box : d->TimingBox)
        if (box.EndTime < best->EndTime) best = &box;
    return *best;
}

void RechargeDataMgr::ShowTimingBox(const TimingBoxData& box) {
    HOTFIX_STATIC(RechargeDataMgr, ShowTimingBox, box);
    // The window callback holds its own copy of the box, since the queue may run it after the
    // caller's reference is gone. The log entry below is written on queueing, not when the window
    // appears.
    AutoRewardMgr::TryAddRewardQueue(
        EAutoRewardType::AnonymousRank,
        [box](std::function<void()> onClose) { UiTimingBox::Show(box, true, std::move(onClose)); }, "ShowTimingBox",
        false);
    AddTimingBoxLog(box.Id, EGiftLogType::Auto);
}

void RechargeDataMgr::AddTimingBoxLog(int32_t boxId, EGiftLogType type) {
    HOTFIX_STATIC(RechargeDataMgr, AddTimingBoxLog, boxId, type);
    int32_t timing = kMainCityClickTiming;
    if (type != EGiftLogType::MainCityClick) {
        const RechargeTimingBoxDeploy* row = TableMgr::GetDeploy<RechargeTimingBoxDeploy>(boxId);
        if (!row) {
            Dbg::LogError("RechargeDataMgr: no timed box row " + std::to_string(boxId) + " for the gift log");
            // A missing row does not stop the entry; it is logged with timing 0.
            timing = 0;
        } else {
            timing = static_cast<int32_t>(row->CheckTiming);
        }
    }
    const int32_t kind = static_cast<int32_t>(type);
    LogMgr::AddLog("log_gift",
                   {"gift_id", std::to_string(boxId), "timing", std::to_string(timing), "type", std::to_string(kind)});
    SDKUtils::InvokeReflect("TrackGiftLog", {kind, boxId, std::to_string(timing)});
}

// Called both for a granted purchase and for a box that expired unbought.
void RechargeDataMgr::AddRechargeBuyCount(int32_t id) {
    HOTFIX_STATIC(RechargeDataMgr, AddRechargeBuyCount, id);
    RechargeData* d = Data();
    if (!d) return;
    ++d->BuyCount[id];
    Save();
}

std::vector<RechargeDeploy*> RechargeDataMgr::GetNormalItems() {
    HOTFIX_STATIC(RechargeDataMgr, GetNormalItems);
    std::vector<RechargeDeploy*> items;
    for (RechargeDeploy* row : TableMgr::GetTable<RechargeDeploy>())
        if (row && row->Type == ERechargeType::Normal) items.push_back(row);
    return items;
}

std::vector<RechargeShopSalesDeploy*> RechargeDataMgr::GetShopSalesBox() {
    HOTFIX_STATIC(RechargeDataMgr, GetShopSalesBox);
    std::vector<RechargeShopSalesDeploy*> sales;
    // Rows that need a just-passed mission or a just-granted purchase fail here whenever those
    // context ids are 0.
    for (RechargeShopSalesDeploy* row : TableMgr::GetTable<RechargeShopSalesDeploy>())
        if (row && CheckCondition(row->RechargeId)) sales.push_back(row);
    return sales;
}

// Does not look at the switches, so a paid purchase is granted even with purchases turned off.
// Each call grants again; repeated store orders are held back earlier, in RechargeMgr.
void RechargeDataMgr::OnRechargeSuccess(int32_t id) {
    HOTFIX_STATIC(RechargeDataMgr, OnRechargeSuccess, id);
    const RechargeDeploy* row = TableMgr::GetDeploy<RechargeDeploy>(id);
    if (!row) {
        Dbg::LogError("RechargeDataMgr.OnRechargeSuccess: no purchase row " + std::to_string(id));
        return;
    }
    RechargeData* d = Data();
    if (!d) return;
    if (!row->Items.empty()) {
        std::vector<ItemIconData> rewards = TableMgr::RewardCfgToRewardList(row->Items);
        std::optional<std::vector<ItemIconData>> granted = ItemMgr::AddItems(&rewards,
                                                                             "Recharge ID:" + std::to_string(id));
        if (granted) UiRewardView::Show(*granted, true, nullptr);
    }
    // Counted before the checkpoint at the end, so a purchase that has just reached its limit
    // cannot open its offer again.
    AddRechargeBuyCount(id);
    // Added as double and rounded back to cents, so float errors do not pile up: 4.99 plus 0.99 is
    // kept as 5.98.
    d->TotalPay = RoundToCents(double{d->TotalPay} + double{row->Doller});
    Save();
    SDKUtils::InvokeReflect("RechargeTrack", {row->Doller, d->TotalPay});
    if (row->Type == ERechargeType::Timing) {
        const int32_t boxId = RechargeTimingBoxDeploy::GetBoxIdByRechargeId(id);
        if (boxId < 1) {
            // No box row sells it: nothing to close, and no gift to log.
            Dbg::LogError("充值成功后，boxId找不到是0？， rechargeId：" + std::to_string(id));
        } else {
            // Removing the box before the checkpoint below lets the same box open again if its row
            // still allows it. If the box has already closed, nothing is erased and the purchase
            // is still logged.
            for (size_t i = d->TimingBox.size(); i-- > 0;) {
                if (d->TimingBox[i].Id != boxId) continue;
                d->TimingBox.erase(d->TimingBox.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
            AddTimingBoxLog(boxId, EGiftLogType::BuySuccess);
        }
    }
    Save();
    // Lets offers whose RechargeSuccessId equals this purchase pass for the length of one
    // checkpoint.
    _grantedRechargeId = id;
    CheckNewTimingBox(ETimingBoxCheck::RechargeSuccess);
    _grantedRechargeId = 0;
    // Sent last, so listeners find the items, counts and boxes settled.
    GameEventCenter::Send("OnRechargeSuccess", id);
}

void RechargeDataMgr::DebugLog() {
    HOTFIX_STATIC(RechargeDataMgr, DebugLog);
    RechargeData* d = Data();
    if (!d) return;
    Dbg::Log("注册时间:" + TimeUtility::TimeStampToServerDate(d->RegTime).ToString("yyyy-MM-dd HH:mm:ss"));
    Dbg::Log("PK失败次数:" + std::to_string(d->PkLose));
    Dbg::Log("PK连续失败次数:" + std::to_string(d->PKLoseCon));
    Dbg::Log("最大品质枪:" + std::to_string(d->MaxGunRarity));
    // Formatted with fmt because std::to_string would print 5.98 as 5.980000.
    Dbg::Log("总充值金额:" + fmt::format("{}", d->TotalPay));
    Dbg::Log("购买次数");
    for (const auto& [id, count] : d->BuyCount)
        Dbg::Log("     id:" + std::to_string(id) + "  count:" + std::to_string(count));
    Dbg::Log("战斗失败");
    for (const auto& [missionId, count] : d->FightLoseCount)
        Dbg::Log("     MissionId:" + std::to_string(missionId) + "  count:" + std::to_string(count));
}
