#pragma once
// The simple information pop-up of a versus box item (from the item information or a box
// in the shop): the contents, and a buy button when a shop offer is given.
//
//   UIPVPBoxSimpleInfo::ShowInfo(itemId, boxId, shopData, [] { ... });   // both may be null
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/modes/PVPData.h"
#include "game/progress/ShopData.h"
#include "game/ui/framework/XUI_OpenView.h"

class UIPVPBoxRewardIconBind;
class XUI_Button;
class XUI_Image;
class XUI_Text;

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

class UIPVPBoxInfoSimpleBind : public engine::Component {
    ENGINE_COMPONENT(UIPVPBoxInfoSimpleBind, engine::Component)
public:
    engine::Ref<engine::RectTransform> ViewRect;
    engine::Ref<XUI_Text> Title;
    engine::Ref<XUI_Button> closeButton;
    engine::Ref<engine::Transform> itemIconRoot;
    engine::Ref<XUI_Text> cashNumText;
    engine::Ref<XUI_Text> weaponDebrisNum;
    engine::Ref<UIPVPBoxRewardIconBind> debrisSample;
    engine::Ref<XUI_Image> boxImage;
    engine::Ref<XUI_Button> BtnBuy;
    engine::Ref<XUI_Image> NeedIcon;
    engine::Ref<XUI_Text> NeedCount;
};

class UIPVPBoxSimpleInfo : public XUI_OpenView {
    ENGINE_COMPONENT(UIPVPBoxSimpleInfo, XUI_OpenView)
public:
    static constexpr float HeightWithOffer = 860.0f;
    static constexpr float HeightWithoutOffer = 760.0f;

    static void ShowInfo(int32_t itemID, int32_t boxId, std::shared_ptr<ShopItemData> shopData,
                         std::function<void()> buyCallBack);
    void Refresh(PVPBoxData boxData, std::shared_ptr<ShopItemData> shopData, std::function<void()> buyCallBack);

    UIPVPBoxInfoSimpleBind* Bind() const { return _bind.Get(); }
    const PVPBoxData& BoxData() const { return _boxData; }
    const std::vector<engine::Ref<UIPVPBoxRewardIconBind>>& RewardIcons() const { return _rewardIcons; }

    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;

private:
    void OnClickBuy();
    void OnClickClose();

    engine::Ref<UIPVPBoxInfoSimpleBind> _bind;
    PVPBoxData _boxData;
    std::function<void()> _buyCallBack;
    std::vector<engine::Ref<UIPVPBoxRewardIconBind>> _rewardIcons;
};
