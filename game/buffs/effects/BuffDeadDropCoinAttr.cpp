/*
 * Pays out gold the first time the carrier's hit points reach zero. OnHpChange watches the changes
 * and, guarded by isCall, runs DropCoin, which rolls the number of coins, passes each to DropGold
 * and shows the sum as a tip. BeforeStart clears isCall, so a buff that starts again can pay
 * again.
 */
#include "game/buffs/effects/BuffDeadDropCoinAttr.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"
#include "game/config/G.h"
#include "game/missions/Mission.h"
#include "game/missions/drops/DropItemChunkStreamer.h"
#include "game/missions/drops/DropItemData.h"
#include "game/ui/battle/UiHurtNumberX.h"

ENGINE_REGISTER(BuffDeadDropCoinAttr) { r.Nested<BuffDeadDropCoinAttr::Param>(); }
ENGINE_REGISTER(BuffDeadDropCoinAttr::Param) { r.Field("oneCount", &BuffDeadDropCoinAttr::Param::oneCount); }

std::string BuffDeadDropCoinAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                 int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffDeadDropCoinAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    return buffDeploy ? buffDeploy->desc : std::string();
}

// Static and free of buff state, so it works without a running buff. With no active mission or no
// drop streamer the coin is silently skipped.
void BuffDeadDropCoinAttr::DropGold(const engine::Vector3& pos, int64_t count) {
    HOTFIX_STATIC(BuffDeadDropCoinAttr, DropGold, pos, count);
    Mission* mission = Mission::ActiveMission();
    if (!mission || !mission->DropItemStreamer()) return;
    mission->DropItemStreamer()->EnterChunk(DropItemData::NewDropData(1, pos, count, 1, 45));
}

void BuffDeadDropCoinAttr::BeforeStart() {
    HOTFIX(BuffDeadDropCoinAttr, BeforeStart);
    BuffAttr::BeforeStart();
    isCall = false;
}

void BuffDeadDropCoinAttr::OnHpChange(Creature* master, float currHp, float fullHp) {
    HOTFIX(BuffDeadDropCoinAttr, OnHpChange, master, currHp, fullHp);
    BuffAttr::OnHpChange(master, currHp, fullHp);
    // Hit points arrive as a float, so zero is tested with a tolerance of 0.001.
    if (std::fabs(currHp) < 0.001f && !isCall) {
        // Set before the payout, so a further hit point change during DropCoin cannot pay a second
        // time.
        isCall = true;
        DropCoin();
    }
}

void BuffDeadDropCoinAttr::DropCoin() {
    HOTFIX(BuffDeadDropCoinAttr, DropCoin);
    Creature* master = GetMaster();
    Param* p = ParamsAs<Param>();
    if (!master || !p) return;
    // The upper bound is exclusive.
    const int32_t n = engine::Random::Range(3, 6);
    const engine::Vector3 at = master->GetTransform()->Position();
    for (int32_t i = 0; i < n; ++i) DropGold(at, p->oneCount);
    // The product is widened to 64 bits first: 5 coins of 1000000000 give 5000000000, too much for
    // int32_t. With 4 coins of 20 the tip reads 80.
    UiHurtNumberX::CreateBuffTips(GamePlayer::ActiveCharacter(),
                                  Param::Format(G::R("金币+{0}"), {std::to_string(int64_t{n} * p->oneCount)}),
                                  engine::Color::Yellow, 0, 0);
}
