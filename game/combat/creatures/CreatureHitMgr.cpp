/*
 * Takes a hit from refusal through damage and reactions to a possible death, with one DamageParam
 * carrying the data between the steps and the hooks. The dying flag is the shared state: LogicDie
 * sets it, and from then on hits and further deaths are turned away until Reset or Reborn clears
 * it. Hits reach LogicDie through CheckEnterDie, where a hook may still save the creature; SelfDie
 * and DirectDie go there straight.
 */
#include "game/combat/creatures/CreatureHitMgr.h"

#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/CreatureHit.h"
#include "game/combat/creatures/CreatureSfxMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/missions/Mission.h"
#include "game/modes/EndlessMgr.h"
#include "game/platform/BattleLogMgr.h"
#include "game/ui/battle/UiHurtNumberX.h"

// Returns the hp plus shield lost, or 0 for a refused hit. The attacker and the record are used
// without a null check, so callers must supply both.
float CreatureHitMgr::Hit(Creature* attacker, int32_t hitId, const engine::Vector3& attackPos, DamageParam* damageParam,
                          EDamageType damageType) {
    HOTFIX(CreatureHitMgr, Hit, attacker, hitId, attackPos, damageParam, damageType);
    if (_master->InCache) return 0;
    if (Mission* mission = Mission::ActiveMission(); mission && mission->MissionFinished()) return 0;
    if (_inDie) return 0;
    // Runs before the record is stamped, so the hook must take type and position from its
    // arguments, not from the record.
    if (_master->Trigger()->BeforeHitMe(attacker, attackPos, damageParam, damageType)) return 0;
    damageParam->DamageType = damageType;
    damageParam->AttackPos = attackPos;
    damageParam->HitId = hitId;
    // LogicHit stops after the number for a cure, so a record that last served a heal would
    // otherwise skip the hit reactions.
    damageParam->IsCure = false;
    // Comes before CalcHpLost so that what the attacker's hook changes in the record can still
    // count in the damage.
    if (FightTriggerMgr::CheckCanTrigger(damageParam->DamageType))
        attacker->Trigger()->BeforeMakeDamage(_master, damageParam);
    CreatureAttrMgr* attr = _master->AttrMgr();
    const int64_t lost = attr->CalcHpLost(damageParam, damageType, attacker);
    // The death position (the centre for a hit without position) only matters at 0 hp.
    const engine::Vector3 diePos = attackPos == engine::Vector3::Zero && attr->IsZeroHp()
                                       ? _master->GetCommonSlot(CommonSlot::Center)->Position()
                                       : attackPos;
    // Must precede CheckEnterDie: LogicHit returns at once in the dying state, and a killing hit
    // would lose its number, sound and AttackEnemy call.
    LogicHit(damageParam, attacker);
    if (damageType == EDamageType::Grenades && _master->CheckIsSelf()) BattleLogMgr::OnGrenadeHit();
    MakeVertigoDamage(damageParam);
    CheckEnterDie(attacker, hitId, diePos, damageParam, damageType);
    if (FightTriggerMgr::CheckCanTrigger(damageParam->DamageType))
        attacker->Trigger()->AfterMakeDamage(_master, damageParam);
    return static_cast<float>(lost);
}

void CreatureHitMgr::LogicHit(DamageParam* damageParam, Creature* attacker) {
    HOTFIX(CreatureHitMgr, LogicHit, damageParam, attacker);
    if (_inDie) return;
    if (!damageParam->DisableHurtNum)
        UiHurtNumberX::CreateHurtNumber(_master, _master->GetCommonSlot(CommonSlot::Center)->Position(), damageParam);
    if (damageParam->InstantKill) {
        EndlessMgr::OnInstantKill();
        // Replaces the id before DoCreatureHit reads it from the record.
        if (damageParam->InstantKillHitId >= 1) damageParam->HitId = damageParam->InstantKillHitId;
    }
    if (damageParam->IsCure) return;
    DoCreatureHit(damageParam, attacker);
    _master->AfterHit(attacker, damageParam);
    _master->SfxMgr()->PlayHitSound();
    attacker->AttackEnemy(_master, damageParam);
}

void CreatureHitMgr::DoCreatureHit(DamageParam* hurtInfo, Creature* attacker) {
    HOTFIX(CreatureHitMgr, DoCreatureHit, hurtInfo, attacker);
    // Limits only the visible effect; AfterHit, the sound and AttackEnemy still run for each hit.
    if (!_creatureHitInterval.NextTime()) return;
    if (_master->ImmuneMgr()->Has(EImmuneState::Hit) || hurtInfo->HitId < 1) return;
    CreatureHit::PlayHit(hurtInfo->HitId, _master, attacker, hurtInfo->DamageType, hurtInfo->AttackPos);
}

void CreatureHitMgr::MakeVertigoDamage(DamageParam* damageParam) {
    HOTFIX(CreatureHitMgr, MakeVertigoDamage, damageParam);
    const int64_t value = damageParam->HitHead ? damageParam->HeadVertigo : damageParam->BodyVertigo;
    _master->AttrMgr()->OnAddVertigo(value, damageParam->VertigoTime);
}

void CreatureHitMgr::CheckEnterDie(Creature* attacker, int32_t hitId, std::optional<engine::Vector3> atkPos,
                                   DamageParam* damageParam, EDamageType damageType) {
    HOTFIX(CreatureHitMgr, CheckEnterDie, attacker, hitId, atkPos, damageParam, damageType);
    CreatureAttrMgr* attr = _master->AttrMgr();
    if (!attr->IsZeroHp()) return;
    if (_master->Trigger()->OnCheckUnDead()) {
        // The hook may have restored hp itself; the 1 hp is given only if it did not.
        if (attr->IsZeroHp()) {
            attr->CureHp(1, _master, false, false, 0, std::nullopt);
            // A heal bonus of -100 % or less heals nothing: the save still keeps 1 hp.
            if (attr->IsZeroHp()) attr->SetHpOne();
        }
        return;
    }
    LogicDie(attacker, hitId, atkPos.value_or(engine::Vector3::Zero), damageParam, damageType, false, false);
}

void CreatureHitMgr::LogicDie(Creature* attacker, int32_t dieHitId, const engine::Vector3& attackPos,
                              DamageParam* damageParam, EDamageType damageType, bool banHit, bool fromWaveEnd) {
    HOTFIX(CreatureHitMgr, LogicDie, attacker, dieHitId, attackPos, damageParam, damageType, banHit, fromWaveEnd);
    if (_inDie) return;
    _killer = attacker;
    // Set before the reactions and hooks run, so a death they trigger on this creature returns at
    // the check above instead of running twice.
    _inDie = true;
    if (CreatureDeploy* row = _master->Deploy(); row && row->lockCreatureDieId >= 1) dieHitId = row->lockCreatureDieId;
    // Comes after the row's locked id so that it wins: id 5 with lock 7 becomes 7, but 0 with
    // banHit or at a wave end.
    if (banHit || fromWaveEnd) dieHitId = 0;
    CreatureHit::PlayDie(dieHitId, _master, attacker, damageType, attackPos);
    if (fromWaveEnd) _master->OnWaveEndDie();
    _master->OnEnterDie(damageType);
    // SelfDie and DirectDie pass no record, so neither reports a kill.
    if (damageType != EDamageType::SelfDie && engine::IsAlive(attacker) && damageParam)
        attacker->Kill(_master, damageParam, damageType);
}

void CreatureHitMgr::SelfDie(int32_t dieId, bool banHit, bool fromWaveEnd) {
    HOTFIX(CreatureHitMgr, SelfDie, dieId, banHit, fromWaveEnd);
    if (_master->InCache || _inDie) return;
    // Sets hp directly, past the shield and the OnCheckUnDead save, so this death cannot be
    // prevented by them.
    _master->AttrMgr()->SetHpZero();
    LogicDie(_master, dieId, engine::Vector3::Zero, nullptr, EDamageType::SelfDie, banHit, fromWaveEnd);
}

void CreatureHitMgr::DirectDie(EDamageType damageType, bool banHitEffect) {
    HOTFIX(CreatureHitMgr, DirectDie, damageType, banHitEffect);
    if (_master->InCache || _inDie) return;
    _master->AttrMgr()->SetHpZero();
    // Starts from id 0, yet the row's locked id can still replace it unless banHitEffect is set.
    LogicDie(_master, 0, engine::Vector3::Zero, nullptr, damageType, banHitEffect, false);
}

void CreatureHitMgr::Reset() {
    HOTFIX(CreatureHitMgr, Reset);
    _inDie = false;
    // Unlike Reborn, which keeps the last killer, this forgets it too.
    _killer.Reset();
}
