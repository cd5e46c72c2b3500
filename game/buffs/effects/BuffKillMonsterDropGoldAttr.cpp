/*
 * Pays out extra gold when the local hero kills an enemy during a mission. A successful roll takes
 * the current wave's gold, divides it by the wave's number of units, scales that by the layered
 * factor and splits it into a few coins. The row's values can be overridden by dynamic parameters
 * through SetExtraParam, and the kill handler reads whatever values are then in place.
 */
#include "game/buffs/effects/BuffKillMonsterDropGoldAttr.h"

#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/buffs/effects/BuffDeadDropCoinAttr.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/kernel/Dbg.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDropMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER(BuffKillMonsterDropGoldAttr) { r.Nested<BuffKillMonsterDropGoldAttr::Param>(); }
ENGINE_REGISTER(BuffKillMonsterDropGoldAttr::Param) {
    r.Field("Prob", &BuffKillMonsterDropGoldAttr::Param::Prob);
    r.Field("Percent", &BuffKillMonsterDropGoldAttr::Param::Percent);
}

float BuffKillMonsterDropGoldAttr::Param::GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                       bool noEquip) {
    HOTFIX(BuffKillMonsterDropGoldAttr::Param, GetAddFactor, buffDeploy, master, layerCount, noEquip);
    return Equip(buffDeploy, master, noEquip) + Percent * static_cast<float>(layerCount);
}

std::string BuffKillMonsterDropGoldAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                        int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffKillMonsterDropGoldAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    // Prob is shown without layers because the roll uses it that way too; layers raise only the
    // amount.
    return Format(buffDeploy->desc, {XUI_Utility::ToPercent(Prob, 0),
                                     XUI_Utility::ToPercent(GetAddFactor(buffDeploy, master, layerCount, noEquip), 0)});
}

void BuffKillMonsterDropGoldAttr::SetExtraParam() {
    HOTFIX(BuffKillMonsterDropGoldAttr, SetExtraParam);
    float v = 0;
    // Each value is written only when its read succeeds, so a parameter that was not supplied
    // leaves the present value alone.
    if (ReadDynamicParam(EBuffAttrParam::Prob, v)) EditParams<Param>().Prob = v;
    if (ReadDynamicParam(EBuffAttrParam::Percent, v)) EditParams<Param>().Percent = v;
}

void BuffKillMonsterDropGoldAttr::BeforeStart() {
    HOTFIX(BuffKillMonsterDropGoldAttr, BeforeStart);
    BuffAttr::BeforeStart();
    Creature* master = GetMaster();
    // Only reports the wrong carrier; what stops the payout is the CheckIsSelf test in
    // AfterKilledEnemy.
    if (!master || !master->CheckIsSelf()) Dbg::LogError("BuffExtraGold 只能给LocalCharacer用");
}

void BuffKillMonsterDropGoldAttr::AfterKilledEnemy(Creature* killedCreature, DamageParam* damageParam,
                                                   EDamageType damageType) {
    HOTFIX(BuffKillMonsterDropGoldAttr, AfterKilledEnemy, killedCreature, damageParam, damageType);
    BuffAttr::AfterKilledEnemy(killedCreature, damageParam, damageType);
    Creature* master = GetMaster();
    Param* p = ParamsAs<Param>();
    if (!master || !p || !killedCreature || !master->CheckIsSelf()) return;
    Mission* mission = Mission::ActiveMission();
    // Units marked NotEnemy give no gold, and outside a mission there is no wave to take a share
    // from.
    if (!mission || killedCreature->ImmuneMgr()->Has(EImmuneState::NotEnemy)) return;
    const float r = engine::Random::Value();
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    // CurWave and DropMgr are tested here because the lines below dereference them.
    if (!(r < p->Prob) || !waves || !waves->CurWave || !mission->DropMgr()) return;
    const int64_t total = mission->DropMgr()->GetTotalGoldByWaveCount(waves->CurWave->WaveId,
                                                                      static_cast<int32_t>(waves->WaveList.size()));
    const int32_t m = waves->CurWave->GetCurOriginMonsterCount();
    // A wave that spawns no units has no share to give.
    if (m <= 0) return;
    const float f = p->GetAddFactor(MasterBuff ? MasterBuff->Deploy : nullptr, master, Layers(), false);
    // The upper bound is exclusive: 3, 4 or 5 coins.
    const int32_t n = engine::Random::Range(3, 6);
    // Worked in double, multiplying before dividing, so that only the final result is truncated. A
    // factor of 0.5, wave gold of 1000 and 20 units give 25.
    const int64_t amount = engine::TruncToI64(static_cast<double>(f) * static_cast<double>(total) /
                                              static_cast<double>(m));
    // Integer division gives equal coins and leaves out the remainder: 25 over 4 coins is 6 each,
    // 24 in all.
    const int64_t each = amount / n;
    for (int32_t i = 0; i < n; ++i) BuffDeadDropCoinAttr::DropGold(killedCreature->Center(), each);
}
