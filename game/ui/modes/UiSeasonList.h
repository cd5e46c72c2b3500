#pragma once
// The Fight tab's season panel: one button per open season, rebuilt whenever the season
// list is ("SeasonRefreshed").
//
//   UiSeasonList::Show(anchor);     // when the Fight tab's view is made
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/framework/XUI_Instance.h"

class UiSeasonListItem;
namespace engine {
class Transform;
}

class UiSeasonListBind : public engine::Component {
    ENGINE_COMPONENT(UiSeasonListBind, engine::Component)
public:
    engine::Ref<engine::Transform> Grid;
};

class UiSeasonList : public XUI_Instance {
    ENGINE_COMPONENT(UiSeasonList, XUI_Instance)
public:
    static void Show(engine::Transform* parent);

    void Refresh();
    void OnSeasonRefreshed(const EventArg& arg);
    const std::vector<engine::Ref<UiSeasonListItem>>& Buttons() const { return btns; }

    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;
    void OnDestroyed() override;

private:
    void CloseItems();

    engine::Ref<UiSeasonListBind> bind_;
    std::vector<engine::Ref<UiSeasonListItem>> btns;
    // Counts rebuilds: an item that arrives for an earlier one is closed at once.
    int32_t _build = 0;
};
