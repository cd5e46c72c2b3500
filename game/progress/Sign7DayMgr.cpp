/*
 * Keeps the seven-day sign-in in the profile's SignData and hands out its rewards. Info maps day
 * numbers to the time they were signed and is filled from 1 without gaps, so its size is also the
 * last day signed; several methods depend on that. Init sets up a daily job that syncs the time,
 * lets TryReset start a new run and announces the change. SignUp checks the day, picks the reward,
 * grants it and then marks the day.
 */
#include "game/progress/Sign7DayMgr.h"

#include <string>

#include "engine/core/DateTime.h"
#include "engine/script/Hotfix.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/CronJobs.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/TimeUtility.h"
#include "game/platform/SDKUtils.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/storage/LockDataMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/shop/UI7DayView.h"
#include "game/ui/shop/UiRewardView.h"

SignData* Sign7DayMgr::Data() {
    HOTFIX_STATIC(Sign7DayMgr, Data);
    PlayerData* p = PlayerDataMgr::Data();
    if (!p) return nullptr;
    if (!p->SignData) {
        p->SignData.emplace();
        PlayerDataMgr::SavePlayerData();
    }
    return &*p->SignData;
}

void Sign7DayMgr::Init() {
    HOTFIX_STATIC(Sign7DayMgr, Init);
    if (_inited) return;
    GetConf();
    Data();
    // Looked up by key first, so an Init after ResetForTesting does not add a second job while the
    // first is still registered.
    if (!CronJobs::GetJobInfo(CheckJobKey)) {
        // The first run is at the start of the next server day, converted to local time for the
        // scheduler, and it repeats after 86400 seconds.
        const int64_t tomorrow = TimeUtility::GetDayStart(int64_t{TimeUtility::GetCurrentSeconds()} + 86400);
        CronJobs::Add(
            CheckJobKey, TimeUtility::ServerTimestampToLocation(tomorrow), [] { Refresh7DayStatus(); }, 86400);
    }
    _checkJob = CronJobs::GetJobInfo(CheckJobKey);
    _inited = true;
    // Refreshes at once as well, since a run may have become due for a reset while the game was
    // closed.
    Refresh7DayStatus();
}

void Sign7DayMgr::GetConf() {
    HOTFIX_STATIC(Sign7DayMgr, GetConf);
    if (!_settingTbl) _settingTbl = TableMgr::GetTable<Day7SettingDeploy>();
    if (!_rewardTbl) _rewardTbl = TableMgr::GetTable<Day7RewardsDeploy>();
}

void Sign7DayMgr::Refresh7DayStatus() {
    HOTFIX_STATIC(Sign7DayMgr, Refresh7DayStatus);
    TimeUtility::SyncTime([](bool ok) {
        // Without a synced time the day cannot be judged, so nothing is reset and no event is
        // sent.
        if (!ok) return;
        TryReset();
        GameEventCenter::Send("SignUpDataChange");
    });
}

void Sign7DayMgr::TryReset() {
    HOTFIX_STATIC(Sign7DayMgr, TryReset);
    SignData* d = Data();
    if (!d || !UseCycleSign()) return;
    // Goes on only when a later day than that of the last signature has begun, so a run completed
    // today stays visible until tomorrow.
    if (TimeUtility::GetDayStart(TimeUtility::ServerTimeStamp()) <= TimeUtility::GetDayStart(GetLastDay())) return;
    d->PushFlag = false;
    // A full run signed up to yesterday is emptied and SignWeekCount goes from 0 to 1, which makes
    // GetReward use the second list. A run at day 4 is left alone and continues with day 5,
    // however many days were missed.
    if (d->Info.Size() > 6 && d->Info.Contains(7)) {
        d->Info = {};
        d->SignWeekCount += 1;
        PlayerDataMgr::SavePlayerData();
    }
}

bool Sign7DayMgr::UseCycleSign() {
    HOTFIX_STATIC(Sign7DayMgr, UseCycleSign);
    GetConf();
    const Day7SettingDeploy* row = TableMgr::GetDeploy<Day7SettingDeploy>(1);
    return row && row->cycle == 1;
}

int64_t Sign7DayMgr::GetLastDay() {
    HOTFIX_STATIC(Sign7DayMgr, GetLastDay);
    SignData* d = Data();
    const int32_t n = d ? static_cast<int32_t>(d->Info.Size()) : 0;
    // Finds the newest signature by using the size as the day number, which works because days are
    // filled in order.
    if (const int64_t* t = d && n > 0 ? d->Info.Find(n) : nullptr) return *t;
    // With no signature, a time five days back stands in, so that the day comparisons see an
    // earlier day and the first sign-in is allowed.
    return int64_t{TimeUtility::GetCurrentSeconds()} - 5 * 86400;
}

int32_t Sign7DayMgr::GetLastDayNo() {
    HOTFIX_STATIC(Sign7DayMgr, GetLastDayNo);
    SignData* d = Data();
    return d ? static_cast<int32_t>(d->Info.Size()) : 0;
}

bool Sign7DayMgr::GetDayStatus(int32_t DayId) {
    HOTFIX_STATIC(Sign7DayMgr, GetDayStatus, DayId);
    SignData* d = Data();
    return d && d->Info.Contains(DayId);
}

bool Sign7DayMgr::IsTodayCanSign() {
    HOTFIX_STATIC(Sign7DayMgr, IsTodayCanSign);
    if (!LockDataMgr::CheckIsUnLocked(ESystemType::Sign7Day)) return false;
    // Compares day starts, not elapsed time: after signing ten minutes before a day ends, the
    // player can sign again ten minutes later.
    return TimeUtility::GetDayStart(GetLastDay()) < TimeUtility::GetDayStart(TimeUtility::ServerTimeStamp());
}

Day7RewardsDeploy* Sign7DayMgr::GetValidRewardsCfg() {
    HOTFIX_STATIC(Sign7DayMgr, GetValidRewardsCfg);
    GetConf();
    if (!_rewardTbl) return nullptr;
    const engine::DateTime now = TimeUtility::CurrentServerDate();
    // The first row whose period covers the present wins, so table order decides between
    // overlapping periods. Row 1 is the fallback outside them.
    for (Day7RewardsDeploy* row : _rewardTbl)
        if (row->InDuration(now)) return row;
    return TableMgr::GetDeploy<Day7RewardsDeploy>(1);
}

std::vector<int32_t> Sign7DayMgr::GetReward(int32_t DayNo) {
    HOTFIX_STATIC(Sign7DayMgr, GetReward, DayNo);
    const Day7RewardsDeploy* row = GetValidRewardsCfg();
    SignData* d = Data();
    if (!row || !d) return {};
    const auto& list = d->SignWeekCount < 1 ? row->rewards : row->rewards2;
    // Days count from 1 and the list from 0, so day 3 reads index 2. A pair shorter than two
    // values counts as missing.
    if (DayNo < 1 || DayNo > static_cast<int32_t>(list.size()) || list[DayNo - 1].size() < 2) {
        Dbg::LogError("Sign7Day: no reward for day " + std::to_string(DayNo) + " in row " + std::to_string(row->id));
        return {};
    }
    return list[DayNo - 1];
}

void Sign7DayMgr::OnEnterMainCity() {
    HOTFIX_STATIC(Sign7DayMgr, OnEnterMainCity);
    SignData* d = Data();
    if (!d || PlayerDataMgr::GetBattleCount(3) <= 0) return;
    if (!IsTodayCanSign() || d->PushFlag) return;
    // Set before the window opens, so coming back to the city does not open it again; TryReset
    // clears it on a later day.
    d->PushFlag = true;
    UI7DayView::Show(nullptr);
}

void Sign7DayMgr::MarkToday() {
    HOTFIX_STATIC(Sign7DayMgr, MarkToday);
    SignData* d = Data();
    if (!d) return;
    // With three days signed this writes day 4. It does not check whether today is already signed;
    // SignUp does that before calling it.
    d->Info[static_cast<int32_t>(d->Info.Size()) + 1] = TimeUtility::ServerTimeStamp();
    PlayerDataMgr::SavePlayerData();
}

void Sign7DayMgr::SignUp(const std::function<void()>& signBack) {
    HOTFIX_STATIC(Sign7DayMgr, SignUp, signBack);
    // After day 7 the size is 7 and signing stops until TryReset empties the run.
    if (GetLastDayNo() > 6 || !IsTodayCanSign()) return;
    const int32_t dayNo = GetLastDayNo() + 1;
    Day7RewardsDeploy* row = GetValidRewardsCfg();
    std::vector<int32_t> pair = GetReward(dayNo);
    // Leaves before anything is granted or marked, so a missing reward does not use up the day.
    if (!row || pair.size() < 2) return;

    // A gun already owned becomes ten of its level-up item; a gun with no level-up item
    // keeps the configured reward (item 0 would give nothing and still use up the day).
    const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(pair[0]);
    if (item && item->type == EItemType::Gun && EquipDataMgr::GetEquipByItemId(pair[0]) &&
        !item->LevelUpNeedItem.empty() && item->LevelUpItemId() > 0) {
        pair = {item->LevelUpItemId(), 10};
        // Must choose the same list as GetReward, which has already checked that dayNo fits it.
        auto& list = Data()->SignWeekCount < 1 ? row->rewards : row->rewards2;
        list[dayNo - 1] = pair;  // kept for the rest of the run, as the screen shows it
    }

    std::vector<ItemIconData> grant{ItemIconData{pair[0], pair[1], nullptr, false}};
    // The extra reward is an item id and a count, and is skipped when the row does not hold both.
    if (row->mouthReward.size() >= 2)
        grant.push_back(ItemIconData{row->mouthReward[0], row->mouthReward[1], nullptr, false});
    SDKUtils::InvokeReflect("TrackSign7Day", {dayNo});
    std::optional<std::vector<ItemIconData>> granted = ItemMgr::AddItems(&grant, "SignUp7Day");
    // Comes before signBack, so the callback already sees today as signed.
    MarkToday();
    if (signBack) signBack();
    UiRewardView::Show(granted ? *granted : std::vector<ItemIconData>{}, true, [](bool) {});
}

void Sign7DayMgr::TraceData() {
    HOTFIX_STATIC(Sign7DayMgr, TraceData);
    SignData* d = Data();
    if (!d) return;
    Dbg::Log("weekcount:" + std::to_string(d->SignWeekCount));
    Dbg::Log(d->ToJson()["Info"].dump());
}

void Sign7DayMgr::InitTestData() {
    HOTFIX_STATIC(Sign7DayMgr, InitTestData);
    SignData* d = Data();
    if (!d) return;
    const engine::DateTime today = engine::DateTime::Today();
    for (int32_t day = 1; day <= 7; ++day) {
        if (d->Info.Contains(day)) continue;
        // Unsigned days get past dates: day 1 lies seven days back and day 7 one day back. That
        // makes a full run last signed yesterday, which TryReset can restart.
        d->Info[day] = TimeUtility::LocalDateTimeToServerTimestamp(today.AddDays(-(8 - day)));
    }
    PlayerDataMgr::SavePlayerData();
}

// The scheduled job and the signed days in the profile stay as they are.
void Sign7DayMgr::ResetForTesting() {
    HOTFIX_STATIC(Sign7DayMgr, ResetForTesting);
    _inited = false;
    _settingTbl = {};
    _rewardTbl = {};
    _checkJob = nullptr;
}
