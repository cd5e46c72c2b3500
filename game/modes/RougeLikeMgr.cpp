/*
 * Draws the buff offers of a run and carries out the player's pick. RandomBatchBuffs chooses a
 * rarity plan with PickBuffRarity, fills its slots one by one from the mission's pool and puts the
 * batch in BuffsCache. AddBuff checks a choice against LeftBuff and the front batch, then
 * SelectOneBuff hands it to the active mission. Master ids kept in the mission record raise the
 * weight of matching rows, so they must exist before a draw; a batch calls RandomMaster itself
 * when none are stored. PoolOfSceneType and DrawRows are static and use none of this state.
 */
#include "game/modes/RougeLikeMgr.h"

#include <algorithm>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffMgr.h"
#include "game/buffs/EBuffAttrType.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/MathUtility.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDataMgr.h"
#include "game/platform/BattleLogMgr.h"
#include "game/progress/TaskTrigger.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/tutorial/GuideMgr.h"

namespace {

// Index of one of the weights, drawn as the shared weighted pick draws rows: a float in
// [0, sum], the first whose running total reaches it (the first when all weigh nothing).
size_t PickByWeight(const std::vector<int32_t>& weights) {
    // Each row is {index, weight}, so weights {5, 20} become {0, 5} and {1, 20}, with the weight
    // in column 1. An empty list also gives 0, so callers must make sure there is something to
    // index.
    std::vector<MathUtility::IntRow> rows;
    rows.reserve(weights.size());
    for (size_t i = 0; i < weights.size(); ++i) rows.push_back({static_cast<int32_t>(i), weights[i]});
    const MathUtility::IntRow& row = MathUtility::RandomPick(rows, 1);
    return row.empty() ? 0 : static_cast<size_t>(row[0]);
}

int32_t StarSum(const RougeLikeBuffRarityPoolDeploy* plan) {
    return plan->buff_rarity_1 + plan->buff_rarity_2 + plan->buff_rarity_3;
}

bool IsCureOnce(const RougeLikePoolDeploy* row) {
    const BuffDeploy* buff = row ? row->buffDeploy() : nullptr;
    return buff && buff->AttrClass == EBuffAttrType::CureOnce;
}

}  // namespace

RougeLikeMgr::RougeLikeMgr(Mission* mission) : _mission(mission) {}

int32_t RougeLikeMgr::MissionId() const {
    HOTFIX(RougeLikeMgr, MissionId);
    const ::MissionDeploy* deploy = _mission ? _mission->MissionDeploy() : nullptr;
    return deploy ? deploy->id : 0;
}

void RougeLikeMgr::AddBuffCount(int32_t count) {
    HOTFIX(RougeLikeMgr, AddBuffCount, count);
    LeftBuff += count;
}

void RougeLikeMgr::ClearAdCount() {
    HOTFIX(RougeLikeMgr, ClearAdCount);
    _adCount = 0;
}

void RougeLikeMgr::InitRougelikeInfo(int32_t missionId, bool bInsert) {
    HOTFIX(RougeLikeMgr, InitRougelikeInfo, missionId, bInsert);
    RandomMaster(missionId, bInsert);
}

void RougeLikeMgr::RandomMaster(int32_t missionId, bool bInsert) {
    HOTFIX(RougeLikeMgr, RandomMaster, missionId, bInsert);
    // The seed takes the low 32 bits of the tick count. This comes before the bInsert exit, so
    // with bInsert set the generator is reseeded while the stored masters stay as they are.
    engine::Random::InitState(static_cast<int32_t>(static_cast<uint32_t>(engine::DateTime::Now().Ticks())));
    if (bInsert) return;
    const ::MissionDeploy* own = _mission ? _mission->MissionDeploy() : nullptr;
    const ::MissionDeploy* deploy = own && own->id == missionId ? own : TableMgr::GetDeploy<::MissionDeploy>(missionId);
    // Without a master pool the run has no masters; the draws still work without them.
    if (!deploy || deploy->masterPool.empty() || deploy->masterCount <= 0) {
        Dbg::LogError("RougeLikeMgr: mission " + std::to_string(missionId) + " has no masterPool, no masters drawn");
        return;
    }
    std::vector<int32_t> masters;
    std::string line = "选定流派:";
    // Column 1 of a pool row is its weight and column 0 the master id that gets saved.
    for (const MathUtility::IntRow* row : MathUtility::RandomPickSome(deploy->masterPool, 1, deploy->masterCount)) {
        if (!row || row->empty()) continue;
        masters.push_back((*row)[0]);
        line += std::to_string((*row)[0]) + " ";
    }
    Dbg::LogWarning(line);
    MissionDataMgr::SaveMasterList(masters);
}

RougeLikeBuffRarityPoolDeploy* RougeLikeMgr::PickBuffRarity(int32_t poolId) {
    HOTFIX(RougeLikeMgr, PickBuffRarity, poolId);
    std::vector<RougeLikeBuffRarityPoolDeploy*> plans;
    for (RougeLikeBuffRarityPoolDeploy* plan : RougeLikeBuffRarityPoolDeploy::GetList(poolId))
        if (plan) plans.push_back(plan);
    if (plans.empty()) {
        Dbg::LogError("RougeLikeMgr: buff pool " + std::to_string(poolId) + " has no rarity plans");
        return nullptr;
    }
    std::vector<int32_t> weights;
    for (const RougeLikeBuffRarityPoolDeploy* plan : plans) {
        // The ad count selects the weight column and is capped at 3, so a fourth ad batch uses
        // ad3_weight just like the third.
        switch (std::min(_adCount, 3)) {
            case 0: weights.push_back(plan->weight); break;
            case 1: weights.push_back(plan->ad_weight); break;
            case 2: weights.push_back(plan->ad2_weight); break;
            default: weights.push_back(plan->ad3_weight); break;
        }
    }
    RougeLikeBuffRarityPoolDeploy* plan = plans[PickByWeight(weights)];
    // A plan of 1+1+1 sums to 3 and lengthens the streak of poor plans; 2+1+1 sums to 4 and ends
    // it.
    if (StarSum(plan) > 3) {
        _buffOneStarTimes = 0;
        return plan;
    }
    // The streak may reach MAX_BUFF_1STAR_TIMES; the next poor plan is discarded and drawn again.
    if (++_buffOneStarTimes <= MAX_BUFF_1STAR_TIMES) return plan;
    Dbg::Log("buff修正");
    // Setting weights to 0 instead of removing plans keeps both lists on the same indices. If
    // every plan sums to 3, nothing has weight left and the redraw falls back to the first plan.
    for (size_t i = 0; i < plans.size(); ++i)
        if (StarSum(plans[i]) == 3) weights[i] = 0;
    plan = plans[PickByWeight(weights)];
    _buffOneStarTimes = 0;
    return plan;
}

void RougeLikeMgr::RandomBatchBuffs(bool isAd) {
    HOTFIX(RougeLikeMgr, RandomBatchBuffs, isAd);
    // The old batch goes before the exits below, so a draw that fails leaves nothing on show
    // instead of stale offers.
    Clear();
    Creature* hero = GamePlayer::ActiveCharacter();
    if (!hero) return;
    // Counted before the plan is picked, so the first ad batch after ClearAdCount already draws
    // with ad_weight.
    if (isAd) ++_adCount;
    const int32_t missionId = MissionId();
    MissionData& record = MissionDataMgr::Data();
    if (!record.MasterList || record.MasterList->empty()) RandomMaster(missionId, false);
    const RougeLikeMissionPoolDeploy* missionPool = TableMgr::GetDeploy<RougeLikeMissionPoolDeploy>(missionId);
    if (!missionPool) {
        Dbg::LogError("RougeLikeMgr: mission " + std::to_string(missionId) + " has no buff pool, nothing to pick");
        return;
    }
    const int32_t pool = missionPool->poolId;
    if (GuideMgr::CheckCustomBuff(BuffsCache, pool, isAd)) return;
    const RougeLikeBuffRarityPoolDeploy* plan = PickBuffRarity(pool);
    if (!plan) return;
    const int32_t deaths = PlayerDataMgr::GetDieCount(missionId);
    ::BuffMgr* buffs = hero->BuffMgr();
    // The hero's bonuses are read once, as offers change nothing until one is picked; all slots
    // are judged against the same totals.
    const float addDps = buffs->GetAllBuffAddDps();
    const float addHp = buffs->GetAllBuffAddHp();
    Dbg::Log("adc:" + std::to_string(_adCount));
    const std::vector<int32_t> masters = record.MasterList.value_or(std::vector<int32_t>{});
    Mission* mission = _mission ? _mission : Mission::ActiveMission();

    RLBuffInfo batch;
    for (const int32_t rarity : {plan->buff_rarity_1, plan->buff_rarity_2, plan->buff_rarity_3}) {
        std::vector<RougeLikePoolDeploy*> candidates;
        std::vector<int32_t> weights;
        for (RougeLikePoolDeploy* row : TableMgr::GetTable<RougeLikePoolDeploy>()) {
            if (!row || row->rarity != rarity || row->poolId != pool) continue;
            // GetSelectedBuffCount sees the slots already filled in this batch, which keeps a buff
            // from being offered twice side by side. A buff at its top layer is left out too.
            if (GetSelectedBuffCount(row->buffId) > 0 || buffs->CheckBuffIsLayerMax(row->buffId)) continue;
            if (mission && !mission->CheckBuffVaild(addDps, addHp, row->buffId)) continue;
            // With a dieCount of 3, the fourth death switches the row to dieWeight; the third does
            // not. A matching master then turns a weight of 20 into 2000, so such rows dominate
            // without shutting out the others.
            int32_t weight = deaths > row->dieCount ? row->dieWeight : row->weight;
            if (std::find(masters.begin(), masters.end(), row->masterId) != masters.end()) weight *= 100;
            candidates.push_back(row);
            weights.push_back(weight);
        }
        // A slot without candidates is skipped, so a batch can hold fewer than three offers, or
        // none, and an offer's index need not be its slot number.
        if (candidates.empty()) {
            std::string line = "无法随出" + std::to_string(rarity) + "星buff, mission: " + std::to_string(missionId) +
                               " 已有buff:";
            for (const Buff* held : buffs->BuffList) {
                if (!held || !held->Deploy) continue;
                line += std::to_string(held->Deploy->id) + ":" + std::to_string(held->LayerCount) + " ";
            }
            line += " 选中流派:";
            for (int32_t master : masters) line += std::to_string(master) + " ";
            Dbg::LogError(line);
            continue;
        }
        RougeLikePoolDeploy* picked = candidates[PickByWeight(weights)];
        batch.Buffs.push_back(picked);
        _selectBuff.push_back(picked->buffId);
    }
    BuffsCache.push_back(std::move(batch));
}

// _selectBuff lists what the current batch offers, not what the player has taken; layers already
// held are checked through the hero's BuffMgr.
int32_t RougeLikeMgr::GetSelectedBuffCount(int32_t buffId) const {
    HOTFIX(RougeLikeMgr, GetSelectedBuffCount, buffId);
    return static_cast<int32_t>(std::count(_selectBuff.begin(), _selectBuff.end(), buffId));
}

bool RougeLikeMgr::AddBuff(int32_t index, bool isAd) {
    HOTFIX(RougeLikeMgr, AddBuff, index, isAd);
    if (index < 0 || LeftBuff < 1) return false;
    // A pick beyond the batch on show, or with none on show, takes nothing.
    if (BuffsCache.empty() || index >= static_cast<int32_t>(BuffsCache.front().Buffs.size()) ||
        !BuffsCache.front().Buffs[index]) {
        Dbg::LogError("RougeLikeMgr.AddBuff: no offer " + std::to_string(index) + " on show");
        return false;
    }
    SelectOneBuff(index, isAd);
    return true;
}

void RougeLikeMgr::SelectOneBuff(int32_t index, bool isAd) {
    HOTFIX(RougeLikeMgr, SelectOneBuff, index, isAd);
    if (BuffsCache.empty() || index < 0 || index >= static_cast<int32_t>(BuffsCache.front().Buffs.size())) return;
    const RougeLikePoolDeploy* row = BuffsCache.front().Buffs[index];
    if (!row) return;
    // LeftBuff is not tested here, so a caller other than AddBuff has to make sure that a pick is
    // left.
    --LeftBuff;
    const int32_t buffId = row->buffId;
    if (isAd) BattleLogMgr::OnSelectBuff(buffId, "RougeLikeBuffAD");
    if (Mission* mission = Mission::ActiveMission()) mission->AddMissionBuffs(buffId, isAd ? 2 : 1);
    // The whole batch goes, including the offers not taken. It is removed before the trigger runs,
    // so code reached from there no longer finds it at the front. The rows belong to the table and
    // are not freed.
    BuffsCache.erase(BuffsCache.begin());
    TaskTrigger::Trigger_OnChooseBuff(buffId);
}

void RougeLikeMgr::SkipSelectBuff() {
    HOTFIX(RougeLikeMgr, SkipSelectBuff);
    // The batch stays in BuffsCache, but AddBuff refuses picks until AddBuffCount raises LeftBuff
    // again.
    LeftBuff = 0;
}

void RougeLikeMgr::Clear() {
    HOTFIX(RougeLikeMgr, Clear);
    // LeftBuff, _adCount and _buffOneStarTimes are left alone, so the poor-plan streak and the ad
    // weights carry over from batch to batch.
    BuffsCache.clear();
    _selectBuff.clear();
}

bool RougeLikeMgr::IsBestRarity(int32_t index, const std::vector<RougeLikePoolDeploy*>& buffs) {
    HOTFIX(RougeLikeMgr, IsBestRarity, index, buffs);
    if (index < 0 || index >= static_cast<int32_t>(buffs.size()) || !buffs[index]) return false;
    const RougeLikePoolDeploy* offer = buffs[index];
    const bool offerIsCure = IsCureOnce(offer);
    // A one-time cure competes for the best offer only while the hero is hurt.
    const bool cureCounts = offerIsCure && BSelectCureBuff(offer->buffId);
    auto shown = [&](int32_t rarity) {
        return std::any_of(buffs.begin(), buffs.end(), [&](const RougeLikePoolDeploy* o) {
            return o && o->rarity == rarity && (cureCounts || !IsCureOnce(o));
        });
    };
    // The highest rarity in the running decides, and ties all count as best. At full health, a
    // 3-star cure beside a 2-star buff is ignored: the 2-star buff gives true and the cure false.
    for (const int32_t rarity : {3, 2}) {
        if (shown(rarity)) return offer->rarity == rarity && (cureCounts || !offerIsCure);
    }
    // With no 2-star or 3-star offer in the running, every offer that gets this far counts as
    // best, a cure at full health included.
    return true;
}

// Tests that the buff exists and that the hero is below full health, but not that the buff is a
// cure; IsBestRarity checks that first.
bool RougeLikeMgr::BSelectCureBuff(int32_t buffId) {
    HOTFIX(RougeLikeMgr, BSelectCureBuff, buffId);
    Creature* hero = GamePlayer::ActiveCharacter();
    if (!TableMgr::GetDeploy<BuffDeploy>(buffId) || !hero) return false;
    const CreatureAttrMgr* attr = hero->AttrMgr();
    return attr && attr->GetCurHp() < attr->GetFullHp();
}

bool RougeLikeMgr::NoValueBuff(int32_t buffId) {
    HOTFIX(RougeLikeMgr, NoValueBuff, buffId);
    if (MissionId() == 1) return false;
    const BuffDeploy* deploy = TableMgr::GetDeploy<BuffDeploy>(buffId);
    if (!deploy || deploy->layerLimit <= 1) return false;
    Creature* hero = GamePlayer::ActiveCharacter();
    const Buff* held = hero ? hero->BuffMgr()->GetBuffById(buffId) : nullptr;
    if (!held) return false;
    // True with at most one layer left to gain: of 5 layers, 4 held leaves 1 and gives true, while
    // 3 held leaves 2 and gives false.
    return held->MaxLayerCount - held->LayerCount < 2;
}

int32_t RougeLikeMgr::PoolOfSceneType(ESceneType type) {
    HOTFIX_STATIC(RougeLikeMgr, PoolOfSceneType, type);
    for (const ::MissionDeploy* m : TableMgr::GetTable<::MissionDeploy>()) {
        if (!m || m->SceneType != type) continue;
        const RougeLikeMissionPoolDeploy* pool = TableMgr::GetDeploy<RougeLikeMissionPoolDeploy>(m->id);
        // The first mission of this scene type decides, even when it has no pool row; later ones
        // are not tried, and 0 means no pool was found.
        return pool ? pool->poolId : 0;
    }
    return 0;
}

std::vector<RougeLikePoolDeploy*> RougeLikeMgr::DrawRows(int32_t poolId, int32_t count, int32_t minRarity) {
    HOTFIX_STATIC(RougeLikeMgr, DrawRows, poolId, count, minRarity);
    std::vector<RougeLikePoolDeploy*> rows;
    for (RougeLikePoolDeploy* r : RougeLikePoolDeploy::GetDeployList(poolId))
        if (r && r->rarity >= minRarity) rows.push_back(r);
    std::vector<RougeLikePoolDeploy*> drawn;
    while (static_cast<int32_t>(drawn.size()) < count) {
        int32_t total = 0;
        // Summed again for each draw because rows shrinks. Negative weights count as 0, and a row
        // of weight 0 is never drawn, so the result can be shorter than count.
        for (const RougeLikePoolDeploy* r : rows) total += std::max(0, r->weight);
        if (total <= 0) break;
        // With weights 10 and 30 the total is 40: a pick of 9 falls below 0 at the first row,
        // while 12 leaves 2 there and falls below 0 at the second.
        int32_t pick = engine::Random::Range(0, total);
        auto it = rows.begin();
        for (; it != rows.end(); ++it) {
            pick -= std::max(0, (*it)->weight);
            if (pick < 0) break;
        }
        if (it == rows.end()) break;
        drawn.push_back(*it);
        // Taking the drawn row out keeps the same row from coming up twice.
        rows.erase(it);
    }
    return drawn;
}
