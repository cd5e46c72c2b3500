#include "game/ui/modes/UiSeasonReward.h"

#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(UiSeasonReward) {}

void UiSeasonReward::Show(int32_t seasonId, int32_t myRank, engine::Transform* parent,
                          std::function<void(UiSeasonReward*)> callBack) {
    HOTFIX_STATIC(UiSeasonReward, Show, seasonId, myRank, parent, callBack);
}
