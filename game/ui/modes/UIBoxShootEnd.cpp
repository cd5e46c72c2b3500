/*
 * Shows the result of a box-shooting run and runs the caller's action once the player leaves. Show
 * records the request, then opens the view, whose SetInfo fills the widgets and starts ShowAnim,
 * the routine that reveals them in timed steps borrowed from EndScreenSteps. The back button and
 * the static Close both lead to OnClose, which stops the routine and gives the icons back. The
 * close action lives in two places, the view and the newest record in Shown, so OnClose clears
 * both before it runs its own copy.
 */
#include "game/ui/modes/UIBoxShootEnd.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/Mask.h"
#include "game/config/ItemDeploy.h"
#include "game/config/ModeDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/KeepNewest.h"
#include "game/modes/BoxShootModeMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/modes/UIEndlessEnd.h"
#include "game/ui/shop/UiItemIcon.h"

ENGINE_REGISTER_COMPONENT(UIBoxShootEndBind) {
    r.Field("ScoreText", &UIBoxShootEndBind::ScoreText);
    r.Field("NewRecordImg", &UIBoxShootEndBind::NewRecordImg);
    r.Field("NormalRewardGrid", &UIBoxShootEndBind::NormalRewardGrid);
    r.Field("BtnBack", &UIBoxShootEndBind::BtnBack);
    r.Field("HeroImg", &UIBoxShootEndBind::HeroImg);
    r.Field("infoPanelRoot", &UIBoxShootEndBind::infoPanelRoot);
    r.Field("TitleRoot", &UIBoxShootEndBind::TitleRoot);
    r.Field("RewardRoot", &UIBoxShootEndBind::RewardRoot);
    r.Field("VicTitleRoot", &UIBoxShootEndBind::VicTitleRoot);
    r.Field("rewardRootPos", &UIBoxShootEndBind::rewardRootPos);
    r.Field("VicTitlePos", &UIBoxShootEndBind::VicTitlePos);
    r.Field("Mask", &UIBoxShootEndBind::Mask);
    r.Field("debrisNumText", &UIBoxShootEndBind::debrisNumText);
    r.Field("scoreForOneDebrisText", &UIBoxShootEndBind::scoreForOneDebrisText);
    r.Field("ratioGuideArea", &UIBoxShootEndBind::ratioGuideArea);
}

ENGINE_REGISTER_COMPONENT(UIBoxShootEnd) {}

void UIBoxShootEnd::Show(bool bNewRecord, std::vector<ItemIconData> normalRewards, std::function<void()> callBack) {
    HOTFIX_STATIC(UIBoxShootEnd, Show, bNewRecord, normalRewards, callBack);
    // Recorded ahead of the UI check, so a headless run still keeps the close action here, where
    // Close can find and run it.
    KeepNewest(Shown, decltype(Shown)::value_type{bNewRecord, normalRewards, callBack}, ShownKept);
    // Without a UI root (a headless mode run) there is nothing to show it on.
    if (!XUI_Manager::GetUiBind()) return;
    XUI_Manager::Show<UIBoxShootEnd>([bNewRecord, normalRewards, callBack](UIBoxShootEnd* view) {
        view->_closeCallBack = callBack;
        view->SetInfo(bNewRecord, normalRewards);
    });
}

void UIBoxShootEnd::OnLoadFinish() {
    HOTFIX(UIBoxShootEnd, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UIBoxShootEndBind>();
    // Without the bind SetInfo returns at once: the view stays unfilled and ShowAnim is not
    // started.
    if (!_uiBind) {
        engine::Log::Error("UIBoxShootEnd: the template has no UIBoxShootEndBind");
        return;
    }
    if (XUI_Button* back = _uiBind->BtnBack.Get()) back->onClick.AddListener(this, &UIBoxShootEnd::OnClickBack);
    if (XUI_Image* area = _uiBind->ratioGuideArea.Get()) GuideMgr::SetGuideButtonName(area, "BOXSHOOTEND_RATIO");
}

void UIBoxShootEnd::SetInfo(bool bNewRecord, const std::vector<ItemIconData>& normalRewards) {
    HOTFIX(UIBoxShootEnd, SetInfo, bNewRecord, normalRewards);
    UIBoxShootEndBind* bind = _uiBind.Get();
    if (!bind) return;
    // A view filled a second time first gives back its earlier icons, since the assignment below
    // would drop their references.
    RecycleIcons();
    EndScreenSteps::SetLastStreetHero(bind->HeroImg.Get());
    if (XUI_Image* record = bind->NewRecordImg.Get()) XUI_Utility::SetActive(record->GetGameObject(), false);
    const int32_t score = BoxShootModeMgr::Score;
    const BoxShootDeploy* cfg = TableMgr::GetDeploy<BoxShootDeploy>(1);
    if (XUI_Text* t = bind->ScoreText.Get()) t->SetText(std::to_string(score));
    if (XUI_Text* t = bind->scoreForOneDebrisText.Get()) t->SetText(std::to_string(cfg ? cfg->scoreForDebris : 0));
    _rewardIcons = EndScreenSteps::MakeIcons(bind->NormalRewardGrid.Get(), normalRewards);
    _anim.Stop();
    // The fragment count is that of the first reward. For {{32, 3}} ShowAnim gets 3 and counts X0
    // up to X3; for an empty list it gets -1 and leaves out the counter and its two-second wait,
    // while a count of 0 keeps them.
    _anim = engine::Routines::Start(
        *this, ShowAnim(bNewRecord, score, normalRewards.empty() ? -1 : normalRewards.front().ItemCount));
}

// The waits set the pace, while the tweens started between them run on their own. With one reward
// the waits add up to 4.3 seconds, with none to 2.0.
engine::Routine UIBoxShootEnd::ShowAnim(bool bNewRecord, int32_t score, int64_t debris) {
    HOTFIX_ROUTINE(UIBoxShootEnd, ShowAnim, bNewRecord, score, debris);
    _animDone = false;
    UIBoxShootEndBind* bind = _uiBind.Get();
    if (!bind) co_return;
    // The counter's end callback reaches the view through this Ref, so a view that is gone by then
    // is noticed instead of used.
    engine::Ref<UIBoxShootEnd> self(this);
    // 1. Groups placed and hidden; the title flies to its marker.
    XUI_Utility::SetActive(bind->TitleRoot.Get(), false);
    // Start offsets for later steps: the panel slides from y 260 down to 0, and the hero goes from
    // x 0 to -180 while fading in.
    if (engine::Transform* info = bind->infoPanelRoot.Get()) info->SetLocalPosition({0, 260, 0});
    if (XUI_Image* hero = bind->HeroImg.Get()) {
        hero->GetTransform()->SetLocalPosition({0, 30, 0});
        hero->SetActiveByCanvasGroup(false);
    }
    if (XUI_Text* t = bind->ScoreText.Get()) t->SetActiveByCanvasGroup(false);
    if (XUI_Text* t = bind->debrisNumText.Get()) t->SetText("X0");
    EndScreenSteps::MoveToMarker(bind->VicTitleRoot.Get(), bind->VicTitlePos.Get(), 0.5f);
    co_await engine::WaitSeconds(0.5f);
    // 2.
    EndScreenSteps::Pop(bind->TitleRoot.Get(), 0.1f);
    if (XUI_Text* t = bind->ScoreText.Get()) {
        t->SetActiveByCanvasGroup(true);
        t->SetText(std::to_string(score));
    }
    co_await engine::WaitSeconds(0.4f);
    // 3.
    EndScreenSteps::SlideInAndUnmask(bind->infoPanelRoot.Get(), bind->Mask.Get(), 0.3f);
    co_await engine::WaitSeconds(0.3f);
    // 4.
    EndScreenSteps::HeroIn(bind->HeroImg.Get(), 0.3f);
    co_await engine::WaitSeconds(0.3f);
    // 5. The score turns into fragments.
    if (XUI_Text* t = bind->ScoreText.Get()) t->SetActiveByCanvasGroup(true);
    EndScreenSteps::Count(bind->ScoreText, static_cast<float>(score), 0.0f, 2.0f, "", [self, bNewRecord] {
        UIBoxShootEnd* view = self.Get();
        if (view && view->_uiBind && bNewRecord)
            if (XUI_Image* record = view->_uiBind->NewRecordImg.Get())
                XUI_Utility::SetActive(record->GetGameObject(), true);
    });
    if (debris >= 0) {
        EndScreenSteps::Count(bind->debrisNumText, 0.0f, static_cast<float>(debris), 2.0f, "X", nullptr);
        co_await engine::WaitSeconds(2.0f);
    }
    // 6.
    if (XUI_Text* t = bind->ScoreText.Get()) t->SetText(std::to_string(score));
    EndScreenSteps::MoveToMarker(bind->RewardRoot.Get(), bind->rewardRootPos.Get(), 0.3f);
    co_await engine::WaitSeconds(0.3f);
    // 7.
    for (const engine::Ref<UiItemIcon>& icon : std::vector<engine::Ref<UiItemIcon>>(_rewardIcons)) {
        // The loop walks a copy because RecycleIcons can empty the member list during a wait; each
        // Ref is tested again, as its icon may be gone.
        if (UiItemIcon* i = icon.Get()) EndScreenSteps::Pop(i->GetGameObject(), 0.1f);
        co_await engine::WaitSeconds(0.3f);
    }
    if (XUI_Button* back = bind->BtnBack.Get()) EndScreenSteps::Pop(back->GetGameObject(), 0.1f);
    co_await engine::WaitSeconds(0.2f);
    // 8.
    _animDone = true;
    // Reached only when the routine runs to its end; a close in mid-animation leaves _animDone
    // false and skips this call.
    GuideMgr::OnBoxShootEnd();
}

void UIBoxShootEnd::OnClickBack() {
    HOTFIX(UIBoxShootEnd, OnClickBack);
    XUI_Manager::Close(this, nullptr);
}

bool UIBoxShootEnd::Close() {
    HOTFIX_STATIC(UIBoxShootEnd, Close);
    UIBoxShootEnd* view = XUI_Manager::GetInstance<UIBoxShootEnd>();
    if (view && view->InOpen() && view->_closeCallBack) {
        // Cleared before the view closes, so a second Close cannot run the same action from the
        // record.
        if (!Shown.empty()) Shown.back().onClose = nullptr;
        view->OnClickBack();
        return true;
    }
    // The screen never came up (no UI): the kept action runs as its close would run it.
    if (Shown.empty() || !Shown.back().onClose) return false;
    // Moved to a local and cleared first, because the action may itself call Show, which changes
    // Shown, or Close, which must not find it again.
    std::function<void()> close = std::move(Shown.back().onClose);
    Shown.back().onClose = nullptr;
    close();
    return true;
}

void UIBoxShootEnd::RecycleIcons() {
    HOTFIX(UIBoxShootEnd, RecycleIcons);
    EndScreenSteps::Recycle(_rewardIcons);
}

void UIBoxShootEnd::OnClose(CloseNotify notify) {
    HOTFIX(UIBoxShootEnd, OnClose, notify);
    // Stopped before the icons go, so the routine does not resume on a closed view.
    _anim.Stop();
    RecycleIcons();
    std::function<void()> callBack = std::move(_closeCallBack);
    _closeCallBack = nullptr;
    if (!Shown.empty()) Shown.back().onClose = nullptr;
    XUI_Instance::OnClose(std::move(notify));
    // Runs last, after the base close, and from the local copy: if the action shows this screen
    // again, the new _closeCallBack is not overwritten here.
    if (callBack) callBack();
}
