#pragma once
// The diamonds-for-an-ad pane: the views left today of the day's allowance with a fill
// bar, the diamonds per view, the count-down to the daily reset and the ad button.
//
//   UiShopDiamoadAd::Show(3, grid);
//
// Main thread only.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kernel/RelayInterval.h"
#include "game/ui/shop/UiShopGridBase.h"

class XUI_Button;
class XUI_Image;
class XUI_Text;
namespace engine {
class GameObject;
}

class UiShopDiamoadAdBind : public engine::Component {
    ENGINE_COMPONENT(UiShopDiamoadAdBind, engine::Component)
public:
    engine::Ref<engine::GameObject> TitleContainer;
    engine::Ref<XUI_Text> Title;
    engine::Ref<XUI_Text> GiveCount;
    engine::Ref<XUI_Text> TodayBuyCount;
    engine::Ref<XUI_Text> NextRefreshTime;
    engine::Ref<XUI_Button> BtnAd;
    engine::Ref<XUI_Image> Bar;
};

class UiShopDiamoadAd : public UiShopGridBase {
    ENGINE_COMPONENT(UiShopDiamoadAd, UiShopGridBase)
public:
    static UiShopDiamoadAd* Show(int32_t shopId, engine::Transform* parent);

    void Refresh(int32_t shopId) override;
    void SetTitleActive(bool b) override;
    void Update() override;
    void OnClickAd();
    void OnAdOver();

    void OnLoadFinish() override;
    UiShopDiamoadAdBind* Bind() const { return _uiBind.Get(); }
    bool NoCount() const { return _bNoCount; }

private:
    engine::Ref<UiShopDiamoadAdBind> _uiBind;
    int32_t _nextRefreshTime = 0;
    bool _bNoCount = false;
    RelayInterval _interval{0.5f};
};
