/*
 * Binds the columns of three rule tables to their record fields and gives the two single-row
 * tables a direct accessor. Each accessor asks TableMgr again on every call and keeps no pointer
 * here.
 */
#include "game/config/AttrConstDeploy.h"

#include "engine/script/Hotfix.h"
#include "game/config/TableMgr.h"

ENGINE_REGISTER(AttrConstDeploy) {
    r.Field("id", &AttrConstDeploy::id);
    r.Field("CirtDamage", &AttrConstDeploy::CirtDamage);
}

ENGINE_REGISTER(FightNumberDeploy) {
    r.Field("id", &FightNumberDeploy::id);
    r.Field("HpScore", &FightNumberDeploy::HpScore);
    r.Field("ReduceScore", &FightNumberDeploy::ReduceScore);
    r.Field("AtkScore", &FightNumberDeploy::AtkScore);
    r.Field("NormalHpDivAtk", &FightNumberDeploy::NormalHpDivAtk);
}

// Unlike the other two records, this one has no fixed-row accessor: the table holds one row per
// attacking team, so the caller has to choose the row.
ENGINE_REGISTER(TeamLogicRuleDeploy) {
    r.Field("TypeInt", &TeamLogicRuleDeploy::TypeInt);
    r.Field("Monster", &TeamLogicRuleDeploy::Monster);
    r.Field("Other", &TeamLogicRuleDeploy::Other);
    r.Field("Self", &TeamLogicRuleDeploy::Self);
    r.Field("EnemyPlayer", &TeamLogicRuleDeploy::EnemyPlayer);
}

AttrConstDeploy* AttrConstDeploy::Inst() {
    HOTFIX_STATIC(AttrConstDeploy, Inst);
    return TableMgr::GetDeploy<AttrConstDeploy>(1);
}

FightNumberDeploy* FightNumberDeploy::Deploy() {
    HOTFIX_STATIC(FightNumberDeploy, Deploy);
    return TableMgr::GetDeploy<FightNumberDeploy>(1);
}
