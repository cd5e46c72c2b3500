#pragma once
// The base of every shop pane (goods, diamonds for an ad, store products, sales packs):
// the shop list row it shows and the two operations the shop page and the shop window
// drive. Each pane's static Show builds it at once under a parent:
//
//   UiShopGridBase* pane = UiShopContainer::Show(shopId, grid);   // refreshed, or null
//   pane->SetTitleActive(false);                                  // inside the window
//
// Main thread only.

#include <cstdint>

#include "game/ui/framework/XUI_Instance.h"

class ShopListDeploy;

namespace engine {
class Transform;
}

class UiShopGridBase : public XUI_Instance {
    ENGINE_COMPONENT(UiShopGridBase, XUI_Instance)
public:
    // The shop list row shown; set by Refresh.
    int32_t ShopId = 0;

    // Rebuilds the pane for that shop.
    virtual void Refresh(int32_t shopId) = 0;
    // Shows or hides the pane's title bar.
    virtual void SetTitleActive(bool b) = 0;

    // The help button's action: the help page the row names, when it is one of the
    // registered help pages (the name comes from a table, which an update may replace:
    // any other view is refused with a log line). A row without a name opens nothing.
    static void OpenHelp(const ShopListDeploy* row);

protected:
    UiShopGridBase() = default;
    // Creates the pane of type T at once, parents it (local values kept) as the last
    // child of parent and refreshes it; null (logged) when it cannot be made.
    template <class T>
    static T* ShowPane(int32_t shopId, engine::Transform* parent) {
        T* pane = XUI_Manager::ImmediatelyShow<T>();
        if (!Place(pane, parent)) return nullptr;
        pane->Refresh(shopId);
        return pane;
    }
    static bool Place(UiShopGridBase* pane, engine::Transform* parent);
};
