/*
 * Shows one talent and sells its unlock and level steps, then plays each bought step as an
 * animation. A click checks the balance, changes the stored level through StreetDataMgr, sends the
 * level event, refreshes to the final state and only then queues the [old, new] pairs. PlayQueue
 * takes one pair at a time, and the end of each animation calls it again until the queue is empty.
 * The animation is display only: the purchase is already stored, so it can be cut short at any
 * moment. Running tweens are gathered in _tweeners so that a new animation, a skip or destruction
 * can stop them together.
 */
#include "game/ui/herogun/UiHeroLevelUpItemBind.h"

#include <memory>

#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/GameEventCenter.h"
#include "game/progress/ItemMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/herogun/UILevelChangedView.h"
#include "game/ui/shop/UiItemNotEnough.h"

ENGINE_REGISTER_COMPONENT(UiHeroLevelUpItemBind) {
    r.Field("Btn", &UiHeroLevelUpItemBind::Btn);
    r.Field("ProcessBarFg", &UiHeroLevelUpItemBind::ProcessBarFg);
    r.Field("ProcessBar", &UiHeroLevelUpItemBind::ProcessBar);
    r.Field("processBarGreen", &UiHeroLevelUpItemBind::processBarGreen);
    r.Field("Icon", &UiHeroLevelUpItemBind::Icon);
    r.Field("iconLevelUp", &UiHeroLevelUpItemBind::iconLevelUp);
    r.Field("Name", &UiHeroLevelUpItemBind::Name);
    r.Field("Value", &UiHeroLevelUpItemBind::Value);
    r.Field("UnLock", &UiHeroLevelUpItemBind::UnLock);
    r.Field("LvUp", &UiHeroLevelUpItemBind::LvUp);
    r.Field("LvUp10", &UiHeroLevelUpItemBind::LvUp10);
    r.Field("LvUpCost", &UiHeroLevelUpItemBind::LvUpCost);
    r.Field("LvUp10Cost", &UiHeroLevelUpItemBind::LvUp10Cost);
    r.Field("FullValue", &UiHeroLevelUpItemBind::FullValue);
    r.Field("lvUpCostGray", &UiHeroLevelUpItemBind::lvUpCostGray);
    r.Field("lvUp10CostGray", &UiHeroLevelUpItemBind::lvUp10CostGray);
    r.Field("Level1Value", &UiHeroLevelUpItemBind::Level1Value);
    r.Field("UnlockCost", &UiHeroLevelUpItemBind::UnlockCost);
    r.Field("levelUpRoot", &UiHeroLevelUpItemBind::levelUpRoot);
    r.Field("unlockRoot", &UiHeroLevelUpItemBind::unlockRoot);
    r.Field("grayButtonRoot", &UiHeroLevelUpItemBind::grayButtonRoot);
    r.Field("unlockIcon", &UiHeroLevelUpItemBind::unlockIcon);
    r.Field("unlockAbilityNameText", &UiHeroLevelUpItemBind::unlockAbilityNameText);
    r.Field("levelUpArrow", &UiHeroLevelUpItemBind::levelUpArrow);
    r.Field("touchToSkipAnim", &UiHeroLevelUpItemBind::touchToSkipAnim);
}

namespace {

using State = StreetDataMgr::AbilityState;

// Skips the call when the object is already in the wanted state, and accepts null, so callers can
// pass optional widgets straight from a Ref.
void Show(engine::GameObject* go, bool on) {
    if (go && go->ActiveSelf() != on) go->SetActive(on);
}
void Show(engine::Component* c, bool on) {
    if (c) Show(c->GetGameObject(), on);
}
void SetText(const engine::Ref<XUI_Text>& text, const std::string& value) {
    if (XUI_Text* t = text.Get()) t->SetText(value);
}

}  // namespace

void UiHeroLevelUpItemBind::OnCreate() {
    HOTFIX(UiHeroLevelUpItemBind, OnCreate);
    if (XUI_Button* b = UnLock.Get()) b->onClick.AddListener(this, &UiHeroLevelUpItemBind::OnClickUnlock);
    if (XUI_Button* b = LvUp.Get()) b->onClick.AddListener(this, &UiHeroLevelUpItemBind::OnClickLevelUp);
    if (XUI_Button* b = LvUp10.Get()) b->onClick.AddListener(this, &UiHeroLevelUpItemBind::OnClickLevelUp10);
    if (XUI_Button* b = touchToSkipAnim.Get()) b->onClick.AddListener(this, &UiHeroLevelUpItemBind::SkipLVUpAnim);
}

void UiHeroLevelUpItemBind::OnDestroyed() {
    HOTFIX(UiHeroLevelUpItemBind, OnDestroyed);
    // The tweens write to this item's widgets, so they are stopped before the base class tears the
    // component down.
    KillTweener();
    engine::Component::OnDestroyed();
}

const AbilityDeploy* UiHeroLevelUpItemBind::Deploy() const {
    HOTFIX(UiHeroLevelUpItemBind, Deploy);
    return AbilityDeploy::GetDeploy(_streetId, _index);
}

// Reads the stored level each time and keeps no copy. A talent with no entry, or a street with no
// info, counts as level 0.
int32_t UiHeroLevelUpItemBind::CurrentLevel() const {
    HOTFIX(UiHeroLevelUpItemBind, CurrentLevel);
    const StreetInfo* info = StreetDataMgr::GetStreetInfo(_streetId);
    const int32_t* level = info ? info->LevelUpInfo.Find(_index) : nullptr;
    return level ? *level : 0;
}

// Takes a float because the count-up asks for levels in between, such as 3.5 on the way from 3 to
// 4. A missing row or skill gives an empty text.
std::string UiHeroLevelUpItemBind::TextAt(float level) const {
    HOTFIX(UiHeroLevelUpItemBind, TextAt, level);
    const AbilityDeploy* row = Deploy();
    PassivitySkillDeploy* skill = row ? TableMgr::GetDeploy<PassivitySkillDeploy>(row->passivityId) : nullptr;
    return skill ? skill->GetValue(level) : std::string();
}

// Share of the maximum level: level 3 of 12 fills 0.25 of the bar. A missing row or a maximum of 0
// gives an empty bar instead of a division by zero.
float UiHeroLevelUpItemBind::FillOf(float level) const {
    HOTFIX(UiHeroLevelUpItemBind, FillOf, level);
    const AbilityDeploy* row = Deploy();
    return row && row->max > 0 ? level / static_cast<float>(row->max) : 0.0f;
}

void UiHeroLevelUpItemBind::Refresh(int32_t streetId, int32_t index) {
    HOTFIX(UiHeroLevelUpItemBind, Refresh, streetId, index);
    _streetId = streetId;
    _index = index;
    // The state is stored before the row is checked, so without a row the ids and state are new
    // while the widgets keep their earlier content.
    _state = StreetDataMgr::GetAbilityState(streetId, index);
    const AbilityDeploy* row = Deploy();
    if (!row) return;
    SetText(LvUpCost, std::to_string(row->levelUpCost));
    // The price of ten full steps, so a step cost of 30 shows 300. OnClickLevelUp10 asks only for
    // the price of one step and buys as many as the balance covers.
    SetText(LvUp10Cost, std::to_string(TenSteps * row->levelUpCost));
    SetText(lvUpCostGray, std::to_string(row->levelUpCost));
    SetText(lvUp10CostGray, std::to_string(TenSteps * row->levelUpCost));
    XUI_Utility::SetSprite(Icon.Get(), EImagePath::Icon, row->icon, false);
    if (iconLevelUp) XUI_Utility::SetSprite(iconLevelUp.Get(), EImagePath::Icon, row->icon, false);

    // Stays 0 for a talent that is not yet unlocked, which gives an empty bar and the level 0 text
    // below. A state outside the four handled here also keeps 0 and leaves both roots as they
    // were.
    int32_t level = 0;
    if (_state == State::LOCKED || _state == State::CAN_UNLOCK) {
        Show(unlockRoot.Get(), true);
        Show(levelUpRoot.Get(), false);
        Show(processBarGreen.Get(), false);
        if (unlockIcon) XUI_Utility::SetSprite(unlockIcon.Get(), EImagePath::Icon, row->icon, false);
        if (XUI_Button* b = UnLock.Get()) b->SetActiveSafe(_state == State::CAN_UNLOCK);
    } else if (_state == State::CAN_LEVEL_UP || _state == State::FULL) {
        Show(unlockRoot.Get(), false);
        Show(levelUpRoot.Get(), true);
        // At full level the gray buttons replace the two live ones, which are switched off just
        // below.
        Show(grayButtonRoot.Get(), _state == State::FULL);
        Show(processBarGreen.Get(), _state == State::FULL);
        if (XUI_Button* b = LvUp.Get()) b->SetActiveSafe(_state == State::CAN_LEVEL_UP);
        if (XUI_Button* b = LvUp10.Get()) b->SetActiveSafe(_state == State::CAN_LEVEL_UP);
        level = CurrentLevel();
    }

    const PassivitySkillDeploy* skill = TableMgr::GetDeploy<PassivitySkillDeploy>(row->passivityId);
    const std::string name = skill ? skill->desc : std::string();
    SetText(Name, name);
    if (unlockAbilityNameText) SetText(unlockAbilityNameText, name);
    SetText(Value, TextAt(static_cast<float>(level)));
    SetText(Level1Value, TextAt(1.0f));
    SetText(FullValue, TextAt(static_cast<float>(row->max)));
    Show(ProcessBar.Get(), true);
    if (XUI_Image* fill = ProcessBarFg.Get()) fill->SetFillAmount(FillOf(static_cast<float>(level)));
    SetText(UnlockCost, std::to_string(row->unlockCost));
}

void UiHeroLevelUpItemBind::OnClickUnlock() {
    HOTFIX(UiHeroLevelUpItemBind, OnClickUnlock);
    const AbilityDeploy* row = Deploy();
    if (!row) return;
    const int64_t need = row->unlockCost;
    const int64_t held = ItemMgr::GetItemCount(PointItem);
    if (held < need) {
        UiItemNotEnough::Show(PointItem, held, need);
        return;
    }
    // Points are taken only after the level change succeeds; an empty result leaves the balance
    // untouched.
    const std::optional<std::pair<int32_t, int32_t>> levels = StreetDataMgr::AbilityLevelUp(_streetId, _index);
    if (!levels) return;
    ItemMgr::AddItem(PointItem, -need, "unlock");
    GameEventCenter::Send("OnAbilityLevelUp");
    const StreetInfo* info = StreetDataMgr::GetStreetInfo(_streetId);
    // Passes the number of entries in the street's level table, read after the unlock, and not the
    // level of this talent.
    UILevelChangedView::Show(info ? static_cast<int32_t>(info->LevelUpInfo.Size()) : 0, nullptr);
    // Refresh goes before PlayQueue because the animation reads _state to decide on the green bar.
    // It draws the final level for a moment, and the animation then sets the widgets back to the
    // old one.
    Refresh(_streetId, _index);
    _abilityValueQueue.push_back(*levels);
    PlayQueue();
}

void UiHeroLevelUpItemBind::OnClickLevelUp() {
    HOTFIX(UiHeroLevelUpItemBind, OnClickLevelUp);
    const AbilityDeploy* row = Deploy();
    if (!row) return;
    const int64_t need = row->levelUpCost;
    const int64_t held = ItemMgr::GetItemCount(DiamondItem);
    if (held < need) {
        UiItemNotEnough::Show(DiamondItem, held, need);
        return;
    }
    // Drops pairs still waiting from an earlier purchase, so that playback starts with the step
    // bought now.
    _abilityValueQueue.clear();
    const std::optional<std::pair<int32_t, int32_t>> levels = StreetDataMgr::AbilityLevelUp(_streetId, _index);
    if (!levels) return;
    ItemMgr::AddItem(DiamondItem, -need, "levelup1");
    GameEventCenter::Send("OnAbilityLevelUp");
    Refresh(_streetId, _index);
    _abilityValueQueue.push_back(*levels);
    PlayQueue();
}

void UiHeroLevelUpItemBind::OnClickLevelUp10() {
    HOTFIX(UiHeroLevelUpItemBind, OnClickLevelUp10);
    const AbilityDeploy* row = Deploy();
    if (!row) return;
    const int64_t need = row->levelUpCost;
    const int64_t held = ItemMgr::GetItemCount(DiamondItem);
    if (held < need) {
        UiItemNotEnough::Show(DiamondItem, held, need);
        return;
    }
    _abilityValueQueue.clear();
    // Buys up to ten steps, one pair per step, and stops early when the talent is full or the
    // balance falls below one step. With a cost of 30 and 100 diamonds held, the balance goes 70,
    // 40, 10 and the loop ends after three steps.
    for (int32_t step = 0; step < TenSteps; ++step) {
        ItemMgr::AddItem(DiamondItem, -need, "levelup10");
        const std::optional<std::pair<int32_t, int32_t>> levels = StreetDataMgr::AbilityLevelUp(_streetId, _index);
        // Read again after every step, so that a full talent ends the loop before another payment
        // is taken.
        _state = StreetDataMgr::GetAbilityState(_streetId, _index);
        if (!levels) break;
        _abilityValueQueue.push_back(*levels);
        if (_state == State::FULL) break;
        if (ItemMgr::GetItemCount(DiamondItem) < need) break;
    }
    // Sent once after the loop, so the listeners redraw for the whole batch and not for each step.
    GameEventCenter::Send("OnAbilityLevelUp");
    Refresh(_streetId, _index);
    PlayQueue();
}

void UiHeroLevelUpItemBind::PlayQueue() {
    HOTFIX(UiHeroLevelUpItemBind, PlayQueue);
    if (_abilityValueQueue.empty()) return;
    // This must stay a copy and not a reference, because pop_front destroys the element while both
    // levels are still needed.
    const auto [oldLevel, newLevel] = _abilityValueQueue.front();
    _abilityValueQueue.pop_front();
    engine::Ref<UiHeroLevelUpItemBind> self = this;
    // The Ref is checked when the animation ends, so the chain simply stops if the item is gone by
    // then.
    PlayLevelUpAnimOnce(oldLevel, newLevel, [self] {
        if (UiHeroLevelUpItemBind* item = self.Get()) item->PlayQueue();
    });
}

// Plays one pair in three stages: the text counts up, then the bar fills while the text pulses,
// then the arrow rises and fades. The durations are 0.5, 0.5 and 1.0, so a pair takes 2.0 and a
// batch of ten about 20, which is why the skip cover is shown throughout.
void UiHeroLevelUpItemBind::PlayLevelUpAnimOnce(int32_t oldLevel, int32_t newLevel, std::function<void()> callback) {
    HOTFIX(UiHeroLevelUpItemBind, PlayLevelUpAnimOnce, oldLevel, newLevel, callback);
    Show(touchToSkipAnim.Get(), true);
    // Stops what is still running first, or two tweens would write to the same text and bar.
    KillTweener();
    SetText(Value, TextAt(static_cast<float>(oldLevel)));
    if (XUI_Image* fill = ProcessBarFg.Get()) fill->SetFillAmount(FillOf(static_cast<float>(oldLevel)));
    Show(processBarGreen.Get(), false);

    engine::Ref<UiHeroLevelUpItemBind> self = this;
    // Held in a shared_ptr because the getter and setter both work on it long after this function
    // has returned.
    auto value = std::make_shared<float>(static_cast<float>(oldLevel));
    engine::Tween count = engine::Tweens::To([value] { return *value; },
                                             [value, self](float v) {
                                                 *value = v;
                                                 if (UiHeroLevelUpItemBind* item = self.Get())
                                                     SetText(item->Value, item->TextAt(v));
                                             },
                                             static_cast<float>(newLevel), 0.5f, this);
    count.OnComplete([self, newLevel, callback] {
        UiHeroLevelUpItemBind* item = self.Get();
        if (!item) return;
        engine::Tween fillTween;
        if (XUI_Image* fill = item->ProcessBarFg.Get())
            fillTween = engine::UiTweens::FillAmount(fill, item->FillOf(static_cast<float>(newLevel)), 0.5f);
        if (XUI_Text* text = item->Value.Get()) {
            engine::Transform* t = text->GetTransform();
            const engine::Vector3 start = t->LocalScale();
            engine::Ref<UiHeroLevelUpItemBind> again = item;
            engine::Tween pulse = engine::Tweens::Scale(t, engine::Vector3(1.3f, 1.3f, 1.0f), 0.25f);
            // The way back to the starting scale is created only when the growth ends, and it is
            // added to _tweeners then so that KillTweener can reach it too.
            pulse.OnComplete([again, start] {
                UiHeroLevelUpItemBind* i = again.Get();
                XUI_Text* v = i ? i->Value.Get() : nullptr;
                if (v) i->_tweeners.push_back(engine::Tweens::Scale(v->GetTransform(), start, 0.25f));
            });
            item->_tweeners.push_back(pulse);
        }
        auto afterFill = [self, callback] {
            UiHeroLevelUpItemBind* i = self.Get();
            if (!i) return;
            // _state already describes the end of the whole batch, so it may be FULL while early
            // pairs play. The empty queue limits the green bar to the last pair: with 7 to 8, 8 to
            // 9 and 9 to 10 of 10, it appears after the third.
            if (i->_state == State::FULL && i->_abilityValueQueue.empty()) Show(i->processBarGreen.Get(), true);
            XUI_Image* arrow = i->levelUpArrow.Get();
            if (!arrow) {
                // The cover is hidden before the callback, because the callback may start the next
                // pair and show it again.
                Show(i->touchToSkipAnim.Get(), false);
                if (callback) callback();
                return;
            }
            Show(arrow, true);
            engine::RectTransform* rect = arrow->RectTransform();
            const engine::Vector2 at = rect->AnchoredPosition();
            // Starts 40 below the current position and rises back to it. Both the rise's end and
            // SkipLVUpAnim put the arrow at (0, 0), so its resting place has to be the anchor
            // origin.
            rect->SetAnchoredPosition(engine::Vector2(at.x, at.y - 40.0f));
            engine::Ref<engine::RectTransform> rectRef = rect;
            engine::Tween rise = engine::UiTweens::AnchorPosY(rect, at.y, 1.0f);
            rise.OnComplete([self, rectRef] {
                UiHeroLevelUpItemBind* j = self.Get();
                if (!j) return;
                if (engine::RectTransform* r = rectRef.Get()) r->SetAnchoredPosition(engine::Vector2(0, 0));
                Show(j->levelUpArrow.Get(), false);
                Show(j->touchToSkipAnim.Get(), false);
            });
            engine::Sequence fade = engine::Tweens::NewSequence();
            // Two fades of 0.5 in a row match the rise's duration of 1.0. The end of this sequence
            // is what moves the queue on.
            fade.Append(engine::UiTweens::Fade(arrow, 0.7f, 0.5f)).Append(engine::UiTweens::Fade(arrow, 0.0f, 0.5f));
            fade.OnComplete([callback] {
                if (callback) callback();
            });
            i->_tweeners.push_back(rise);
            i->_tweeners.push_back(fade);
        };
        if (fillTween) {
            fillTween.OnComplete(afterFill);
            item->_tweeners.push_back(fillTween);
        } else {
            // Without a bar image there is no tween to wait for, so the next stage runs at once
            // and the queue does not stall.
            afterFill();
        }
    });
    _tweeners.push_back(count);
}

void UiHeroLevelUpItemBind::KillTweener() {
    HOTFIX(UiHeroLevelUpItemBind, KillTweener);
    std::vector<engine::Tween> tweens;
    // The list is emptied by the swap before the first Kill, so anything that touches _tweeners
    // during the loop cannot upset the iteration.
    tweens.swap(_tweeners);
    for (engine::Tween& t : tweens) t.Kill();
}

// Jumps to the stored level and leaves the purchases as they are. Tweens are stopped first, since
// a live one would overwrite the final values, and the queue is cleared so that no waiting pair
// starts afterwards.
void UiHeroLevelUpItemBind::SkipLVUpAnim() {
    HOTFIX(UiHeroLevelUpItemBind, SkipLVUpAnim);
    KillTweener();
    Show(touchToSkipAnim.Get(), false);
    _abilityValueQueue.clear();
    const int32_t level = CurrentLevel();
    SetText(Value, TextAt(static_cast<float>(level)));
    // A pulse may have been cut off at up to 1.3 times the size, and the next pulse would take
    // that as its starting scale.
    if (XUI_Text* v = Value.Get()) v->GetTransform()->SetLocalScale(engine::Vector3::One);
    if (XUI_Image* fill = ProcessBarFg.Get()) fill->SetFillAmount(FillOf(static_cast<float>(level)));
    if (XUI_Image* arrow = levelUpArrow.Get()) {
        // An arrow stopped halfway would pass its shifted position on as the target of the next
        // rise.
        arrow->RectTransform()->SetAnchoredPosition(engine::Vector2(0, 0));
        arrow->SetAlpha(0.0f);
        Show(arrow, false);
    }
    Show(processBarGreen.Get(), _state == State::FULL);
}
