#pragma once
// The shop tab of the main city: the strip of the three reward boxes, then one pane per
// shop list row in the table's sort order (goods, diamonds for an ad, and, while
// purchases are on, the store and the sales packs). A pane is built once and refreshed
// at every show and every switch to the tab; a pane built later stands last.
//
//   XUI_Manager::GetInstance<UiShopView>()->ScrollToShopId(3);   // tweens there
//
// Main thread only.

#include <cstdint>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/ui/framework/XUI_FullView.h"

class UiBoxItemBind;
#include "game/ui/shop/UiShopGridBase.h"
class XUI_Button;
namespace engine {
class ContentSizeFitter;
class ScrollRect;
class Transform;
}  // namespace engine

// The box strip above the panes.
class UiShopBoxBind : public engine::Component {
    ENGINE_COMPONENT(UiShopBoxBind, engine::Component)
public:
    engine::Ref<UiBoxItemBind> BoxGolden;
    engine::Ref<UiBoxItemBind> BoxPurple;
    engine::Ref<UiBoxItemBind> BoxBlue;
    engine::Ref<XUI_Button> BtnBoxHelp;

    void Refresh();
    void OnClickHelp();
    void OnCreate() override;
};

class UiShopViewBind : public engine::Component {
    ENGINE_COMPONENT(UiShopViewBind, engine::Component)
public:
    engine::Ref<engine::ScrollRect> ScrollRect;
    engine::Ref<engine::Transform> Grid;
    engine::Ref<engine::ContentSizeFitter> SizeFitter;
    engine::Ref<UiShopBoxBind> Box;
};

class UiShopView : public XUI_MainCityTab {
    ENGINE_COMPONENT(UiShopView, XUI_MainCityTab)
public:
    static constexpr float ScrollSeconds = 0.2f;
    static constexpr float ScrollTopMargin = 10.0f;

    void Refresh();
    void ScrollToShopId(int32_t shopId);
    engine::Routine DoScrollToShopId(int32_t shopId);
    engine::Routine RefreshSizeFitter();
    // The scroll list's target for a pane whose top is at top in content of height
    // total, seen through a viewport of that height: the top (1) when everything fits.
    static float ScrollTarget(float top, float total, float viewport);

    void OnLoadFinish() override;
    void OnShow() override;
    void OnSwitch(bool b) override;
    void OnDestroyed() override;

    UiShopViewBind* Bind() const { return _uiBind.Get(); }
    UiShopGridBase* Pane(int32_t shopId) const;
    // The tween of the last scroll (inactive when none runs).
    const engine::Tween& ScrollTween() const { return _scrollTween; }

private:
    engine::Ref<UiShopViewBind> _uiBind;
    std::map<int32_t, engine::Ref<UiShopGridBase>> _shopDic;
    engine::Tween _scrollTween;
};
