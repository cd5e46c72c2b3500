#include "game/ui/modes/UiSeasonRank.h"

#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(UiSeasonRank) {}

void UiSeasonRank::Show(int32_t seasonId, int32_t myRank, const std::vector<RankListItemData>& rankList,
                        engine::Transform* parent, std::function<void(UiSeasonRank*)> callBack) {
    HOTFIX_STATIC(UiSeasonRank, Show, seasonId, myRank, rankList, parent, callBack);
}
