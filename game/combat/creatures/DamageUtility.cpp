/*
 * Turns a record's attack value into final damage in a fixed chain, where each step works on the
 * result of the one before, so reordering steps changes the numbers. Both creatures' triggers feed
 * into it, and each stage is copied to DebugMain. The result is returned, while hp and shield are
 * left alone.
 */
#include "game/combat/creatures/DamageUtility.h"

#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/config/AttrConstDeploy.h"
#include "game/devtools/DebugMain.h"

int64_t DamageUtility::Compute(Creature* victim, Creature* attacker, DamageParam* param, EDamageType type) {
    HOTFIX_STATIC(DamageUtility, Compute, victim, attacker, param, type);
    FightTriggerMgr* atk = attacker->Trigger();
    double v = static_cast<double>(param->AtkValue);
    DebugMain::LastHurtValue = v;
    const float f = param->DamageFactor();
    DebugMain::LastDamageFactor = f;
    v = v * f;
    // The trigger sees whole damage, but v keeps its fraction: 105 at factor 1.5 is passed as 157
    // and stays 157.5.
    const int64_t add = atk->OnCheckAddDamage(engine::TruncToI64(v), param, victim);
    v = v + static_cast<double>(add);
    DebugMain::LastHitNoReduceDmg = v;
    if (victim->CreatureType == CreatureType::Character) {
        const float h = victim->AttrMgr()->GetCurHpPresent();
        // m is zero or negative for h up to 1: each 0.02 of missing hp takes off 1 percent. At h =
        // 0.5 m is about -0.25, so 100 becomes about 75.
        const float m = ((1.0f - h) / -0.02f) * 0.01f;
        v = v + v * m;
    }
    const int64_t r = victim->AttrMgr()->GetReduceDmg();
    DebugMain::LastHitReduceDmg = static_cast<double>(r);
    const double p = victim->Trigger()->OnCalcReduceDmgPercent(param);
    DebugMain::LastHitBuffReduce = p;
    // The percentage applies to v before the flat part is taken off: v = 100, p = 0.2 and r = 10
    // give minus = 30 and leave 70.
    const double minus = v * p + static_cast<double>(r);
    DebugMain::LastHitMinusDamage = minus;
    v = v - minus;
    if (v < 0) v = 0;
    DebugMain::LastHitCirtRate = 0;
    DebugMain::LastHitCirt = 0;
    DebugMain::LastHitCirtDamage = 0;
    param->IsCirt = false;
    const bool canTrigger = FightTriggerMgr::CheckCanTrigger(param->DamageType);
    if (canTrigger) {
        const float wr = atk->OnCalcWordCritRate();
        const float wf = atk->OnCalcWordCirtDamageFactor();
        // The random draw happens only when both values are positive.
        if (wr > 0 && wf > 0) {
            const float u = engine::Random::Value();
            if (u <= wr) {
                param->HurtNumberIconItemId = atk->OnGetWordCirtItemId();
                param->IsCirt = true;
                DebugMain::LastHitCirtRate = wr;
                DebugMain::LastHitCirt = 1;
                v = v * wf;
                DebugMain::LastHitCirtDamage = wf;
            }
        }
    }
    // Reached only if the first critical did not land, so the two factors never multiply together.
    if (!param->IsCirt && canTrigger) {
        const float cr = atk->OnCalcCritRate();
        const float u = engine::Random::Value();
        if (u <= cr) {
            const AttrConstDeploy* row = AttrConstDeploy::Inst();
            const float cf = atk->OnCalcCritDamage() + (row ? row->CirtDamage : 0.0f);
            DebugMain::LastHitCirtRate = cr;
            DebugMain::LastHitCirt = 1;
            v = v * cf;
            DebugMain::LastHitCirtDamage = cf;
            param->IsCirt = true;
        }
    }
    if (v < 0) v = 0;
    DebugMain::LastHurtResult = v;
    return engine::TruncToI64(v);
}
