/*
 * Picks a random loading tip from a list of strings copied out of the tip table on the first call
 * and kept from then on.
 */
#include "game/config/LoadingTipDeploy.h"

#include <memory>

#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/script/Hotfix.h"
#include "game/config/TableMgr.h"

ENGINE_REGISTER(LoadingTipDeploy) {
    r.Field("id", &LoadingTipDeploy::id);
    r.Field("tip", &LoadingTipDeploy::tip);
}

namespace {
struct Tips {
    bool built = false;
    std::vector<std::string> _loadingStrs;
};
Tips& LoadingStrs() {
    static Tips tips;
    return tips;
}
}  // namespace

std::string LoadingTipDeploy::RandomOne() {
    HOTFIX_STATIC(LoadingTipDeploy, RandomOne);
    Tips& tips = LoadingStrs();
    if (!tips.built) {
        // Set before the loop and whatever the table holds, so an empty table is not read again.
        tips.built = true;
        for (LoadingTipDeploy* row : TableMgr::GetTable<LoadingTipDeploy>())
            if (row) tips._loadingStrs.push_back(row->tip);
    }
    if (tips._loadingStrs.empty()) return std::string();
    // Re-seeding affects every later draw from the global source, as it always did.
    engine::Random::InitState(static_cast<int32_t>(static_cast<uint32_t>(engine::DateTime::UtcNow().Ticks())));
    // The result is used directly as an index, so the upper bound has to be exclusive: three tips
    // allow 0, 1 and 2.
    int32_t i = engine::Random::Range(0, static_cast<int32_t>(tips._loadingStrs.size()));
    return tips._loadingStrs[static_cast<size_t>(i)];
}
