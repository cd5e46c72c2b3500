/*
 * Holds the animation steps the end screens share, and the end screen of the endless mode built on
 * them. The moving steps start their tweens and return at once, so the calling routine does the
 * waiting. For the endless screen, Show records the request and opens the view; SetInfo then fills
 * it, hands the gold total to EndlessMgr, submits the score and starts ShowAnim. OnClose stops
 * that routine, recycles the icons and runs the caller's action.
 */
#include "game/ui/modes/UIEndlessEnd.h"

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
#include "game/config/RoleDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/KeepNewest.h"
#include "game/missions/MissionDataMgr.h"
#include "game/modes/EndlessMgr.h"
#include "game/modes/StreetData.h"
#include "game/modes/StreetDataMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/shop/UiItemIcon.h"

ENGINE_REGISTER_COMPONENT(UIEndlessEndBind) {
    r.Field("ScoreText", &UIEndlessEndBind::ScoreText);
    r.Field("NewRecordImg", &UIEndlessEndBind::NewRecordImg);
    r.Field("InfoText", &UIEndlessEndBind::InfoText);
    r.Field("NormalRewardGrid", &UIEndlessEndBind::NormalRewardGrid);
    r.Field("BtnBack", &UIEndlessEndBind::BtnBack);
    r.Field("HeroImg", &UIEndlessEndBind::HeroImg);
    r.Field("ScoreRoot", &UIEndlessEndBind::ScoreRoot);
    r.Field("TitleRoot", &UIEndlessEndBind::TitleRoot);
    r.Field("RewardRoot", &UIEndlessEndBind::RewardRoot);
    r.Field("VicTitleRoot", &UIEndlessEndBind::VicTitleRoot);
    r.Field("rewardRootPos", &UIEndlessEndBind::rewardRootPos);
    r.Field("VicTitlePos", &UIEndlessEndBind::VicTitlePos);
    r.Field("Mask", &UIEndlessEndBind::Mask);
}

ENGINE_REGISTER_COMPONENT(UIEndlessEnd) {}

// ---- The shared steps ----

void EndScreenSteps::SetLastStreetHero(XUI_Image* image) {
    HOTFIX_STATIC(EndScreenSteps, SetLastStreetHero, image);
    if (!image) return;
    // The hero comes from the last street played: its StreetInfo gives the HeroId, and that role's
    // row the picture. A missing street or row passes an empty sprite name on instead of reading
    // through null.
    const StreetInfo* street = StreetDataMgr::GetStreetInfo(MissionDataMgr::Data().LastStreetId);
    const RoleDeploy* role = street ? TableMgr::GetDeploy<RoleDeploy>(street->HeroId) : nullptr;
    XUI_Utility::SetSprite(image, EImagePath::IconHero, role ? role->hero2d : "", false);
}

// Builds one icon per reward stack under the grid. A stack whose icon cannot be created is
// skipped, so the result may be shorter than the list and its indexes need not match.
std::vector<engine::Ref<UiItemIcon>> EndScreenSteps::MakeIcons(engine::Transform* grid,
                                                               const std::vector<ItemIconData>& list) {
    HOTFIX_STATIC(EndScreenSteps, MakeIcons, grid, list);
    std::vector<engine::Ref<UiItemIcon>> icons;
    for (const ItemIconData& stack : list) {
        const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(stack.ItemId);
        UiItemIcon* icon = UiItemIcon::Create(grid, item && item->IsDebrisIcon(), UiIconSize::Mid);
        if (!icon) continue;
        icon->RefreshOnlyCount(stack);
        // Icons start hidden; the screens' ShowAnim brings them up one at a time through Pop,
        // which activates them.
        icon->GetGameObject()->SetActive(false);
        icons.emplace_back(icon);
    }
    return icons;
}

// Gives back the icons that still exist and empties the caller's list, so a second call, as when
// OnClose follows a refill, finds nothing to recycle twice.
void EndScreenSteps::Recycle(std::vector<engine::Ref<UiItemIcon>>& icons) {
    HOTFIX_STATIC(EndScreenSteps, Recycle, icons);
    for (const engine::Ref<UiItemIcon>& icon : icons)
        if (UiItemIcon* i = icon.Get()) i->DoRecycle();
    icons.clear();
}

// Activates the widget and bounces its scale from 0.9 to 1.1 and back to 1.0. The step is the
// length of one half, so 0.1 gives a pop of 0.2 seconds. The end scale is a fixed 1.0, whatever
// the widget had before.
void EndScreenSteps::Pop(engine::GameObject* widget, float step) {
    HOTFIX_STATIC(EndScreenSteps, Pop, widget, step);
    if (!widget) return;
    XUI_Utility::SetActive(widget, true);
    engine::Transform* t = widget->GetTransform();
    t->SetLocalScale(engine::Vector3::One * 0.9f);
    engine::Sequence s = engine::Tweens::NewSequence();
    s.Append(engine::Tweens::Scale(t, 1.1f, step)).Append(engine::Tweens::Scale(t, 1.0f, step));
    s.SetUpdate(engine::TweenTime::Unscaled);
    s.SetLink(widget);
}

void EndScreenSteps::MoveToMarker(engine::Transform* t, engine::Transform* marker, float seconds) {
    HOTFIX_STATIC(EndScreenSteps, MoveToMarker, t, marker, seconds);
    // The marker's world position is read once, here: a marker that moves later is not followed.
    // If either transform is missing, nothing moves.
    if (t && marker) engine::Tweens::Move(t, marker->Position(), seconds).SetLink(t->GetGameObject());
}

// Slides to local y 0 from wherever the transform stands, so the caller must place it first; both
// screens use y 260. The mask clips during the slide and is switched off when it ends, through a
// Ref because it may be gone by then.
void EndScreenSteps::SlideInAndUnmask(engine::Transform* t, engine::RectMask2D* mask, float seconds) {
    HOTFIX_STATIC(EndScreenSteps, SlideInAndUnmask, t, mask, seconds);
    if (!t) return;
    engine::Ref<engine::RectMask2D> maskRef(mask);
    engine::Tweens::LocalMoveY(t, 0, seconds).SetLink(t->GetGameObject()).OnComplete([maskRef] {
        if (engine::RectMask2D* m = maskRef.Get()) m->SetEnabled(false);
    });
}

// Slides the hero to local x -180 and fades it in over the same time. The fade starts from the
// current alpha, so the caller hides the hero beforehand.
void EndScreenSteps::HeroIn(XUI_Image* hero, float seconds) {
    HOTFIX_STATIC(EndScreenSteps, HeroIn, hero, seconds);
    if (!hero) return;
    engine::Tweens::LocalMoveX(hero->GetTransform(), -180, seconds).SetLink(hero->GetGameObject());
    engine::Ref<XUI_Image> image(hero);
    hero->CanvasGroup();
    // For an image that is gone the getter answers 1.0, the target value, and the setter does
    // nothing.
    engine::Tweens::To([image] { return image ? image->CanvasGroup()->Alpha() : 1.0f; },
                       [image](float v) {
                           if (XUI_Image* i = image.Get()) i->CanvasGroup()->SetAlpha(v);
                       },
                       1.0f, seconds, hero);
}

// Runs a number through a label at an even pace, rounded to whole numbers at each update. From 0
// to 3 in 2 seconds with prefix "X", the value after 1 second is 1.5 and the label reads X2. The
// ends are floats, which hold whole numbers exactly up to 16,777,216.
engine::Tween EndScreenSteps::Count(const engine::Ref<XUI_Text>& label, float from, float to, float seconds,
                                    const std::string& prefix, std::function<void()> done) {
    HOTFIX_STATIC(EndScreenSteps, Count, label, from, to, seconds, prefix, done);
    // The running value is shared by the getter and the setter, which both go on working after
    // this method has returned.
    auto shown = std::make_shared<float>(from);
    engine::Ref<XUI_Text> text = label;
    // Written at once, so the label does not keep its old text until the tween's first update.
    if (XUI_Text* t = text.Get()) t->SetText(prefix + std::to_string(std::llround(from)));
    engine::Tween tween = engine::Tweens::To([shown] { return *shown; },
                                             [shown, text, prefix](float v) {
                                                 *shown = v;
                                                 if (XUI_Text* t = text.Get())
                                                     t->SetText(prefix + std::to_string(std::llround(v)));
                                             },
                                             to, seconds, label.Get());
    tween.SetEase(engine::Ease::Linear).SetUpdate(engine::TweenTime::Unscaled);
    if (done) tween.OnComplete(std::move(done));
    return tween;
}

// ---- The endless end screen ----

void UIEndlessEnd::Show(int32_t waveId, bool bNewRecord, const std::string& Info,
                        const std::vector<ItemIconData>& normalRewards, std::function<void(int64_t)> callBack) {
    HOTFIX_STATIC(UIEndlessEnd, Show, waveId, bNewRecord, Info, normalRewards, callBack);
    // Kept before the UI check, so a run without a UI root still leaves a record of what was
    // asked.
    KeepNewest(Opened, decltype(Opened)::value_type{waveId, bNewRecord, Info, normalRewards, callBack}, OpenedKept);
    // Without a UI root (a headless mode run) there is nothing to show it on.
    if (!XUI_Manager::GetUiBind()) return;
    // The arguments are captured by value, so the callback does not depend on the caller's
    // references. The close action is set before SetInfo, so it is in place when the animation
    // starts.
    XUI_Manager::Show<UIEndlessEnd>([waveId, bNewRecord, Info, normalRewards, callBack](UIEndlessEnd* view) {
        view->_closeCallBack = callBack;
        view->SetInfo(waveId, bNewRecord, Info, normalRewards);
    });
}

void UIEndlessEnd::OnLoadFinish() {
    HOTFIX(UIEndlessEnd, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UIEndlessEndBind>();
    // With no bind the error is logged and the back button stays unconnected; SetInfo then returns
    // before it submits a score or starts the routine.
    if (!_uiBind) {
        engine::Log::Error("UIEndlessEnd: the template has no UIEndlessEndBind");
        return;
    }
    if (XUI_Button* back = _uiBind->BtnBack.Get()) back->onClick.AddListener(this, &UIEndlessEnd::OnClickBack);
}

void UIEndlessEnd::SetInfo(int32_t waveId, bool bNewRecord, const std::string& Info,
                           const std::vector<ItemIconData>& normalRewards) {
    HOTFIX(UIEndlessEnd, SetInfo, waveId, bNewRecord, Info, normalRewards);
    UIEndlessEndBind* bind = _uiBind.Get();
    if (!bind) return;
    // Icons of an earlier fill go back first, before the list is replaced below.
    EndScreenSteps::Recycle(_rewardIcons);
    EndScreenSteps::SetLastStreetHero(bind->HeroImg.Get());
    if (XUI_Image* record = bind->NewRecordImg.Get()) XUI_Utility::SetActive(record->GetGameObject(), false);
    if (XUI_Text* t = bind->ScoreText.Get()) t->SetText(std::to_string(EndlessMgr::Score));
    if (XUI_Text* t = bind->InfoText.Get()) t->SetText(Info);
    _rewardIcons = EndScreenSteps::MakeIcons(bind->NormalRewardGrid.Get(), normalRewards);
    // Must follow MakeIcons, because the total is summed from the icons and not from
    // normalRewards.
    CalculateTotalGold();
    EndlessMgr::SubmitRankScore(nullptr);
    // An earlier run of the routine is ended first; two at once would move the same widgets
    // against each other.
    _anim.Stop();
    _anim = engine::Routines::Start(*this, ShowAnim(bNewRecord));
}

// Sums the counts of the icons whose item id is 1: icons holding {1, 50}, {32, 3} and {1, 20} give
// 70. Although const, it writes the total to EndlessMgr's shared state.
int64_t UIEndlessEnd::CalculateTotalGold() const {
    HOTFIX(UIEndlessEnd, CalculateTotalGold);
    int64_t gold = 0;
    for (const engine::Ref<UiItemIcon>& ref : _rewardIcons)
        if (const UiItemIcon* icon = ref.Get(); icon && icon->ItemData().ItemId == 1)
            gold += icon->ItemData().ItemCount;
    // With no gold, TotalGold and ShowGoldAnim are left as they were, not reset.
    if (gold > 0) {
        EndlessMgr::TotalGold = gold;
        EndlessMgr::ShowGoldAnim = true;
    }
    return gold;
}

// The waits add up to 2.4 seconds plus 0.3 for each icon, so three rewards take 3.3 seconds.
engine::Routine UIEndlessEnd::ShowAnim(bool bNewRecord) {
    HOTFIX_ROUTINE(UIEndlessEnd, ShowAnim, bNewRecord);
    _animDone = false;
    UIEndlessEndBind* bind = _uiBind.Get();
    if (!bind) co_return;
    // Lets the score's end callback check that the view still exists before it shows the stamp.
    engine::Ref<UIEndlessEnd> self(this);
    // 1.
    XUI_Utility::SetActive(bind->TitleRoot.Get(), false);
    // These offsets are where SlideInAndUnmask and HeroIn start from; without them a refilled view
    // would begin at the end positions.
    if (engine::Transform* score = bind->ScoreRoot.Get()) score->SetLocalPosition({0, 260, 0});
    if (XUI_Image* hero = bind->HeroImg.Get()) {
        hero->GetTransform()->SetLocalPosition({0, 30, 0});
        hero->SetActiveByCanvasGroup(false);
    }
    if (XUI_Text* t = bind->ScoreText.Get()) t->SetActiveByCanvasGroup(false);
    EndScreenSteps::MoveToMarker(bind->VicTitleRoot.Get(), bind->VicTitlePos.Get(), 0.5f);
    co_await engine::WaitSeconds(0.5f);
    // 2.
    EndScreenSteps::Pop(bind->TitleRoot.Get(), 0.1f);
    co_await engine::WaitSeconds(0.4f);
    // 3. The score counted up; the stamp when it ends on a record.
    if (XUI_Text* t = bind->ScoreText.Get()) t->SetActiveByCanvasGroup(true);
    // The score is read from EndlessMgr again at this point, 0.9 seconds of waits after SetInfo
    // wrote it to the label, so it has to stay unchanged until then.
    EndScreenSteps::Count(bind->ScoreText, 0.0f, static_cast<float>(EndlessMgr::Score), 0.3f, "", [self, bNewRecord] {
        UIEndlessEnd* view = self.Get();
        if (view && view->_uiBind && bNewRecord)
            if (XUI_Image* record = view->_uiBind->NewRecordImg.Get())
                XUI_Utility::SetActive(record->GetGameObject(), true);
    });
    co_await engine::WaitSeconds(0.3f);
    // 4 to 7.
    EndScreenSteps::SlideInAndUnmask(bind->ScoreRoot.Get(), bind->Mask.Get(), 0.3f);
    co_await engine::WaitSeconds(0.3f);
    EndScreenSteps::HeroIn(bind->HeroImg.Get(), 0.3f);
    co_await engine::WaitSeconds(0.3f);
    if (XUI_Text* info = bind->InfoText.Get()) EndScreenSteps::Pop(info->GetGameObject(), 0.1f);
    co_await engine::WaitSeconds(0.3f);
    EndScreenSteps::MoveToMarker(bind->RewardRoot.Get(), bind->rewardRootPos.Get(), 0.3f);
    co_await engine::WaitSeconds(0.3f);
    // 8.
    for (const engine::Ref<UiItemIcon>& icon : std::vector<engine::Ref<UiItemIcon>>(_rewardIcons)) {
        // A copy of the list is walked, since Recycle may clear the member during a wait and would
        // invalidate the loop's iterators.
        if (UiItemIcon* i = icon.Get()) EndScreenSteps::Pop(i->GetGameObject(), 0.1f);
        co_await engine::WaitSeconds(0.3f);
    }
    if (XUI_Button* back = bind->BtnBack.Get()) EndScreenSteps::Pop(back->GetGameObject(), 0.1f);
    // Set as soon as the back button's pop starts, with no wait for its 0.2 seconds. A routine
    // stopped earlier leaves it false.
    _animDone = true;
}

void UIEndlessEnd::OnClickBack() {
    HOTFIX(UIEndlessEnd, OnClickBack);
    // Closing goes through the manager, so the cleanup and the caller's action stay in OnClose.
    XUI_Manager::Close(this, nullptr);
}

void UIEndlessEnd::OnClose(CloseNotify notify) {
    HOTFIX(UIEndlessEnd, OnClose, notify);
    // The routine ends before its icons are recycled, so it cannot wake up on a view that has
    // closed.
    _anim.Stop();
    EndScreenSteps::Recycle(_rewardIcons);
    std::function<void(int64_t)> callBack = std::move(_closeCallBack);
    // A moved-from std::function has an unspecified value; the explicit null makes sure a second
    // close does not run the action again.
    _closeCallBack = nullptr;
    XUI_Instance::OnClose(std::move(notify));
    // The action runs after the base close and gets 0 here; the gold total travels through
    // EndlessMgr::TotalGold instead.
    if (callBack) callBack(0);
}
