#include "game/ui/modes/UiSeasonTask.h"

#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(UiSeasonTask) {}

void UiSeasonTask::Show(int32_t seasonId, int32_t taskIndex, UiSeasonView* seasonMain, engine::Transform* parent,
                        std::function<void(UiSeasonTask*)> callBack) {
    HOTFIX_STATIC(UiSeasonTask, Show, seasonId, taskIndex, seasonMain, parent, callBack);
}
