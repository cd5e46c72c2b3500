/*
 * Filters the hits a hostage takes and settles gold when it dies. Hit asks AcceptsHit and passes
 * on only what that lets through. OnEnterDie runs the base death first, then reads the damage type
 * as the outcome: SelfDie is a rescue that drops gold, and the other types take the same amount
 * away. Reward works out that amount from the current wave, so it needs an active mission and wave
 * to be more than 0.
 */
#include "game/enemies/MonsterHostage.h"

#include <string>

#include "engine/core/Numbers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/config/G.h"
#include "game/config/MissionDeploy.h"
#include "game/hero/Character.h"
#include "game/hero/ThirdPersonController.h"
#include "game/kernel/Pool.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDropMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/drops/DropItemChunkStreamer.h"
#include "game/missions/drops/DropItemData.h"
#include "game/ui/battle/UiHurtNumberX.h"

ENGINE_REGISTER_COMPONENT(MonsterHostage) { r.Nested<MonsterHostage::Param>(); }
ENGINE_REGISTER(MonsterHostage::Param) {
    r.Field("LostHp", &MonsterHostage::Param::LostHp);
    r.Field("GoldPer", &MonsterHostage::Param::GoldPer);
}

namespace {

constexpr int32_t GoldItemId = 1;
constexpr float DropYaw = 45;
// How far in front of the hero a rescue's gold lands.
constexpr float DropAhead = 10;

// The localised text with its {0} replaced by the amount.
std::string Tip(const char* key, int64_t amount) {
    std::string text = G::R(key);
    // Only the first placeholder is filled, and 3 is its length: "+{0}" with 120 gives "+120". A
    // text without one comes back unchanged.
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(amount));
    return text;
}

}  // namespace

MonsterHostage::Param* MonsterHostage::Params() const {
    HOTFIX(MonsterHostage, Params);
    return dynamic_cast<Param*>(MonsterBase::Params());
}

bool MonsterHostage::AcceptsHit(Creature* attacker, EDamageType type) {
    HOTFIX_STATIC(MonsterHostage, AcceptsHit, attacker, type);
    // These two pass whoever the attacker is, because rescue and forced death arrive as hits of
    // these types.
    if (type == EDamageType::DirectDie || type == EDamageType::SelfDie) return true;
    // The cast also yields null for a null attacker, so a bullet without a known shooter is
    // refused.
    return type == EDamageType::Bullet && dynamic_cast<Character*>(attacker) != nullptr;
}

int64_t MonsterHostage::Reward(float goldPer) {
    HOTFIX_STATIC(MonsterHostage, Reward, goldPer);
    Mission* mission = Mission::ActiveMission();
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    MissionWaveRoot* wave = waves ? waves->CurWave : nullptr;
    if (!mission || !wave) return 0;
    const int64_t waveGold = mission->DropMgr()->GetTotalGoldByWaveCount(wave->WaveId,
                                                                         static_cast<int32_t>(waves->WaveList.size()));
    const int32_t monsters = wave->GetCurOriginMonsterCount();
    // A wave whose events make no monsters shares out nothing.
    const int64_t perMonster = monsters > 0 ? waveGold / monsters : 0;
    // The share was already rounded down before this factor: 1000 gold over 6 monsters is 166, and
    // a goldPer of 1.5 makes it 249, not 250.
    return engine::TruncToI64(goldPer * static_cast<float>(perMonster));
}

void MonsterHostage::InitAlways(bool enableRigibody) {
    HOTFIX(MonsterHostage, InitAlways, enableRigibody);
    MonsterHuman::InitAlways(enableRigibody);
    ImmuneMgr()->Set(EImmuneState::NotEnemy, true);
    ActionController()->CustomMoveStyle = ThirdPersonParam::EMoveStyle::Hostage;
    // The flag is inverted: without an enabled rigidbody the body is kinematic, so forces do not
    // move it.
    if (engine::Rigidbody* body = GetRigidBody()) body->SetKinematic(!enableRigibody);
}

float MonsterHostage::Hit(Creature* attacker, int32_t hitId, const engine::Vector3& attackPos, DamageParam* param,
                          EDamageType type) {
    HOTFIX(MonsterHostage, Hit, attacker, hitId, attackPos, param, type);
    if (AcceptsHit(attacker, type)) return MonsterHuman::Hit(attacker, hitId, attackPos, param, type);
    // A refused hit goes no further, so its parameter object is given back here. The InPool test
    // keeps one already returned from being freed twice.
    if (param && !param->InPool) Pool::Free(param);
    return 0;
}

void MonsterHostage::OnEnterDie(EDamageType type) {
    HOTFIX(MonsterHostage, OnEnterDie, type);
    MonsterHuman::OnEnterDie(type);
    Mission* mission = Mission::ActiveMission();
    if (!mission) return;
    // The PVP mode counts hostages in its own score.
    if (::MissionDeploy* row = mission->MissionDeploy(); row && row->SceneType == ESceneType::PVP) return;
    Param* p = Params();
    // Without a Param the factor is 0, so the reward is 0 and the tip shows that amount.
    const int64_t reward = Reward(p ? p->GoldPer : 0.0f);
    Creature* hero = GamePlayer::ActiveCharacter();
    if (type == EDamageType::SelfDie) {
        // Rescued: the gold lands in front of the hero (without a hero there is nobody to pay).
        if (!hero) return;
        const engine::Vector3 at = hero->Center() + hero->GetTransform()->Forward() * DropAhead;
        mission->DropItemStreamer()->EnterChunk(DropItemData::NewDropData(GoldItemId, at, reward, 1, DropYaw));
        UiHurtNumberX::CreateBuffTips(hero, Tip(RescueTip, reward), RescueTipColor, 0, 0);
        return;
    }
    // The loss is booked as negative gold: a reward of 249 adds -249. Unlike the rescue, this does
    // not wait for a hero to exist.
    mission->DropMgr()->AddMonsterGold(-reward);
    UiHurtNumberX::CreateBuffTips(hero, Tip(KilledTip, reward), KilledTipColor, 0, 0);
}
