/*
 * Works as a two-step machine around each hit the carrier makes. BeforeMakeDamage records the
 * target and its health share and, if an earlier hit armed the buff, spends that on a kill roll;
 * AfterMakeDamage compares the health with the record and may arm the next hit. The two must
 * therefore run in that order for the same target. OnWaveStart switches on the scripted kills that
 * the roll falls back on when chance fails.
 */
#include "game/buffs/effects/BuffInstantDeathAttr.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Color.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/config/BuffDeploy.h"
#include "game/config/G.h"
#include "game/config/MissionDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/kernel/GameUtility.h"
#include "game/missions/Mission.h"
#include "game/presentation/EffectFactory.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/battle/UiHurtNumberX.h"

ENGINE_REGISTER(BuffInstantDeathAttr) { r.Nested<BuffInstantDeathAttr::Param>(); }
ENGINE_REGISTER(BuffInstantDeathAttr::Param) {
    r.Field("Prob", &BuffInstantDeathAttr::Param::Prob);
    r.Field("Effect", &BuffInstantDeathAttr::Param::Effect);
    r.Field("HitId", &BuffInstantDeathAttr::Param::HitId);
    r.Field("DisableHurtNum", &BuffInstantDeathAttr::Param::DisableHurtNum);
}

std::string BuffInstantDeathAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                 int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffInstantDeathAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    return buffDeploy ? buffDeploy->desc : std::string();
}

void BuffInstantDeathAttr::SetExtraParam() {
    HOTFIX(BuffInstantDeathAttr, SetExtraParam);
    float v = 0;
    if (ReadDynamicParam(EBuffAttrParam::Prob, v)) EditParams<Param>().Prob = v;
}

void BuffInstantDeathAttr::BeforeStart() {
    HOTFIX(BuffInstantDeathAttr, BeforeStart);
    Param* p = ParamsAs<Param>();
    // No effect name means nothing to load ahead.
    if (!p || p->Effect.empty()) return;
    // Loaded once before the first kill; the copy itself is not wanted.
    EffectFactory::CreateEffect(
        p->Effect, [](Effect* effect) { EffectFactory::DestroyEffect(effect, 0); }, false, std::nullopt, false);
}

void BuffInstantDeathAttr::AfterMakeDamage(Creature* beHitter, DamageParam* damageParam) {
    HOTFIX(BuffInstantDeathAttr, AfterMakeDamage, beHitter, damageParam);
    Creature* last = _hitMonster.Get();
    // The record belongs to another target or the target is gone, so the health shares cannot be
    // compared; the buff is disarmed instead.
    if (!last || last != beHitter) {
        _bCanCalc = false;
        return;
    }
    if (_bCanCalc) return;
    const float after = beHitter->AttrMgr()->GetCurHpPresent();
    int32_t range = 0;
    // The highest threshold wins and one hit arms once: a drop from 100 % to 20 % gives range 1,
    // not 3, while 65 % to 25 % gives range 2. The earlier share must be at or above the
    // threshold, so staying below it does not arm again.
    if (after < 1.0f && _beforeHitHp >= 1.0f) range = 1;
    else if (after < 0.6f && _beforeHitHp >= 0.6f) range = 2;
    else if (after < 0.3f && _beforeHitHp >= 0.3f) range = 3;
    if (range == 0) return;
    _bCanCalc = true;
    // Kept until the next arming, because CheckPseudoRandomKill reads it during the following hit.
    _rangeIndex = range;
}

void BuffInstantDeathAttr::BeforeMakeDamage(Creature* beHitter, DamageParam* damageParam) {
    HOTFIX(BuffInstantDeathAttr, BeforeMakeDamage, beHitter, damageParam);
    if (!beHitter) return;
    _hitMonster = beHitter;
    // Taken before the damage lands; AfterMakeDamage has no other source for the old share.
    _beforeHitHp = beHitter->AttrMgr()->GetCurHpPresent();
    auto* monster = dynamic_cast<MonsterBase*>(beHitter);
    if (monster && monster->IsIntensity(MonsterIntensity::Boss, true)) {
        _bCanCalc = false;
        return;
    }
    if (!_bCanCalc) return;
    // Spent before the roll, so a failed roll uses up the arming too. AfterMakeDamage can then arm
    // again from this same hit if it crosses a threshold.
    _bCanCalc = false;
    Param* p = ParamsAs<Param>();
    if (!p || !damageParam) return;
    // The order matters: the scripted checks run only when the chance roll fails, so a lucky kill
    // leaves the one-time guarantees unspent.
    const bool kill = engine::Random::Value() < p->Prob || CheckPseudoRandomKill(beHitter) ||
                      CheckPseudoRandomKillInWave1();
    if (!kill) return;
    damageParam->InstantKill = true;
    damageParam->DisableHurtNum = true;
    damageParam->InstantKillHitId = p->HitId;
    // The param's DisableHurtNum decides only about this tip; the number of the hit itself is
    // already switched off above.
    if (p->DisableHurtNum == 0) UiHurtNumberX::CreateBuffTips(beHitter, G::R("天谴"), engine::Color::Yellow, 0, 0);
    if (!p->Effect.empty()) GameUtility::PlayGroundEffect(beHitter->GetTransform()->Position(), p->Effect);
}

bool BuffInstantDeathAttr::CheckPseudoRandomKill(Creature* victim) {
    HOTFIX(BuffInstantDeathAttr, CheckPseudoRandomKill, victim);
    if (!bPseudoRandom) return false;
    auto* monster = dynamic_cast<MonsterBase*>(victim);
    const int32_t id = monster && monster->Deploy() ? monster->Deploy()->id : 0;
    engine::Log::Info("monsterId" + std::to_string(id));
    if (id == 1026) return true;
    // This row is guaranteed only when the arming came from the 30 % threshold.
    if (id == 132) return _rangeIndex == 3;
    // One guaranteed kill for this row; OnWaveStart resets the count when it switches the script
    // on.
    if (id == 131 && _131kill == 0) {
        _131kill = 1;
        return true;
    }
    return false;
}

bool BuffInstantDeathAttr::CheckPseudoRandomKillInWave1() {
    HOTFIX(BuffInstantDeathAttr, CheckPseudoRandomKillInWave1);
    if (!bPseudoRandomFirstInWave1) return false;
    // Cleared on first use, so one armed hit gets the guarantee and later ones depend on chance.
    bPseudoRandomFirstInWave1 = false;
    return true;
}

void BuffInstantDeathAttr::OnWaveStart(int32_t waveId) {
    HOTFIX(BuffInstantDeathAttr, OnWaveStart, waveId);
    Mission* mission = Mission::ActiveMission();
    const int32_t m = mission && mission->MissionDeploy() ? mission->MissionDeploy()->id : 0;
    using Flag = PlayerDataMgr::EOnceLifeFlag;
    if (waveId == 7 && m == 2 && !PlayerDataMgr::GetOnceLifeFlag(Flag::InstantDeath)) {
        // The profile flag is set when the wave starts, not when a kill happens, so replaying the
        // wave does not bring the guarantee back.
        PlayerDataMgr::SetOnceLifeFlag(Flag::InstantDeath);
        _131kill = 0;
        bPseudoRandom = true;
        return;
    }
    // Any other wave start ends the wave 7 script, including a wave 7 whose flag is already set.
    bPseudoRandom = false;
    if (waveId == 1 && m == 2 && !PlayerDataMgr::GetOnceLifeFlag(Flag::InstantDeath2_1)) {
        PlayerDataMgr::SetOnceLifeFlag(Flag::InstantDeath2_1);
        bPseudoRandomFirstInWave1 = true;
    } else {
        bPseudoRandomFirstInWave1 = false;
    }
}
