/*
 * Answers lookups on the ad table by ad type or by load batch, reaching the rows through TableMgr
 * on each call. GetId and GetScenarioId return copies of a row's strings, while GetDeploy and
 * GetBatch return pointers to records that the table owns, so callers must not delete them.
 */
#include "game/config/TypeToPlacement.h"

#include <set>

#include "engine/script/Hotfix.h"
#include "game/config/TableMgr.h"

ENGINE_REGISTER(TypeToPlacement) {
    r.Field("id", &TypeToPlacement::id);
    r.Field("AdPlacement", &TypeToPlacement::AdPlacement);
    r.Field("load_batch", &TypeToPlacement::load_batch);
    r.Field("scenario", &TypeToPlacement::scenario);
}

TypeToPlacement* TypeToPlacement::GetDeploy(int32_t id) {
    HOTFIX_STATIC(TypeToPlacement, GetDeploy, id);
    if (id <= 0) return nullptr;
    return TableMgr::GetDeploy<TypeToPlacement>(id);
}

std::string TypeToPlacement::GetId(int32_t adType) {
    HOTFIX_STATIC(TypeToPlacement, GetId, adType);
    const TypeToPlacement* row = GetDeploy(adType);
    return row ? row->AdPlacement : std::string();
}

std::string TypeToPlacement::GetScenarioId(int32_t adType) {
    HOTFIX_STATIC(TypeToPlacement, GetScenarioId, adType);
    const TypeToPlacement* row = GetDeploy(adType);
    return row && !row->AdPlacement.empty() ? row->scenario : std::string();
}

std::vector<TypeToPlacement*> TypeToPlacement::GetBatch(int32_t batchNo, bool* ok) {
    HOTFIX_STATIC(TypeToPlacement, GetBatch, batchNo, ok);
    if (ok) *ok = false;
    std::vector<TypeToPlacement*> rows;
    if (batchNo <= 0) return rows;
    TableT<TypeToPlacement> table = TableMgr::GetTable<TypeToPlacement>();
    if (!table) return rows;
    // From here on the call succeeds, even when no row matches the batch.
    if (ok) *ok = true;
    std::set<std::string> placements;
    for (TypeToPlacement* row : table) {
        if (!row || static_cast<int32_t>(row->load_batch) != batchNo) continue;
        // An empty AdPlacement takes part like any other value, so a batch yields at most one row
        // without a placement.
        if (placements.insert(row->AdPlacement).second) rows.push_back(row);
    }
    return rows;
}
