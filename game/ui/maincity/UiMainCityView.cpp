/*
 * Runs the main city's shell: five pages side by side in a horizontal scroll, with a row of
 * buttons below. Show loads the shell, then the unlocked pages one after another, puts them in
 * their slots and opens the Fight page. Clicks and finished drags meet in SwitchToTab, which
 * checks the lock, moves the scroll, hides the other pages and, on a real change, informs both
 * pages, the currency bar and the guide. _curTabIdx, _inDrag and the scroll tween are shared by
 * these paths. Page indices must mean the same in RowOf, InitView's tables and the bind's lists.
 */
#include "game/ui/maincity/UiMainCityView.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTweens.h"
#include "game/boot/Loader.h"
#include "game/config/G.h"
#include "game/config/GuideDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/missions/MissionDataMgr.h"
#include "game/modes/EndlessMgr.h"
#include "game/modes/SeasonDataMgr.h"
#include "game/modes/StreetDataMgr.h"
#include "game/platform/MaincityBtnClick.h"
#include "game/presentation/Sound.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/progress/Sign7DayMgr.h"
#include "game/storage/LogMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/tutorial/UIGuide.h"
#include "game/ui/framework/UiPanelTips.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/herogun/UiGunView.h"
#include "game/ui/herogun/UiHeroView.h"
#include "game/ui/maincity/UIStreetMapView.h"
#include "game/ui/maincity/UiFightView.h"
#include "game/ui/maincity/UiGoldPower.h"
#include "game/ui/shop/UiShopView.h"

// A marker without fields: InsideBanDrag looks for it on the touched object and its parents, and a
// touch that starts beneath one does not drag the pages.
ENGINE_REGISTER_COMPONENT(UiMainCityBanDrag) {}

ENGINE_REGISTER_COMPONENT(UiMainCityViewBind) {
    r.Field("Rect", &UiMainCityViewBind::Rect);
    r.Field("ScrollRect", &UiMainCityViewBind::ScrollRect);
    r.Field("TabList", &UiMainCityViewBind::TabList);
    r.Field("BtnList", &UiMainCityViewBind::BtnList);
    r.Field("SplitLines", &UiMainCityViewBind::SplitLines);
    r.Field("BtnCurSelectImg", &UiMainCityViewBind::BtnCurSelectImg);
}

ENGINE_REGISTER_COMPONENT(UiMainCityView) {}

namespace {

using Tab = UiMainCityView::EMainCityTab;

// What sets one tab apart: the page type to load, the system that unlocks it, the name its button
// gets in the guide, and the number recorded on a click.
struct TabRow {
    engine::TypeInfo& (*page)();
    ESystemType lockType;
    const char* guideAnchor;
    int32_t clickRecord;  // EButtonType
};

// The index is clamped, so one out of range reads the nearest end: -1 gives the street map row and
// 7 the shop row. The row order is the tab index order used throughout.
const TabRow& RowOf(int32_t index) {
    static const TabRow kRows[UiMainCityView::TabCount] = {
        {&UIStreetMapView::StaticType, ESystemType::None, "HOME_ENDLESS", 2},
        {&UiHeroView::StaticType, ESystemType::Hero, "HOME_HERO", 17},
        {&UiFightView::StaticType, ESystemType::None, "HOME_FIGHT", 4},
        {&UiGunView::StaticType, ESystemType::Equip, "HOME_EQUIP", 5},
        {&UiShopView::StaticType, ESystemType::Shop, "HOME_SHOP", 3},
    };
    return kRows[std::clamp(index, 0, UiMainCityView::TabCount - 1)];
}

// Shares of the canvas width for a button. Four normal and one selected add up to 1: on a canvas
// 1080 wide that is 4 x 186 + 336 = 1080. Changing one share means changing the other, or the row
// no longer fills the width.
constexpr float NormalWidthOfScreen = 0.17222223f;
constexpr float SelectedWidthOfScreen = 0.31111112f;
// Finger travel that moves the scroll by one page, whatever the canvas width; 360 pixels move it
// by half a page.
constexpr float DragPixelsPerPage = 720.0f;

float MainCanvasWidth() {
    engine::RectTransform* canvas = XUI_Manager::GetCanvas(XUI_Layer::Main);
    return canvas ? canvas->GetRect().width : 0.0f;
}

// ESystemType::None marks tabs without a lock, for which LockDataMgr is not asked.
bool Unlocked(ESystemType type) { return type == ESystemType::None || LockDataMgr::CheckIsUnLocked(type); }

// A transform counts as inside itself; a null one is inside nothing.
bool Inside(engine::Transform* t, engine::Transform* ancestor) {
    for (; t; t = t->Parent())
        if (t == ancestor) return true;
    return false;
}

bool InsideBanDrag(engine::Transform* t) {
    for (; t; t = t->Parent())
        if (t->GetGameObject()->GetComponent<UiMainCityBanDrag>()) return true;
    return false;
}

// Also used for lock images and icons, which are switched through the canvas group just as the
// dots are.
void SetDot(const engine::Ref<XUI_Image>& dot, bool on) {
    if (XUI_Image* d = dot.Get()) d->SetActiveByCanvasGroup(on);
}

// fmt's plain format ignores the locale, so logged times have a decimal point on every device.
std::string Invariant(float value) { return fmt::format("{}", value); }

}  // namespace

namespace {

// Loads the shell before the pages, since they need its slots. Each tab reports 0.1 to progress,
// loaded or skipped, so a caller that sums the steps gets 0.5 whatever is locked.
engine::Routine ShowShell(std::function<void(float)> progress) {
    // Named locals only: temporaries of a co_await expression must own nothing.
    engine::Ref<UiMainCityView> shell;
    engine::Routine showShell = XUI_Manager::YieldShow(
        UiMainCityView::StaticType(), [&shell](XUI_Instance* v) { shell = v ? v->As<UiMainCityView>() : nullptr; });
    co_await showShell;
    for (int32_t i = 0; i < UiMainCityView::TabCount; ++i) {
        // A locked page is not loaded and its entry in _views stays empty, which is why users of
        // GetViewByIdx test for null.
        if (!Unlocked(RowOf(i).lockType)) {
            if (progress) progress(0.1f);
            continue;
        }
        engine::Ref<XUI_Instance> page;
        engine::Routine showPage = XUI_Manager::YieldShow(RowOf(i).page(), [&page](XUI_Instance* v) { page = v; });
        co_await showPage;
        if (progress) progress(0.1f);
        // The shell may have gone while the page was loading, so the Ref is read again after every
        // wait.
        if (UiMainCityView* view = shell.Get()) view->PlacePage(i, page.Get());
    }
    UiMainCityView* view = shell.Get();
    if (!view) co_return;
    view->SwitchToTab(static_cast<int32_t>(Tab::Fight));
    view->OnSwitchToFightView();
    // SwitchToTab sends OnSwitch(false) just to the page it leaves; the others, freshly shown by
    // the loading above, are told and hidden here.
    view->HideOtherPages();
}

}  // namespace

// The body lives in ShowShell, which takes progress by value so that the coroutine keeps its own
// copy across the waits.
engine::Routine UiMainCityView::Show(std::function<void(float)> progress) {
    HOTFIX_STATIC(UiMainCityView, Show, progress);
    return ShowShell(std::move(progress));
}

// Registers the page before looking for its slot, so a page without a slot can still be switched
// and hidden. A page that failed to load arrives as null and is ignored.
void UiMainCityView::PlacePage(int32_t index, XUI_Instance* page) {
    HOTFIX(UiMainCityView, PlacePage, index, page);
    if (!page || index < 0 || index >= TabCount) return;
    _views[index] = page->As<XUI_MainCityTab>();
    if (_uiBind && index < static_cast<int32_t>(_uiBind->TabList.size()))
        if (engine::RectTransform* slot = _uiBind->TabList[index].Get()) page->GetTransform()->SetParent(slot, false);
}

void UiMainCityView::HideOtherPages() {
    HOTFIX(UiMainCityView, HideOtherPages);
    for (int32_t i = 0; i < TabCount; ++i) {
        if (i == _curTabIdx) continue;
        if (XUI_MainCityTab* page = _views[i].Get()) {
            page->OnSwitch(false);
            page->SetActiveByCanvasGroup(false);
        }
    }
}

// Gives the fixed point when the shell is not loaded or the button or its rect is missing, so the
// callers below always have an answer. The button's place shifts with the selected tab, hence the
// fresh read on each call.
engine::Vector3 UiMainCityView::ButtonPosition(int32_t index, engine::Vector3 fixed) {
    HOTFIX_STATIC(UiMainCityView, ButtonPosition, index, fixed);
    UiMainCityView* view = XUI_Manager::GetInstance<UiMainCityView>();
    UiBottomBtnBind* btn = view ? view->ButtonAt(index).Get() : nullptr;
    engine::RectTransform* rect = btn ? btn->RectTransform.Get() : nullptr;
    return rect ? rect->Position() : fixed;
}

engine::Vector3 UiMainCityView::Hero() {
    HOTFIX_STATIC(UiMainCityView, Hero);
    return _vertHero = ButtonPosition(static_cast<int32_t>(Tab::Hero), {-298.0f, -578.0f, 0.0f});
}

engine::Vector3 UiMainCityView::Shop() {
    HOTFIX_STATIC(UiMainCityView, Shop);
    return _vectShop = ButtonPosition(static_cast<int32_t>(Tab::Shop), {298.0f, -578.0f, 0.0f});
}

engine::Vector3 UiMainCityView::Fight() {
    HOTFIX_STATIC(UiMainCityView, Fight);
    return _vectFight = ButtonPosition(static_cast<int32_t>(Tab::Fight), {0.0f, -578.0f, 0.0f});
}

engine::Vector3 UiMainCityView::Equip() {
    HOTFIX_STATIC(UiMainCityView, Equip);
    return _vectEquip = ButtonPosition(static_cast<int32_t>(Tab::Gun), {174.0f, -578.0f, 0.0f});
}

engine::Vector3 UiMainCityView::Train() {
    HOTFIX_STATIC(UiMainCityView, Train);
    return _vectTrain = ButtonPosition(static_cast<int32_t>(Tab::StreetMap), {-174.0f, -578.0f, 0.0f});
}

bool UiMainCityView::CheckInsertMission() {
    HOTFIX_STATIC(UiMainCityView, CheckInsertMission);
    return MissionDataMgr::CanInsertMission() > 0;
}

// The check here just decides whether to queue; OnCheckBackGame runs when the queue reaches it.
void UiMainCityView::TryInsertMission() {
    HOTFIX_STATIC(UiMainCityView, TryInsertMission);
    if (!CheckInsertMission()) return;
    AutoRewardMgr::TryAddRewardQueue(EAutoRewardType::AnonymousRank, &UiMainCityView::OnCheckBackGame, "", false);
}

// Asks for the mission id anew, because time may have passed in the queue since TryInsertMission
// looked. goOn comes last, after the mission has been handed over and ClearQueue called.
void UiMainCityView::OnCheckBackGame(std::function<void()> goOn) {
    HOTFIX_STATIC(UiMainCityView, OnCheckBackGame, goOn);
    const int32_t missionId = MissionDataMgr::CanInsertMission();
    SceneLoader::InsertMission(missionId);
    AutoRewardMgr::ClearQueue();
    if (goOn) goOn();
}

// The normalized scroll position runs from 0 at the first page to 1 at the last, so n slots have n
// - 1 steps. Five slots give 0.25, which puts the Fight page, index 2, at 0.5. With fewer than two
// slots it returns 0, which must be tested before dividing by it.
float UiMainCityView::PerTabHorizPos() const {
    HOTFIX(UiMainCityView, PerTabHorizPos);
    const size_t slots = _uiBind ? _uiBind->TabList.size() : 0;
    return slots > 1 ? 1.0f / static_cast<float>(slots - 1) : 0.0f;
}

// The fields are filled by InitView; before that, and for an unknown index, the result is null.
engine::Ref<UiBottomBtnBind> UiMainCityView::ButtonAt(int32_t index) const {
    HOTFIX(UiMainCityView, ButtonAt, index);
    switch (static_cast<Tab>(index)) {
        case Tab::StreetMap: return BtnStreetMap;
        case Tab::Hero: return BtnHero;
        case Tab::Fight: return BtnFight;
        case Tab::Gun: return BtnEquip;
        case Tab::Shop: return BtnShop;
    }
    return nullptr;
}

// Null for an index out of range and for a page that was not loaded.
XUI_MainCityTab* UiMainCityView::GetViewByIdx(int32_t index) const {
    HOTFIX(UiMainCityView, GetViewByIdx, index);
    return index >= 0 && index < TabCount ? _views[index].Get() : nullptr;
}

void UiMainCityView::SetTabVisible(int32_t index, bool visible) {
    HOTFIX(UiMainCityView, SetTabVisible, index, visible);
    if (XUI_MainCityTab* page = GetViewByIdx(index)) page->SetActiveByCanvasGroup(visible);
}

// Shared by a click on a locked button and by a drag that ends on a locked page.
void UiMainCityView::ShowLockedTip(ESystemType type) {
    HOTFIX(UiMainCityView, ShowLockedTip, type);
    const OperateDeploy* row = TableMgr::GetDeploy<OperateDeploy>(static_cast<int32_t>(type));
    UiPanelTips::Show(row ? G::R(row->Tips) : std::string());
}

// The one way to change tabs. It does not make the target page visible itself: OnClickTab and
// Update do so beforehand, and here the remaining pages are hidden.
void UiMainCityView::SwitchToTab(int32_t index) {
    HOTFIX(UiMainCityView, SwitchToTab, index);
    if (index < 0 || index >= TabCount) return;
    if (UiBottomBtnBind* btn = ButtonAt(index).Get(); btn && !Unlocked(btn->Type)) {
        ShowLockedTip(btn->Type);
        // A locked target turns into the current tab, so a drag onto it scrolls back. Before a
        // first tab is chosen there is nothing to return to.
        index = _curTabIdx;
        if (index < 0) return;
    }
    // Runs even when the tab stays the same, because a drag may have left the scroll between two
    // pages: released at 0.3 on page 1, it glides back to 0.25.
    if (engine::ScrollRect* scroll = _uiBind ? _uiBind->ScrollRect.Get() : nullptr) {
        // Two tweens on one scroll would pull against each other, so the running one is ended
        // first.
        if (_scrollTween) _scrollTween.Kill(false);
        _scrollTween = engine::UiTweens::HorizontalNormalizedPos(scroll, PerTabHorizPos() * index, 0.15f);
    }
    // Comes before the early return below, since a drag that snaps back has already made a
    // neighbouring page visible.
    for (int32_t i = 0; i < TabCount; ++i)
        if (i != index) SetTabVisible(i, false);
    if (index == _curTabIdx) return;
    const int32_t old = _curTabIdx;
    // Set before the event and the calls below, which read it: SetEquipRedDot and RefreshBtns
    // depend on the new index.
    _curTabIdx = index;
    GameEventCenter::Send("OnMainCityTabChanged");
    OnSwitchTab(old, index);
    SetRedDot();
    RefreshBtns();
}

// The old page is told before the new one. On the first switch the old index names no page, and
// GetViewByIdx turns that into null.
void UiMainCityView::OnSwitchTab(int32_t oldIndex, int32_t newIndex) {
    HOTFIX(UiMainCityView, OnSwitchTab, oldIndex, newIndex);
    if (XUI_MainCityTab* old = GetViewByIdx(oldIndex)) old->OnSwitch(false);
    if (XUI_MainCityTab* page = GetViewByIdx(newIndex)) page->OnSwitch(true);
    if (UiGoldPower* bar = UiGoldPower::Loaded()) bar->OnSwitch(newIndex);
    if (newIndex == static_cast<int32_t>(Tab::Fight)) OnSwitchToFightView();
    GuideMgr::OnMainCitySwitchTab(newIndex);
}

// The event goes out last, after the three managers have handled the entry to the page.
void UiMainCityView::OnSwitchToFightView() {
    HOTFIX(UiMainCityView, OnSwitchToFightView);
    Sign7DayMgr::OnEnterMainCity();
    SeasonDataMgr::OnEnterMainView();
    StreetDataMgr::OnEnterMainView();
    GameEventCenter::Send("OnSwitchToFightView");
}

// Lays the buttons out from the left edge, with the canvas centre as zero. At width 1080 with tab
// 2 selected, left starts at -540 and centre at -447; the buttons land at -447, -261, 0, 261 and
// 447.
void UiMainCityView::RefreshBtns() {
    HOTFIX(UiMainCityView, RefreshBtns);
    if (!_uiBind) return;
    const float w = MainCanvasWidth();
    const float normal = w * NormalWidthOfScreen;
    const float selected = w * SelectedWidthOfScreen;
    float left = -w / 2.0f;
    float centre = left + normal / 2.0f;
    for (int32_t i = 0; i < static_cast<int32_t>(_uiBind->BtnList.size()); ++i) {
        UiBottomBtnBind* btn = _uiBind->BtnList[i].Get();
        // An empty slot uses no width, so the buttons after it close up.
        if (!btn) continue;
        const bool current = i == _curTabIdx;
        float y = btn->DefaultAnchorY;
        float x = centre;
        if (current) {
            // centre assumes a normal width, so the wider button moves right by half the
            // difference: -75 + (336 - 186) / 2 = 0 in the example above.
            x = centre + (selected - normal) / 2.0f;
            if (XUI_Image* img = _uiBind->BtnCurSelectImg.Get()) {
                engine::RectTransform* r = img->GetGameObject()->GetComponent<engine::RectTransform>();
                engine::UiTweens::AnchorPos(r, {x, r->AnchoredPosition().y}, 0.1f).SetUpdate(true);
            }
            // The selected button stands 15 units above its default height; starting from
            // DefaultAnchorY each time keeps the lift from adding up.
            y += 15.0f;
        }
        if (engine::RectTransform* rect = btn->RectTransform.Get())
            engine::UiTweens::AnchorPos(rect, {x, y}, 0.15f).SetUpdate(true);
        // Line i - 1 belongs to the gap before button i, so the first button has none. It is
        // placed half its own width to the left of the button's left edge.
        if (i > 0 && i - 1 < static_cast<int32_t>(_uiBind->SplitLines.size())) {
            if (XUI_Image* line = _uiBind->SplitLines[i - 1].Get()) {
                engine::RectTransform* r = line->GetGameObject()->GetComponent<engine::RectTransform>();
                engine::UiTweens::AnchorPos(r, {left - r->GetRect().width / 2.0f, r->AnchoredPosition().y}, 0.1f)
                    .SetUpdate(true);
            }
        }
        btn->SetSelect(current, normal, selected);
        const float used = current ? selected : normal;
        // Both running values advance by the width just used, so buttons after the selected one
        // are pushed out by its extra width.
        left += used;
        centre += used;
    }
}

// Common path of the five click handlers. action is the handler's own member, passed by reference
// so that it can be emptied: it runs for one click and is then gone.
void UiMainCityView::OnClickTab(int32_t index, std::function<void()>& action) {
    HOTFIX(UiMainCityView, OnClickTab, index, action);
    MaincityBtnClick::Record(static_cast<EButtonType>(RowOf(index).clickRecord));
    Sound::PlayUiAudioOneShot(ClickSoundId);
    // Must precede SwitchToTab, which hides the other pages but does not show this one. If the
    // switch falls back to the current tab, it hides this page again.
    SetTabVisible(index, true);
    SwitchToTab(index);
    if (action) {
        // Moved out and cleared before the call, so an action that sets a new one for the next
        // click does not have it wiped afterwards.
        std::function<void()> run = std::move(action);
        action = nullptr;
        run();
    }
}

// The handlers differ in nothing but the one-shot action they hand over.
void UiMainCityView::OnClickStreetMap(int32_t index) {
    HOTFIX(UiMainCityView, OnClickStreetMap, index);
    OnClickTab(index, BtnStreetMapAction);
}

void UiMainCityView::OnClickHero(int32_t index) {
    HOTFIX(UiMainCityView, OnClickHero, index);
    OnClickTab(index, BtnHeroAction);
}

void UiMainCityView::OnClickFight(int32_t index) {
    HOTFIX(UiMainCityView, OnClickFight, index);
    OnClickTab(index, BtnFightAction);
}

void UiMainCityView::OnClickEquip(int32_t index) {
    HOTFIX(UiMainCityView, OnClickEquip, index);
    OnClickTab(index, BtnEquipAction);
}

void UiMainCityView::OnClickShop(int32_t index) {
    HOTFIX(UiMainCityView, OnClickShop, index);
    OnClickTab(index, BtnShopAction);
}

// Runs after loading, on each change of tab and whenever an item count changes.
void UiMainCityView::SetRedDot() {
    HOTFIX(UiMainCityView, SetRedDot);
    SetStreetMapRedDot();
    SetEquipRedDot({});
    SetFightRedDot({});
    SetShopRedDot({});
    SetHeroRedDot();
}

void UiMainCityView::SetStreetMapRedDot() {
    HOTFIX(UiMainCityView, SetStreetMapRedDot);
    if (UiBottomBtnBind* btn = BtnStreetMap.Get()) SetDot(btn->RedDot, StreetDataMgr::CheckRedDotStreetRewardMoney());
}

void UiMainCityView::SetHeroRedDot() {
    HOTFIX(UiMainCityView, SetHeroRedDot);
    if (UiBottomBtnBind* btn = BtnHero.Get()) SetDot(btn->RedDot, StreetDataMgr::CanShowHeroViewLvUpRedDot());
}

// While the Gun page is current the dots stay as they were; the SetRedDot call on leaving it
// brings them up to date. A locked system shows neither dot.
void UiMainCityView::SetEquipRedDot(const EventArg& arg) {
    HOTFIX(UiMainCityView, SetEquipRedDot, arg);
    UiBottomBtnBind* btn = BtnEquip.Get();
    if (!btn || _curTabIdx == static_cast<int32_t>(Tab::Gun)) return;
    const bool open = LockDataMgr::CheckIsUnLocked(ESystemType::Equip);
    SetDot(btn->RedDotNew, open && EquipDataMgr::CheckHasNew());
    SetDot(btn->RedDot, open && EquipDataMgr::CheckLevelUpRedDot());
}

void UiMainCityView::SetShopRedDot(const EventArg& arg) { HOTFIX(UiMainCityView, SetShopRedDot, arg); }

void UiMainCityView::SetFightRedDot(const EventArg& arg) { HOTFIX(UiMainCityView, SetFightRedDot, arg); }

void UiMainCityView::OnItemCountChanged(const EventArg& arg) {
    HOTFIX(UiMainCityView, OnItemCountChanged, arg);
    SetRedDot();
}

// Decides whether a touch may move the pages. It is refused while a guide or the street map
// animation runs, and when the topmost object hit is under a drag ban, on the guide canvas or
// outside this view. Later drag events are ignored unless _inDrag was set here.
void UiMainCityView::OnStartDrag(const EventArg& arg) {
    HOTFIX(UiMainCityView, OnStartDrag, arg);
    if (UIGuide::IsShow() || UIStreetMapView::GetAnimIsPlaying()) return;
    std::vector<engine::RaycastResult>& hits = XUI_Manager::GetRayCastResult(XUI_TouchDragMgr::CurrTouchPos());
    // A touch that hits no object at all is accepted.
    if (!hits.empty()) {
        engine::GameObject* top = hits.front().gameObject.Get();
        engine::Transform* t = top ? top->GetTransform() : nullptr;
        if (t) {
            if (InsideBanDrag(t)) return;
            if (engine::RectTransform* guide = XUI_Manager::GetCanvas(XUI_Layer::Guide); guide && Inside(t, guide))
                return;
            if (!Inside(t, GetTransform())) return;
        }
    }
    // The pointer form of any_cast gives null for another type instead of throwing. The direction
    // then becomes Idle, with which Update moves the scroll but reveals no page.
    const auto* dir = std::any_cast<XUI_TouchDragMgr::TouchMoveDir>(&arg);
    _startTouchDir = dir ? *dir : XUI_TouchDragMgr::TouchMoveDir::Idle;
    engine::ScrollRect* scroll = _uiBind ? _uiBind->ScrollRect.Get() : nullptr;
    _startTouchHoriz = scroll ? scroll->HorizontalNormalizedPosition() : 0.0f;
    // A switch may still be gliding; left running, its tween would overwrite the positions Update
    // sets.
    if (_scrollTween) _scrollTween.Kill(false);
    _inDrag = true;
    // Starting from the current tab makes Update reveal a page as soon as the drag reaches another
    // index.
    _currLoadIndex = _curTabIdx;
}

// Follows the finger and reveals the page being uncovered. From page 2, at 0.5, a drag of 360
// pixels to the right gives 0.5 - 0.125 = 0.375, and 0.375 / 0.25 = 1.5 picks page 1.
void UiMainCityView::Update() {
    HOTFIX(UiMainCityView, Update);
    XUI_Instance::Update();
    engine::ScrollRect* scroll = _uiBind ? _uiBind->ScrollRect.Get() : nullptr;
    if (!_inDrag || !scroll) return;
    const float per = PerTabHorizPos();
    const float dragX = XUI_TouchDragMgr::CurrTouchPos().x - XUI_TouchDragMgr::StartTouchPos().x;
    // The negative divisor turns the movement round: a finger going right leads to lower
    // positions. The clamp stops the scroll at the first and last page.
    const float pos = std::clamp(_startTouchHoriz + per * (dragX / -DragPixelsPerPage), 0.0f, 1.0f);
    scroll->SetHorizontalNormalizedPosition(pos);
    float p;
    if (_startTouchDir == XUI_TouchDragMgr::TouchMoveDir::Right) p = pos;
    else if (_startTouchDir == XUI_TouchDragMgr::TouchMoveDir::Left) p = pos + per;
    else return;
    if (per <= 0.0f) return;
    // The clamp matters at the far right, where a position of 1 plus one step would give index 5.
    const int32_t index = std::clamp(static_cast<int32_t>(p / per), 0, TabCount - 1);
    if (index != _currLoadIndex) {
        // Pages are just revealed during the drag; SwitchToTab hides those not chosen.
        SetTabVisible(index, true);
        _currLoadIndex = index;
    }
}

// Rounds to the nearest page by adding half a step before cutting off. With steps of 0.25, a
// position of 0.375 gives 0.5 / 0.25 = 2, while 0.37 gives 1.98 and so page 1.
int32_t UiMainCityView::GetCurDragIndex() {
    HOTFIX(UiMainCityView, GetCurDragIndex);
    engine::ScrollRect* scroll = _uiBind ? _uiBind->ScrollRect.Get() : nullptr;
    const float per = PerTabHorizPos();
    if (!scroll || per <= 0.0f) return _curTabIdx;
    return static_cast<int32_t>((scroll->HorizontalNormalizedPosition() + per / 2.0f) / per);
}

// A slow drag ends on the page nearest to the scroll position.
void UiMainCityView::OnEndDrag(const EventArg& arg) {
    HOTFIX(UiMainCityView, OnEndDrag, arg);
    if (!_inDrag) return;
    _inDrag = false;
    SwitchToTab(GetCurDragIndex());
}

// A flick goes one page in its direction, however short the way: right leads to the previous page,
// left to the next. At either end the index stays put and SwitchToTab scrolls back.
void UiMainCityView::OnEndDragFast(const EventArg& arg) {
    HOTFIX(UiMainCityView, OnEndDragFast, arg);
    if (!_inDrag) return;
    _inDrag = false;
    const auto* dir = std::any_cast<XUI_TouchDragMgr::TouchMoveDir>(&arg);
    if (!dir) return;
    if (*dir == XUI_TouchDragMgr::TouchMoveDir::Right) SwitchToTab(std::max(_curTabIdx - 1, 0));
    else if (*dir == XUI_TouchDragMgr::TouchMoveDir::Left) SwitchToTab(std::min(_curTabIdx + 1, TabCount - 1));
}

void UiMainCityView::CloseLoadingView(const EventArg& arg) {
    HOTFIX(UiMainCityView, CloseLoadingView, arg);
    GuideMgr::OnBackToHome();
}

// Ties each button to its field, handler and lock state. Needs _uiBind, and a BtnList as long as
// TabList, because it reads BtnList up to the slot count; OnLoadFinish checks both first.
void UiMainCityView::InitView() {
    HOTFIX(UiMainCityView, InitView);
    using Handler = void (UiMainCityView::*)(int32_t);
    // Handlers and the fields below are listed in RowOf's order; a tab inserted in one list must
    // go to the same place in the others.
    static constexpr Handler kHandlers[TabCount] = {&UiMainCityView::OnClickStreetMap, &UiMainCityView::OnClickHero,
                                                    &UiMainCityView::OnClickFight, &UiMainCityView::OnClickEquip,
                                                    &UiMainCityView::OnClickShop};
    engine::Ref<UiBottomBtnBind>* fields[TabCount] = {&BtnStreetMap, &BtnHero, &BtnFight, &BtnEquip, &BtnShop};
    const int32_t count = std::min<int32_t>(static_cast<int32_t>(_uiBind->TabList.size()), TabCount);
    for (int32_t i = 0; i < count; ++i) {
        UiBottomBtnBind* btn = _uiBind->BtnList[i].Get();
        *fields[i] = btn;
        if (!btn) continue;
        const TabRow& row = RowOf(i);
        const Handler handler = kHandlers[i];
        btn->Init([this, handler](int32_t index) { (this->*handler)(index); }, row.lockType, i);
        GuideMgr::SetGuideButtonName(btn->Btn.Get(), row.guideAnchor);
        // Filled by CheckIsUnLocked through its second argument; a tab reported as new gets a red
        // dot.
        bool isNew = false;
        if (row.lockType == ESystemType::None) {
            SetDot(btn->UnLockImg, false);
        } else if (LockDataMgr::CheckIsUnLocked(row.lockType, isNew)) {
            SetDot(btn->UnLockImg, false);
            SetDot(btn->Icon, true);
            if (isNew) SetDot(btn->RedDot, true);
        } else {
            const ESystemType type = row.lockType;
            // A click on a locked tab shows its tip and does not go through the handler.
            btn->OnClickAction = [this, type](int32_t) { ShowLockedTip(type); };
            SetDot(btn->UnLockImg, true);
            SetDot(btn->Icon, false);
            SetDot(btn->RedDot, false);
        }
    }
}

// Takes effect once per view, guarded by _inited. The guide is continued on the first init alone,
// and not when a mission is waiting to be inserted.
void UiMainCityView::Init() {
    HOTFIX(UiMainCityView, Init);
    if (_inited) return;
    if (!CheckInsertMission() && _isFirstInit) GuideMgr::ContinueGuide();
    // Unscaled time, so a changed game speed does not distort the logged loading time.
    const std::string time = Invariant(engine::Time::UnscaledTime() - startLoadTime);
    if (_isFirstInit)
        LogMgr::AddLog("log_maincity_load",
                       {"type", "1", "time", time, "starttime", Invariant(engine::Time::GameTime())});
    else LogMgr::AddLog("log_maincity_load", {"type", "2", "time", time});
    _inited = true;
    // Cleared after the guide check and the log above, which both depend on it.
    _isFirstInit = false;
    Sign7DayMgr::Init();
}

// Adding and removing share one table, so the two sets cannot drift apart.
void UiMainCityView::ListenAll(bool add) {
    HOTFIX(UiMainCityView, ListenAll, add);
    using L = GameEventCenter::EventListener;
    const std::pair<const char*, L> listeners[] = {
        {"Touch_StartDrag", L(this, &UiMainCityView::OnStartDrag)},
        {"Touch_EndDrag", L(this, &UiMainCityView::OnEndDrag)},
        {"Touch_EndDragFast", L(this, &UiMainCityView::OnEndDragFast)},
        {"Box_InfoChanged", L(this, &UiMainCityView::SetShopRedDot)},
        {"Equip_Changed", L(this, &UiMainCityView::SetEquipRedDot)},
        {"ItemCountChanged", L(this, &UiMainCityView::OnItemCountChanged)},
        {"GuideShow", L(this, &UiMainCityView::SetFightRedDot)},
        {"GuideClose", L(this, &UiMainCityView::SetFightRedDot)},
        {"CloseLoadingView", L(this, &UiMainCityView::CloseLoadingView)},
    };
    for (const auto& [event, listener] : listeners) {
        if (add) GameEventCenter::AddListener(event, listener);
        else GameEventCenter::RemoveListener(event, listener);
    }
}

// The order matters: the bind and list sizes are checked, InitView fills the button fields, and
// the red dots and listeners that use them follow. A failed check returns early with no listener
// registered.
void UiMainCityView::OnLoadFinish() {
    HOTFIX(UiMainCityView, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UiMainCityViewBind>();
    if (!_uiBind) {
        Dbg::LogError("UiMainCityView: the template has no UiMainCityViewBind");
        return;
    }
    engine::RectTransform* canvas = XUI_Manager::GetCanvas(XUI_Layer::Main);
    const engine::Vector2 size = canvas ? engine::Vector2(canvas->GetRect().width, canvas->GetRect().height)
                                        : engine::Vector2(0.0f, 0.0f);
    // Each cell has the size of the canvas, so one page fills the screen; five slots on a canvas
    // 1080 wide make content 5400 wide.
    if (engine::GridLayoutGroup* grid = _uiBind->Rect.Get()) {
        grid->cellSize = size;
        // The pages side by side: the scroll content is as wide as all of them.
        if (auto* content = grid->GetGameObject()->GetComponent<engine::RectTransform>())
            content->SetSizeDelta({size.x * static_cast<float>(_uiBind->TabList.size()), size.y});
    }
    Sound::PlayMusic(MusicId, true, 3.0f, "");
    const size_t buttons = _uiBind->BtnList.size();
    // The sizes are unsigned: with more lines than buttons the difference wraps to a huge number,
    // which still is not 1 and is reported. Five buttons need four lines.
    if (buttons - _uiBind->SplitLines.size() != 1) {
        Dbg::LogError("主城按钮的分割线数量必须为按钮数量-1");
        return;
    }
    if (buttons != _uiBind->TabList.size()) {
        Dbg::LogError("主城按钮数量必须与tab数量一致");
        return;
    }
    InitView();
    Init();
    SetRedDot();
    ListenAll(true);
    // Tells OnDestroyed that there are listeners to remove.
    _wired = true;
    EndlessMgr::Init();
    StreetDataMgr::Init();
    SeasonDataMgr::Refresh();
    ItemMgr::OnEnterMainView();
}

// The tween works on this view's scroll and is ended before the base class finishes the teardown.
void UiMainCityView::OnDestroyed() {
    HOTFIX(UiMainCityView, OnDestroyed);
    if (_wired) ListenAll(false);
    if (_scrollTween) _scrollTween.Kill(false);
    XUI_Instance::OnDestroyed();
}
