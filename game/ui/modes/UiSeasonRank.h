#pragma once
// The season window's rank page, as far as the window opens it: a view type and its show,
// which opens nothing until the season screens build the page.

#include <cstdint>
#include <functional>
#include <vector>

#include "game/progress/RankListItemData.h"
#include "game/ui/framework/XUI_Instance.h"

namespace engine {
class Transform;
}

class UiSeasonRank : public XUI_Instance {
    ENGINE_COMPONENT(UiSeasonRank, XUI_Instance)
public:
    static void Show(int32_t seasonId, int32_t myRank, const std::vector<RankListItemData>& rankList,
                     engine::Transform* parent, std::function<void(UiSeasonRank*)> callBack);
};
