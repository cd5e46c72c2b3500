/*
 * Turns granted stacks into queued pop-ups and runs the reward grid from opening to close. Show
 * and ShowByAd split off guns and skins and queue the rest; when the queue reaches it, Open
 * requests a view and parks the close actions in a shared Showing. Either the arriving view or the
 * static Close takes that Showing, and its taken flag keeps the actions from running twice.
 * Collecting only starts the close; the actions normally run in the callback of OnClose, the
 * caller's first and the queue's last.
 */
#include "game/ui/shop/UiRewardView.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/config/G.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/presentation/Sound.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/EquipIconData.h"
#include "game/progress/ItemMgr.h"
#include "game/progress/SlotInfo.h"
#include "game/ui/framework/GlidexUtility.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/herogun/UiGunReward.h"
#include "game/ui/maincity/UiGoldPower.h"
#include "game/ui/shop/UiRewardIcon.h"

ENGINE_REGISTER_COMPONENT(UiRewardViewBind) {
    r.Field("ViewRect", &UiRewardViewBind::ViewRect);
    r.Field("Title", &UiRewardViewBind::Title);
    r.Field("Btn", &UiRewardViewBind::Btn);
    r.Field("BtnText", &UiRewardViewBind::BtnText);
    r.Field("AdBtn", &UiRewardViewBind::AdBtn);
    r.Field("AdBtnText", &UiRewardViewBind::AdBtnText);
    r.Field("AdTodayCount", &UiRewardViewBind::AdTodayCount);
    r.Field("Grid", &UiRewardViewBind::Grid);
    r.Field("extraRewardVIP", &UiRewardViewBind::extraRewardVIP);
}

ENGINE_REGISTER_COMPONENT(UiRewardView) {
    r.Field("Height_Line_1", &UiRewardView::Height_Line_1);
    r.Field("Height_Line_2", &UiRewardView::Height_Line_2);
    r.Field("DefaultHeight", &UiRewardView::DefaultHeight);
}

namespace {

// The entry is copied into the queued action, which may run long after the caller's loop has
// ended. The queue's continuation is handed on to the pop-up as its close action.
void QueueNewGun(EAutoRewardType type, const EquipIconData& entry, const char* comment) {
    AutoRewardMgr::TryAddRewardQueue(
        type, [entry](std::function<void()> close) { UiGunReward::Show(entry, std::move(close)); }, comment, false);
}

void ShowButton(XUI_Button* button, bool on) {
    if (button) button->SetActiveByCanvasGroup(on);
}

void ShowText(XUI_Text* text, bool on) {
    if (text) text->SetActiveByCanvasGroup(on);
}

// The collect button sits at the centre alone and at the left of the ad button when that is offered
// (the template places the ad button at the right).
void ShowAdButton(UiRewardViewBind* bind, bool on) {
    XUI_Button* ad = bind->AdBtn.Get();
    ShowButton(ad, on);
    XUI_Button* collect = bind->Btn.Get();
    // Without both buttons there is no position to mirror, so the collect button stays where it
    // is.
    if (!collect || !ad) return;
    engine::RectTransform* rect = collect->RectTransform();
    const float adX = ad->RectTransform()->AnchoredPosition().x;
    // Mirrors the ad button around the centre: with that button at x = 150, collect goes to -150,
    // and back to 0 when the ad is not offered. The height is kept.
    rect->SetAnchoredPosition({on ? -adX : 0.0f, rect->AnchoredPosition().y});
}

}  // namespace

// Queues while it filters, so callers run it before queueing the grid to keep the gun pop-ups
// ahead. For an owned gun, a coin stack and a skin fragment whose gun is not owned, it queues one
// pop-up and returns the last two stacks in that order.
std::vector<ItemIconData> UiRewardView::TryShowEquip(const std::vector<ItemIconData>& rewardList) {
    HOTFIX_STATIC(UiRewardView, TryShowEquip, rewardList);
    std::vector<ItemIconData> rest;
    for (const ItemIconData& stack : rewardList) {
        const ItemDeploy* row = TableMgr::GetDeploy<ItemDeploy>(stack.ItemId);
        if (!row) {
            Dbg::LogError("UiRewardView: no item row " + std::to_string(stack.ItemId) + ", stack skipped");
            continue;
        }
        if (row->type == EItemType::Gun) {
            // A giver that is not the inventory may hand a gun without its record: the
            // owned one stands in, and a gun not owned at all stays an ordinary reward.
            std::shared_ptr<SlotInfo> slot = stack.SlotInfo;
            if (!slot || !slot->ItemData) slot = EquipDataMgr::GetEquipByItemId(stack.ItemId);
            if (!slot || !slot->ItemData) {
                rest.push_back(stack);
                continue;
            }
            // Item and skin ids are read from the gun's record and not from the stack, which is
            // why a record with item data is required above.
            QueueNewGun(EAutoRewardType::NewGun, EquipIconData(slot->ItemData->ItemId, slot->ItemData->SkinId, slot),
                        "RewardView_NewGun");
            continue;
        }
        if (row->type == EItemType::SkinDebris) {
            // The lookup takes two steps: the item's tableId names a skin row, and that row's
            // ItemId names the gun. If the skin row is missing or the gun is not owned, control
            // falls through and the stack stays an ordinary reward.
            const ItemSkinDeploy* skin = TableMgr::GetDeploy<ItemSkinDeploy>(row->tableId);
            if (!skin) {
                Dbg::LogError("SkinDeploy 不存在的Id:" + std::to_string(row->tableId));
            } else if (std::shared_ptr<SlotInfo> gun = EquipDataMgr::GetEquipByItemId(skin->ItemId)) {
                QueueNewGun(EAutoRewardType::NewGunSkin, EquipIconData(skin->ItemId, skin->SkinId, gun),
                            "RewardView_NewGunSkin");
                continue;
            }
        }
        rest.push_back(stack);
    }
    return rest;
}

void UiRewardView::Show(const std::vector<ItemIconData>& rewardList, bool playAnimation, CloseAction onClose) {
    HOTFIX_STATIC(UiRewardView, Show, rewardList, playAnimation, onClose);
    const std::vector<ItemIconData> rest = TryShowEquip(rewardList);
    if (rest.empty()) return;
    Queue(rest, playAnimation, std::move(onClose), nullptr, "UiRewardView.Show");
    Sound::PlayUIAudioOneShot(UISoundId::getRewardsView);
}

void UiRewardView::ShowByAd(const std::vector<ItemIconData>& rewardList, EAdType adType, float rewardFactor,
                            int32_t todayLeftAdCount, bool playAnimation, std::function<void()> onAdOver,
                            CloseAction onClose) {
    HOTFIX_STATIC(UiRewardView, ShowByAd, rewardList, adType, rewardFactor, todayLeftAdCount, playAnimation, onAdOver,
                  onClose);
    const std::vector<ItemIconData> rest = TryShowEquip(rewardList);
    // With nothing left for the grid, neither onAdOver nor onClose is called.
    if (rest.empty()) return;
    // A non-null AdInfo is what makes Open offer the ad button; Show passes null instead.
    auto ad = std::make_shared<AdInfo>(AdInfo{adType, rewardFactor, todayLeftAdCount, std::move(onAdOver)});
    Queue(rest, playAnimation, std::move(onClose), std::move(ad), "ShowByAd");
}

void UiRewardView::Queue(const std::vector<ItemIconData>& rewardList, bool playAnimation, CloseAction onClose,
                         std::shared_ptr<AdInfo> ad, const char* comment) {
    HOTFIX_STATIC(UiRewardView, Queue, rewardList, playAnimation, onClose, ad, comment);
    // The list is captured by value because the action may run after the caller has returned.
    // queueClose is supplied by the queue at that moment, while onClose came from the caller, so
    // the two travel separately until the view closes.
    AutoRewardMgr::TryAddRewardQueue(
        EAutoRewardType::AnonymousRank,
        [rewardList, playAnimation, onClose = std::move(onClose), ad](std::function<void()> queueClose) {
            Open(rewardList, playAnimation, std::move(queueClose), onClose, ad);
        },
        comment, false);
}

void UiRewardView::Open(const std::vector<ItemIconData>& rewardList, bool playAnimation,
                        std::function<void()> onQueueClose, CloseAction onClose, std::shared_ptr<AdInfo> ad) {
    HOTFIX_STATIC(UiRewardView, Open, rewardList, playAnimation, onQueueClose, onClose, ad);
    // Shared by the view callback and _waiting, so Close can finish this showing while its view is
    // still on the way.
    auto showing = std::make_shared<Showing>(Showing{std::move(onQueueClose), std::move(onClose)});
    // Set before the view is requested, so the callback finds it in place even if it runs inside
    // the Show call.
    _waiting = showing;
    XUI_Manager::Show<UiRewardView>([rewardList, playAnimation, showing, ad](UiRewardView* view) {
        // Another Open may have put its own showing here meanwhile; that one must stay.
        if (_waiting == showing) _waiting.reset();
        if (showing->taken) {
            // Collected before the view came: nothing left to show.
            XUI_Manager::Close(view, nullptr);
            return;
        }
        // Taken before the actions are moved out below, so nothing else treats this showing as
        // still waiting.
        showing->taken = true;
        // Clear has to come first: it hides the ad button and resets the ad type, the factor and
        // the close action. SetAdInfo then turns the ad back on if there is one, and ShowRewards
        // installs the close actions.
        view->Clear();
        view->AutoStyle(static_cast<int32_t>(rewardList.size()));
        if (ad) view->SetAdInfo(ad->adType, ad->rewardFactor, ad->todayLeftAdCount, ad->onAdOver);
        view->ShowRewards(rewardList, playAnimation, std::move(showing->onQueueClose), std::move(showing->onClose));
    });
}

void UiRewardView::Clear() {
    HOTFIX(UiRewardView, Clear);
    // The plain fields are reset before the bind test, so no ad state is carried over even when
    // there are no widgets to reset. The queue's continuation is not touched here; ShowRewards
    // replaces it.
    _bAdOver = false;
    _closeAction = nullptr;
    _adType = EAdType::None;
    _rewardFactor = 0;
    _onAdOver = nullptr;
    UiRewardViewBind* bind = _bind.Get();
    if (!bind) return;
    if (XUI_Text* t = bind->BtnText.Get()) t->SetText(G::R("领取"));
    ShowButton(bind->Btn.Get(), true);
    ShowAdButton(bind, false);
    ShowText(bind->AdTodayCount.Get(), false);
}

void UiRewardView::AutoStyle(int32_t n) {
    HOTFIX(UiRewardView, AutoStyle, n);
    UiRewardViewBind* bind = _bind.Get();
    if (!bind) return;
    // For example, 5 stacks take Height_Line_2 and start from the left, while 2 stacks take
    // Height_Line_1 and are centred. The panel keeps its width.
    const float height = n <= 3 ? Height_Line_1 : n <= 6 ? Height_Line_2 : DefaultHeight;
    if (engine::RectTransform* rect = bind->ViewRect.Get()) rect->SetSizeDelta({rect->SizeDelta().x, height});
    if (engine::GridLayoutGroup* grid = bind->Grid.Get())
        grid->childAlignment = n <= 3 ? engine::TextAnchor::UpperCenter : engine::TextAnchor::UpperLeft;
}

void UiRewardView::SetAdInfo(EAdType adType, float rewardFactor, int32_t todayLeftAdCount,
                             std::function<void()> onAdOver) {
    HOTFIX(UiRewardView, SetAdInfo, adType, rewardFactor, todayLeftAdCount, onAdOver);
    _adType = adType;
    _rewardFactor = rewardFactor;
    _onAdOver = std::move(onAdOver);
    UiRewardViewBind* bind = _bind.Get();
    if (!bind) return;
    ShowAdButton(bind, true);
    // The factor counts what comes on top of the original reward, so a factor of 1 is announced as
    // 2 times.
    if (XUI_Text* t = bind->AdBtnText.Get()) t->SetText(engine::Format(G::R("{0}倍领取"), rewardFactor + 1));
    // A negative count, the default in AdInfo, leaves the text hidden as Clear left it. Zero is
    // still shown as a count.
    if (todayLeftAdCount >= 0) {
        ShowText(bind->AdTodayCount.Get(), true);
        if (XUI_Text* t = bind->AdTodayCount.Get()) t->SetText(engine::Format(G::R("今日剩余{0}次"), todayLeftAdCount));
    }
}

void UiRewardView::ShowRewards(const std::vector<ItemIconData>& rewardList, bool playAnimation,
                               std::function<void()> onQueueClose, CloseAction onClose) {
    HOTFIX(UiRewardView, ShowRewards, rewardList, playAnimation, onQueueClose, onClose);
    _playAnimation = playAnimation;
    _closeAction = std::move(onClose);
    _onQueueClose = std::move(onQueueClose);
    _closing = false;
    UiRewardViewBind* bind = _bind.Get();
    if (bind && bind->Title) bind->Title->SetText(G::R("获得奖励"));
    // Icons from an earlier call go back to the pool first; otherwise they would stay in the list
    // and be flown or multiplied along with the new ones.
    RecycleIcons();
    UiRewardIconBind* extra = bind ? bind->extraRewardVIP.Get() : nullptr;
    if (extra) extra->GetGameObject()->SetActive(false);
    engine::Transform* grid = bind && bind->Grid ? bind->Grid->GetTransform() : nullptr;
    for (const ItemIconData& stack : rewardList) {
        // An extra stack is drawn in the fixed icon and does not enter _rewardIcons. It therefore
        // takes no part in the flight of OnClickOk or the multiplying in OnAdOver.
        if (stack.IsExtraItem) {
            if (extra) {
                extra->GetGameObject()->SetActive(true);
                extra->Refresh(stack);
            }
        } else if (UiRewardIcon* icon = UiRewardIcon::Create(grid)) {
            icon->Refresh(stack);
            _rewardIcons.emplace_back(icon);
        }
        UiGoldPower::CheckAndPause(TableMgr::GetDeploy<ItemDeploy>(stack.ItemId));
    }
    // A repeated call must not enter the view twice. New views go to the back, and Close relies on
    // that order to find the newest.
    if (std::find(_views.begin(), _views.end(), engine::Ref<UiRewardView>(this)) == _views.end())
        _views.emplace_back(this);
}

void UiRewardView::OnClickOk() {
    HOTFIX(UiRewardView, OnClickOk);
    if (_closing) return;
    // Set before anything else, so a second click during the closing animation cannot start the
    // flights again.
    _closing = true;
    if (_playAnimation) {
        // The flights must start before the close, whose callback recycles the icons and so
        // empties their stacks. Each one uses the stack its icon holds now, including what
        // OnAdOver refreshed.
        for (const engine::Ref<UiRewardIcon>& ref : _rewardIcons) {
            UiRewardIcon* icon = ref.Get();
            std::optional<ItemIconData> stack = icon ? icon->ItemData() : std::nullopt;
            if (stack) GlidexUtility::PlayAnimation(stack->ItemId, stack->ItemCount, UiInfo.Layer, false);
        }
    }
    XUI_Manager::Close(this, nullptr);
}

void UiRewardView::OnClickAd() {
    HOTFIX(UiRewardView, OnClickAd);
    if (_adType == EAdType::None) {
        Dbg::LogError("RewardView show ad， adType is null：" + std::string(engine::EnumName(_adType)));
        return;
    }
    // OnAdOver sets the factor to 0, so this test also turns away a click that comes after the ad
    // reward was given.
    if (_rewardFactor <= 0) {
        Dbg::LogError("RewardView show ad， _rewardFactor <= 1：" + engine::Format("{0}", _rewardFactor));
        return;
    }
    // The view may be gone by the time the ad ends; the callback then finds an empty Ref and does
    // nothing.
    engine::Ref<UiRewardView> self(this);
    AdMgr::ShowAd(_adType, [self] {
        if (UiRewardView* view = self.Get()) view->OnAdOver();
    });
}

void UiRewardView::OnAdOver() {
    HOTFIX(UiRewardView, OnAdOver);
    const std::string reason = "AD_" + std::string(engine::EnumName(_adType));
    for (const engine::Ref<UiRewardIcon>& ref : _rewardIcons) {
        UiRewardIcon* icon = ref.Get();
        std::optional<ItemIconData> stack = icon ? icon->ItemData() : std::nullopt;
        if (!stack) continue;
        // Works on the copy from ItemData; the Refresh below stores it in the icon again and
        // redraws it. This loop needs the factor, so it is zeroed only afterwards.
        ItemMgr::MultipleItem(*stack, _rewardFactor, reason);
        icon->Refresh(*stack);
    }
    std::function<void()> onAdOver = std::move(_onAdOver);
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly. Doing this
    // before the call keeps a nested call from running the action again.
    _onAdOver = nullptr;
    if (onAdOver) onAdOver();
    _rewardFactor = 0;
    // RunCloseActions passes this flag to the close action, which is how the caller learns that
    // the ad was watched.
    _bAdOver = true;
    UiRewardViewBind* bind = _bind.Get();
    if (!bind) return;
    ShowButton(bind->Btn.Get(), true);
    // Besides hiding the ad button, this moves the collect button back to the centre.
    ShowAdButton(bind, false);
    ShowText(bind->AdTodayCount.Get(), false);
    if (XUI_Text* t = bind->BtnText.Get()) t->SetText(G::R("确定"));
}

void UiRewardView::RunCloseActions() {
    HOTFIX(UiRewardView, RunCloseActions);
    // Each field is emptied before its action is called. Close runs this method directly and the
    // callback of OnClose runs it again later; the second run finds both fields empty and does
    // nothing.
    CloseAction closeAction = std::move(_closeAction);
    _closeAction = nullptr;
    if (closeAction) closeAction(_bAdOver);
    std::function<void()> queueClose = std::move(_onQueueClose);
    _onQueueClose = nullptr;
    if (queueClose) queueClose();
}

void UiRewardView::RecycleIcons() {
    HOTFIX(UiRewardView, RecycleIcons);
    for (const engine::Ref<UiRewardIcon>& ref : _rewardIcons)
        if (UiRewardIcon* icon = ref.Get()) icon->DoRecycle();
    // OnClose and OnDestroyed both end up here, so the list is emptied to keep an icon from being
    // recycled twice.
    _rewardIcons.clear();
}

void UiRewardView::OnLoadFinish() {
    HOTFIX(UiRewardView, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiRewardViewBind>();
    UiRewardViewBind* bind = _bind.Get();
    if (!bind) {
        Dbg::LogError("UiRewardView: the template has no UiRewardViewBind");
        return;
    }
    if (XUI_Button* b = bind->Btn.Get()) b->onClick.AddListener(this, &UiRewardView::OnClickOk);
    if (XUI_Button* b = bind->AdBtn.Get()) b->onClick.AddListener(this, &UiRewardView::OnClickAd);
}

void UiRewardView::OnClose(CloseNotify notify) {
    HOTFIX(UiRewardView, OnClose, notify);
    // Covers a close that did not come through OnClickOk, so IsOpen and Close pass this view over
    // from now on.
    _closing = true;
    engine::Ref<UiRewardView> self(this);
    XUI_OpenView::OnClose([self, notify = std::move(notify)](XUI_Instance* view) {
        if (UiRewardView* v = self.Get()) {
            // Runs in the base class's callback, not at the start of the close. The Ref is asked
            // again afterwards because an action may have destroyed the view.
            v->RunCloseActions();
            // Back to the pool before the view (their parent) is destroyed.
            if (UiRewardView* still = self.Get()) still->RecycleIcons();
        }
        // Reached even when the view is already gone, so whoever asked for the close is still
        // notified.
        if (notify) notify(view);
    });
}

void UiRewardView::OnDestroyed() {
    HOTFIX(UiRewardView, OnDestroyed);
    RecycleIcons();
    // Entries whose view no longer exists are swept out together with this view's own.
    std::erase_if(_views, [this](const engine::Ref<UiRewardView>& r) { return !r.Get() || r.Get() == this; });
    XUI_OpenView::OnDestroyed();
}

bool UiRewardView::IsOpen() {
    HOTFIX_STATIC(UiRewardView, IsOpen);
    if (_waiting && !_waiting->taken) return true;
    for (const engine::Ref<UiRewardView>& ref : _views) {
        const UiRewardView* view = ref.Get();
        // An open view counts only while it still holds an action to run and has not begun to
        // close.
        if (view && (view->_closeAction || view->_onQueueClose) && !view->_closing) return true;
    }
    return false;
}

bool UiRewardView::Close() {
    HOTFIX_STATIC(UiRewardView, Close);
    for (auto it = _views.rbegin(); it != _views.rend(); ++it) {
        UiRewardView* view = it->Get();
        if (!view || view->_closing || (!view->_closeAction && !view->_onQueueClose)) continue;
        view->OnClickOk();
        // OnClickOk only starts the close, so the actions are run here to have them done before
        // this method returns.
        view->RunCloseActions();
        // The loop must not go on after the actions, which may open or destroy views and so change
        // _views under the iterator.
        return true;
    }
    if (_waiting && !_waiting->taken) {
        // The view has not come (yet): the showing ends without it.
        std::shared_ptr<Showing> showing = std::move(_waiting);
        _waiting.reset();
        // Tells the callback in Open to close a late view instead of filling it.
        showing->taken = true;
        // No ad could be watched without a view, hence false.
        if (showing->onClose) showing->onClose(false);
        if (showing->onQueueClose) showing->onQueueClose();
        return true;
    }
    return false;
}

void UiRewardView::ResetForTesting() {
    HOTFIX_STATIC(UiRewardView, ResetForTesting);
    // Drops the waiting showing and the list of views without running their close actions.
    _waiting.reset();
    _views.clear();
}
