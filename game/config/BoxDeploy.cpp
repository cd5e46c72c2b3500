/*
 * Binds the columns of the three box tables to their record fields, and answers how many seconds
 * belong to a given index of the main box. That answer combines two columns: the pairs in
 * specialFreeSec override the general RecoveryFreeSec.
 */
#include "game/config/BoxDeploy.h"

#include "engine/script/Hotfix.h"

ENGINE_REGISTER(MainBoxDeploy) {
    r.Field("id", &MainBoxDeploy::id);
    r.Field("specialFreeSec", &MainBoxDeploy::specialFreeSec);
    r.Field("RecoveryFreeSec", &MainBoxDeploy::RecoveryFreeSec);
    r.Field("RewardItems", &MainBoxDeploy::RewardItems);
    r.Field("RandomItemIdPool", &MainBoxDeploy::RandomItemIdPool);
    r.Field("BaseItemCount", &MainBoxDeploy::BaseItemCount);
    r.Field("Desc", &MainBoxDeploy::Desc);
    r.Field("VipItemPool", &MainBoxDeploy::VipItemPool);
    r.Field("vipItemNum", &MainBoxDeploy::vipItemNum);
}

ENGINE_REGISTER(BoxDeploy) {
    r.Field("id", &BoxDeploy::id);
    r.Field("Name", &BoxDeploy::Name);
    r.Field("Icon", &BoxDeploy::Icon);
    r.Field("IconBg", &BoxDeploy::IconBg);
    r.Field("GiveItemId", &BoxDeploy::GiveItemId);
    r.Field("GiveItemCount", &BoxDeploy::GiveItemCount);
    r.Field("ItemIdPool", &BoxDeploy::ItemIdPool);
    r.Field("BaseItemCount", &BoxDeploy::BaseItemCount);
    r.Field("OpenEffect", &BoxDeploy::OpenEffect);
    r.Field("CurrencyId", &BoxDeploy::CurrencyId);
    r.Field("CurrencyCount", &BoxDeploy::CurrencyCount);
    r.Field("Desc", &BoxDeploy::Desc);
}

ENGINE_REGISTER(DelayedBoxSpeedUpDeploy) {
    r.Field("id", &DelayedBoxSpeedUpDeploy::id);
    r.Field("count", &DelayedBoxSpeedUpDeploy::count);
    r.Field("timeAmount", &DelayedBoxSpeedUpDeploy::timeAmount);
}

// Scans the pairs in column order, so with duplicate indexes the earlier pair wins. With
// specialFreeSec [[1, 60], [2, 300]] and RecoveryFreeSec 3600, index 2 gives 300 and index 3 gives
// 3600.
int32_t MainBoxDeploy::GetSecByIndex(int32_t index) const {
    HOTFIX(MainBoxDeploy, GetSecByIndex, index);
    // An absent column has no pairs; a pair shorter than two numbers is skipped.
    for (const std::vector<int32_t>& pair : specialFreeSec)
        if (pair.size() >= 2 && pair[0] == index) return pair[1];
    // Also reached when the column is empty or its matching pair is too short.
    return RecoveryFreeSec;
}
