/*
 * Gives an enemy unit a hit reaction, coins for a death by bullet and a fly state to leave with
 * when its wave ends. A death arrives through Monster::OnEnterDie, which calls the InDead defined
 * here, and that decides whether DropCoin runs. The wave-end flag is set in OnWaveEndDie, makes
 * ImmediateDestroy refuse, and is cleared by InitAlways.
 */
#include "game/enemies/MonsterAnimal.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/config/G.h"
#include "game/missions/Mission.h"
#include "game/missions/drops/DropItemChunkStreamer.h"
#include "game/missions/drops/DropItemData.h"
#include "game/ui/battle/UiHurtNumberX.h"

ENGINE_REGISTER_COMPONENT(MonsterAnimal) {}

namespace {

constexpr const char* HitState = "hit";
constexpr const char* FlyState = "enemy_chicken_fly";
// Coins of a bullet death: from 3 up to 5.
constexpr int32_t MinCoins = 3;
constexpr int32_t MaxCoinsExclusive = 6;
constexpr int32_t GoldItemId = 1;
constexpr float CoinYaw = 45;
const engine::Color CoinTipColor(1, 0.9215686f, 0.0156863f, 1);

}  // namespace

void MonsterAnimal::OnPreDestroy() {
    HOTFIX(MonsterAnimal, OnPreDestroy);
    Monster::OnPreDestroy();
}

void MonsterAnimal::InitAlways(bool enableRigibody) {
    HOTFIX(MonsterAnimal, InitAlways, enableRigibody);
    Monster::InitAlways(enableRigibody);
    ImmuneMgr()->Set(EImmuneState::Arrow | EImmuneState::DeBuff, true);
    SetMoveEndLookAtTarget(false);
    // A reused unit would otherwise keep the flag from its last wave end and go on refusing
    // ImmediateDestroy.
    _waveEndDie = false;
}

float MonsterAnimal::Hit(Creature* attacker, int32_t hitId, const engine::Vector3& attackPos, DamageParam* param,
                         EDamageType type) {
    HOTFIX(MonsterAnimal, Hit, attacker, hitId, attackPos, param, type);
    // Played before the base handles the hit, so a state started by what the hit causes comes
    // after this one and is not replaced by it.
    AnimatorMgr()->PlayAnimation(HitState);
    return Monster::Hit(attacker, hitId, attackPos, param, type);
}

void MonsterAnimal::OnEnterDie(EDamageType type) {
    HOTFIX(MonsterAnimal, OnEnterDie, type);
    Monster::OnEnterDie(type);
}

void MonsterAnimal::OnWaveEndDie() {
    HOTFIX(MonsterAnimal, OnWaveEndDie);
    Monster::OnWaveEndDie();
    _waveEndDie = true;
    // Sets the mark alone: a later Dead call returns early and writes no death pose, while
    // PlayAnimation does not look at the mark and can still start the fly state.
    AnimatorMgr()->SetDead(true);
    AnimatorMgr()->PlayAnimation(FlyState);
}

bool MonsterAnimal::ImmediateDestroy() {
    HOTFIX(MonsterAnimal, ImmediateDestroy);
    if (_waveEndDie) return false;
    return Monster::ImmediateDestroy();
}

// Monster's version is not called, so the controller's Dead does not run and its mark stays unset
// on this path.
void MonsterAnimal::InDead(EDamageType type) {
    HOTFIX(MonsterAnimal, InDead, type);
    // No death pose of its own; only a bullet death pays.
    if (type == EDamageType::Bullet) DropCoin();
}

void MonsterAnimal::DropCoin() {
    HOTFIX(MonsterAnimal, DropCoin);
    // Drawn once, so the drops and the text agree: a draw of 4 makes four coins and a tip with +4.
    const int32_t n = engine::Random::Range(MinCoins, MaxCoinsExclusive);
    Mission* mission = Mission::ActiveMission();
    const engine::Vector3 at = GetTransform()->Position();
    for (int32_t i = 0; i < n; ++i) {
        std::shared_ptr<DropItemData> coin = DropItemData::NewDropData(GoldItemId, at, 1, 1, CoinYaw);
        if (mission) mission->DropItemStreamer()->EnterChunk(coin);
    }
    UiHurtNumberX::CreateBuffTips(GamePlayer::ActiveCharacter(), engine::Format(G::R("金币+{0}"), n), CoinTipColor, 0,
                                  0);
}
