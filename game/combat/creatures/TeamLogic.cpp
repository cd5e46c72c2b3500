/*
 * Copies the team rule table into a square matrix, so that a damage check needs two indexes and no
 * table lookup. The constructor calls Init, which walks the rows by team number and finds the
 * columns through kTeamNames. GetDamageRule then only reads the matrix.
 */
#include "game/combat/creatures/TeamLogic.h"

#include <string>
#include <utility>

#include "engine/core/Fields.h"
#include "engine/script/Hotfix.h"
#include "game/combat/entities/GameEntity.h"
#include "game/config/AttrConstDeploy.h"
#include "game/config/Table.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"

namespace {

// The names of the TeamType values, which are the table's column names.
const std::pair<int32_t, const char*> kTeamNames[] = {
    {static_cast<int32_t>(TeamType::Monster), "Monster"},
    {static_cast<int32_t>(TeamType::Other), "Other"},
    {static_cast<int32_t>(TeamType::Self), "Self"},
    {static_cast<int32_t>(TeamType::EnemyPlayer), "EnemyPlayer"},
};

// The cell of a row's column as an int; 0 when it is not a number.
int32_t CellValue(const Conditionable& row, const engine::FieldInfo& field) {
    // An int32_t column is read directly; other types go through TableKey's conversion.
    if (const int32_t* v = field.As<int32_t>(&row)) return *v;
    int32_t out = 0;
    TableKey::FromValue(*field.type, field.Ptr(&row)).ToInt32(out);
    return out;
}

}  // namespace

TeamLogic::TeamLogic() { Init(); }

void TeamLogic::Init() {
    HOTFIX(TeamLogic, Init);
    // Cleared first, so a missing table leaves no old rules behind and every check between two
    // entities is refused.
    _array.clear();
    std::shared_ptr<Table> table = TableMgr::GetTable(TeamLogicRuleDeploy::StaticType());
    if (!table) {
        Dbg::LogError("TeamLogic: the team rule table is missing");
        return;
    }
    const int32_t n = table->count();
    // The row count sets both dimensions, so row keys must run from 0 to n - 1. Cells start at 0,
    // which means no damage.
    _array.assign(static_cast<size_t>(n), std::vector<int32_t>(static_cast<size_t>(n), 0));
    for (int32_t i = 0; i < n; ++i) {
        const Conditionable* row = table->GetSection(TableKey(i));
        if (!row) {
            Dbg::LogError("TeamLogic: the team rule table has no row for team " + std::to_string(i));
            continue;
        }
        for (const auto& [k, name] : kTeamNames) {
            // A team value outside the matrix would write past the end of the row.
            if (k < 0 || k >= n) continue;
            const engine::FieldInfo* field = row->GetType().FindField(name);
            if (!field) continue;
            _array[static_cast<size_t>(i)][static_cast<size_t>(k)] = CellValue(*row, *field);
        }
    }
}

bool TeamLogic::GetDamageRule(const GameEntity* attacker, const GameEntity* target) const {
    HOTFIX(TeamLogic, GetDamageRule, attacker, target);
    if (!attacker) return true;
    if (!target) return false;
    const auto a = static_cast<size_t>(attacker->TeamType);
    const auto t = static_cast<size_t>(target->TeamType);
    // A negative team turns into a huge size_t in the casts above, so this test rejects it too.
    if (a >= _array.size() || t >= _array.size()) return false;
    // Only exactly 1 permits damage; a cell of 2 refuses it like 0.
    return _array[a][t] == 1;
}
