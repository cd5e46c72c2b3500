#pragma once
// The season window's reward page, as far as the window opens it: a view type and its
// show, which opens nothing until the season screens build the page.

#include <cstdint>
#include <functional>

#include "game/ui/framework/XUI_Instance.h"

namespace engine {
class Transform;
}

class UiSeasonReward : public XUI_Instance {
    ENGINE_COMPONENT(UiSeasonReward, XUI_Instance)
public:
    static void Show(int32_t seasonId, int32_t myRank, engine::Transform* parent,
                     std::function<void(UiSeasonReward*)> callBack);
};
