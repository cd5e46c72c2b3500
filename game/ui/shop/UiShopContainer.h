#pragma once
// The goods pane: fixed goods, the day's random fragment offers with their count-down
// to the next draw, or the bag's fragments for sale. A tap leads by the entry's kind to
// the PVP box information, the shortage pop-up, a rewarded ad, the confirmation or the
// sell dialog; a purchase shows its rewards (a PVP box through its opening effect).
//
//   UiShopContainer* pane = UiShopContainer::Show(1, grid);
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kernel/RelayInterval.h"
#include "game/progress/ShopData.h"
#include "game/ui/shop/UiShopGridBase.h"

#include "game/ui/shop/UiOpenBoxEffect.h"
#include "game/ui/shop/UiShopIcon.h"
class XUI_Button;
class XUI_Text;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class UiShopContainerBind : public engine::Component {
    ENGINE_COMPONENT(UiShopContainerBind, engine::Component)
public:
    engine::Ref<engine::Transform> Grid;
    engine::Ref<engine::GameObject> TitleContainer;
    engine::Ref<XUI_Text> Title;
    engine::Ref<XUI_Button> BtnHelp;
    engine::Ref<XUI_Text> NextRefresh;
    engine::Ref<engine::GameObject> NextRefreshSplit;
};

class UiShopContainer : public UiShopGridBase {
    ENGINE_COMPONENT(UiShopContainer, UiShopGridBase)
public:
    static constexpr int32_t ShopGuideShopId = 2;
    static constexpr int32_t ShopGuideId = 802;

    static UiShopContainer* Show(int32_t shopId, engine::Transform* parent);

    void Refresh(int32_t shopId) override;
    void SetTitleActive(bool b) override;
    void Update() override;
    void OnClickShopItem(const std::shared_ptr<ShopItemData>& data);
    void ShowBuyPanel(const std::shared_ptr<ShopItemData>& data);
    void DoBuyItem(const std::shared_ptr<ShopItemData>& data);
    void DestroyAllIcons();
    void OnClickHelp();

    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;
    void OnDestroyed() override;

    UiShopContainerBind* Bind() const { return _uiBind.Get(); }
    const std::vector<engine::Ref<UiShopIcon>>& Icons() const { return _shopIconList; }
    UiOpenBoxEffect* OpenBoxEffect() const { return _openBoxEffect.Get(); }

private:
    engine::Ref<UiShopContainerBind> _uiBind;
    std::vector<engine::Ref<UiShopIcon>> _shopIconList;
    int32_t _nextRefreshTime = 0;
    RelayInterval _interval{0.5f};
    engine::Ref<UiOpenBoxEffect> _openBoxEffect;
};
