/*
 * Runs the street map page and the street items on it. A refresh pairs the rows of the street
 * table with the bound items by position; each item then reads its progress from StreetDataMgr and
 * paints itself, and a tap travels back through a callback to the page, which opens UIStreetView.
 * Passed items keep repainting their income on a timer. The page also plays the move from the
 * previous street to the current one. The close action given to StartAnim marks that animation as
 * playing until the page is switched off or closed, which takes the action out and runs it once.
 */
#include "game/ui/maincity/UIStreetMapView.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/config/G.h"
#include "game/config/ItemDeploy.h"
#include "game/config/RoleDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/TimeUtility.h"
#include "game/modes/StreetDataMgr.h"
#include "game/platform/MaincityBtnClick.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/UiPanelTips.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/maincity/UIStreetView.h"

ENGINE_REGISTER_COMPONENT(StreetItem) {
    r.Field("Bg", &StreetItem::Bg);
    r.Field("streetBtn", &StreetItem::streetBtn);
    r.Field("StreetName", &StreetItem::StreetName);
    r.Field("Road", &StreetItem::Road);
    r.Field("CurrentRoot", &StreetItem::CurrentRoot);
    r.Field("FinishRoot", &StreetItem::FinishRoot);
    r.Field("Lock", &StreetItem::Lock);
    r.Field("build", &StreetItem::build);
    r.Field("EffectObj", &StreetItem::EffectObj);
    r.Field("LockBossHeadImg", &StreetItem::LockBossHeadImg);
    r.Field("LockBtn", &StreetItem::LockBtn);
    r.Field("CurrentHeroImg", &StreetItem::CurrentHeroImg);
    r.Field("CurrentBossImg", &StreetItem::CurrentBossImg);
    r.Field("CurrentProgress", &StreetItem::CurrentProgress);
    r.Field("CurrentProgressTxt", &StreetItem::CurrentProgressTxt);
    r.Field("MoneyBtn", &StreetItem::MoneyBtn);
    r.Field("finishHeroImg", &StreetItem::finishHeroImg);
    r.Field("RewardProgress", &StreetItem::RewardProgress);
    r.Field("MoneyText", &StreetItem::MoneyText);
    r.Field("MoneyIcon", &StreetItem::MoneyIcon);
    r.Field("IconScaleAni", &StreetItem::IconScaleAni);
    r.Field("CarTrans", &StreetItem::CarTrans);
    r.Field("StreetId", &StreetItem::StreetId);
    r.Field("lockBossRoot", &StreetItem::lockBossRoot);
}

ENGINE_REGISTER_COMPONENT(UIStreetMapViewBind) {
    r.Field("streets", &UIStreetMapViewBind::streets);
    r.Field("MaskRoot", &UIStreetMapViewBind::MaskRoot);
    r.Field("RoadRoot", &UIStreetMapViewBind::RoadRoot);
    r.Field("AnimCar", &UIStreetMapViewBind::AnimCar);
    r.Field("BossPanel", &UIStreetMapViewBind::BossPanel);
    r.Field("BossBtn", &UIStreetMapViewBind::BossBtn);
    r.Field("BossIcon", &UIStreetMapViewBind::BossIcon);
    r.Field("BossBg", &UIStreetMapViewBind::BossBg);
    r.Field("BossText", &UIStreetMapViewBind::BossText);
}

ENGINE_REGISTER_COMPONENT(UIStreetMapView) {}

namespace {

// Returns null for an unset reference, which lets the animation below choose between a tween and a
// plain interval of the same length.
template <class T>
engine::Transform* TransformOf(const engine::Ref<T>& c) {
    T* t = c.Get();
    return t ? t->GetGameObject()->GetTransform() : nullptr;
}
engine::Transform* TransformOf(const engine::Ref<engine::GameObject>& go) { return go ? go->GetTransform() : nullptr; }

void SetScale(engine::Transform* t, float s) {
    if (t) t->SetLocalScale({s, s, s});
}

}  // namespace

// ---- StreetItem ----

void StreetItem::OnCreate() {
    HOTFIX(StreetItem, OnCreate);
    engine::Component::OnCreate();
    if (XUI_Button* btn = streetBtn.Get()) btn->onClick.AddListener(this, &StreetItem::OnClick);
    if (XUI_Button* btn = MoneyBtn.Get()) btn->onClick.AddListener(this, &StreetItem::OnClickMoneyBtn);
    if (XUI_Button* btn = LockBtn.Get()) btn->onClick.AddListener(this, &StreetItem::OnClickLock);
}

// Shows the lock hint from the street's row; without a row the tap does nothing.
void StreetItem::OnClickLock() {
    HOTFIX(StreetItem, OnClickLock);
    const StreetListDeploy* row = TableMgr::GetDeploy<StreetListDeploy>(StreetId);
    if (row) UiPanelTips::Show(G::R(row->lockTips));
}

// Repaints the item from the tables and the saved progress, and may be repeated at any time. A
// missing row is tolerated: the name becomes empty and the progress still comes from
// StreetDataMgr.
void StreetItem::RefreshInfo(int32_t streetId, engine::Transform* roadRoot, engine::Transform* maskRoot,
                             std::function<void(StreetItem*)> clickAction) {
    HOTFIX(StreetItem, RefreshInfo, streetId, roadRoot, maskRoot, clickAction);
    _clickAction = std::move(clickAction);
    StreetId = streetId;
    const StreetListDeploy* row = TableMgr::GetDeploy<StreetListDeploy>(streetId);
    const RoleDeploy* hero = row ? TableMgr::GetDeploy<RoleDeploy>(row->heroId) : nullptr;
    const int32_t current = StreetDataMgr::GetCurrentStreetId();

    // The first street has no predecessor and is open from the start. Street 3, for example, opens
    // once street 2 is passed.
    const bool open = streetId - 1 < 1 || StreetDataMgr::GetStreetPassState(streetId - 1);
    const bool passed = StreetDataMgr::GetStreetPassState(streetId);
    const std::vector<StreetMissionDeploy*>* missions = StreetDataMgr::GetStreetList(streetId);
    const int32_t n = missions ? static_cast<int32_t>(missions->size()) : 0;
    const int32_t k = StreetDataMgr::GetStreetPassMissionNum(streetId);
    // OnUpdate reads this flag to decide whether the income display keeps refreshing.
    _bPass = passed;

    if (XUI_Image* b = build.Get()) b->SetActiveByCanvasGroup(open);
    XUI_Utility::SetSprite(CurrentHeroImg.Get(), EImagePath::IconHead, row ? row->streetBtnIcon : "", false);
    XUI_Utility::SetSprite(CurrentBossImg.Get(), EImagePath::BattleMonster, row ? row->streetBossHead : "", false);
    XUI_Utility::SetSprite(LockBossHeadImg.Get(), EImagePath::BattleMonster, row ? row->streetBossHead : "", false);

    // With 3 of 8 missions passed the share is 0.375. A missing or empty mission list gives 0
    // instead of a division by zero.
    const float share = n > 0 ? static_cast<float>(k) / static_cast<float>(n) : 0.0f;
    if (XUI_Image* fill = CurrentProgress.Get()) fill->SetFillAmount(share);
    if (XUI_Text* text = CurrentProgressTxt.Get()) text->SetText(XUI_Utility::ToPercent(share, 2));

    // A current street that is already passed shows the finished block and the effect, but not the
    // marker.
    XUI_Utility::SetActive(CurrentRoot, streetId == current && !passed);
    XUI_Utility::SetActive(EffectObj, streetId == current);
    XUI_Utility::SetActive(FinishRoot, passed);

    if (XUI_Image* lock = Lock.Get()) {
        XUI_Utility::SetActive(lock->GetGameObject(), !open);
        // From here on the lock is no longer a child of the item, so hiding or moving the item
        // does not carry it along; it has to be reached through Lock. The road below is moved out
        // in the same way.
        if (maskRoot) lock->GetGameObject()->GetTransform()->SetParent(maskRoot, true);
    }
    // Only the current street can be tapped; passed and locked ones ignore the main button.
    if (XUI_Button* btn = streetBtn.Get()) btn->SetInteractable(streetId == current);
    if (passed) {
        XUI_Utility::SetSprite(finishHeroImg.Get(), EImagePath::IconHead, hero ? hero->head : "", false);
        RefreshRewardInfo(streetId);
    }
    if (XUI_Image* road = Road.Get()) {
        if (roadRoot) road->GetGameObject()->GetTransform()->SetParent(roadRoot, true);
        XUI_Utility::SetSprite(road, EImagePath::IconStreet, open ? "Icon_Street_line" : "Icon_Street_line_gray",
                               false);
    }
    if (XUI_Text* name = StreetName.Get()) name->SetText(row ? row->streetName : "");
}

// Paints how much income a street has gathered and returns the item and count on display, or
// nothing for an id below 1. The bar is worked out here from the time waited, while the count
// comes from StreetDataMgr.
std::optional<ItemIconData> StreetItem::RefreshRewardInfo(int32_t streetId) {
    HOTFIX(StreetItem, RefreshRewardInfo, streetId);
    if (streetId < 1) return std::nullopt;
    StreetInfo* info = StreetDataMgr::GetStreetInfo(streetId);
    const StreetListDeploy* row = TableMgr::GetDeploy<StreetListDeploy>(streetId);
    const int32_t now = TimeUtility::ServerTimeStamp();
    // Zero means that the clock has not started. The first refresh starts it by writing to the
    // street's own record, so the bar begins empty rather than full.
    if (info->LastRewardTime == 0) info->LastRewardTime = now;
    const int32_t cap = row ? row->UpperLimitTime : 0;
    // With a cap of 3600, a wait of 900 fills the bar to 0.25 and a wait of 5000 counts as 3600, a
    // full bar. A server time earlier than the last reward gives 0. The inner max keeps the upper
    // bound from falling below the lower one, which clamp does not allow, and the 64-bit
    // subtraction cannot overflow.
    const int64_t waited = std::clamp<int64_t>(int64_t(now) - info->LastRewardTime, 0, std::max(cap, 0));
    const float fill = cap > 0 ? static_cast<float>(waited) / static_cast<float>(cap) : 0.0f;
    if (XUI_Image* bar = RewardProgress.Get()) bar->SetFillAmount(fill);
    const auto [itemId, count] = StreetDataMgr::GetStreetRewardMoneyCount(streetId);
    // The icon follows the first entry of timeReward; the id that came with the count is used only
    // when the row or that list is missing.
    const int32_t incomeItem = row && !row->timeReward.empty() ? row->timeReward[0] : itemId;
    const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(incomeItem);
    XUI_Utility::SetSprite(MoneyIcon.Get(), EImagePath::Icon, item ? item->icon : "", false);
    if (XUI_Text* text = MoneyText.Get()) text->SetText(std::to_string(count));
    // The icon pulses only while the bar is full, as a sign that waiting longer adds nothing to
    // it.
    if (engine::Animator* pulse = IconScaleAni.Get()) pulse->SetEnabled(fill >= 1.0f);
    ItemIconData data;
    data.ItemId = incomeItem;
    data.ItemCount = count;
    return data;
}

void StreetItem::OnUpdate() {
    HOTFIX(StreetItem, OnUpdate);
    // This timer is polled on every update, whatever the street, because it stands first in the
    // condition. The shake itself starts only for the current street while the item is visible in
    // the hierarchy.
    if (_interval2.NextTime() && StreetId == StreetDataMgr::GetCurrentStreetId() &&
        GetGameObject()->ActiveInHierarchy())
        _shake = engine::Routines::Start(*this, CurFightAnim());
    // Here the flag comes first, so the timer is polled only for passed streets.
    if (_bPass && _interval.NextTime()) RefreshRewardInfo(StreetId);
}

// Shakes the two portraits against each other for 20 rounds: the hero jumps up to 4 units to the
// right, and a frame later the boss up to 4 to the left. It takes at least 20 x 0.06 = 1.2 s, plus
// one frame per round.
engine::Routine StreetItem::CurFightAnim() {
    HOTFIX_ROUTINE(StreetItem, CurFightAnim);
    for (int round = 0; round < 20; ++round) {
        if (XUI_Image* hero = CurrentHeroImg.Get()) {
            const float a = engine::Random::Range(0.0f, 4.0f);
            engine::Tweens::LocalMove(hero->GetGameObject()->GetTransform(), {a, 0, 0}, 0.03f)
                .SetLoops(2, engine::LoopType::Yoyo);
        }
        co_await engine::NextFrame();
        if (XUI_Image* boss = CurrentBossImg.Get()) {
            const float b = engine::Random::Range(-4.0f, 0.0f);
            engine::Tweens::LocalMove(boss->GetGameObject()->GetTransform(), {b, 0, 0}, 0.03f)
                .SetLoops(2, engine::LoopType::Yoyo);
        }
        // As long as one jump out and back (2 x 0.03 s). A shorter wait would start the next jump
        // from a displaced portrait, and the yoyo would then return it to that wrong place.
        co_await engine::WaitSeconds(0.06f);
    }
}

void StreetItem::OnClick() {
    HOTFIX(StreetItem, OnClick);
    if (_clickAction) _clickAction(this);
}

void StreetItem::OnClickMoneyBtn() {
    HOTFIX(StreetItem, OnClickMoneyBtn);
    // Repaints at once after a successful collection instead of leaving the old amount until the
    // next timed refresh.
    if (StreetDataMgr::GetStreetRewardMoney(StreetId)) RefreshRewardInfo(StreetId);
}

// Blanks the item before the opening animation. Clearing the flag also stops the timed income
// refresh; the animation sets it again for the passed street when its finished block appears.
void StreetItem::InitFirstAnimState() {
    HOTFIX(StreetItem, InitFirstAnimState);
    _bPass = false;
    XUI_Utility::SetActive(Lock, false);
    XUI_Utility::SetActive(CurrentRoot, false);
    XUI_Utility::SetActive(FinishRoot, false);
    XUI_Utility::SetActive(build, false);
}

void StreetItem::ToggleLockBossHeadImage(bool b) {
    HOTFIX(StreetItem, ToggleLockBossHeadImage, b);
    XUI_Utility::SetActive(lockBossRoot, b);
}

// ---- UIStreetMapView ----

UIStreetMapView* UIStreetMapView::Loaded() {
    HOTFIX_STATIC(UIStreetMapView, Loaded);
    return XUI_Manager::GetInstance<UIStreetMapView>();
}

// Does nothing when the page is not loaded; closeAction is then not called either.
void UIStreetMapView::StartAnim(std::function<void()> closeAction) {
    HOTFIX_STATIC(UIStreetMapView, StartAnim, closeAction);
    if (UIStreetMapView* page = Loaded()) page->DoStartAnim(std::move(closeAction));
}

// Playing means that a close action is still pending. It therefore stays true after the last tween
// has ended, until the page is switched off or closed.
bool UIStreetMapView::GetAnimIsPlaying() {
    HOTFIX_STATIC(UIStreetMapView, GetAnimIsPlaying);
    UIStreetMapView* page = Loaded();
    return page && page->HasCloseAction();
}

void UIStreetMapView::DoStartAnim(std::function<void()> closeAction) {
    HOTFIX(UIStreetMapView, DoStartAnim, closeAction);
    // A close action that does nothing still marks the animation as playing.
    _closeAction = closeAction ? std::move(closeAction) : [] {};
    // Ends an earlier run that is still in its opening wait, so that it cannot go on to start its
    // own sequence beside the new one.
    _firstOpen.Stop();
    // An inactive page starts no routine but keeps the close action, so it still counts as
    // playing.
    if (GetGameObject()->ActiveInHierarchy()) _firstOpen = engine::Routines::Start(*this, FirstOpenAnim());
}

void UIStreetMapView::OnLoadFinish() {
    HOTFIX(UIStreetMapView, OnLoadFinish);
    XUI_MainCityTab::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UIStreetMapViewBind>();
    UIStreetMapViewBind* b = _bind.Get();
    if (!b) {
        Dbg::LogError("UIStreetMapView: the template has no UIStreetMapViewBind");
        return;
    }
    if (XUI_Button* btn = b->BossBtn.Get()) btn->onClick.AddListener(this, &UIStreetMapView::CloseBossPanel);
    if (!b->streets.empty() && b->streets[0])
        if (XUI_Button* btn = b->streets[0]->streetBtn.Get()) GuideMgr::SetGuideButtonName(btn, "STREETMAP_STREET_1");
    // The panel takes its portrait and talk from the street that is current at load; RefreshInfo
    // does not update them.
    BossPanelInfoInit();
}

void UIStreetMapView::BossPanelInfoInit() {
    HOTFIX(UIStreetMapView, BossPanelInfoInit);
    UIStreetMapViewBind* b = _bind.Get();
    if (!b) return;
    const StreetListDeploy* street = TableMgr::GetDeploy<StreetListDeploy>(StreetDataMgr::GetCurrentStreetId());
    const RoleDeploy* hero = street ? TableMgr::GetDeploy<RoleDeploy>(street->heroId) : nullptr;
    XUI_Utility::SetSprite(b->BossIcon.Get(), EImagePath::IconHero, hero ? hero->hero2d : "", false);
    if (XUI_Text* text = b->BossText.Get()) text->SetText(street ? street->StreetMapTalk : "");
}

// Switching on repaints the streets and informs the tutorial; switching off delivers the pending
// close action.
void UIStreetMapView::OnSwitch(bool b) {
    HOTFIX(UIStreetMapView, OnSwitch, b);
    XUI_MainCityTab::OnSwitch(b);
    if (b) {
        RefreshInfo();
        GuideMgr::OnSwitch();
    } else if (_closeAction) {
        // The action is taken out and the member cleared before the call. The action may then
        // store a new one through StartAnim without losing it, and CloseView cannot run the same
        // one twice. The explicit null is needed because a moved-from std::function has an
        // unspecified state.
        std::function<void()> action = std::move(_closeAction);
        _closeAction = nullptr;
        action();
    }
}

// Pairs table rows with bound items by position, not by id, so the items must be bound in table
// order. Rows beyond the last item are ignored.
void UIStreetMapView::RefreshInfo() {
    HOTFIX(UIStreetMapView, RefreshInfo);
    UIStreetMapViewBind* b = _bind.Get();
    if (!b) return;
    size_t i = 0;
    for (StreetListDeploy* row : TableMgr::GetTable<StreetListDeploy>()) {
        if (i >= b->streets.size()) break;
        // The index advances before the null check, so an empty slot uses up its row: if the third
        // slot is empty, the fourth row still lands on the fourth item.
        StreetItem* item = b->streets[i++].Get();
        if (!row || !item) continue;
        // The item stores this callback, so it holds a reference that can turn null rather than a
        // bare pointer; a tap after the page is gone does nothing.
        item->RefreshInfo(row->streetId, b->RoadRoot.Get(), b->MaskRoot.Get(),
                          [self = engine::Ref<UIStreetMapView>(this)](StreetItem* it) {
                              if (UIStreetMapView* v = self.Get()) v->ClickStreetItem(it);
                          });
    }
}

void UIStreetMapView::ClickStreetItem(StreetItem* item) {
    HOTFIX(UIStreetMapView, ClickStreetItem, item);
    if (!item) return;
    MaincityBtnClick::Record(EButtonType::Map_Street);
    UIStreetView::Show(item->StreetId, nullptr);
}

// Searches by the id that RefreshInfo writes into each item. An unknown id is logged and gives
// null, which callers have to check.
StreetItem* UIStreetMapView::GetStreetItemByStreetId(int32_t streetId) {
    HOTFIX(UIStreetMapView, GetStreetItemByStreetId, streetId);
    if (UIStreetMapViewBind* b = _bind.Get())
        for (const engine::Ref<StreetItem>& item : b->streets)
            if (item && item->StreetId == streetId) return item.Get();
    Dbg::LogError("没有这个街区 " + std::to_string(streetId));
    return nullptr;
}

// Hides the object at once and, after the delay, pops it in: 0.9 to 1.1 to 1.0 in 0.2 s, in
// unscaled time. It returns immediately, and the target is looked up again after the delay because
// it may have been destroyed meanwhile.
void UIStreetMapView::PlayAni(engine::Transform* t, float delay) {
    HOTFIX(UIStreetMapView, PlayAni, t, delay);
    if (!t) return;
    XUI_Utility::SetActive(t->GetGameObject(), false);
    engine::Ref<engine::Transform> target(t);
    engine::Tweens::DelayedCall(
        delay,
        [target] {
            engine::Transform* tr = target.Get();
            if (!tr) return;
            XUI_Utility::SetActive(tr->GetGameObject(), true);
            SetScale(tr, 0.9f);
            engine::Sequence s = engine::Tweens::NewSequence();
            s.Append(engine::Tweens::Scale(tr, 1.1f, 0.1f)).Append(engine::Tweens::Scale(tr, 1.0f, 0.1f));
            s.SetUpdate(engine::TweenTime::Unscaled);
        },
        true);
}

// Plays the move from street c - 1 to street c. It sets the starting picture at once, builds the
// whole sequence paused, waits 1 s and then plays it. The steps add up to 0.5 + 0.5 + 1.0 + 1.0 +
// 0.1 + 0.5 = 3.6 s, and each missing object is replaced by an interval of equal length, so the
// timing stays the same.
engine::Routine UIStreetMapView::FirstOpenAnim() {
    HOTFIX_ROUTINE(UIStreetMapView, FirstOpenAnim);
    UIStreetMapViewBind* b = _bind.Get();
    const int32_t c = StreetDataMgr::GetCurrentStreetId();
    StreetItem* cur = b ? GetStreetItemByStreetId(c) : nullptr;
    StreetItem* last = b && c > 1 ? GetStreetItemByStreetId(c - 1) : nullptr;
    // On street 1 there is no previous street and nothing plays. A missing bind leaves both items
    // null as well, so b can be used below without another check.
    if (!cur || !last) co_return;

    // Both items are blanked first, then only the starting picture is switched on: the new street
    // locked, the previous one still carrying the marker.
    cur->InitFirstAnimState();
    last->InitFirstAnimState();
    if (XUI_Image* lock = cur->Lock.Get()) {
        XUI_Utility::SetActive(lock->GetGameObject(), true);
        // An earlier run faded the lock to 0; without this reset it would be active but invisible.
        lock->SetAlpha(1.0f);
    }
    if (engine::GameObject* root = last->CurrentRoot.Get()) {
        XUI_Utility::SetActive(root, true);
        // The first step shrinks this marker to 0, so a repeated run has to begin from full size
        // again.
        SetScale(root->GetTransform(), 1.0f);
    }
    XUI_Utility::SetActive(last->build, true);
    XUI_Image* car = b->AnimCar.Get();
    if (car && last->FinishRoot && cur->CarTrans) {
        engine::Transform* t = car->GetGameObject()->GetTransform();
        // The order matters: the car is put on the passed street in world space and only then
        // attached to the new street's anchor. Its local position becomes the offset between the
        // two, and the later move to local zero drives it to the anchor.
        t->SetPosition(last->FinishRoot->GetTransform()->Position());
        t->SetParent(cur->CarTrans.Get(), true);
    }

    // The callbacks run seconds later, when the items or the page may be gone, so they hold these
    // references and check them instead of using the pointers.
    engine::Ref<StreetItem> curRef(cur), lastRef(last);
    engine::Ref<UIStreetMapViewBind> bindRef(b);
    engine::Ref<UIStreetMapView> self(this);
    engine::Sequence s = engine::Tweens::NewSequence();
    // Keeps the steps from running while they are still being added and during the wait at the
    // end.
    s.Pause();
    // 1: the passed street's marker shrinks away.
    if (engine::Transform* t = TransformOf(last->CurrentRoot)) s.Append(engine::Tweens::Scale(t, 0.0f, 0.5f));
    else s.AppendInterval(0.5f);
    s.AppendCallback([lastRef] {
        if (StreetItem* l = lastRef.Get()) XUI_Utility::SetActive(l->CurrentRoot, false);
    });
    // 2: its finished block grows in.
    s.AppendCallback([lastRef] {
        StreetItem* l = lastRef.Get();
        if (!l) return;
        // Scaled to 0 before it is shown, so the block does not flash at full size and the
        // following tween has something to grow from.
        SetScale(TransformOf(l->FinishRoot), 0.0f);
        XUI_Utility::SetActive(l->FinishRoot, true);
        // Lets OnUpdate refresh the street's income again, now that the block showing it is
        // visible.
        l->SetPassed(true);
    });
    if (engine::Transform* t = TransformOf(last->FinishRoot)) s.Append(engine::Tweens::Scale(t, 1.0f, 0.5f));
    else s.AppendInterval(0.5f);
    // 3: the car drives to the new street.
    s.AppendCallback([bindRef] {
        if (UIStreetMapViewBind* bb = bindRef.Get()) XUI_Utility::SetActive(bb->AnimCar, true);
    });
    if (car) s.Append(engine::Tweens::LocalMove(car->GetGameObject()->GetTransform(), engine::Vector3::Zero, 1.0f));
    else s.AppendInterval(1.0f);
    s.AppendCallback([bindRef] {
        if (UIStreetMapViewBind* bb = bindRef.Get()) XUI_Utility::SetActive(bb->AnimCar, false);
    });
    // 4: the new street's lock fades; its building pops in.
    if (XUI_Image* lock = cur->Lock.Get()) s.Append(engine::UiTweens::Fade(lock, 0.0f, 1.0f));
    else s.AppendInterval(1.0f);
    s.AppendCallback([curRef, self] {
        StreetItem* cc = curRef.Get();
        UIStreetMapView* v = self.Get();
        if (!cc || !v) return;
        XUI_Utility::SetActive(cc->Lock, false);
        // The pop runs on its own tween, so the sequence goes straight on and the marker and boss
        // panel steps overlap it.
        v->PlayAni(TransformOf(cc->build), 0.0f);
    });
    // 5: its marker bounces in.
    s.AppendCallback([curRef] {
        if (StreetItem* cc = curRef.Get()) XUI_Utility::SetActive(cc->CurrentRoot, true);
    });
    if (engine::Transform* t = TransformOf(cur->CurrentRoot)) s.Append(engine::Tweens::Scale(t, 1.1f, 0.1f));
    else s.AppendInterval(0.1f);
    s.AppendCallback([curRef] {
        // Settles the marker back from 1.1 to 1.0 outside the sequence, while the boss panel is
        // already growing.
        if (StreetItem* cc = curRef.Get())
            if (engine::Transform* t = TransformOf(cc->CurrentRoot)) engine::Tweens::Scale(t, 1.0f, 0.1f);
    });
    // 6: the boss panel pops up; its button is live once it stands.
    s.AppendCallback([bindRef] {
        UIStreetMapViewBind* bb = bindRef.Get();
        if (!bb || !bb->BossPanel) return;
        SetScale(bb->BossPanel.Get(), 0.0f);
        XUI_Utility::SetActive(bb->BossPanel->GetGameObject(), true);
        // A tap during the growth would call CloseBossPanel, whose shrinking tween would compete
        // with this one over the same scale.
        if (XUI_Button* btn = bb->BossBtn.Get()) btn->isEnable(false);
    });
    if (b->BossPanel) s.Append(engine::Tweens::Scale(b->BossPanel.Get(), 1.0f, 0.5f));
    else s.AppendInterval(0.5f);
    s.AppendCallback([bindRef] {
        if (UIStreetMapViewBind* bb = bindRef.Get())
            if (XUI_Button* btn = bb->BossBtn.Get()) btn->isEnable(true);
    });

    // Gives the player a second to see the starting picture before anything moves.
    co_await engine::WaitSeconds(1.0f);
    s.Play();
}

// Shrinks the boss panel towards the current street's hero portrait, then queues the opening of
// that street's view.
void UIStreetMapView::CloseBossPanel() {
    HOTFIX(UIStreetMapView, CloseBossPanel);
    UIStreetMapViewBind* b = _bind.Get();
    engine::RectTransform* panel = b ? b->BossPanel.Get() : nullptr;
    if (!panel) return;
    StreetItem* cur = GetStreetItemByStreetId(StreetDataMgr::GetCurrentStreetId());
    if (cur && cur->finishHeroImg) {
        const engine::Vector3 p = cur->finishHeroImg->GetGameObject()->GetTransform()->Position();
        const engine::Vector2 size = panel->SizeDelta();
        // A panel scales around its pivot, so the pivot is moved to the portrait. The formula
        // reads p as an offset from the panel's centre: for a 1000 x 2000 panel and p = (250,
        // -500) the pivot becomes (0.75, 0.25). A zero size is skipped because it would divide by
        // zero, and the panel then shrinks around its old pivot.
        if (size.x != 0 && size.y != 0) panel->SetPivot({p.x / size.x + 0.5f, p.y / size.y + 0.5f});
    }
    if (XUI_Image* bg = b->BossBg.Get()) bg->SetAlpha(0.0f);
    // The text's whole parent is hidden, so anything else placed under it disappears too and only
    // the rest of the panel is seen shrinking.
    if (XUI_Text* text = b->BossText.Get())
        if (engine::Transform* parent = text->GetGameObject()->GetTransform()->Parent())
            XUI_Utility::SetActive(parent->GetGameObject(), false);
    engine::Ref<engine::RectTransform> panelRef(panel);
    engine::Tweens::Scale(panel, 0.0f, 0.5f).OnComplete([panelRef] {
        if (engine::RectTransform* p = panelRef.Get()) XUI_Utility::SetActive(p->GetGameObject(), false);
        AutoRewardMgr::TryAddRewardQueue(
            EAutoRewardType::AnonymousRank,
            [](std::function<void()> complete) {
                // The street id is read when the queue runs this entry, not when the panel closed.
                // The queue's completion callback is handed on to the street view.
                UIStreetView::Show(StreetDataMgr::GetCurrentStreetId(), std::move(complete));
            },
            "CloseBossPanel", false);
    });
}

// Delivers the same single action as switching the page off; whichever comes first runs it and the
// other finds it empty. The local copy keeps the function alive even if it replaces the member
// while running.
void UIStreetMapView::CloseView() {
    HOTFIX(UIStreetMapView, CloseView);
    XUI_Manager::Close(this, nullptr);
    if (_closeAction) {
        std::function<void()> action = std::move(_closeAction);
        _closeAction = nullptr;
        action();
    }
}

// Swaps the first street between its locked look and its current look without touching any
// progress. The next RefreshInfo puts the real state back.
void UIStreetMapView::ToggleStreet1stMask(bool b) {
    HOTFIX(UIStreetMapView, ToggleStreet1stMask, b);
    UIStreetMapViewBind* bind = _bind.Get();
    StreetItem* first = bind && !bind->streets.empty() ? bind->streets[0].Get() : nullptr;
    if (!first) return;
    XUI_Utility::SetActive(first->Lock, b);
    XUI_Utility::SetActive(first->CurrentRoot, !b);
}

// RefreshInfo sets the boss picture but not this root, so the choice made here survives a repaint.
void UIStreetMapView::ToggleMapBossIcon(bool b) {
    HOTFIX(UIStreetMapView, ToggleMapBossIcon, b);
    if (UIStreetMapViewBind* bind = _bind.Get())
        for (const engine::Ref<StreetItem>& item : bind->streets)
            if (item) item->ToggleLockBossHeadImage(b);
}

// Returns world positions in binding order, one per bound item, whatever their number. Empty slots
// are left out and later ones move up: with streets[2] unset, result[2] belongs to streets[3].
// Without a bind the list is empty.
std::vector<engine::Vector3> UIStreetMapView::Get7StreetsPos() {
    HOTFIX(UIStreetMapView, Get7StreetsPos);
    std::vector<engine::Vector3> positions;
    if (UIStreetMapViewBind* bind = _bind.Get())
        for (const engine::Ref<StreetItem>& item : bind->streets)
            if (item) positions.push_back(item->GetGameObject()->GetTransform()->Position());
    return positions;
}
