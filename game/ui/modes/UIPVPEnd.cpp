/*
 * Presents the result of a versus match and sends the player back to the city. Show records its
 * arguments and opens the view, whose UpdateUI fills the cards from PVPMgr and PlayerDataMgr,
 * draws the trophy bar as it stood before the match and starts the ShowAnim routine. That routine
 * reveals the parts in turn and leaves the bar's movement to PlayRankAnim. OnLoadFinish must have
 * found the bind component first, since the drawing methods return early without it. The icons in
 * _rewardIcons and the routine handle _anim belong to one showing and are released by the next
 * UpdateUI or by OnClose.
 */
#include "game/ui/modes/UIPVPEnd.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/config/ModeDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/KeepNewest.h"
#include "game/missions/Mission.h"
#include "game/modes/PVPMgr.h"
#include "game/progress/FaceDataMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/shop/UiItemIcon.h"

ENGINE_REGISTER_COMPONENT(UIPVPEndItem) {
    r.Field("head", &UIPVPEndItem::head);
    r.Field("nick", &UIPVPEndItem::nick);
    r.Field("Cup", &UIPVPEndItem::Cup);
    r.Field("score", &UIPVPEndItem::score);
    r.Field("desc", &UIPVPEndItem::desc);
}

ENGINE_REGISTER_COMPONENT(UIPVPEndBind) {
    r.Field("RankRoot", &UIPVPEndBind::RankRoot);
    r.Field("prevTierIcon", &UIPVPEndBind::prevTierIcon);
    r.Field("prevTierCup", &UIPVPEndBind::prevTierCup);
    r.Field("nextTierIcon", &UIPVPEndBind::nextTierIcon);
    r.Field("nextTierCup", &UIPVPEndBind::nextTierCup);
    r.Field("cupBar", &UIPVPEndBind::cupBar);
    r.Field("player", &UIPVPEndBind::player);
    r.Field("enemy", &UIPVPEndBind::enemy);
    r.Field("grid", &UIPVPEndBind::grid);
    r.Field("CloseButton", &UIPVPEndBind::CloseButton);
    r.Field("VictorRoot", &UIPVPEndBind::VictorRoot);
    r.Field("FailRoot", &UIPVPEndBind::FailRoot);
    r.Field("verticalGroup", &UIPVPEndBind::verticalGroup);
    r.Field("TitleTrans", &UIPVPEndBind::TitleTrans);
    r.Field("RewardTrans", &UIPVPEndBind::RewardTrans);
    r.Field("PlayerTrans", &UIPVPEndBind::PlayerTrans);
    r.Field("EnemyTrans", &UIPVPEndBind::EnemyTrans);
}

ENGINE_REGISTER_COMPONENT(UIPVPEnd) {}

namespace {

void SetText(const engine::Ref<XUI_Text>& text, const std::string& value) {
    if (XUI_Text* t = text.Get()) t->SetText(value);
}

// Writes one player's card, used for both sides. The desc text holds two lines, head kills above
// total kills. A card or label that is not bound is skipped, so a partial template still shows the
// rest.
void FillCard(UIPVPEndItem* card, const std::string& face, const std::string& nick, int64_t cup, int64_t score,
              int32_t headKills, int32_t kills) {
    if (!card) return;
    if (XUI_Image* head = card->head.Get()) XUI_Utility::SetSprite(head, EImagePath::IconHead, face, false);
    SetText(card->nick, nick);
    SetText(card->Cup, std::to_string(cup));
    SetText(card->score, std::to_string(score));
    SetText(card->desc, engine::Format("{0}\n{1}", headKills, kills));
}

// The highest tier has no row at id + 1 and is returned as its own successor, so SetRankImg can
// read the result without a null check once it has a tier.
const PVPTierDeploy* NextTier(const PVPTierDeploy* tier) {
    if (!tier) return nullptr;
    const PVPTierDeploy* next = TableMgr::GetDeploy<PVPTierDeploy>(tier->id + 1);
    return next ? next : tier;
}

// A score counted up in single precision, shown whole.
engine::Tween CountUp(const engine::Ref<XUI_Text>& label, int64_t to, float seconds, const engine::Object* owner) {
    // Both lambdas outlive this call, so the running value sits in shared storage: the getter
    // reads what the setter last wrote.
    auto shown = std::make_shared<float>(0.0f);
    engine::Ref<XUI_Text> text = label;
    return engine::Tweens::To([shown] { return *shown; },
                              [shown, text](float v) {
                                  *shown = v;
                                  // The label is looked up again at each step because it may be
                                  // gone before the tween ends. Rounding to the nearest whole
                                  // number turns 41.6 into 42.
                                  if (XUI_Text* t = text.Get()) t->SetText(std::to_string(std::llround(v)));
                              },
                              static_cast<float>(to), seconds, owner)
        .SetUpdate(engine::TweenTime::Unscaled);
}

// Moves the bar's fill between two shares. The starting share is written at once, because the
// tween's getter reads the bar itself and would otherwise start from whatever fill was left there.
engine::Tween Fill(const engine::Ref<XUI_Image>& bar, float from, float to, float seconds) {
    engine::Ref<XUI_Image> image = bar;
    if (XUI_Image* b = image.Get()) b->SetFillAmount(from);
    return engine::Tweens::To([image] { return image ? image->FillAmount() : 0.0f; },
                              [image](float v) {
                                  if (XUI_Image* b = image.Get()) b->SetFillAmount(v);
                              },
                              to, seconds, bar.Get())
        .SetUpdate(engine::TweenTime::Unscaled);
}

}  // namespace

void UIPVPEnd::Show(int32_t addCup, std::vector<ItemIconData> reward) {
    HOTFIX_STATIC(UIPVPEnd, Show, addCup, reward);
    // Recorded ahead of the UI check, so a run without a UI root leaves a record too. Close
    // depends on this: it returns false while Shown is empty.
    KeepNewest(Shown, decltype(Shown)::value_type{addCup, reward}, ShownKept);
    // Without a UI root (a headless mode run) there is nothing to show it on.
    if (XUI_Manager::GetUiBind())
        XUI_Manager::Show<UIPVPEnd>([addCup, reward](UIPVPEnd* view) { view->UpdateUI(addCup, reward); });
    Mission* mission = Mission::ActiveMission();
    // Runs whether or not a view was opened, and passes a null deploy when no mission is active.
    GuideMgr::OnMissionOver(true, mission ? mission->MissionDeploy() : nullptr);
}

// Caches the bind component that the other methods draw through. If the template lacks it, the
// error is logged and no close listener is added.
void UIPVPEnd::OnLoadFinish() {
    HOTFIX(UIPVPEnd, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UIPVPEndBind>();
    if (!_uiBind) {
        engine::Log::Error("UIPVPEnd: the template has no UIPVPEndBind");
        return;
    }
    if (XUI_Button* close = _uiBind->CloseButton.Get()) close->onClick.AddListener(this, &UIPVPEnd::OnClickClose);
    if (XUI_Image* bar = _uiBind->cupBar.Get()) bar->SetFillAmount(0);
}

// Fills the screen for one result and restarts the reveal. It may run again on a view that is
// already open, so leftovers of the previous result are cleared before new icons are made.
void UIPVPEnd::UpdateUI(int32_t addCup, const std::vector<ItemIconData>& reward) {
    HOTFIX(UIPVPEnd, UpdateUI, addCup, reward);
    UIPVPEndBind* bind = _uiBind.Get();
    if (!bind) return;
    RecycleIcons();
    XUI_Utility::SetActive(bind->VictorRoot.Get(), PVPMgr::IsWin);
    XUI_Utility::SetActive(bind->FailRoot.Get(), !PVPMgr::IsWin);
    const int32_t cup = PlayerDataMgr::Cup();
    FillCard(bind->player.Get(), FaceDataMgr::GetFaceIcon(), PlayerDataMgr::Nick(), cup, PVPMgr::Score,
             PVPMgr::PlayerHeadKilled, PVPMgr::PlayerKilled);
    FillCard(bind->enemy.Get(), FaceDataMgr::GetOtherFace(PVPMgr::MatchResult.face), PVPMgr::MatchResult.nick,
             PVPMgr::MatchResult.cup, PVPMgr::EnemyScore, PVPMgr::EnemyHeadKilled, PVPMgr::EnemyKilled);
    // The stored trophy count already includes addCup, so subtracting it gives the count before
    // the match. With 120 trophies now and addCup 20, the display starts at 100 while the player's
    // card already reads 120.
    SetRankImg(cup - addCup);
    for (const ItemIconData& stack : reward) {
        UiItemIcon* icon = UiItemIcon::Create(bind->grid.Get(), false, UiIconSize::Small);
        if (!icon) continue;
        icon->Refresh(stack);
        // Created hidden; ShowAnim later activates the icons one at a time through Pop.
        icon->GetGameObject()->SetActive(false);
        _rewardIcons.emplace_back(icon);
    }
    // The close button stays hidden until the last step of ShowAnim brings it back.
    if (XUI_Button* close = bind->CloseButton.Get()) XUI_Utility::SetActive(close->GetGameObject(), false);
    // An earlier reveal is stopped first, otherwise two routines would move the same widgets.
    _anim.Stop();
    _anim = engine::Routines::Start(*this, ShowAnim(addCup));
}

// Draws the tier labels, icons and bar for a trophy count without animation. If no tier is found
// for the count, the display keeps what it showed before.
void UIPVPEnd::SetRankImg(int32_t cup) {
    HOTFIX(UIPVPEnd, SetRankImg, cup);
    UIPVPEndBind* bind = _uiBind.Get();
    const PVPTierDeploy* tier = PVPTierDeploy::GetTier(cup);
    if (!bind || !tier) return;
    const PVPTierDeploy* next = NextTier(tier);
    SetText(bind->prevTierCup, "Lv." + std::to_string(tier->id) + " " + tier->name);
    SetText(bind->nextTierCup, "Lv." + std::to_string(next->id) + " " + next->name);
    if (XUI_Image* icon = bind->prevTierIcon.Get()) XUI_Utility::SetSprite(icon, EImagePath::Icon, tier->img, false);
    if (XUI_Image* icon = bind->nextTierIcon.Get()) XUI_Utility::SetSprite(icon, EImagePath::Icon, next->img, false);
    if (XUI_Image* bar = bind->cupBar.Get()) bar->SetFillAmount(GetPercent(cup));
}

// Example: in a tier starting at 100 with the next one at 200, a count of 150 gives 0.5 and a
// count of 100 gives 0.
float UIPVPEnd::GetPercent(int32_t cup) {
    HOTFIX_STATIC(UIPVPEnd, GetPercent, cup);
    const PVPTierDeploy* tier = PVPTierDeploy::GetTier(cup);
    // Looked up directly and not through NextTier, because here a null result is what marks the
    // highest tier.
    const PVPTierDeploy* next = tier ? TableMgr::GetDeploy<PVPTierDeploy>(tier->id + 1) : nullptr;
    if (!next) return 1.0f;
    // Two tiers starting at the same trophies leave no span to fill: the bar is full.
    const int32_t span = next->cup - tier->cup;
    if (span <= 0) return 1.0f;
    // Both operands are cast before dividing; integer division would give 0 for a count anywhere
    // inside the span.
    return static_cast<float>(cup - tier->cup) / static_cast<float>(span);
}

// Moves the bar from the count before the match to the present one. On a tier rise it runs in two
// legs. With tiers at 100, 200 and 300, going from 180 to 230 fills from 0.8 to 1, switches the
// labels to the new tier, then fills from 0 to 0.3.
void UIPVPEnd::PlayRankAnim(int32_t addCup) {
    HOTFIX(UIPVPEnd, PlayRankAnim, addCup);
    UIPVPEndBind* bind = _uiBind.Get();
    if (!bind) return;
    const int32_t now = PlayerDataMgr::Cup();
    const int32_t before = now - addCup;
    const PVPTierDeploy* was = PVPTierDeploy::GetTier(before);
    const PVPTierDeploy* is = PVPTierDeploy::GetTier(now);
    // Tiers are compared by id. A rise of several tiers also takes two legs, going from the old
    // tier straight to the new one.
    if (was && is && was->id < is->id) {
        engine::Ref<UIPVPEnd> self(this);
        const int32_t newTierCup = is->cup;
        Fill(bind->cupBar, GetPercent(before), 1.0f, 0.6f).OnComplete([self, newTierCup, now] {
            UIPVPEnd* view = self.Get();
            // The first leg takes 0.6 seconds, during which the view may have gone, so it is
            // reached through a Ref and checked again.
            if (!view || !view->_uiBind) return;
            // Passing the new tier's own starting count selects its labels and, where a higher
            // tier follows, empties the bar for the second leg.
            view->SetRankImg(newTierCup);
            Fill(view->_uiBind->cupBar, 0.0f, GetPercent(now), 0.6f);
        });
        return;
    }
    Fill(bind->cupBar, GetPercent(before), GetPercent(now), 1.0f);
}

void UIPVPEnd::Pop(engine::GameObject* widget) {
    HOTFIX(UIPVPEnd, Pop, widget);
    if (!widget) return;
    XUI_Utility::SetActive(widget, true);
    engine::Transform* t = widget->GetTransform();
    t->SetLocalScale(engine::Vector3::One * 0.9f);
    engine::Sequence s = engine::Tweens::NewSequence();
    s.Append(engine::Tweens::Scale(t, 1.1f, 0.2f)).Append(engine::Tweens::Scale(t, 1.0f, 0.2f));
    s.SetUpdate(engine::TweenTime::Unscaled);
    s.SetLink(widget);
}

// Runs the reveal as timed steps, where each wait matches or follows the tweens started just
// before it. The fixed waits add up to 4.1 seconds and each reward adds 0.3, so three rewards
// bring the close button after about 5 seconds. The bind pointer is held across the waits; OnClose
// stops the routine.
engine::Routine UIPVPEnd::ShowAnim(int32_t addCup) {
    HOTFIX_ROUTINE(UIPVPEnd, ShowAnim, addCup);
    _animDone = false;
    UIPVPEndBind* bind = _uiBind.Get();
    if (!bind) co_return;
    auto unscaled = [](engine::Tween t) { t.SetUpdate(engine::TweenTime::Unscaled); };
    // 1. The title from the world origin to its place.
    if (engine::Transform* title = bind->TitleTrans.Get()) {
        // The start is set in world space while the move ends at the parent's local origin, so the
        // distance travelled depends on where the parent stands.
        title->SetPosition(engine::Vector3::Zero);
        unscaled(engine::Tweens::LocalMove(title, engine::Vector3::Zero, 1.0f));
    }
    co_await engine::WaitSeconds(1.0f);
    // 2. The cards slide in with their scores hidden.
    for (UIPVPEndItem* card : {bind->player.Get(), bind->enemy.Get()})
        if (card && card->score) card->score->SetActiveByCanvasGroup(false);
    // Only the local x is driven to 0; the distance the cards slide comes from their position
    // beforehand.
    for (engine::Transform* t : {bind->PlayerTrans.Get(), bind->EnemyTrans.Get()})
        if (t) unscaled(engine::Tweens::LocalMoveX(t, 0, 0.4f));
    co_await engine::WaitSeconds(0.4f);
    // 3. The scores counted up.
    if (UIPVPEndItem* enemy = bind->enemy.Get(); enemy && enemy->score) {
        // FillCard has already written the final score, which is why the label was hidden until
        // now. CountUp then overwrites it, starting from 0.
        enemy->score->SetActiveByCanvasGroup(true);
        CountUp(enemy->score, PVPMgr::EnemyScore, 0.8f, enemy->score.Get());
    }
    if (UIPVPEndItem* player = bind->player.Get(); player && player->score) {
        player->score->SetActiveByCanvasGroup(true);
        CountUp(player->score, PVPMgr::Score, 0.8f, player->score.Get());
    }
    co_await engine::WaitSeconds(0.8f);
    // 4, 5. The tier display in, then the trophy bar.
    if (engine::Transform* rank = bind->RankRoot.Get()) unscaled(engine::Tweens::LocalMoveY(rank, 0, 0.6f));
    co_await engine::WaitSeconds(0.6f);
    // SetRankImg left the bar and labels at the count before the match, which is where this
    // animation picks up.
    PlayRankAnim(addCup);
    co_await engine::WaitSeconds(1.0f);
    // 6, 7. The rewards.
    if (engine::Transform* rewards = bind->RewardTrans.Get()) unscaled(engine::Tweens::LocalMoveY(rewards, 0, 0.3f));
    co_await engine::WaitSeconds(0.3f);
    // Iterates over a copy of the list: the routine is suspended between icons, and RecycleIcons
    // may clear the member meanwhile.
    for (const engine::Ref<UiItemIcon>& icon : std::vector<engine::Ref<UiItemIcon>>(_rewardIcons)) {
        if (UiItemIcon* i = icon.Get()) Pop(i->GetGameObject());
        co_await engine::WaitSeconds(0.3f);
    }
    // 8. The way back, last.
    if (XUI_Button* close = bind->CloseButton.Get()) Pop(close->GetGameObject());
    // Set only when the whole reveal has run; a routine stopped halfway leaves it false.
    _animDone = true;
}

// Closes the view first, then asks the mission to return. With no active mission it just closes.
void UIPVPEnd::OnClickClose() {
    HOTFIX(UIPVPEnd, OnClickClose);
    XUI_Manager::Close(this, nullptr);
    if (Mission* mission = Mission::ActiveMission()) mission->BackToCity([] {});
}

bool UIPVPEnd::Close() {
    HOTFIX_STATIC(UIPVPEnd, Close);
    Mission* mission = Mission::ActiveMission();
    if (Shown.empty() || !mission) return false;
    UIPVPEnd* view = XUI_Manager::GetInstance<UIPVPEnd>();
    // An open view goes through its button handler, so it is closed as well. Otherwise, as in a
    // run without UI, only the mission is sent back.
    if (view && view->InOpen()) {
        view->OnClickClose();
        return true;
    }
    mission->BackToCity([] {});
    return true;
}

// Returns the icons through DoRecycle, skipping those already gone, and clears the lists so that a
// second call does not recycle the same icons again.
void UIPVPEnd::RecycleIcons() {
    HOTFIX(UIPVPEnd, RecycleIcons);
    for (const engine::Ref<UiItemIcon>& icon : _rewardIcons)
        if (UiItemIcon* i = icon.Get()) i->DoRecycle();
    _rewardIcons.clear();
    _firstRewardIcons.clear();
}

void UIPVPEnd::OnClose(CloseNotify notify) {
    HOTFIX(UIPVPEnd, OnClose, notify);
    // Stopped before the icons are recycled, since the routine holds its own copy of the list and
    // would go on popping them.
    _anim.Stop();
    RecycleIcons();
    XUI_Instance::OnClose(std::move(notify));
}
