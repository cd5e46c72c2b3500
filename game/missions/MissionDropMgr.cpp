/*
 * Init looks up the mission's table rows, and everything later depends on which of them were
 * found. OnWaveEnd adds one wave's gold and one increment per item pool to the running totals, and
 * the setters can replace the pool totals with saved ones. GetNormalRewards turns the totals into
 * a reward list without changing them. OnDestroy empties the totals and lets go of the rows.
 */
#include "game/missions/MissionDropMgr.h"

#include <cmath>

#include "engine/core/Numbers.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/config/MissionDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/storage/PlayerDataMgr.h"

namespace {

// Adds an increment to an accumulated pool count. An accumulated array made with other
// tables may be shorter: it grows to the increment's length.
void Accumulate(std::optional<std::vector<float>>& accumulated, const std::vector<float>& inc) {
    // A total that is absent or empty starts as zeros, so the first wave's increment becomes the
    // total itself.
    if (!accumulated || accumulated->empty()) accumulated = std::vector<float>(inc.size(), 0.0f);
    if (accumulated->size() < inc.size()) accumulated->resize(inc.size(), 0.0f);
    // Fractions are kept between waves: 0.5 per wave stands at 1.5 after three waves, and rounding
    // down waits until GetNormalRewards. Entries beyond the increment's length stay as they are.
    for (size_t i = 0; i < inc.size(); ++i) (*accumulated)[i] += inc[i];
}

// The member pointer picks the column, so the three pool getters share one rule for a missing row
// and an empty array.
std::optional<std::vector<float>> CopyOf(const MissionItemDropDeploy* row,
                                         std::vector<float> MissionItemDropDeploy::*array) {
    // An empty column is no array.
    if (!row || (row->*array).empty()) return std::nullopt;
    return row->*array;
}

}  // namespace

// Every early return leaves the row pointers as they were, null on a fresh object. The other
// methods test these pointers and then grant nothing from the tables.
void MissionDropMgr::Init(int32_t streetMissionId) {
    HOTFIX(MissionDropMgr, Init, streetMissionId);
    const StreetMissionDeploy* row = TableMgr::GetDeploy<StreetMissionDeploy>(streetMissionId);
    if (!row) {
        // The development entry plays street mission 0, which has no row.
        Dbg::LogWarning(
            engine::Format("MissionDropMgr.Init: street mission {0} has no row, no rewards", streetMissionId));
        return;
    }
    // With no rows held, OnWaveEnd does nothing here, and GetNormalRewards can list only gold that
    // came in through AddTotalGold and AddMonsterGold.
    if (row->SceneType == ESceneType::Endless || row->SceneType == ESceneType::PVP ||
        row->SceneType == ESceneType::ShootBox)
        return;
    _streetMissionId = streetMissionId;
    // Read once at the start, so a battle count that rises during the run does not change the
    // answer of GetFirstPassReward. The count is kept under the row's MissionDataIndex, not under
    // the street mission id.
    _isFirstPlay = PlayerDataMgr::GetBattleCount(row->MissionDataIndex) == 0;
    _itemDropDeploy = TableMgr::GetDeploy<MissionItemDropDeploy>(streetMissionId);
    // The item row comes first and is required: without it the gold and experience rows are not
    // looked up either, so the wave ends grant no gold.
    if (!_itemDropDeploy) {
        Dbg::LogError("未配置关卡的物品掉落配置，mission_item_drop.tab");
        return;
    }
    // A missing gold or experience row is logged but does not stop the start. Without the gold row
    // OnWaveEnd grants nothing; without the experience row GetPassPlayerExp returns 0.
    _goldDropDeploy = TableMgr::GetDeploy<MissionGoldDropDeploy>(streetMissionId);
    if (!_goldDropDeploy) Dbg::LogError("未配置关卡的金币掉落配置，mission_gold_drop.tab");
    _expDropDeploy = TableMgr::GetDeploy<MissionExpDropDeploy>(streetMissionId);
    if (!_expDropDeploy) Dbg::LogError("未配置关卡的经验，mission_exp_drop.tab");
}

// The amount may be negative. The event carries the new total and not the change: with 30 held,
// adding -50 sends 0.
void MissionDropMgr::AddTotalGold(int64_t gold) {
    HOTFIX(MissionDropMgr, AddTotalGold, gold);
    TotalAddGold += gold;
    if (TotalAddGold < 0) TotalAddGold = 0;
    GameEventCenter::Send("OnBattleChangeGold", TotalAddGold);
}

// Kept apart from TotalAddGold during the run, with its own event; GetNormalRewards sums the two
// into one entry.
void MissionDropMgr::AddMonsterGold(int64_t gold) {
    HOTFIX(MissionDropMgr, AddMonsterGold, gold);
    MonsterGold += gold;
    if (MonsterGold < 0) MonsterGold = 0;
    GameEventCenter::Send("OnPickMonsterGold", MonsterGold);
}

// Replaces the accumulated counts instead of adding to them, so later wave ends continue from the
// given values. The length need not match the table's, since both Accumulate and GetNormalRewards
// cope with a difference.
void MissionDropMgr::SetItemGiveCount(const std::vector<float>& counts) {
    HOTFIX(MissionDropMgr, SetItemGiveCount, counts);
    ItemWaveGiveCount = counts;
}

void MissionDropMgr::SetItemGiveCount2(const std::vector<float>& counts) {
    HOTFIX(MissionDropMgr, SetItemGiveCount2, counts);
    ItemWaveGiveCount2 = counts;
}

void MissionDropMgr::SetItemGiveCount3(const std::vector<float>& counts) {
    HOTFIX(MissionDropMgr, SetItemGiveCount3, counts);
    ItemWaveGiveCount3 = counts;
}

// Must run once per finished wave, because each call adds another grant. The gold row guards the
// item pools as well: without it their counts do not grow.
void MissionDropMgr::OnWaveEnd(int32_t waveId, int32_t totalWaveCount) {
    HOTFIX(MissionDropMgr, OnWaveEnd, waveId, totalWaveCount);
    if (!_goldDropDeploy) return;
    TotalAddGold += GetTotalGoldByWaveCount(waveId, totalWaveCount);
    GameEventCenter::Send("OnBattleChangeGold", TotalAddGold);
    if (auto inc = GetOneWaveItemGiveCount()) Accumulate(ItemWaveGiveCount, *inc);
    if (auto inc = GetOneWaveItemGiveCount2()) Accumulate(ItemWaveGiveCount2, *inc);
    if (auto inc = GetOneWaveItemGiveCount3()) Accumulate(ItemWaveGiveCount3, *inc);
}

// An even share of the mission's gold plus a raise that grows every IncreaseWaveCount waves. With
// TotalGoldCount 1000, 10 waves, IncreaseWaveCount 2 and IncreaseGold 5, wave 5 has base 100 and
// two raises (at waves 2 and 4), so 110; a hero bonus of 0.5 makes it 165.
int64_t MissionDropMgr::GetTotalGoldByWaveCount(int32_t curWaveCount, int32_t totalWaveCount) const {
    HOTFIX(MissionDropMgr, GetTotalGoldByWaveCount, curWaveCount, totalWaveCount);
    // Enemy and buff code size kill gold by this too: no waves, no gold.
    if (!_goldDropDeploy || totalWaveCount < 1 || curWaveCount < 1) return 0;
    // Integer division drops the remainder: 100 gold over 3 waves gives a base of 33. The check
    // above keeps the divisor at 1 or more.
    const int32_t base = _goldDropDeploy->TotalGoldCount / totalWaveCount;
    int32_t inc = 0;
    int32_t step = 0;
    for (int32_t i = 1; i <= curWaveCount; ++i) {
        step += 1;
        // An IncreaseWaveCount of 1 or less raises the grant at every wave.
        if (step >= _goldDropDeploy->IncreaseWaveCount) {
            step = 0;
            inc += _goldDropDeploy->IncreaseGold;
        }
    }
    // Without an active hero the plain amount is granted.
    float factor = 1.0f;
    if (Creature* hero = GamePlayer::ActiveCharacter()) factor = 1.0f + hero->Trigger()->OnCalcMissionGoldDrop();
    return engine::TruncToI64(factor * static_cast<float>(base + inc));
}

std::optional<std::vector<float>> MissionDropMgr::GetOneWaveItemGiveCount() const {
    HOTFIX(MissionDropMgr, GetOneWaveItemGiveCount);
    return CopyOf(_itemDropDeploy, &MissionItemDropDeploy::WaveItemCount);
}

std::optional<std::vector<float>> MissionDropMgr::GetOneWaveItemGiveCount2() const {
    HOTFIX(MissionDropMgr, GetOneWaveItemGiveCount2);
    return CopyOf(_itemDropDeploy, &MissionItemDropDeploy::WaveItemCount2);
}

std::optional<std::vector<float>> MissionDropMgr::GetOneWaveItemGiveCount3() const {
    HOTFIX(MissionDropMgr, GetOneWaveItemGiveCount3);
    return CopyOf(_itemDropDeploy, &MissionItemDropDeploy::WaveItemCount3);
}

// The pools are drawn anew on each call, so two calls may give different lists; keep the first
// result if it is both shown and paid out.
std::vector<ItemIconData> MissionDropMgr::GetNormalRewards() const {
    HOTFIX(MissionDropMgr, GetNormalRewards);
    float bonus = 0.0f;
    if (Creature* hero = GamePlayer::ActiveCharacter()) bonus = hero->Trigger()->OnCheckAddMissionNormalItem();
    std::vector<ItemIconData> list;
    const int64_t gold = TotalAddGold + MonsterGold;
    // Item id 1 is gold. This entry comes first and is given even when the mission has no item
    // row.
    if (gold > 0) list.push_back({.ItemId = 1, .ItemCount = gold});
    if (!_itemDropDeploy) return list;
    struct PoolRef {
        const std::vector<std::vector<int32_t>>* pool;
        const std::vector<int32_t>* base;
        const std::optional<std::vector<float>>* accumulated;
    };
    const MissionItemDropDeploy& row = *_itemDropDeploy;
    // The order here is the order of the entries in the result: pool 2, pool 3, then the first
    // pool.
    const PoolRef pools[] = {{&row.ItemIdPool2, &row.BaseItemCount2, &ItemWaveGiveCount2},
                             {&row.ItemIdPool3, &row.BaseItemCount3, &ItemWaveGiveCount3},
                             {&row.ItemIdPool, &row.BaseItemCount, &ItemWaveGiveCount}};
    for (const PoolRef& p : pools) {
        // A table without counts for a pool has an empty array here.
        if (p.base->empty()) continue;
        std::vector<int32_t> counts = *p.base;
        if (*p.accumulated) {
            // A record saved with other tables may hold fewer entries: add where both have one.
            const std::vector<float>& acc = **p.accumulated;
            // Only whole items count: a base of 1 with 2.7 accumulated draws 3.
            for (size_t i = 0; i < counts.size() && i < acc.size(); ++i)
                counts[i] += engine::TruncToI32(std::floor(acc[i]));
        }
        for (const auto& [itemId, n] : TableMgr::RandomReward(*p.pool, counts, false)) {
            if (n < 1) continue;
            ItemIconData entry{.ItemId = itemId, .ItemCount = n};
            // The hero's bonus raises only gold drawn from a pool: 50 gold with a bonus of 0.5
            // becomes 75. The wave and monster gold above is listed without it, and the gold
            // entries are not merged.
            if (itemId == 1) entry.ItemCount = n + engine::TruncToI32(bonus * static_cast<float>(n));
            list.push_back(entry);
        }
    }
    return list;
}

std::optional<std::vector<ItemIconData>> MissionDropMgr::GetFirstPassReward() const {
    HOTFIX(MissionDropMgr, GetFirstPassReward);
    if (!_isFirstPlay) return std::nullopt;
    std::vector<ItemIconData> list;
    // A first play whose row is missing gives an empty list, which differs from the null of a
    // repeated play.
    if (const StreetMissionDeploy* row = TableMgr::GetDeploy<StreetMissionDeploy>(_streetMissionId)) {
        for (const std::vector<int32_t>& reward : row->rewards) {
            // A cell holds an item id and then a count. A shorter one is logged and skipped, and
            // the remaining rewards are still given.
            if (reward.size() < 2) {
                Dbg::LogError(
                    engine::Format("GetFirstPassReward: street mission {0} has a short reward cell", _streetMissionId));
                continue;
            }
            list.push_back({.ItemId = reward[0], .ItemCount = reward[1]});
        }
    }
    return list;
}

int32_t MissionDropMgr::GetPassPlayerExp() const {
    HOTFIX(MissionDropMgr, GetPassPlayerExp);
    return _expDropDeploy ? _expDropDeploy->WaveExp : 0;
}

// The rows are borrowed from TableMgr, so the pointers are cleared and nothing is deleted.
void MissionDropMgr::OnDestroy() {
    HOTFIX(MissionDropMgr, OnDestroy);
    _itemDropDeploy = nullptr;
    _goldDropDeploy = nullptr;
    _expDropDeploy = nullptr;
    TotalAddGold = 0;
    MonsterGold = 0;
    ItemWaveGiveCount.reset();
    ItemWaveGiveCount2.reset();
    ItemWaveGiveCount3.reset();
}
