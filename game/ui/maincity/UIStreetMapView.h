#pragma once
// The street map tab page: the chain of streets drawn as fixed street items on a map
// picture. Each item shows whether its street is locked, current or passed, the current
// street's progress and heads, and a passed street's offline income with its collect
// button; only the current street can be tapped, which opens its mission list. After a
// new street has opened the page plays its first-open animation, ending on a boss panel
// whose button queues the new street's list.
//
//   UIStreetMapView::StartAnim([] {});   // the opening step, once the page is current
//
// The page is made once with the main city (Single) and refreshed each time it becomes
// the current page.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/kernel/RelayInterval.h"
#include "game/progress/ItemIconData.h"
#include "game/ui/framework/XUI_FullView.h"

namespace engine {
class Animator;
class RectTransform;
}  // namespace engine
class XUI_Button;
class XUI_Image;
class XUI_Text;

// One street on the map.
class StreetItem : public engine::Component {
    ENGINE_COMPONENT(StreetItem, engine::Component)
public:
    engine::Ref<XUI_Image> Bg;
    engine::Ref<XUI_Button> streetBtn;
    engine::Ref<XUI_Text> StreetName;
    engine::Ref<XUI_Image> Road;
    engine::Ref<engine::GameObject> CurrentRoot;
    engine::Ref<engine::GameObject> FinishRoot;
    engine::Ref<XUI_Image> Lock;
    engine::Ref<XUI_Image> build;
    engine::Ref<engine::GameObject> EffectObj;
    engine::Ref<XUI_Image> LockBossHeadImg;
    engine::Ref<XUI_Button> LockBtn;
    engine::Ref<XUI_Image> CurrentHeroImg;
    engine::Ref<XUI_Image> CurrentBossImg;
    engine::Ref<XUI_Image> CurrentProgress;
    engine::Ref<XUI_Text> CurrentProgressTxt;
    engine::Ref<XUI_Button> MoneyBtn;
    engine::Ref<XUI_Image> finishHeroImg;
    engine::Ref<XUI_Image> RewardProgress;
    engine::Ref<XUI_Text> MoneyText;
    engine::Ref<XUI_Image> MoneyIcon;
    engine::Ref<engine::Animator> IconScaleAni;
    engine::Ref<engine::Transform> CarTrans;
    int32_t StreetId = 0;
    engine::Ref<XUI_Image> lockBossRoot;

    void RefreshInfo(int32_t streetId, engine::Transform* roadRoot, engine::Transform* maskRoot,
                     std::function<void(StreetItem*)> clickAction);
    // The income display of the street; none for a street id below 1.
    std::optional<ItemIconData> RefreshRewardInfo(int32_t streetId);
    void OnClick();
    void OnClickMoneyBtn();
    void InitFirstAnimState();
    void ToggleLockBossHeadImage(bool b);
    // The fight shake of the current street: 20 rounds of the two heads jolting sideways.
    engine::Routine CurFightAnim();

    bool Passed() const { return _bPass; }
    void SetPassed(bool b) { _bPass = b; }

    void OnCreate() override;
    void OnUpdate() override;

private:
    void OnClickLock();

    bool _bPass = false;
    RelayInterval _interval{1.0f};
    RelayInterval _interval2{3.0f};
    std::function<void(StreetItem*)> _clickAction;
    engine::RoutineHandle _shake;
};

class UIStreetMapViewBind : public engine::Component {
    ENGINE_COMPONENT(UIStreetMapViewBind, engine::Component)
public:
    // One per street in street order; the first is street 1.
    std::vector<engine::Ref<StreetItem>> streets;
    engine::Ref<engine::Transform> MaskRoot;
    engine::Ref<engine::Transform> RoadRoot;
    engine::Ref<XUI_Image> AnimCar;
    engine::Ref<engine::RectTransform> BossPanel;
    engine::Ref<XUI_Button> BossBtn;
    engine::Ref<XUI_Image> BossIcon;
    engine::Ref<XUI_Image> BossBg;
    engine::Ref<XUI_Text> BossText;
};

class UIStreetMapView : public XUI_MainCityTab {
    ENGINE_COMPONENT(UIStreetMapView, XUI_MainCityTab)
public:
    // The page made with the main city, or null.
    static UIStreetMapView* Loaded();
    // The opening step of a newly opened street: stores the close action on the page and
    // starts the first-open routine (nothing without a page).
    static void StartAnim(std::function<void()> closeAction);
    // The page's first-open animation has been started and the page is still current:
    // the main city refuses tab swipes meanwhile.
    static bool GetAnimIsPlaying();

    void OnLoadFinish() override;
    void OnSwitch(bool b) override;
    void BossPanelInfoInit();
    void RefreshInfo();
    void ClickStreetItem(StreetItem* item);
    // The street's item, or null (logged).
    StreetItem* GetStreetItemByStreetId(int32_t streetId);
    // Pop-in: hidden at once, shown after delay (real time) at 0.9, to 1.1 and back to 1.
    void PlayAni(engine::Transform* t, float delay);
    void CloseBossPanel();
    void CloseView();
    void ToggleStreet1stMask(bool b);
    void ToggleMapBossIcon(bool b);
    std::vector<engine::Vector3> Get7StreetsPos();

    UIStreetMapViewBind* Bind() const { return _bind.Get(); }
    bool HasCloseAction() const { return static_cast<bool>(_closeAction); }

private:
    void DoStartAnim(std::function<void()> closeAction);
    engine::Routine FirstOpenAnim();

    std::function<void()> _closeAction;
    engine::Ref<UIStreetMapViewBind> _bind;
    engine::RoutineHandle _firstOpen;
};
