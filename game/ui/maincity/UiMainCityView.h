#pragma once
// The main city: five tab pages side by side in a horizontal scroll view, with a row of
// five bottom buttons. A page is chosen by its button or by swiping; every page is loaded
// once per entry (Show, behind the loading view) and hidden through its canvas group
// when it is not current. The buttons' places are the targets of flying reward icons.
//
//   co_await UiMainCityView::Show([](float step) { progress += step; });  // 0.1 a page
//   view->BtnHeroAction = [] { ... };  view->BtnHero->OnBtnClick();       // open a page

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/framework/XUI_FullView.h"
#include "game/ui/framework/XUI_Instance.h"
#include "game/ui/framework/XUI_TouchDragMgr.h"
#include "game/ui/maincity/UiBottomBtnBind.h"

namespace engine {
class GridLayoutGroup;
class RectTransform;
class ScrollRect;
}  // namespace engine
class XUI_Image;

// Marks an area where a swipe must not move the pages.
class UiMainCityBanDrag : public engine::Component {
    ENGINE_COMPONENT(UiMainCityBanDrag, engine::Component)
};

class UiMainCityViewBind : public engine::Component {
    ENGINE_COMPONENT(UiMainCityViewBind, engine::Component)
public:
    engine::Ref<engine::GridLayoutGroup> Rect;
    engine::Ref<engine::ScrollRect> ScrollRect;
    std::vector<engine::Ref<engine::RectTransform>> TabList;
    std::vector<engine::Ref<UiBottomBtnBind>> BtnList;
    std::vector<engine::Ref<XUI_Image>> SplitLines;
    engine::Ref<XUI_Image> BtnCurSelectImg;
};

class UiMainCityView : public XUI_Instance {
    ENGINE_COMPONENT(UiMainCityView, XUI_Instance)
public:
    enum class EMainCityTab : int32_t { StreetMap = 0, Hero = 1, Fight = 2, Gun = 3, Shop = 4 };
    static constexpr int32_t TabCount = 5;
    static constexpr int32_t MusicId = 1102;
    static constexpr int32_t ClickSoundId = 94;

    // The unscaled time at which the scene flow began the entry into the main city.
    static inline float startLoadTime = 0.0f;
    // No shell has initialised yet in this process.
    static inline bool _isFirstInit = true;

    // Loads the shell and its pages, then opens the Fight page (0.1 reported per page).
    static engine::Routine Show(std::function<void(float)> progress);

    // World positions of the buttons (fixed places while the shell is not loaded).
    static engine::Vector3 Hero();
    static engine::Vector3 Shop();
    static engine::Vector3 Fight();
    static engine::Vector3 Equip();
    static engine::Vector3 Train();
    static inline engine::Vector3 _vertHero, _vectShop, _vectFight, _vectEquip, _vectTrain;

    // Resuming a mission left unfinished.
    static bool CheckInsertMission();
    static void TryInsertMission();
    static void OnCheckBackGame(std::function<void()> goOn);

    int32_t CurTabIdx() const { return _curTabIdx; }
    float PerTabHorizPos() const;

    void SwitchToTab(int32_t index);
    void OnSwitchTab(int32_t oldIndex, int32_t newIndex);
    void SetTabVisible(int32_t index, bool visible);
    XUI_MainCityTab* GetViewByIdx(int32_t index) const;
    int32_t GetCurDragIndex();
    void RefreshBtns();
    void OnSwitchToFightView();

    void OnClickStreetMap(int32_t index);
    void OnClickHero(int32_t index);
    void OnClickFight(int32_t index);
    void OnClickEquip(int32_t index);
    void OnClickShop(int32_t index);

    void SetRedDot();
    void SetStreetMapRedDot();
    void SetHeroRedDot();
    void SetEquipRedDot(const EventArg& arg);
    void SetShopRedDot(const EventArg& arg);
    void SetFightRedDot(const EventArg& arg);
    void OnItemCountChanged(const EventArg& arg);

    void OnStartDrag(const EventArg& arg);
    void OnEndDrag(const EventArg& arg);
    void OnEndDragFast(const EventArg& arg);
    void CloseLoadingView(const EventArg& arg);

    void InitView();
    void Init();
    // Loading: a page into its slot, then every page but the current one told and hidden.
    void PlacePage(int32_t index, XUI_Instance* page);
    void HideOtherPages();

    // The buttons by page (null until the template is checked and wired).
    engine::Ref<UiBottomBtnBind> BtnHero, BtnStreetMap, BtnFight, BtnEquip, BtnShop;
    // One-shot actions run (and cleared) by the next click of their page's button.
    std::function<void()> BtnFightAction, BtnHeroAction, BtnStreetMapAction, BtnEquipAction, BtnShopAction;

    UiMainCityViewBind* Bind() const { return _uiBind.Get(); }
    bool Inited() const { return _inited; }
    bool InDrag() const { return _inDrag; }

    void OnLoadFinish() override;
    void Update() override;
    void OnDestroyed() override;

private:
    engine::Ref<UiBottomBtnBind> ButtonAt(int32_t index) const;
    void OnClickTab(int32_t index, std::function<void()>& action);
    void ShowLockedTip(ESystemType type);
    void ListenAll(bool add);
    static engine::Vector3 ButtonPosition(int32_t index, engine::Vector3 fixed);

    bool _inited = false;
    bool _wired = false;
    engine::Ref<UiMainCityViewBind> _uiBind;
    float _startTouchHoriz = 0.0f;
    int32_t _curTabIdx = -1;
    bool _inDrag = false;
    XUI_TouchDragMgr::TouchMoveDir _startTouchDir = XUI_TouchDragMgr::TouchMoveDir::Idle;
    int32_t _currLoadIndex = -1;
    std::array<engine::Ref<XUI_MainCityTab>, TabCount> _views;
    engine::Tween _scrollTween;
};
