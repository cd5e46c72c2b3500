#pragma once
// The get-stronger screen after a street mission that was not passed in full: one link per
// row of the link table, each back to the main city and then on to its destination, and a
// close button back to the city without a jump. Opening it queues the lost-mission guide
// for the main city and counts the loss for the shop's timed offers.
//
//   UIMissionEndLink::Show(missionId);  // InShow, paused (Dead) until the screen closes
//
// InShow is set before the view exists and cleared when its object is destroyed;
// GameWorld::InBattle is false while it is set.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/storage/LockDataMgr.h"
#include "game/ui/framework/XUI_Instance.h"

class UiItemDropIconBind;
class XUI_Button;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The widgets of the screen's template.
class UIMissionEndLinkBind : public engine::Component {
    ENGINE_COMPONENT(UIMissionEndLinkBind, engine::Component)
public:
    // The template of one link (carries a UiItemDropIconBind); hidden in the template.
    engine::Ref<engine::GameObject> Prefab;
    engine::Ref<XUI_Button> BtnClose;
    // The layout node that holds the links.
    engine::Ref<engine::Transform> Grid;
};

class UIMissionEndLink : public XUI_Instance {
    ENGINE_COMPONENT(UIMissionEndLink, XUI_Instance)
public:
    static inline bool InShow = false;
    static constexpr const char* AnchorPrefix = "MISSIONENDLINK_ITEM_";

    static void Show(int32_t missionId);
    // Builds the links of the table, queues the lost-mission guide, counts the loss.
    void Refresh(int32_t missionId);
    void DestroyItems();
    // Closes the screen and returns to the main city, then jumps to e there (None: no jump).
    void BackToCity(EGoto e);

    const std::vector<engine::Ref<UiItemDropIconBind>>& Items() const { return _items; }
    UIMissionEndLinkBind* Bind() const { return _bind.Get(); }

    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;
    void OnDestroyed() override;

private:
    void OnClickClose();

    engine::Ref<UIMissionEndLinkBind> _bind;
    std::vector<engine::Ref<UiItemDropIconBind>> _items;
};
