#include "game/modes/PVPMgr.h"

#include <algorithm>
#include <map>

#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/script/Hotfix.h"
#include "game/config/BoxDeploy.h"
#include "game/config/BuffDeploy.h"
#include "game/kernel/GameObjectTools.h"
#include "game/kernel/MathUtility.h"
#include "game/kernel/TimeUtility.h"
#include "game/modes/StreetDataMgr.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/progress/TaskTrigger.h"
#include "game/storage/CRC32Utility.h"
#include "game/ui/framework/GlidexUtility.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/maincity/UIPVPBoxBind.h"
#include "game/ui/maincity/UIPVPFightBind.h"

namespace {

PVPCfgDeploy* Cfg() {
    PVPCfgDeploy* cfg = TableMgr::GetDeploy<PVPCfgDeploy>(1);
    if (!cfg) Dbg::LogError("pvp_cfg.tab has no row 1");
    return cfg;
}

// The low 32 bits of a count, as the shared generator's seed.
int32_t Low32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

engine::Vector3 WorldPos(XUI_Image* image) { return image->GetTransform()->Position(); }

}  // namespace

::PVPData& PVPMgr::PVPData() {
    HOTFIX_STATIC(PVPMgr, PVPData);
    PlayerData* profile = PlayerDataMgr::Data();
    if (!profile) return _detached;
    if (!profile->PVPData) profile->PVPData.emplace();
    return *profile->PVPData;
}

void PVPMgr::OnCheckReset() {
    HOTFIX_STATIC(PVPMgr, OnCheckReset);
    ::PVPData& d = PVPData();
    const int32_t now = TimeUtility::ServerTimeStamp();
    const int32_t period = TimeUtility::GetWeekNo(now);
    if (period != d.lastResetWeek) {
        Dbg::Log("reset pvp week");
        d.lastResetWeek = period;
        PlayerDataMgr::AddCup(-PlayerDataMgr::Cup(), "WeekReset");
        PlayerDataMgr::SavePlayerData();
    }
    if (!TimeUtility::IsSameDay(TimeUtility::ServerTimestampToLocation(d.lastPvpBoxRewardTime),
                                TimeUtility::ServerTimestampToLocation(now))) {
        Dbg::Log("reset pvp day");
        d.lastPvpBoxRewardTime = now;
        RandomStreetAndMission();
        if (const PVPCfgDeploy* cfg = Cfg()) d.leftTimes = cfg->boxMaxProcess;
        PlayerDataMgr::SavePlayerData();
    }
}

void PVPMgr::RandomStreetAndMission() {
    HOTFIX_STATIC(PVPMgr, RandomStreetAndMission);
    ::PVPData& d = PVPData();
    int32_t street = engine::Random::Range(1, StreetDataMgr::GetCurrentStreetId() + 1);
    if (street == 0) {
        Dbg::LogError("streetid 错误,修复");
        street = 1;
    }
    d.streetId = street;
    const PVPCfgDeploy* cfg = Cfg();
    if (cfg && !cfg->pvpMission.empty()) {
        const MathUtility::IntRow& row = MathUtility::RandomPick(cfg->pvpMission, 1);
        if (!row.empty()) d.missionId = row[0];
    } else {
        Dbg::LogError("pvp_cfg.tab row 1 has no pvpMission: the next match keeps its mission");
    }
    d.gunIdList = GetLuckyGunList(street, TimeUtility::CurrentServerDate().ToString("yyyy-MM-dd"));
    PlayerDataMgr::SavePlayerData();
}

std::vector<int32_t> PVPMgr::GetLuckyGunList(int32_t streetId, const std::string& dateText) {
    HOTFIX_STATIC(PVPMgr, GetLuckyGunList, streetId, dateText);
    engine::Random::InitState(Low32(static_cast<int64_t>(CRC32Utility::GetCRC32Str(dateText))));
    std::vector<MathUtility::IntRow> candidates;
    for (ItemDeploy* item : TableMgr::GetTable<ItemDeploy>())
        if (item && item->type == EItemType::Gun) candidates.push_back({item->id, 1});
    std::vector<int32_t> guns;
    for (const MathUtility::IntRow* row : MathUtility::RandomPickSome(candidates, 1, 3)) guns.push_back((*row)[0]);
    return guns;
}

bool PVPMgr::CanGetBox() {
    HOTFIX_STATIC(PVPMgr, CanGetBox);
    const PVPCfgDeploy* cfg = Cfg();
    return cfg && ItemMgr::GetItemCount(BoxProgressItemId) >= cfg->boxMaxProcess;
}

std::optional<std::vector<ItemIconData>> PVPMgr::GetBoxReward() {
    HOTFIX_STATIC(PVPMgr, GetBoxReward);
    if (!CanGetBox()) return std::nullopt;
    const PVPCfgDeploy* cfg = Cfg();
    const AddItemResult taken = ItemMgr::AddItem(BoxProgressItemId, -int64_t{cfg->boxMaxProcess}, "pvpbox");
    if (taken.Ret != 1) {
        Dbg::LogError("GetBoxReward Error:" + std::to_string(taken.Ret));
        return std::nullopt;
    }
    std::vector<ItemIconData> rewards = TableMgr::RewardCfgToRewardList(cfg->boxReward);
    std::optional<std::vector<ItemIconData>> given = ItemMgr::AddItems(&rewards, "pvpbox");
    if (!given) given.emplace();
    TaskTrigger::Trigger_OnOpenPvpBox(*given);
    return given;
}

int32_t PVPMgr::AddDelayBox(int32_t itemId, int64_t count) {
    HOTFIX_STATIC(PVPMgr, AddDelayBox, itemId, count);
    if (count != 1) Dbg::LogError("AddDelayBox count必须为1 itemId:" + std::to_string(itemId));
    const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(itemId);
    const PVPBoxDeploy* box = item ? TableMgr::GetDeploy<PVPBoxDeploy>(item->tableId) : nullptr;
    if (!box) {
        Dbg::LogError("AddDelayBox: no box row, itemId:" + std::to_string(itemId));
        return itemId;
    }
    if (box->unlockTime < 1) {
        Dbg::LogError("宝箱的延迟时间不能为0 itemId:" + std::to_string(itemId) + " boxid:" + std::to_string(box->id));
        return itemId;
    }
    PVPBoxData added;
    added.itemID = itemId;
    added.boxID = box->id;
    PVPData().rewardBoxesList.push_back(added);
    PlayerDataMgr::SavePlayerData();
    return itemId;
}

void PVPMgr::RefreshDelayedBoxStartTime(PVPBoxData& box) {
    HOTFIX_STATIC(PVPMgr, RefreshDelayedBoxStartTime, box);
    box.unlockStartTime = TimeUtility::ServerTimeStamp();
    PlayerDataMgr::SavePlayerData();
}

void PVPMgr::SpeedUpDelayedBox(PVPBoxData& box) {
    HOTFIX_STATIC(PVPMgr, SpeedUpDelayedBox, box);
    const DelayedBoxSpeedUpDeploy* row = TableMgr::GetDeploy<DelayedBoxSpeedUpDeploy>(1);
    if (!row) {
        Dbg::LogError("box_speed_up.tab has no row 1: the box is not sped up");
        return;
    }
    const int64_t start = int64_t{box.unlockStartTime} - row->timeAmount;
    box.unlockStartTime = start < 1 ? 0 : static_cast<int32_t>(start);
    PlayerDataMgr::SavePlayerData();
}

void PVPMgr::RemoveDelayedBoxData(const PVPBoxData& box) {
    HOTFIX_STATIC(PVPMgr, RemoveDelayedBoxData, box);
    std::vector<PVPBoxData>& list = PVPData().rewardBoxesList;
    auto it = std::find_if(list.begin(), list.end(), [&](const PVPBoxData& b) { return &b == &box; });
    // A copy of a listed box stands for the first box equal to it.
    if (it == list.end())
        it = std::find_if(list.begin(), list.end(), [&](const PVPBoxData& b) {
            return b.itemID == box.itemID && b.boxID == box.boxID && b.unlockStartTime == box.unlockStartTime;
        });
    if (it == list.end()) return;
    list.erase(it);
    PlayerDataMgr::SavePlayerData();
}

std::vector<RougeLikePoolDeploy*> PVPMgr::Get8Buff() {
    HOTFIX_STATIC(PVPMgr, Get8Buff);
    _buffRandomPools.clear();
    const PVPCfgDeploy* cfg = Cfg();
    if (!cfg) return {};
    int32_t poolId = 0;
    int64_t battles = 0;
    for (size_t i = 0; i < cfg->pvpMission.size(); ++i) {
        if (cfg->pvpMission[i].empty()) continue;
        const int32_t missionId = cfg->pvpMission[i][0];
        const RougeLikeMissionPoolDeploy* pool = TableMgr::GetDeploy<RougeLikeMissionPoolDeploy>(missionId);
        if (!pool) {
            Dbg::LogError("missionPool.tab has no row for the PVP mission " + std::to_string(missionId));
            return {};
        }
        if (i > 0 && pool->poolId != poolId) {
            Dbg::LogError("missionPool.tab中给PVP任务配置了不同的Buff池，因此不能获取Buff池");
            return {};
        }
        poolId = pool->poolId;
        battles += PlayerDataMgr::GetBattleCount(missionId);
    }
    if (battles == 0) {
        poolId = cfg->firstPVPBuffPool;
        Dbg::Log("first pvp, pool:" + std::to_string(poolId));
    }
    _buffRandomPools = RougeLikePoolDeploy::GetDeployList(poolId);
    return Draw8Buff(_buffRandomPools);
}

std::vector<RougeLikePoolDeploy*> PVPMgr::Draw8Buff(const std::vector<RougeLikePoolDeploy*>& rows, int32_t count) {
    HOTFIX_STATIC(PVPMgr, Draw8Buff, rows, count);
    std::vector<RougeLikePoolDeploy*> offers;
    if (rows.empty()) {
        Dbg::LogError("the buff pool is empty: no offers");
        return offers;
    }
    engine::Random::InitState(Low32(engine::DateTime::UtcNow().Ticks()));
    std::map<const RougeLikePoolDeploy*, int32_t> offered;
    int32_t attempts = 0;
    while (static_cast<int32_t>(offers.size()) < count && attempts < MaxOfferAttempts) {
        ++attempts;
        RougeLikePoolDeploy* row =
            rows[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(rows.size())))];
        if (offered[row] > 0) {
            const BuffDeploy* buff = row ? row->buffDeploy() : nullptr;
            if ((buff && buff->layerLimit == 1) || attempts <= 9) continue;
        }
        ++offered[row];
        offers.push_back(row);
    }
    if (static_cast<int32_t>(offers.size()) < count)
        Dbg::LogError("the buff pool cannot give " + std::to_string(count) +
                      " offers: " + std::to_string(offers.size()) + " after " + std::to_string(attempts) + " attempts");
    return offers;
}

void PVPMgr::TryShowPvpReward() {
    HOTFIX_STATIC(PVPMgr, TryShowPvpReward);
    if (_rewardDatas.empty()) return;
    bool hasBox = false;
    for (const ItemIconData& reward : _rewardDatas) {
        GlidexUtility::PlayAnimation(reward.ItemId, reward.ItemCount, XUI_Layer::Tips, true);
        const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(reward.ItemId);
        hasBox = hasBox || (item && item->type == EItemType::PVPDelayBox);
    }
    auto progress = std::find_if(_rewardDatas.begin(), _rewardDatas.end(),
                                 [](const ItemIconData& r) { return r.ItemId == BoxProgressItemId; });
    if (progress != _rewardDatas.end()) {
        const int64_t count = progress->ItemCount;
        UIPVPFightBind::MinusProgress(count);
        AutoRewardMgr::TryAddRewardQueue(
            EAutoRewardType::AnonymousRank,
            [count](std::function<void()> onClose) { PlayHomeAni1(count, std::move(onClose)); }, "PVP box1", false);
    }
    if (hasBox)
        AutoRewardMgr::TryAddRewardQueue(
            EAutoRewardType::AnonymousRank, [](std::function<void()> onClose) { PlayHomeAni2(std::move(onClose)); },
            "PVP box2", false);
    _rewardDatas.clear();
}

void PVPMgr::PlayHomeAni1(int64_t count, std::function<void()> done) {
    HOTFIX_STATIC(PVPMgr, PlayHomeAni1, count, done);
    auto finish = [done = std::move(done)] {
        if (done) done();
        UIPVPFightBind::RefreshProgress();
    };
    XUI_Image* from = UIPVPFightBind::AniImage1;
    XUI_Image* to = UIPVPFightBind::BoxImage;
    if (count <= 0 || !from || !to) {
        finish();
        return;
    }
    for (int64_t i = 0; i < count; ++i) {
        std::function<void()> onLanded;
        if (i == count - 1) onLanded = finish;
        GlidexUtility::FlyBezierImage(from, WorldPos(from), WorldPos(to), XUI_Layer::Tips, 0.5f,
                                      0.2f * static_cast<float>(i), std::move(onLanded));
    }
}

void PVPMgr::PlayHomeAni2(std::function<void()> done) {
    HOTFIX_STATIC(PVPMgr, PlayHomeAni2, done);
    XUI_Image* slot = UIPVPBoxBind::GetLastBox();
    XUI_Image* from = UIPVPFightBind::AniImage2;
    if (!slot || !from) {
        if (done) done();
        return;
    }
    GameObjectTools::SetActiveSafe(slot->GetGameObject(), false);
    GlidexUtility::FlyBezierImage(slot, WorldPos(from), WorldPos(slot), XUI_Layer::Tips, 0.8f, 0.0f,
                                  [slotRef = engine::Ref<XUI_Image>(slot), done = std::move(done)] {
                                      if (XUI_Image* shown = slotRef.Get())
                                          GameObjectTools::SetActiveSafe(shown->GetGameObject(), true);
                                      if (done) done();
                                  });
}
