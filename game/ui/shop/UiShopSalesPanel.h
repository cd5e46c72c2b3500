#pragma once
// One sales pack of the sales carousel: the pack's items, one line each, joined by plus
// signs.
//
//   UiShopSalesPanel* panel = UiShopSalesPanel::Show(packRow, panelRoot);
//
// Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progress/ItemIconData.h"
#include "game/ui/framework/XUI_Instance.h"

class RechargeDeploy;
class RechargeShopSalesDeploy;
class XUI_Image;
class XUI_Text;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class UiShopSalesItemBind : public engine::Component {
    ENGINE_COMPONENT(UiShopSalesItemBind, engine::Component)
public:
    engine::Ref<XUI_Image> Rarity;
    engine::Ref<XUI_Image> Icon;
    engine::Ref<XUI_Image> Add;
    engine::Ref<XUI_Text> Count;
    engine::Ref<XUI_Text> Name;

    void Refresh(const ItemIconData& reward, bool isLast);
};

class UiShopSalesPanelBind : public engine::Component {
    ENGINE_COMPONENT(UiShopSalesPanelBind, engine::Component)
public:
    engine::Ref<engine::GameObject> Prefab;
    engine::Ref<engine::Transform> Grid;
};

class UiShopSalesPanel : public XUI_Instance {
    ENGINE_COMPONENT(UiShopSalesPanel, XUI_Instance)
public:
    static UiShopSalesPanel* Show(RechargeShopSalesDeploy* deploy, engine::Transform* parent);
    void Refresh(RechargeShopSalesDeploy* deploy);

    // The pack row and its purchase row; rows live as long as their tables.
    RechargeShopSalesDeploy* Deploy = nullptr;
    ::RechargeDeploy* RechargeDeploy = nullptr;

    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;
    const std::vector<engine::Ref<UiShopSalesItemBind>>& Lines() const { return _icons; }

private:
    void DestroyLines();

    engine::Ref<UiShopSalesPanelBind> _bind;
    std::vector<engine::Ref<UiShopSalesItemBind>> _icons;
};
