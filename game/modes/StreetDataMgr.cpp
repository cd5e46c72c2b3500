/*
 * Works out street progress from the saved battle counts of missions, and keeps each street's
 * hero, talents, opening time and income clock in a record. Progress is recomputed on each call:
 * GetStreetPassState walks the mission index, and GetCurrentStreetId, CheckStreetPass and
 * OnEnterMainView build on its answer. Street records are reached through GetStreetInfo, which
 * makes a missing one, so even a plain query can add a record and unlock a hero. The code passes
 * table positions where street ids and row keys are expected, so the street table must number its
 * streets 1, 2, 3 and so on in row order.
 */
#include "game/modes/StreetDataMgr.h"

#include <algorithm>

#include "engine/script/Hotfix.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/config/GunDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/RoleDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"
#include "game/kernel/MathUtility.h"
#include "game/kernel/TimeUtility.h"
#include "game/platform/SDKUtils.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/HeroDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/progress/TaskConditionBase.h"
#include "game/progress/TaskTrigger.h"
#include "game/storage/LogMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/GlidexUtility.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/maincity/UIStreetMapView.h"
#include "game/ui/maincity/UiMainCityView.h"
#include "game/ui/shop/UiRewardView.h"

namespace {

const char* StateName(StreetDataMgr::AbilityState state) {
    // Indexed by the enum's value, so the names must stay in the order of AbilityState, 0 to 4; a
    // new state needs its name here too.
    static const char* const names[] = {"UNKNOWN", "LOCKED", "CAN_UNLOCK", "CAN_LEVEL_UP", "FULL"};
    return names[static_cast<int32_t>(state)];
}

// Read without making the mission's entry: asking the state changes no profile.
bool MissionPassed(const StreetMissionDeploy* row) {
    const PlayerData* profile = PlayerDataMgr::Data();
    const MissionSaveData* saved = row && profile ? profile->MissionDatas.Find(row->MissionDataIndex) : nullptr;
    return saved && saved->BattleCount > 0;
}

}  // namespace

// ---- Streets ----

StreetData* StreetDataMgr::StreetData() {
    HOTFIX_STATIC(StreetDataMgr, StreetData);
    PlayerData* profile = PlayerDataMgr::Data();
    // The fallback record lets callers use the result without a null check. The pointer refers to
    // storage inside the profile or the class, so it must not be kept across ClearStreetInfo.
    if (!profile) return &_detached;
    if (!profile->StreetData) {
        profile->StreetData.emplace();
        PlayerDataMgr::SavePlayerData();
    }
    return &*profile->StreetData;
}

void StreetDataMgr::SetSelectStreetId(int32_t streetId) {
    HOTFIX_STATIC(StreetDataMgr, SetSelectStreetId, streetId);
    // Stored before the event goes out, so a listener that reads SelectStreetId sees the new
    // street.
    _selectStreetId = streetId;
    GameEventCenter::Send(GameEventName::OnChangeSelectStreetId);
}

void StreetDataMgr::Init() {
    HOTFIX_STATIC(StreetDataMgr, Init);
    SetSelectStreetId(GetCurrentStreetId());
    InitStreetDeployList();
}

void StreetDataMgr::InitStreetDeployList() {
    HOTFIX_STATIC(StreetDataMgr, InitStreetDeployList);
    // A filled index is never rebuilt: after the mission table changes, ClearStreetInfo has to
    // empty it first. The lists hold the table's own row pointers and do not own them.
    if (!_streetDeployList.empty()) return;
    for (StreetMissionDeploy* row : TableMgr::GetTable<StreetMissionDeploy>())
        if (row) _streetDeployList[row->streetId].push_back(row);
}

const std::vector<StreetMissionDeploy*>* StreetDataMgr::GetStreetList(int32_t streetId) {
    HOTFIX_STATIC(StreetDataMgr, GetStreetList, streetId);
    InitStreetDeployList();
    auto it = _streetDeployList.find(streetId);
    return it == _streetDeployList.end() ? nullptr : &it->second;
}

bool StreetDataMgr::GetStreetPassState(int32_t streetId) {
    HOTFIX_STATIC(StreetDataMgr, GetStreetPassState, streetId);
    // A street without mission rows has nothing left to win and counts as passed, so the search
    // for the current street moves on past it.
    if (const auto* missions = GetStreetList(streetId))
        for (const StreetMissionDeploy* row : *missions)
            if (!MissionPassed(row)) return false;
    return true;
}

int32_t StreetDataMgr::GetStreetPassMissionNum(int32_t streetId) {
    HOTFIX_STATIC(StreetDataMgr, GetStreetPassMissionNum, streetId);
    int32_t count = 0;
    if (const auto* missions = GetStreetList(streetId))
        for (const StreetMissionDeploy* row : *missions) count += MissionPassed(row) ? 1 : 0;
    return count;
}

int32_t StreetDataMgr::GetStreetPassMissionId(int32_t streetId) {
    HOTFIX_STATIC(StreetDataMgr, GetStreetPassMissionId, streetId);
    // The greatest id picks the mission, but its MissionDataIndex is what comes back. With passed
    // missions of id 3 (index 12) and id 5 (index 9) the result is 9.
    int32_t bestId = 0, index = 0;
    if (const auto* missions = GetStreetList(streetId))
        for (const StreetMissionDeploy* row : *missions)
            if (MissionPassed(row) && row->id > bestId) {
                bestId = row->id;
                index = row->MissionDataIndex;
            }
    return index;
}

// Counts rows until the first street that is not passed. With streets 1 and 2 passed and 3 not,
// the result is 3. When all are passed it stays on the last position, so a caller must ask
// GetStreetPassState to tell "last street in play" from "everything done". An empty table gives 0.
int32_t StreetDataMgr::GetCurrentStreetId() {
    HOTFIX_STATIC(StreetDataMgr, GetCurrentStreetId);
    if (CurrentStreetId) return *CurrentStreetId;
    int32_t position = 0;
    for (StreetListDeploy* row : TableMgr::GetTable<StreetListDeploy>()) {
        if (!row) continue;
        ++position;
        if (!GetStreetPassState(row->streetId)) return position;
    }
    return position;
}

// Returns a pointer into the map of records. Adding another street's record may move it, so look
// the record up again after any call that can create one. The result is not null: a missing record
// is built and stored first.
StreetInfo* StreetDataMgr::GetStreetInfo(int32_t streetId) {
    HOTFIX_STATIC(StreetDataMgr, GetStreetInfo, streetId);
    ::StreetData* data = StreetData();
    if (!data->StreetInfos) data->StreetInfos.emplace();
    if (StreetInfo* found = data->StreetInfos->Find(streetId)) return found;

    StreetInfo info;
    // There is no break, so if several roles are marked as default for the street, the last one in
    // the table becomes its hero. HeroId stays 0 when there is none, and the record is still made.
    for (RoleDeploy* role : TableMgr::GetTable<RoleDeploy>())
        if (role && role->streetId == streetId && role->defaultUnlock) info.HeroId = role->id;
    if (info.HeroId == 0) Dbg::LogError("character.tab表 没配默认英雄 streetId:" + std::to_string(streetId));
    // Only a real hero, and only once: a street without a default hero adds nothing.
    if (std::vector<HeroDataInfo>* heroes = info.HeroId > 0 ? HeroDataMgr::UnlockHeros() : nullptr) {
        const bool listed = std::any_of(heroes->begin(), heroes->end(),
                                        [&](const HeroDataInfo& h) { return h.HeroId == info.HeroId; });
        if (!listed) heroes->push_back(HeroDataInfo{info.HeroId});
    }
    // Talent 1 is the root of the street's talents: GetAbilityState unlocks a talent only once its
    // parents are held, so a fresh record needs one held talent for its children to open.
    info.LevelUpInfo[1] = 1;
    (*data->StreetInfos)[streetId] = std::move(info);
    return data->StreetInfos->Find(streetId);
}

int32_t StreetDataMgr::GetStreetOpenTime(int32_t streetId) {
    HOTFIX_STATIC(StreetDataMgr, GetStreetOpenTime, streetId);
    return GetStreetInfo(streetId)->FirstOpenTime;
}

engine::OrderedMap<int32_t, int32_t> StreetDataMgr::GetHeroIDStreetID() {
    HOTFIX_STATIC(StreetDataMgr, GetHeroIDStreetID);
    engine::OrderedMap<int32_t, int32_t> map;
    // Goes through GetStreetInfo, so building this map also creates the record of every listed
    // street. If two streets share a hero, the later row replaces the street stored for it.
    for (StreetListDeploy* row : TableMgr::GetTable<StreetListDeploy>())
        if (row) map[GetStreetInfo(row->streetId)->HeroId] = row->streetId;
    return map;
}

// Street s opens once street s - 1 is passed; street 1 has no predecessor and is skipped here.
// FirstOpenTime 0 means not opened yet, which makes repeated calls harmless: a stamped street is
// left alone. The hero unlock runs before the stamp, and the income clock starts at the moment of
// opening.
void StreetDataMgr::CheckStreetPass() {
    HOTFIX_STATIC(StreetDataMgr, CheckStreetPass);
    for (StreetListDeploy* row : TableMgr::GetTable<StreetListDeploy>()) {
        if (!row) continue;
        const int32_t s = row->streetId;
        if (s - 1 < 1 || !GetStreetPassState(s - 1)) continue;
        StreetInfo* info = GetStreetInfo(s);
        if (info->FirstOpenTime != 0) continue;
        HeroDataMgr::TryUnlockHeroByStreetProgress(s);
        // The lookups above may add records: take the street's again before stamping it.
        info = GetStreetInfo(s);
        info->FirstOpenTime = TimeUtility::ServerTimeStamp();
        info->LastRewardTime = TimeUtility::ServerTimeStamp();
    }
}

void StreetDataMgr::OnEnterMainView() {
    HOTFIX_STATIC(StreetDataMgr, OnEnterMainView);
    // The street just passed is normally the one before the current street. The last street has no
    // successor, so its own pass state is asked separately. With 5 streets: current 3 gives p = 2
    // and r = 2; with all passed, current stays 5, p is 4 and r becomes 5.
    const int32_t p = GetCurrentStreetId() - 1;
    if (p < 1 || !GetStreetPassState(p)) return;
    const int32_t rows = static_cast<int32_t>(TableMgr::GetTable<StreetListDeploy>().count());
    const StreetListDeploy* last = TableMgr::GetDeploy<StreetListDeploy>(rows);
    const int32_t lastId = last ? last->id : rows;
    const int32_t r = GetStreetPassState(lastId) ? lastId : p;

    StreetInfo* info = GetStreetInfo(r);
    // GotReward limits the payment to once per street, however often the page shows. It is set
    // before the items are added, and the save at the end stores both together.
    if (info->GotReward) return;
    info->GotReward = true;

    std::vector<ItemIconData> rewards;
    if (const StreetListDeploy* street = TableMgr::GetDeploy<StreetListDeploy>(r))
        for (const std::vector<int32_t>& pair : street->finishReward)
            if (pair.size() >= 2) rewards.push_back(ItemIconData{pair[0], pair[1]});
    std::optional<std::vector<ItemIconData>> granted = ItemMgr::AddItems(&rewards, "streetFristPass");
    UiRewardView::Show(granted ? *granted : std::vector<ItemIconData>{}, true, [](bool) {});
    // After the last street there is no next one to open on the map, so no opening step is queued.
    if (r != lastId)
        AutoRewardMgr::TryAddRewardQueue(EAutoRewardType::AnonymousRank, &StreetDataMgr::StreetMapViewOpenAnim,
                                         "OnEnterMainView", false);
    PlayerDataMgr::SavePlayerData();
}

void StreetDataMgr::StreetMapViewOpenAnim(std::function<void()> complete) {
    HOTFIX_STATIC(StreetDataMgr, StreetMapViewOpenAnim, complete);
    // Called first, so the caller is told of completion even when the main city view is missing
    // and the step ends early.
    if (complete) complete();
    UiMainCityView* view = XUI_Manager::GetInstance<UiMainCityView>();
    if (!view) return;
    const StreetListDeploy* street = TableMgr::GetDeploy<StreetListDeploy>(GetCurrentStreetId());
    const RoleDeploy* hero = street ? TableMgr::GetDeploy<RoleDeploy>(street->heroId) : nullptr;
    // Only a hero whose way of unlocking is the street itself is equipped automatically; for
    // others the player's current hero stays.
    if (hero && hero->wayToUnlock == EWayToUnlock::Street) HeroDataMgr::SelectCurEquipHero(hero->id);
    // The action is put in place before the button is clicked from code, so the click finds the
    // animation start already set.
    view->BtnStreetMapAction = [] { UIStreetMapView::StartAnim([] {}); };
    if (UiBottomBtnBind* btn = view->BtnStreetMap.Get()) btn->OnBtnClick();
}

void StreetDataMgr::SaveBeforeFightItem(std::vector<int32_t> items) {
    HOTFIX_STATIC(StreetDataMgr, SaveBeforeFightItem, items);
    StreetData()->BeforeFight = std::move(items);
    PlayerDataMgr::SavePlayerData();
}

std::vector<int32_t> StreetDataMgr::GetBeforeFightSelect() {
    HOTFIX_STATIC(StreetDataMgr, GetBeforeFightSelect);
    const ::StreetData* data = StreetData();
    return data->BeforeFight ? *data->BeforeFight : std::vector<int32_t>{};
}

// ---- Talents and offline income ----

StreetDataMgr::AbilityState StreetDataMgr::GetAbilityState(int32_t streetId, int32_t index) {
    HOTFIX_STATIC(StreetDataMgr, GetAbilityState, streetId, index);
    const AbilityDeploy* row = AbilityDeploy::GetDeploy(streetId, index);
    if (!row) return AbilityState::UNKNOWN;
    const StreetInfo* info = GetStreetInfo(streetId);
    // A level in LevelUpInfo means the talent is held, and then its parents no longer matter.
    // Without one, a single missing parent is enough for LOCKED: with parents 2 and 3 and only 2
    // held, the talent is locked. A talent with no parents can be unlocked straight away.
    if (const int32_t* level = info->LevelUpInfo.Find(index))
        return *level < row->max ? AbilityState::CAN_LEVEL_UP : AbilityState::FULL;
    for (int32_t parent : row->parentIndex)
        if (!info->LevelUpInfo.Contains(parent)) return AbilityState::LOCKED;
    return AbilityState::CAN_UNLOCK;
}

// Both cases share one formula: the old level plus an amount, capped at the row's max. Unlocking
// starts from 0 and adds the row's start value; levelling up adds one random entry of the add
// list. From level 3 with a pick of 2 and a max of 4, the result is {3, 4}. LOCKED, FULL and
// UNKNOWN change nothing.
std::optional<std::pair<int32_t, int32_t>> StreetDataMgr::AbilityLevelUp(int32_t streetId, int32_t index) {
    HOTFIX_STATIC(StreetDataMgr, AbilityLevelUp, streetId, index);
    const AbilityDeploy* row = AbilityDeploy::GetDeploy(streetId, index);
    if (!row) return std::nullopt;
    StreetInfo* info = GetStreetInfo(streetId);
    const AbilityState state = GetAbilityState(streetId, index);
    const int32_t* held = info->LevelUpInfo.Find(index);
    const int32_t old = held ? *held : 0;
    int32_t amount = 0;
    if (state == AbilityState::CAN_LEVEL_UP) {
        if (!row->add.empty()) {
            const std::vector<int32_t>& pick = MathUtility::RandomPick(row->add, 1);
            amount = pick.empty() ? 0 : pick[0];
        }
    } else if (state == AbilityState::CAN_UNLOCK) {
        // Only the unlock reports to the hero ability tasks; later level-ups do not pass here.
        TaskTrigger::Trigger_OnHeroAbilityUp(streetId);
        amount = row->start;
    } else {
        Dbg::LogError("条件不满足,不能升级 " + std::to_string(streetId) + " " + std::to_string(index) + " " +
                      StateName(state));
        return std::nullopt;
    }
    const int32_t level = std::min(old + amount, row->max);
    info->LevelUpInfo[index] = level;
    SDKUtils::InvokeReflect("OnTalentReport", {row->id, index, level});
    LogMgr::AddLog("log_talent_level", {"street_id", std::to_string(streetId), "index", std::to_string(index), "level",
                                        std::to_string(level)});
    return std::pair{old, level};
}

void StreetDataMgr::EnoughAbilityPointUnlock() {
    HOTFIX_STATIC(StreetDataMgr, EnoughAbilityPointUnlock);
    _canShowHeroViewLVUpRedDot = false;
    const int32_t current = GetCurrentStreetId();
    const int64_t points = ItemMgr::GetItemCount(6);
    for (AbilityDeploy* row : TableMgr::GetTable<AbilityDeploy>()) {
        if (!row) continue;
        // Stops at the first street beyond the current one, which relies on the talent table being
        // sorted by street id.
        if (row->streetId > current) break;
        if (GetAbilityState(row->streetId, row->index) == AbilityState::CAN_UNLOCK && row->unlockCost < points) {
            _canShowHeroViewLVUpRedDot = true;
            return;
        }
    }
}

// Counts whole periods since the last collection, with the wait capped at UpperLimitTime. With
// rewardTime 600, a cap of 3600 and 50 per period, 1500 seconds give 2 periods, so 100; 10000
// seconds count as 3600, so 300. Collecting is left to GetStreetRewardMoney.
std::pair<int32_t, int64_t> StreetDataMgr::GetStreetRewardMoneyCount(int32_t streetId) {
    HOTFIX_STATIC(StreetDataMgr, GetStreetRewardMoneyCount, streetId);
    StreetInfo* info = GetStreetInfo(streetId);
    const StreetListDeploy* row = TableMgr::GetDeploy<StreetListDeploy>(streetId);
    if (!row) return {0, 0};
    const int32_t now = TimeUtility::ServerTimeStamp();
    // A clock at 0 has not started. Starting it at now makes the first query return a count of 0
    // instead of income since time zero.
    if (info->LastRewardTime == 0) info->LastRewardTime = now;
    // A period of no length would divide by zero: such a street earns nothing.
    if (row->rewardTime < 1) {
        // This query can run often, so each misconfigured street is remembered and logged once.
        if (std::find(_noIncomeLogged.begin(), _noIncomeLogged.end(), streetId) == _noIncomeLogged.end()) {
            _noIncomeLogged.push_back(streetId);
            Dbg::LogError("streetList rewardTime is not positive, no income: street " + std::to_string(streetId));
        }
        return {0, 0};
    }
    const int64_t waited = std::min<int64_t>(int64_t(now) - info->LastRewardTime, row->UpperLimitTime);
    // Server time may lie before the stored stamp; a negative wait pays nothing.
    const int64_t periods = waited > 0 ? waited / row->rewardTime : 0;
    const int32_t item = row->timeReward.size() >= 1 ? row->timeReward[0] : 0;
    const int64_t perPeriod = row->timeReward.size() >= 2 ? row->timeReward[1] : 0;
    return {item, periods * perPeriod};
}

bool StreetDataMgr::CheckRedDotStreetRewardMoney() {
    HOTFIX_STATIC(StreetDataMgr, CheckRedDotStreetRewardMoney);
    const int32_t current = GetCurrentStreetId();
    const int32_t now = TimeUtility::ServerTimeStamp();
    for (int32_t s = 1; s <= current; ++s) {
        if (!GetStreetPassState(s)) continue;
        StreetInfo* info = GetStreetInfo(s);
        if (info->LastRewardTime == 0) info->LastRewardTime = now;
        const StreetListDeploy* row = TableMgr::GetDeploy<StreetListDeploy>(s);
        // Strictly past the cap: at exactly UpperLimitTime the dot is still off. The subtraction
        // is done in 64 bits so that it cannot overflow.
        if (row && int64_t(now) - info->LastRewardTime > row->UpperLimitTime) return true;
    }
    return false;
}

bool StreetDataMgr::GetStreetRewardMoney(int32_t streetId) {
    HOTFIX_STATIC(StreetDataMgr, GetStreetRewardMoney, streetId);
    // The count must be read before the clock is reset, or the wait would be 0. The clock restarts
    // at now, so a part period does not carry over: after 1500 seconds with periods of 600, two
    // are paid and the remaining 300 seconds are dropped. With nothing to pay, the clock is left
    // running.
    const auto [item, count] = GetStreetRewardMoneyCount(streetId);
    if (count < 1) return false;
    GetStreetInfo(streetId)->LastRewardTime = TimeUtility::ServerTimeStamp();
    ItemMgr::AddItem(item, count, "streetPass");
    TaskTrigger::Trigger_OnGetStreetMoney(count);
    GlidexUtility::PlayAnimation(1, count, XUI_Layer::ViewTop, false);
    return true;
}

// ---- Street tasks ----

std::unique_ptr<StreetTask> StreetDataMgr::CreateStreetTask(int32_t taskId) {
    HOTFIX_STATIC(StreetDataMgr, CreateStreetTask, taskId);
    if (taskId == 0) return nullptr;  // task id 0: the street mission has no task
    return StreetTask::CreateStreetTask(SeasonOneTaskTool::New(0, 0, taskId, 0, 0, 0, 0));
}

bool StreetDataMgr::CheckGunInTaskCondition(int32_t streetMissionId, int32_t itemId) {
    HOTFIX_STATIC(StreetDataMgr, CheckGunInTaskCondition, streetMissionId, itemId);
    const StreetMissionDeploy* mission = TableMgr::GetDeploy<StreetMissionDeploy>(streetMissionId);
    // A throwaway task is built only to reach its condition. OnDestroy is called by hand before
    // the pointer releases the task, so each path that has a task must reach it.
    std::unique_ptr<StreetTask> task = mission ? CreateStreetTask(mission->taskId) : nullptr;
    if (!task) return false;
    const TaskConditionBase* condition = task->Condition();
    const bool ok = condition && condition->CheckStreetCondition(TableMgr::GetDeploy<ItemDeploy>(itemId));
    task->OnDestroy();
    return ok;
}

std::string StreetDataMgr::GetTaskGunTypeName(int32_t streetMissionId) {
    HOTFIX_STATIC(StreetDataMgr, GetTaskGunTypeName, streetMissionId);
    const StreetMissionDeploy* mission = TableMgr::GetDeploy<StreetMissionDeploy>(streetMissionId);
    std::unique_ptr<StreetTask> task = mission ? CreateStreetTask(mission->taskId) : nullptr;
    if (!task) return std::string();
    const TaskConditionBase::Param* params = task->Condition() ? task->Condition()->ParamsOrDefault() : nullptr;
    std::string text;
    if (params) {
        // GunType 0 means that the task asks for a rarity and not for a kind of gun. The text is
        // copied out before OnDestroy, as params comes from the task's condition. It stays empty
        // when the condition, its parameters or the gun type row is missing.
        if (params->GunType == 0) {
            text = ItemDeploy::GetRarityName(params->Rarity) + "'s gun";
        } else if (const GunTypeDeploy* kind = TableMgr::GetDeploy<GunTypeDeploy>(params->GunType)) {
            text = kind->Text;
        }
    }
    task->OnDestroy();
    return text;
}

// Resets both the detached record and the profile's one, so pointers from StreetData and
// GetStreetInfo are invalid afterwards. The CurrentStreetId override is not touched; a test that
// sets it must clear it itself.
void StreetDataMgr::ClearStreetInfo() {
    HOTFIX_STATIC(StreetDataMgr, ClearStreetInfo);
    _detached = ::StreetData();
    if (PlayerData* profile = PlayerDataMgr::Data()) profile->StreetData.reset();
    _streetDeployList.clear();
    _selectStreetId = 0;
    _canShowHeroViewLVUpRedDot = false;
    _noIncomeLogged.clear();
}
