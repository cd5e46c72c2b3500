/*
 * Runs the versus mode from the daily draw to the settlement. OnMatch fetches an opponent into
 * MatchResult, Init loads that opponent's log into server, OnEnterPVPScene applies the stored buff
 * choice, and StartMatch lets the clock run. Update then takes the opponent's steps from server as
 * their time comes, while kills, score and health changes of the player are recorded through the
 * same object. OnMatchOver settles a match once and leaves the granted items in _rewardDatas,
 * which TryShowPvpReward later shows and clears. The methods share static state and the saved
 * PVPData record, so the order Init, enter, start, settle matters.
 */
#include "game/modes/PVPMgr.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/config/BoxDeploy.h"
#include "game/config/BuffDeploy.h"
#include "game/config/GunDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/enemies/MonsterAutoMoveMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterHostage.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/enemyskills/MonsterSkillMgr.h"
#include "game/hero/IHuman.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameObjectTools.h"
#include "game/kernel/MathUtility.h"
#include "game/kernel/TimeUtility.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/drops/DropItemChunkStreamer.h"
#include "game/missions/drops/DropItemData.h"
#include "game/modes/StreetDataMgr.h"
#include "game/platform/BattleLogMgr.h"
#include "game/platform/RechargeDataMgr.h"
#include "game/platform/SDKUtils.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/progress/TaskTrigger.h"
#include "game/storage/CRC32Utility.h"
#include "game/storage/LogMgr.h"
#include "game/storage/Net.h"
#include "game/ui/battle/UIBattlePVP.h"
#include "game/ui/battle/UIHurtNumberScore.h"
#include "game/ui/framework/GlidexUtility.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/maincity/UIPVPFightBind.h"
#include "game/ui/modes/UIPVPBoxBind.h"
#include "game/ui/modes/UIPVPEnd.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

// All mode settings sit in row 1. The result can be null, so each caller has its own way to go on
// without it.
PVPCfgDeploy* Cfg() {
    PVPCfgDeploy* cfg = TableMgr::GetDeploy<PVPCfgDeploy>(1);
    if (!cfg) Dbg::LogError("pvp_cfg.tab has no row 1");
    return cfg;
}

// The low 32 bits of a count, as the shared generator's seed.
int32_t Low32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

engine::Vector3 WorldPos(XUI_Image* image) { return image->GetTransform()->Position(); }

constexpr int32_t ScoreCoinItemId = 8;
// Granted in place of a timed box when a win finds the box list full.
constexpr int32_t FullBoxesItemId = 50;
constexpr int32_t SettleBuffId = 1;
// Points per unit of a monster's full health, so 500 health gives 6.5, cut to 6.
constexpr float KillScoreFactor = 0.013f;

// The gate for scoring and recording: without an active mission, or with a row of another scene
// type, the answer is false.
bool InPvpScene() {
    Mission* mission = Mission::ActiveMission();
    const ::MissionDeploy* row = mission ? mission->MissionDeploy() : nullptr;
    return row && row->SceneType == ESceneType::PVP;
}

// A whole decimal number, with an optional leading minus, and nothing else.
bool ParseInt64(std::string_view text, int64_t& out) {
    // from_chars takes no leading blank or plus sign, and the end test refuses trailing text. For
    // "12x" it has already written 12 to out when false is returned, so callers must use out only
    // on success.
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && at == end;
}

// Two whole numbers joined by ",".
bool ParsePair(const std::string& text, int64_t& first, int64_t& second) {
    // Splits at the first comma: "80,100" gives 80 and 100, while "1,2,3" fails because "2,3" is
    // not one number.
    const size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    const std::string_view v(text);
    return ParseInt64(v.substr(0, comma), first) && ParseInt64(v.substr(comma + 1), second);
}

// Limits instead of wrapping, so 3000000000 becomes 2147483647 and not a negative number.
int32_t Clamp32(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// What a log shows of an outside text: its start only.
std::string Shown(const std::string& text) { return text.size() > 40 ? text.substr(0, 40) + "..." : text; }

// Gives the ids as a JSON array, the form the BUFF step is read in; without a hero the text is
// "[]".
std::string BuffIdsJson(Creature* hero) {
    nlohmann::json ids = nlohmann::json::array();
    if (hero)
        for (const Buff* buff : hero->BuffMgr()->BuffList)
            if (buff && buff->Deploy) ids.push_back(buff->Deploy->id);
    return ids.dump();
}

int32_t CurrentWaveId() {
    MissionWaveMgr* waves = Mission::ActiveMission() ? MissionWaveMgr::WaveMgr() : nullptr;
    return waves && waves->CurWave ? waves->CurWave->WaveId : 0;
}

Gun* HeroMasterGun() {
    // The cast gives null both for no character and for one that is not an IHuman, so neither case
    // needs its own test.
    auto* human = dynamic_cast<IHuman*>(GamePlayer::ActiveCharacter());
    ::GunMgr* guns = human ? human->GunMgr() : nullptr;
    return guns ? guns->GetMasterGun() : nullptr;
}

void AddRows(std::vector<ItemIconData>& list, const std::vector<std::vector<int32_t>>& rows) {
    // A row is an item id followed by a count; shorter rows are passed over.
    for (const std::vector<int32_t>& row : rows)
        if (row.size() >= 2) list.push_back({row[0], row[1]});
}

}  // namespace

::PVPData& PVPMgr::PVPData() {
    HOTFIX_STATIC(PVPMgr, PVPData);
    PlayerData* profile = PlayerDataMgr::Data();
    // Without a loaded profile callers still get a usable record, but what they write to it does
    // not reach a profile.
    if (!profile) return _detached;
    // The record is created with its defaults on first use, so callers need no test for a missing
    // one.
    if (!profile->PVPData) profile->PVPData.emplace();
    return *profile->PVPData;
}

// Makes two independent checks, one by reset period for the cups and one by calendar day for the
// draw and the progress allowance. Each stores its new mark before saving, so a second call in the
// same period or day changes nothing.
void PVPMgr::OnCheckReset() {
    HOTFIX_STATIC(PVPMgr, OnCheckReset);
    ::PVPData& d = PVPData();
    const int32_t now = TimeUtility::ServerTimeStamp();
    const int32_t period = TimeUtility::GetWeekNo(now);
    if (period != d.lastResetWeek) {
        Dbg::Log("reset pvp week");
        d.lastResetWeek = period;
        // Adding the negative of the current count takes it to zero through AddCup, so 120 cups
        // are booked as -120 with their reason.
        PlayerDataMgr::AddCup(-PlayerDataMgr::Cup(), "WeekReset");
        PlayerDataMgr::SavePlayerData();
    }
    // Both times are converted to local dates before the comparison. A new record holds time 0, a
    // day long past, so its first check runs the day reset.
    if (!TimeUtility::IsSameDay(TimeUtility::ServerTimestampToLocation(d.lastPvpBoxRewardTime),
                                TimeUtility::ServerTimestampToLocation(now))) {
        Dbg::Log("reset pvp day");
        d.lastPvpBoxRewardTime = now;
        RandomStreetAndMission();
        // Without the settings row the allowance stays at what was left the day before.
        if (const PVPCfgDeploy* cfg = Cfg()) d.leftTimes = cfg->boxMaxProcess;
        PlayerDataMgr::SavePlayerData();
    }
}

void PVPMgr::RandomStreetAndMission() {
    HOTFIX_STATIC(PVPMgr, RandomStreetAndMission);
    ::PVPData& d = PVPData();
    // The upper bound is exclusive, hence the + 1: with current street 4 the draw is from 1 to 4.
    int32_t street = engine::Random::Range(1, StreetDataMgr::GetCurrentStreetId() + 1);
    if (street == 0) {
        Dbg::LogError("streetid 错误,修复");
        street = 1;
    }
    d.streetId = street;
    const PVPCfgDeploy* cfg = Cfg();
    if (cfg && !cfg->pvpMission.empty()) {
        // Column 0 of a row is the mission id and column 1 is its weight in the draw.
        const MathUtility::IntRow& row = MathUtility::RandomPick(cfg->pvpMission, 1);
        if (!row.empty()) d.missionId = row[0];
    } else {
        Dbg::LogError("pvp_cfg.tab row 1 has no pvpMission: the next match keeps its mission");
    }
    // Must come after the street and mission draws: GetLuckyGunList reseeds the shared generator
    // from the date, and draws made after it would follow from that date as well.
    d.gunIdList = GetLuckyGunList(street, TimeUtility::CurrentServerDate().ToString("yyyy-MM-dd"));
    PlayerDataMgr::SavePlayerData();
}

std::vector<int32_t> PVPMgr::GetLuckyGunList(int32_t streetId, const std::string& dateText) {
    HOTFIX_STATIC(PVPMgr, GetLuckyGunList, streetId, dateText);
    // The seed is a checksum of the date text, so the same text and the same item table give the
    // same guns on each call.
    engine::Random::InitState(Low32(static_cast<int64_t>(CRC32Utility::GetCRC32Str(dateText))));
    std::vector<MathUtility::IntRow> candidates;
    // Each gun item enters with weight 1, which gives all of them an equal chance.
    for (ItemDeploy* item : TableMgr::GetTable<ItemDeploy>())
        if (item && item->type == EItemType::Gun) candidates.push_back({item->id, 1});
    std::vector<int32_t> guns;
    // The picks are pointers to rows, so the ids are copied out while candidates is still alive.
    for (const MathUtility::IntRow* row : MathUtility::RandomPickSome(candidates, 1, 3)) guns.push_back((*row)[0]);
    return guns;
}

bool PVPMgr::CanGetBox() {
    HOTFIX_STATIC(PVPMgr, CanGetBox);
    const PVPCfgDeploy* cfg = Cfg();
    return cfg && ItemMgr::GetItemCount(BoxProgressItemId) >= cfg->boxMaxProcess;
}

// Trades a full progress bar for the box reward. The price is taken first and a failed payment
// ends the call, so nothing is handed out unpaid. An empty optional means that no box was opened.
std::optional<std::vector<ItemIconData>> PVPMgr::GetBoxReward() {
    HOTFIX_STATIC(PVPMgr, GetBoxReward);
    if (!CanGetBox()) return std::nullopt;
    // Not null here, since CanGetBox has just answered true.
    const PVPCfgDeploy* cfg = Cfg();
    const AddItemResult taken = ItemMgr::AddItem(BoxProgressItemId, -int64_t{cfg->boxMaxProcess}, "pvpbox");
    if (taken.Ret != 1) {
        Dbg::LogError("GetBoxReward Error:" + std::to_string(taken.Ret));
        return std::nullopt;
    }
    std::vector<ItemIconData> rewards = TableMgr::RewardCfgToRewardList(cfg->boxReward);
    std::optional<std::vector<ItemIconData>> given = ItemMgr::AddItems(&rewards, "pvpbox");
    // The progress is already spent, so the caller gets an empty list, which still differs from
    // the empty optional for no box.
    if (!given) given.emplace();
    TaskTrigger::Trigger_OnOpenPvpBox(*given);
    return given;
}

// Appends one waiting box to the saved list, whatever count says; another count is only logged.
// The item id comes back in failure cases too, so the return value does not tell whether a box was
// added. The slot limit is not tested here: OnMatchOver compares the list with maxBoxesNum before
// it awards a box.
int32_t PVPMgr::AddDelayBox(int32_t itemId, int64_t count) {
    HOTFIX_STATIC(PVPMgr, AddDelayBox, itemId, count);
    if (count != 1) Dbg::LogError("AddDelayBox count必须为1 itemId:" + std::to_string(itemId));
    const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(itemId);
    // The item row's tableId is the key of the box row.
    const PVPBoxDeploy* box = item ? TableMgr::GetDeploy<PVPBoxDeploy>(item->tableId) : nullptr;
    if (!box) {
        Dbg::LogError("AddDelayBox: no box row, itemId:" + std::to_string(itemId));
        return itemId;
    }
    if (box->unlockTime < 1) {
        Dbg::LogError("宝箱的延迟时间不能为0 itemId:" + std::to_string(itemId) + " boxid:" + std::to_string(box->id));
        return itemId;
    }
    // unlockStartTime keeps its default of -1, so the box waits until RefreshDelayedBoxStartTime
    // stamps it.
    PVPBoxData added;
    added.itemID = itemId;
    added.boxID = box->id;
    PVPData().rewardBoxesList.push_back(added);
    PlayerDataMgr::SavePlayerData();
    return itemId;
}

// The box must be the element in rewardBoxesList itself; given a copy, the save would store the
// list without the new time.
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
    // Moving the start back makes more time count as passed. With an amount of 300, a start of
    // 1000 becomes 700, and a start of 200 stops at 0, because a result of -1 would read as not
    // started. The sum is done at 64 bits so it cannot overflow.
    const int64_t start = int64_t{box.unlockStartTime} - row->timeAmount;
    box.unlockStartTime = start < 1 ? 0 : static_cast<int32_t>(start);
    PlayerDataMgr::SavePlayerData();
}

void PVPMgr::RemoveDelayedBoxData(const PVPBoxData& box) {
    HOTFIX_STATIC(PVPMgr, RemoveDelayedBoxData, box);
    std::vector<PVPBoxData>& list = PVPData().rewardBoxesList;
    // The address is compared first, so that of two boxes with equal values the very one passed in
    // is removed.
    auto it = std::find_if(list.begin(), list.end(), [&](const PVPBoxData& b) { return &b == &box; });
    // A copy of a listed box stands for the first box equal to it.
    if (it == list.end())
        it = std::find_if(list.begin(), list.end(), [&](const PVPBoxData& b) {
            return b.itemID == box.itemID && b.boxID == box.boxID && b.unlockStartTime == box.unlockStartTime;
        });
    if (it == list.end()) return;
    // When box refers to an element of the list, this ends its use: the reference then names a
    // different box or none.
    list.erase(it);
    PlayerDataMgr::SavePlayerData();
}

// Finds the pool for the pre-match cards, keeps its rows in _buffRandomPools and returns the drawn
// offers. All PVP missions have to share one pool, since the choice is made here without regard to
// which of them is drawn for the next match.
std::vector<RougeLikePoolDeploy*> PVPMgr::Get8Buff() {
    HOTFIX_STATIC(PVPMgr, Get8Buff);
    // Cleared up front so that an early return does not leave the rows of an earlier call behind.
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
    // Battles are summed over all PVP missions, so the beginner pool is used until the first one
    // is counted on any of them.
    if (battles == 0) {
        poolId = cfg->firstPVPBuffPool;
        Dbg::Log("first pvp, pool:" + std::to_string(poolId));
    }
    _buffRandomPools = RougeLikePoolDeploy::GetDeployList(poolId);
    return Draw8Buff(_buffRandomPools);
}

// Draws rows at random until count offers are found or the attempts run out, so the result may be
// shorter than count, and is empty for an empty pool.
std::vector<RougeLikePoolDeploy*> PVPMgr::Draw8Buff(const std::vector<RougeLikePoolDeploy*>& rows, int32_t count) {
    HOTFIX_STATIC(PVPMgr, Draw8Buff, rows, count);
    std::vector<RougeLikePoolDeploy*> offers;
    if (rows.empty()) {
        Dbg::LogError("the buff pool is empty: no offers");
        return offers;
    }
    // A fresh seed from the clock; without it the cards could continue the date-seeded sequence
    // that GetLuckyGunList leaves behind.
    engine::Random::InitState(Low32(engine::DateTime::UtcNow().Ticks()));
    std::map<const RougeLikePoolDeploy*, int32_t> offered;
    // A buff of one layer is offered once even when two rows of the pool name it: a second
    // card of it could give nothing.
    std::set<int32_t> singleLayerBuffs;
    int32_t attempts = 0;
    // The attempt limit ends the loop for pools that cannot fill the offers, such as three
    // single-layer buffs for eight cards.
    while (static_cast<int32_t>(offers.size()) < count && attempts < MaxOfferAttempts) {
        ++attempts;
        RougeLikePoolDeploy* row =
            rows[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(rows.size())))];
        const BuffDeploy* buff = row ? row->buffDeploy() : nullptr;
        const bool singleLayer = buff && buff->layerLimit == 1;
        if (offered[row] > 0) {
            // The first nine attempts accept only rows not offered yet. From the tenth on, a row
            // whose buff can stack may repeat, which lets small pools fill up: three such rows,
            // all found in nine attempts, reach eight offers at attempt 14.
            if (singleLayer || attempts <= 9) continue;
        } else if (singleLayer && singleLayerBuffs.count(row->buffId)) {
            continue;
        }
        ++offered[row];
        if (singleLayer) singleLayerBuffs.insert(row->buffId);
        offers.push_back(row);
    }
    if (static_cast<int32_t>(offers.size()) < count)
        Dbg::LogError("the buff pool cannot give " + std::to_string(count) +
                      " offers: " + std::to_string(offers.size()) + " after " + std::to_string(attempts) + " attempts");
    return offers;
}

// Shows what the last settlement granted. Immediate animations start here, and the two home-screen
// flights are queued one after the other, progress before box. Clearing the list at the end means
// a second call shows nothing.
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
        // The items were already granted at settlement, so the display is set back first and
        // refreshed when PlayHomeAni1 finishes.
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
    // Every path ends here, the one without images included, so the waiting caller is told of the
    // end and the progress display is brought up to date.
    auto finish = [done = std::move(done)] {
        if (done) done();
        UIPVPFightBind::RefreshProgress();
    };
    XUI_Image* from = UIPVPFightBind::ActiveAniImage1();
    XUI_Image* to = UIPVPFightBind::ActiveBoxImage();
    if (count <= 0 || !from || !to) {
        finish();
        return;
    }
    for (int64_t i = 0; i < count; ++i) {
        std::function<void()> onLanded;
        // Only the last image carries the callback, so done runs once. For a count of 3 the
        // flights start after 0, 0.2 and 0.4 seconds and the third one finishes.
        if (i == count - 1) onLanded = finish;
        GlidexUtility::FlyBezierImage(from, WorldPos(from), WorldPos(to), XUI_Layer::Tips, 0.5f,
                                      0.2f * static_cast<float>(i), std::move(onLanded));
    }
}

void PVPMgr::PlayHomeAni2(std::function<void()> done) {
    HOTFIX_STATIC(PVPMgr, PlayHomeAni2, done);
    XUI_Image* slot = UIPVPBoxBind::GetLastBox();
    XUI_Image* from = UIPVPFightBind::ActiveAniImage2();
    if (!slot || !from) {
        if (done) done();
        return;
    }
    // The slot is hidden while its image flies towards it, then shown on landing; otherwise the
    // box would be seen twice.
    GameObjectTools::SetActiveSafe(slot->GetGameObject(), false);
    GlidexUtility::FlyBezierImage(slot, WorldPos(from), WorldPos(slot), XUI_Layer::Tips, 0.8f, 0.0f,
                                  [slotRef = engine::Ref<XUI_Image>(slot), done = std::move(done)] {
                                      if (XUI_Image* shown = slotRef.Get())
                                          GameObjectTools::SetActiveSafe(shown->GetGameObject(), true);
                                      if (done) done();
                                  });
}

// ---- The match ----

void PVPMgr::OnMatch(int32_t missionId, std::function<void(bool)> done) {
    HOTFIX_STATIC(PVPMgr, OnMatch, missionId, done);
    // Entries of all PVP missions are added up from 1, so a player with 4 entries of one and 3 of
    // another asks for round 8.
    int64_t round = 1;
    for (MissionDeploy* row : TableMgr::GetTable<MissionDeploy>())
        if (row && row->SceneType == ESceneType::PVP) round += PlayerDataMgr::GetMissionEnterCount(row->id);
    Net::FormParams form{{"mission", std::to_string(missionId)},
                         {"pid", std::to_string(PlayerDataMgr::Pid())},
                         {"cup", std::to_string(PlayerDataMgr::Cup())},
                         {"round", std::to_string(round)}};
    Net::Rpc("pvp_match", form, [done = std::move(done)](bool ok, const std::string& answer) {
        if (!ok) {
            if (done) done(false);
            return;
        }
        Dbg::Log(answer);
        std::optional<s2c_pvp_match> match = s2c_pvp_match::FromJson(answer);
        // MatchResult changes only when the answer reads; after a failed call or a bad answer it
        // keeps its former content and done gets false.
        if (match) MatchResult = std::move(*match);
        if (done) done(match.has_value());
    });
}

// Call it after OnMatch has reported success, since the opponent's log is taken from MatchResult.
void PVPMgr::Init() {
    HOTFIX_STATIC(PVPMgr, Init);
    Score = 0;
    CurrTime = 0;
    server.Init(MatchResult.log);
    // Keeps Update idle until StartMatch, so loading and buff selection cost no match time.
    bOutsideMatch = true;
    bSelectBuff = false;
    PlayerKilled = PlayerHeadKilled = EnemyKilled = EnemyHeadKilled = 0;
    EnemyHP = 0;
    EnemyFullHP = 0;
    EnemyScore = 0;
    EnemyBuff.clear();
    // Arms OnMatchOver again; without this the next match would not be settled.
    _settled = false;
}

void PVPMgr::OnEnterPVPScene() {
    HOTFIX_STATIC(PVPMgr, OnEnterPVPScene);
    if (!InPvpScene()) return;
    Creature* hero = GamePlayer::ActiveCharacter();
    // A reference into the saved record, so the reset below consumes the choice itself.
    std::optional<RandomBuffAndSelectInfo>& stored = PVPData().RandomBuffAndSelectInfo;
    if (!stored) Dbg::LogWarning("OnEnterPVPScene: no pre-match buff choice stored");
    else {
        const std::vector<int32_t>& ids = stored->nineBuffRougePoolID;
        for (int32_t index : stored->selectedBuffIndexes) {
            // The indexes point into the card list: with cards 11, 12, 13 and indexes 0 and 2,
            // pool rows 11 and 13 are used. An index outside the list is logged and skipped.
            const RougeLikePoolDeploy* row = index >= 0 && index < static_cast<int32_t>(ids.size())
                                                 ? TableMgr::GetDeploy<RougeLikePoolDeploy>(ids[index])
                                                 : nullptr;
            if (!row) {
                Dbg::LogError("OnEnterPVPScene: the stored choice's card " + std::to_string(index) +
                              " has no pool row: skipped");
                continue;
            }
            if (hero) hero->BuffMgr()->Add(row->buffId, hero, 0, nullptr);
            TaskTrigger::Trigger_OnChooseBuff(row->buffId);
            BattleLogMgr::OnSelectBuff(row->buffId, "pvp");
            BattleLogMgr::OnSelectBuff2(row->buffId, "2");
        }
    }
    // A choice serves one match; saving at once keeps a reload from applying it again.
    stored.reset();
    PlayerDataMgr::SavePlayerData();
    CurrTime = 0;
    bSelectBuff = true;
    // Read after the buffs are added so that the recorded step contains them; the clock was set to
    // 0 above, which puts that step at the start of the log.
    const std::string buffs = BuffIdsJson(hero);
    SDKUtils::InvokeReflect("TrackPvpStart");
    Record(FightStepType::BUFF, buffs);
    UIBattlePVP::UpdateBuff();
}

void PVPMgr::StartMatch() {
    HOTFIX_STATIC(PVPMgr, StartMatch);
    if (bOutsideMatch) bOutsideMatch = false;
}

void PVPMgr::Update() {
    HOTFIX_STATIC(PVPMgr, Update);
    if (bOutsideMatch) return;
    const float previous = CurrTime;
    // Unscaled time keeps the match clock running at real speed when the game's time scale
    // changes.
    _currTime += engine::Time::UnscaledDeltaTime();
    const float now = CurrTime;
    bool applied = false;
    // Loops because several steps can fall due in one frame. They are handled before the time
    // limit is tested, so a score due in the last frame still counts.
    while (std::optional<FightStep> step = server.Recv(now)) {
        if (ProcessServerMessage(*step)) applied = true;
    }
    // An applied step has already refreshed the display. Otherwise it is refreshed once per whole
    // second, for example when the clock goes from 12.9 to 13.1.
    if (!applied && std::floor(previous) != std::floor(now)) UIBattlePVP::UpdateInfo();
    const PVPCfgDeploy* cfg = Cfg();
    const float limit = cfg ? static_cast<float>(cfg->pktime) : 0.0f;
    // Tests for crossing the limit, which is true in a single frame: with a limit of 90, the one
    // that goes from 89.99 to 90.01.
    if (cfg && previous < limit && now >= limit) OnMatchOver();
}

// Applies one opponent step to the Enemy fields and returns whether it was readable. Values are
// parsed into locals first, so a step that does not read leaves those fields as they were. The
// formats are those the player's own steps are recorded in.
bool PVPMgr::ProcessServerMessage(const FightStep& step) {
    HOTFIX_STATIC(PVPMgr, ProcessServerMessage, step);
    bool read = false;
    switch (step.type) {
        case FightStepType::SCORE: {
            int64_t score = 0;
            // The step carries the total and not the gain, so it replaces EnemyScore.
            if ((read = ParseInt64(step.value, score))) EnemyScore = score;
            break;
        }
        case FightStepType::HP: {
            int64_t hp = 0, full = 0;
            if ((read = ParsePair(step.value, hp, full))) {
                EnemyHP = Clamp32(hp);
                EnemyFullHP = Clamp32(full);
            }
            break;
        }
        case FightStepType::TIP: {
            int64_t kind = 0, points = 0;
            // The kind must be one of the known notices, since it is passed on to the display as a
            // number.
            read = ParsePair(step.value, kind, points) && kind >= static_cast<int64_t>(FightTipsType::KILL) &&
                   kind <= static_cast<int64_t>(FightTipsType::ELITE_HEAD_KILL);
            // The notice shows the number as read, never the sender's text.
            if (read) UIBattlePVP::PlayTips(1, static_cast<int32_t>(kind), std::to_string(points));
            break;
        }
        case FightStepType::BUFF: {
            // With exceptions switched off, bad text gives a discarded value, which is not an
            // array and so counts as unread.
            const nlohmann::json ids = nlohmann::json::parse(step.value, nullptr, false);
            std::vector<int32_t> buffs;
            read = ids.is_array();
            for (const nlohmann::json& id : read ? ids : nlohmann::json::array()) {
                int64_t v = 0;
                // Unsigned numbers are tested first because the library also reports them as
                // integers, and a huge one would wrap when read as signed. INT32_MAX + 1 marks
                // anything unusable, and the range test below refuses it.
                if (id.is_number_unsigned())
                    v = id.get<uint64_t>() > INT32_MAX ? int64_t{INT32_MAX} + 1 : id.get<int64_t>();
                else if (id.is_number_integer()) v = id.get<int64_t>();
                else v = int64_t{INT32_MAX} + 1;
                if (v < INT32_MIN || v > INT32_MAX) {
                    // One bad id refuses the whole list, so EnemyBuff is not left half replaced.
                    read = false;
                    break;
                }
                buffs.push_back(static_cast<int32_t>(v));
            }
            if (read) {
                EnemyBuff = std::move(buffs);
                UIBattlePVP::UpdateBuff();
            }
            break;
        }
        case FightStepType::KILL:
            read = true;
            ++EnemyKilled;
            // "1" marks a head kill, as OnKillMonster writes it.
            if (step.value == "1") ++EnemyHeadKilled;
            break;
    }
    if (!read) {
        Dbg::LogWarning("pvp: an opponent step that does not read is skipped: type " +
                        std::to_string(static_cast<int32_t>(step.type)) + " value \"" + Shown(step.value) + "\"");
        return false;
    }
    UIBattlePVP::UpdateInfo();
    return true;
}

// Stamps a step of the player with the match clock and hands it to server, whose log OnMatchOver
// uploads. A changed value format must be changed in ProcessServerMessage too.
void PVPMgr::Record(FightStepType type, std::string value) {
    HOTFIX_STATIC(PVPMgr, Record, type, value);
    server.Send({CurrTime, type, std::move(value)});
}

void PVPMgr::AddScore(int64_t score) {
    HOTFIX_STATIC(PVPMgr, AddScore, score);
    if (!InPvpScene()) return;
    // The score does not go below zero: 5 with a penalty of -20 becomes 0, and the step then
    // carries that total.
    Score = Score + score < 0 ? 0 : Score + score;
    Record(FightStepType::SCORE, std::to_string(Score));
    UIBattlePVP::UpdateInfo();
}

// Turns a kill into points, recorded steps and notices. Escaped monsters give nothing, and a
// hostage changes the score without counting as a kill.
void PVPMgr::OnKillMonster(Creature* killed, DamageParam* param) {
    HOTFIX_STATIC(PVPMgr, OnKillMonster, killed, param);
    if (!killed || !InPvpScene() || (param && param->DamageType == EDamageType::EnemyEscape)) return;
    const PVPCfgDeploy* cfg = Cfg();
    if (dynamic_cast<MonsterHostage*>(killed)) {
        // Added with the sign it has in the table, so only a negative entry takes points away.
        const int64_t penalty = cfg ? cfg->killHostageScore : 0;
        AddScore(penalty);
        UIHurtNumberScore::Show(killed, Clamp32(penalty));
        return;
    }
    const auto fullHp = static_cast<float>(killed->AttrMgr()->GetFullHp());
    int64_t points = static_cast<int64_t>(fullHp * KillScoreFactor);
    // Weak monsters still count: 50 health gives 0.65, which is cut to 0 and raised to 1.
    if (points <= 1) points = 1;
    if (MissionDataMgr::Data().LastStreetMissionId == PVP_STREET_MISSION_ID) {
        const Gun* gun = HeroMasterGun();
        // gunIdList holds item ids while the gun knows its table id, so the id is translated
        // before the search; 0 stands for no gun.
        const int32_t gunItem = gun && gun->Deploy ? ItemDeploy::GetDropItemIdByTableId(EItemType::Gun, gun->Deploy->id)
                                                   : 0;
        const std::vector<int32_t>& lucky = PVPData().gunIdList;
        if (cfg && gunItem != 0 && std::find(lucky.begin(), lucky.end(), gunItem) != lucky.end())
            points = static_cast<int32_t>(cfg->luckyGunFactor * static_cast<float>(points));
    }
    AddScore(points);
    const auto* monster = dynamic_cast<MonsterBase*>(killed);
    const bool elite = monster && monster->Deploy() && monster->Deploy()->elite;
    const bool head = param && param->HitHead;
    const FightTipsType kind = elite ? (head ? FightTipsType::ELITE_HEAD_KILL : FightTipsType::ELITE_KILL)
                                     : (head ? FightTipsType::HEAD_KILL : FightTipsType::KILL);
    const int32_t kindNo = static_cast<int32_t>(kind);
    // Written as "kind,points" with the lucky-gun factor already included, the pair
    // ProcessServerMessage splits again.
    Record(FightStepType::TIP, std::to_string(kindNo) + "," + std::to_string(points));
    UIBattlePVP::PlayTips(0, kindNo, std::to_string(points));
    Record(FightStepType::KILL, head ? "1" : "0");
    ++PlayerKilled;
    if (head) ++PlayerHeadKilled;
    PlayDeadDropScore(killed, points);
}

void PVPMgr::PlayDeadDropScore(Creature* killed, int64_t score) {
    HOTFIX_STATIC(PVPMgr, PlayDeadDropScore, killed, score);
    Mission* mission = Mission::ActiveMission();
    DropItemChunkStreamer* drops = mission ? mission->DropItemStreamer() : nullptr;
    if (!killed || !drops) return;
    const engine::Vector3 at = killed->GetTransform()->Position();
    // Gives 3 or 4 drops, as the upper bound is exclusive. They are spawned after AddScore has
    // already booked the points.
    const int32_t coins = engine::Random::Range(3, 5);
    for (int32_t i = 0; i < coins; ++i) drops->EnterChunk(DropItemData::NewDropData(ScoreCoinItemId, at, 1, 1, 45));
}

void PVPMgr::OnHpChanged(int64_t hp, int64_t maxHp) {
    HOTFIX_STATIC(PVPMgr, OnHpChanged, hp, maxHp);
    if (!InPvpScene()) return;
    // Current health comes first and full health second, for example "80,100"; the reader relies
    // on this order.
    Record(FightStepType::HP, std::to_string(hp) + "," + std::to_string(maxHp));
}

void PVPMgr::OnMissionSuccess() {
    HOTFIX_STATIC(PVPMgr, OnMissionSuccess);
    Dbg::LogError("PVP通关了 你说气人不");
}

// Ends the match through the normal settlement, so the result comes from the scores at this
// moment.
void PVPMgr::GiveUp() {
    HOTFIX_STATIC(PVPMgr, GiveUp);
    OnMatchOver();
}

// ---- The settlement ----

int32_t PVPMgr::CalcAddCup(bool isWin, int32_t myCup, int32_t enemyCup) {
    HOTFIX_STATIC(PVPMgr, CalcAddCup, isWin, myCup, enemyCup);
    const float my = static_cast<float>(myCup);
    // The opponent's lead in percent of the player's own cups; the + 1 avoids a division by zero.
    // At 99 cups against 109 it is 10, so a win gives 40. Wins give 30 to 50 and losses cost 10 to
    // 30 before the limits below.
    const float rel = (static_cast<float>(enemyCup) - my) / (my + 1.0f) * 100.0f;
    const float c = isWin ? 30.0f + std::clamp(rel, 0.0f, 20.0f) : -30.0f - std::clamp(rel, -20.0f, 0.0f);
    int32_t d = static_cast<int32_t>(c);
    // A loss cannot take more than the player has: at 12 cups, -30 becomes -12.
    if (int64_t{myCup} + d < 0) d = -myCup;
    const PVPTierDeploy* now = PVPTierDeploy::GetTier(myCup);
    const PVPTierDeploy* after = PVPTierDeploy::GetTier(myCup + d);
    // A loss stops at the start of the current tier: with 110 cups in a tier that begins at 100,
    // -30 would land in the tier below, so it becomes -10.
    if (now && after && after->id < now->id) d = now->cup - myCup;
    return d;
}

// Settles the match: fixes the winner, works out cups and rewards, grants and saves them, then
// reports the result and shows the end screen. The old values are read before the calls that
// change them, so take care when moving steps.
void PVPMgr::OnMatchOver() {
    HOTFIX_STATIC(PVPMgr, OnMatchOver);
    // Stops Update, and with it the clock and the opponent's steps.
    bOutsideMatch = true;
    // Once per match: a give-up after the time limit (or a second one) settles nothing again.
    if (_settled) {
        Dbg::LogWarning("OnMatchOver: the match is already settled");
        return;
    }
    _settled = true;
    // A draw goes to the opponent: 50 to 50 becomes 50 to 60, so the comparison below finds a
    // loss.
    if (Score == EnemyScore) {
        ++EnemyKilled;
        EnemyScore += 10;
        UIBattlePVP::UpdateInfo();
    }
    IsWin = Score >= EnemyScore;
    // Read before AddCup runs further down, as the cup change, the tiers and the log reason need
    // the count from before the match.
    const int32_t oldCup = PlayerDataMgr::Cup();
    const int32_t enemyCup = MatchResult.cup;
    const int32_t delta = CalcAddCup(IsWin, oldCup, enemyCup);
    const int32_t newCup = oldCup + delta;
    const PVPTierDeploy* oldTier = PVPTierDeploy::GetTier(oldCup);
    const PVPTierDeploy* newTier = PVPTierDeploy::GetTier(newCup);
    if (!newTier) Dbg::LogError("pvp_tier.tab has no rows: no tier rewards");
    SDKUtils::InvokeReflect("TrackPvpEnd", {IsWin});
    TaskTrigger::Trigger_OnPvpOver(IsWin, HeroMasterGun(), Score, oldCup, newCup);
    RechargeDataMgr::OnPvpOver(IsWin);
    const int32_t streetMissionId = MissionDataMgr::Data().LastStreetMissionId;
    if (streetMissionId == PVP_STREET_MISSION_ID) RandomStreetAndMission();

    // The first-time reward goes with the match that finishes the street task when none
    // was counted before it; the count is read before this match is recorded.
    const StreetMissionDeploy* street = TableMgr::GetDeploy<StreetMissionDeploy>(streetMissionId);
    const int32_t battlesBefore = street ? PlayerDataMgr::GetBattleCount(street->MissionDataIndex) : 0;
    const bool taskFinished = MissionDataMgr::StreetTask && MissionDataMgr::StreetTask->Finished();
    PlayerDataMgr::AddMissionData(CurrentWaveId());

    std::vector<ItemIconData> rewards;
    if (newTier) {
        // The tier reached after the match decides the reward, not the one it was started in.
        AddRows(rewards, IsWin ? newTier->winReward : newTier->loseReward);
        if (oldTier && newTier->id > oldTier->id) AddRows(rewards, newTier->tierUpReward);
    }
    if (street && battlesBefore <= 0 && taskFinished) AddRows(rewards, street->rewards);

    ::PVPData& data = PVPData();
    const PVPCfgDeploy* cfg = Cfg();
    auto progress = std::find_if(rewards.begin(), rewards.end(),
                                 [](const ItemIconData& r) { return r.ItemId == BoxProgressItemId; });
    if (progress != rewards.end()) {
        // Progress items are granted only while the day's allowance lasts and the bar is not full;
        // otherwise the entry is dropped.
        if (cfg && data.leftTimes > 0 && ItemMgr::GetItemCount(BoxProgressItemId) < cfg->boxMaxProcess) {
            // With 2 left today and a reward of 5, the entry is replaced by one of 2 and the
            // allowance ends at 0. With 5 left and a reward of 1, 4 remain.
            if (data.leftTimes < progress->ItemCount) {
                rewards.erase(progress);
                rewards.push_back({BoxProgressItemId, data.leftTimes});
                data.leftTimes = 0;
            } else {
                data.leftTimes -= static_cast<int32_t>(progress->ItemCount);
            }
            PlayerDataMgr::SavePlayerData();
        } else {
            rewards.erase(progress);
        }
    }

    if (IsWin && cfg) {
        const MathUtility::IntRow& drawn = MathUtility::RandomPick(cfg->delayedBoxWeight, 1);
        if (static_cast<int32_t>(data.rewardBoxesList.size()) < data.maxBoxesNum) {
            // The first boxes follow a fixed list, indexed by the number won so far: with three
            // entries, the fourth box is the first to come from the weighted draw. The counter
            // moves only when a box is awarded, so a full list skips no entry.
            const bool first = !cfg->firstBoxes.empty() &&
                               data.delayedBoxNumEver < static_cast<int64_t>(cfg->firstBoxes.size());
            const int32_t box = first ? cfg->firstBoxes[static_cast<size_t>(data.delayedBoxNumEver)]
                                      : (drawn.empty() ? 0 : drawn[0]);
            if (box != 0) {
                rewards.push_back({box, 1});
                ++data.delayedBoxNumEver;
                PlayerDataMgr::SavePlayerData();
            } else {
                Dbg::LogError("pvp_cfg.tab row 1 has no delayedBoxWeight: no timed box");
            }
        } else {
            rewards.push_back({FullBoxesItemId, 1});
        }
    }

    std::optional<std::vector<ItemIconData>> given = ItemMgr::AddItems(&rewards, "pvp");
    // Keeps what AddItems reports as given, not what was asked for, for the end screen and
    // TryShowPvpReward.
    _rewardDatas = given ? std::move(*given) : std::vector<ItemIconData>{};

    // Reads like "pvp|win|120v130|50:40": result, both cup counts from before the match, both
    // scores.
    const std::string reason = std::string("pvp|") + (IsWin ? "win" : "lose") + "|" + std::to_string(oldCup) + "v" +
                               std::to_string(enemyCup) + "|" + std::to_string(Score) + ":" +
                               std::to_string(EnemyScore);
    PlayerDataMgr::AddCup(delta, reason);

    Mission* mission = Mission::ActiveMission();
    const ::MissionDeploy* missionRow = mission ? mission->MissionDeploy() : nullptr;
    // Sent after AddCup, so the cup field holds the new count. The answer is ignored, and the
    // local settlement does not wait for it.
    Net::Rpc("pvp_result",
             Net::FormParams{{"log", PVPServer::LogToJson(server.GetLog())},
                             {"pid", std::to_string(PlayerDataMgr::Pid())},
                             {"cup", std::to_string(PlayerDataMgr::Cup())},
                             {"mission", std::to_string(missionRow ? missionRow->id : 0)},
                             {"my_score", std::to_string(Score)},
                             {"enemy_score", std::to_string(EnemyScore)}},
             [](bool, const std::string&) {});
    GameEventCenter::Send("PvPEnd");
    UIPVPEnd::Show(delta, _rewardDatas);
    if (Creature* hero = GamePlayer::ActiveCharacter()) hero->BuffMgr()->Add(SettleBuffId, hero, 0, nullptr);
    FreezeEnemies();
    const int32_t streetId = street ? street->streetId : 0;
    LogMgr::AddLog("log_pvp", {"type", "2", "street_id", std::to_string(streetId), "street_mission",
                               std::to_string(street ? street->id : streetMissionId), "score", std::to_string(Score),
                               "win", IsWin ? "1" : "0"});
    if (streetId <= 49)
        SDKUtils::InvokeReflect("TrackStreetEnd", {std::to_string(street ? street->id : streetMissionId),
                                                   missionRow ? missionRow->name : std::string(), IsWin});
    SDKUtils::InvokeReflect("TrackPvpEnd", {IsWin});
}

// Stops the monsters that are still alive, so the fight does not go on behind the end screen.
// Dying ones are left alone, and each manager is tested because a monster may lack it.
void PVPMgr::FreezeEnemies() {
    HOTFIX_STATIC(PVPMgr, FreezeEnemies);
    Creature::EntitySet.ForEach([](Creature* c) {
        auto* monster = dynamic_cast<MonsterBase*>(c);
        if (!monster || monster->InDie()) return;
        monster->BuffMgr()->ClearAll();
        if (MonsterSkillMgr* skills = monster->SkillMgr()) skills->StopSkill();
        if (MonsterAutoMoveMgr* move = monster->AutoMoveMgr()) move->StopMove();
        if (::MonsterAiMgr* ai = monster->AiMgr()) ai->SetEnable(false);
    });
}

// Books an unfinished mission as a loss against an opponent with 0 cups. CalcAddCup applies its
// zero and tier limits here too.
void PVPMgr::OnCheckInsertMission(int32_t missionId) {
    HOTFIX_STATIC(PVPMgr, OnCheckInsertMission, missionId);
    if (missionId == 0) return;
    PlayerDataMgr::AddCup(CalcAddCup(false, PlayerDataMgr::Cup(), 0), "pvp|escape");
    // Clearing the mission data keeps the same unfinished match from being charged twice.
    MissionDataMgr::ClearMissionData();
}
