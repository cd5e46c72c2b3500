#pragma once
// The season window's task page, as far as the window opens it: a view type and its show,
// which opens nothing until the season screens build the page.

#include <cstdint>
#include <functional>

#include "game/ui/framework/XUI_Instance.h"

class UiSeasonView;
namespace engine {
class Transform;
}

class UiSeasonTask : public XUI_Instance {
    ENGINE_COMPONENT(UiSeasonTask, XUI_Instance)
public:
    static void Show(int32_t seasonId, int32_t taskIndex, UiSeasonView* seasonMain, engine::Transform* parent,
                     std::function<void(UiSeasonTask*)> callBack);
};
