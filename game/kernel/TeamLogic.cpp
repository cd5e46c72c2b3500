/*
 * Loads a four-by-four matrix of team rules once, at construction, and answers damage questions
 * from it by team number.
 */
#include "game/kernel/TeamLogic.h"

#include "engine/script/Hotfix.h"
#include "game/config/AttrConstDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEntity.h"

TeamLogic::TeamLogic() {
    TableT<TeamLogicRuleDeploy> table = TableMgr::GetTable<TeamLogicRuleDeploy>();
    if (!table) {
        Dbg::LogError("TeamLogic: the team rule table is missing");
        return;
    }
    for (TeamLogicRuleDeploy* row : table) {
        // Skipped or absent rows stay all zero, which forbids damage; of two rows with one
        // TypeInt, the later wins.
        if (!row || row->TypeInt < 0 || row->TypeInt >= 4) continue;
        // The column order must match the numeric values of TeamType, because GetDamageRule
        // indexes with them.
        rules_[static_cast<size_t>(row->TypeInt)] = {row->Monster, row->Other, row->Self, row->EnemyPlayer};
    }
}

bool TeamLogic::GetDamageRule(const GameEntity* attacker, const GameEntity* entity) const {
    HOTFIX(TeamLogic, GetDamageRule, attacker, entity);
    if (!attacker) return true;
    if (!entity) return false;
    const auto a = static_cast<size_t>(attacker->TeamType);
    const auto e = static_cast<size_t>(entity->TeamType);
    // A negative team number becomes a huge size_t, so this one test covers both ends.
    if (a >= 4 || e >= 4) return false;
    return rules_[a][e] == 1;
}
