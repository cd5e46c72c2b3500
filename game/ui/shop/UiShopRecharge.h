#pragma once
// The store pane: the store's plain products, each with the store's price text; a tap
// starts the purchase (the purchase flow grants and shows what was bought).
//
//   UiShopRecharge::Show(4, grid);
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progress/ShopData.h"
#include "game/ui/shop/UiShopGridBase.h"

#include "game/ui/shop/UiShopIcon.h"
class XUI_Button;
class XUI_Text;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class UiShopRechargeBind : public engine::Component {
    ENGINE_COMPONENT(UiShopRechargeBind, engine::Component)
public:
    engine::Ref<engine::GameObject> TitleContainer;
    engine::Ref<engine::Transform> Grid;
    engine::Ref<XUI_Text> Title;
    engine::Ref<XUI_Button> BtnHelp;
};

class UiShopRecharge : public UiShopGridBase {
    ENGINE_COMPONENT(UiShopRecharge, UiShopGridBase)
public:
    static UiShopRecharge* Show(int32_t shopId, engine::Transform* parent);

    void Refresh(int32_t shopId) override;
    void SetTitleActive(bool b) override;
    void OnClickShopItem(const std::shared_ptr<ShopItemData>& data);
    void OnClickHelp();
    void DestroyAllIcons();

    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;

    UiShopRechargeBind* Bind() const { return _uiBind.Get(); }
    const std::vector<engine::Ref<UiShopIcon>>& Icons() const { return _shopIconList; }

private:
    engine::Ref<UiShopRechargeBind> _uiBind;
    std::vector<engine::Ref<UiShopIcon>> _shopIconList;
};
