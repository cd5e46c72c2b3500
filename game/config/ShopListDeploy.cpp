/*
 * Ties the shop row classes to their table columns and gives a shop row lazy access to its own
 * item table. A row's TabUrl names a table below ui/shop/, which the two getters read either as
 * plain goods or as random-debris offers. Each getter keeps its result in the row, so later calls
 * skip the load.
 */
#include "game/config/ShopListDeploy.h"

#include "engine/script/Hotfix.h"
#include "game/config/TableDatabase.h"

ENGINE_REGISTER(ShopPoolCommonDeploy) {
    r.Field("id", &ShopPoolCommonDeploy::id);
    r.Field("GiveItemId", &ShopPoolCommonDeploy::GiveItemId);
    r.Field("GiveItemCount", &ShopPoolCommonDeploy::GiveItemCount);
    r.Field("NeedItemId", &ShopPoolCommonDeploy::NeedItemId);
    r.Field("NeedItemCount", &ShopPoolCommonDeploy::NeedItemCount);
}

ENGINE_REGISTER(ShopRandomDebrisDeploy) {
    r.Field("id", &ShopRandomDebrisDeploy::id);
    r.Field("Rarity", &ShopRandomDebrisDeploy::Rarity);
    r.Field("GiveCount", &ShopRandomDebrisDeploy::GiveCount);
    r.Field("NeedItemId", &ShopRandomDebrisDeploy::NeedItemId);
    r.Field("NeedItemCount", &ShopRandomDebrisDeploy::NeedItemCount);
    r.Field("AdBuy", &ShopRandomDebrisDeploy::AdBuy);
}

// These strings are matched against the header cells after TableDatabase::NormaliseName, so a
// string that differs from its column leaves the field at its default.
ENGINE_REGISTER(ShopListDeploy) {
    r.Field("id", &ShopListDeploy::id);
    r.Field("Sort", &ShopListDeploy::Sort);
    r.Field("Title", &ShopListDeploy::Title);
    r.Field("HelpClass", &ShopListDeploy::HelpClass);
    r.Field("TabUrl", &ShopListDeploy::TabUrl);
    r.Field("ShopType", &ShopListDeploy::ShopType);
}

ENGINE_REGISTER(ShopDiamondAdDeploy) {
    r.Field("id", &ShopDiamondAdDeploy::id);
    r.Field("DayCount", &ShopDiamondAdDeploy::DayCount);
    r.Field("GiveCount", &ShopDiamondAdDeploy::GiveCount);
}

TableT<ShopPoolCommonDeploy> ShopListDeploy::GetPoolTable() {
    HOTFIX(ShopListDeploy, GetPoolTable);
    // Without a name there is no table to ask for, so this returns before the loader is sent to
    // the bare folder.
    if (TabUrl.empty()) return {};
    if (!_poolTable) _poolTable = TableDatabase::Load<ShopPoolCommonDeploy>("ui/shop/" + TabUrl);
    return _poolTable;
}

TableT<ShopRandomDebrisDeploy> ShopListDeploy::GetRandomDebrisTable() {
    HOTFIX(ShopListDeploy, GetRandomDebrisTable);
    // An empty TabUrl asks for "ui/shop/", which does not exist: null, logged by the loader.
    if (!_randomDebrisTable) _randomDebrisTable = TableDatabase::Load<ShopRandomDebrisDeploy>("ui/shop/" + TabUrl);
    return _randomDebrisTable;
}
