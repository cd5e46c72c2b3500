/*
 * Draws an item icon from a table row or from given parts. The item-based refreshes go through
 * ReadItem, which stores the id and debris flag and resizes the picture, before they set frame,
 * sprite and labels; each ends early when the row is absent. The stored id, the ban flag and the
 * owner's action then decide what a tap does. The click ban and label position outlast a refresh
 * that does not set them, so an icon that is used again needs Clear first. The count-up is the one
 * part that goes on after its call, through a tween this component owns.
 */
#include "game/ui/shop/UiItemIconBind.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "engine/ui/RectTransform.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/shop/UiItemInfo.h"

ENGINE_REGISTER_COMPONENT(UiItemIconBind) {
    r.Field("RootTransform", &UiItemIconBind::RootTransform);
    r.Field("Rarity", &UiItemIconBind::Rarity);
    r.Field("Icon", &UiItemIconBind::Icon);
    r.Field("Mask", &UiItemIconBind::Mask);
    r.Field("Name", &UiItemIconBind::Name);
    r.Field("Count", &UiItemIconBind::Count);
    r.Field("Btn", &UiItemIconBind::Btn);
    r.Field("DebugIconSize", &UiItemIconBind::DebugIconSize);
    r.Field("DebugIsDebris", &UiItemIconBind::DebugIsDebris);
}

namespace {

// Side lengths of one size class: root serves both the root and the rarity frame, icon the picture
// inside them.
struct Sides {
    float root;
    float icon;
};

// The square sides of a class; false for a value outside the classes.
bool SidesOf(UiIconSize size, Sides& out) {
    switch (size) {
        // The one class whose picture is smaller than its frame: 70 centred in 80 leaves a border
        // of 5 on each side.
        case UiIconSize::Small: out = {80, 70}; return true;
        case UiIconSize::Mid: out = {90, 90}; return true;
        case UiIconSize::Large: out = {120, 120}; return true;
    }
    // out stays unwritten here, so callers may read it only after a true result.
    return false;
}

// Takes null, so callers can pass a Ref's Get() directly and a template without that label still
// works.
void Show(XUI_Text* text, bool on) {
    if (text) text->SetActiveByCanvasGroup(on);
}

void SetText(XUI_Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

// The prefix goes before the shortened number, so the label never holds the full count once it is
// abbreviated.
std::string CountForm(int64_t count) { return "X" + XUI_Utility::TransNumTo_K_M(count); }

}  // namespace

void UiItemIconBind::OnCreate() {
    HOTFIX(UiItemIconBind, OnCreate);
    // Remembers where the template puts the count label. This has to be read before
    // Refresh_RankView moves the label, because Clear puts it back to this value.
    if (XUI_Text* count = Count.Get()) _defaultCountPos = count->RectTransform()->AnchoredPosition3D();
    if (XUI_Button* btn = Btn.Get()) btn->onClick.AddListener(this, &UiItemIconBind::OnClickBtn);
}

void UiItemIconBind::OnDestroyed() {
    HOTFIX(UiItemIconBind, OnDestroyed);
    // The tween's target is this component's labels, so it is stopped before the base class tears
    // the component down.
    _counterTween.Kill();
    engine::Component::OnDestroyed();
}

// Common first step of the item-based refreshes. On null they must return at once: nothing has
// been changed, so the icon goes on showing its former item and a tap still refers to that one.
const ItemDeploy* UiItemIconBind::ReadItem(int32_t itemId) {
    HOTFIX(UiItemIconBind, ReadItem, itemId);
    const ItemDeploy* row = TableMgr::GetDeploy<ItemDeploy>(itemId);
    if (!row) {
        engine::Log::Error("要显示的奖励ID，配置表不存在,itemId:" + std::to_string(itemId));
        return nullptr;
    }
    _itemId = row->id;
    // Set before the caller reaches SetFrame, which picks the rarity background by this flag.
    _isDebris = row->IsDebrisIcon();
    ResizeIcon();
    return row;
}

// Fits the picture to the size class held in DebugIconSize. A value outside the classes keeps the
// present side length, but the picture is still moved back to the anchor.
void UiItemIconBind::ResizeIcon() {
    HOTFIX(UiItemIconBind, ResizeIcon);
    XUI_Image* icon = Icon.Get();
    if (!icon) return;
    engine::RectTransform* rect = icon->RectTransform();
    Sides sides;
    if (SidesOf(DebugIconSize, sides)) rect->SetSizeDelta({sides.icon, sides.icon});
    rect->SetAnchoredPosition({0, 0});
}

void UiItemIconBind::SetFrame(int32_t rarity, bool show) {
    HOTFIX(UiItemIconBind, SetFrame, rarity, show);
    XUI_Image* frame = Rarity.Get();
    if (!frame) return;
    // The background is set even when the frame is to be hidden, so showing it later needs only
    // the alpha change.
    XUI_Utility::SetRarityBg(frame, rarity, _isDebris);
    frame->SetActiveByCanvasGroup(show);
}

void UiItemIconBind::SetCountText(int64_t count) {
    HOTFIX(UiItemIconBind, SetCountText, count);
    SetText(Count.Get(), CountForm(count));
}

void UiItemIconBind::Refresh(int32_t itemId, int64_t itemCount, bool showName) {
    HOTFIX(UiItemIconBind, Refresh, itemId, itemCount, showName);
    const ItemDeploy* row = ReadItem(itemId);
    if (!row) return;
    // The row decides here whether the frame is visible; the RefreshOnly variants show it
    // regardless of that setting.
    SetFrame(row->rarity, row->CheckShowRarityBg());
    XUI_Utility::SetSprite(Icon.Get(), EImagePath::Icon, row->icon, false);
    Show(Name.Get(), showName);
    // A hidden name keeps its old text, which is harmless to the view because only the alpha
    // decides what is seen.
    if (showName) SetText(Name.Get(), row->name);
    Show(Count.Get(), true);
    SetCountText(itemCount);
}

void UiItemIconBind::Refresh_RankView(int32_t itemId, int64_t itemCount) {
    HOTFIX(UiItemIconBind, Refresh_RankView, itemId, itemCount);
    const ItemDeploy* row = ReadItem(itemId);
    if (!row) return;
    SetFrame(row->rarity, row->CheckShowRarityBg());
    XUI_Utility::SetSprite(Icon.Get(), EImagePath::Icon, row->icon, false);
    Show(Name.Get(), false);
    Show(Count.Get(), true);
    SetCountText(itemCount);
    // Moves the label away from its template position. Later refreshes do not move it back; Clear
    // does, from _defaultCountPos.
    if (XUI_Text* count = Count.Get()) count->RectTransform()->SetAnchoredPosition({0, 2});
}

void UiItemIconBind::RefreshNeed(int32_t itemId, int64_t curCount, int64_t maxCount, bool showName, bool showRatiry) {
    HOTFIX(UiItemIconBind, RefreshNeed, itemId, curCount, maxCount, showName, showRatiry);
    const ItemDeploy* row = ReadItem(itemId);
    if (!row) return;
    // Visibility of the frame comes from the caller here, not from the row's CheckShowRarityBg.
    SetFrame(row->rarity, showRatiry);
    XUI_Utility::SetSprite(Icon.Get(), EImagePath::Icon, row->icon, false);
    Show(Name.Get(), false);
    Show(Count.Get(), true);
    // The colour is the third argument though it is used first in the pattern. The comparison uses
    // the full counts, not the shortened texts, and is strict: 4 of 5 gives ColorShort, 5 of 5
    // gives ColorEnough.
    SetText(Count.Get(),
            engine::Format("<color={2}>{0}</color>/{1}", XUI_Utility::TransNumTo_K_M(curCount),
                           XUI_Utility::TransNumTo_K_M(maxCount), curCount < maxCount ? ColorShort : ColorEnough));
}

void UiItemIconBind::RefreshOnlyCount(int32_t itemId, int64_t curCount, int64_t prevCount, bool bAni) {
    HOTFIX(UiItemIconBind, RefreshOnlyCount, itemId, curCount, prevCount, bAni);
    const ItemDeploy* row = ReadItem(itemId);
    if (!row) return;
    SetFrame(row->rarity, true);
    XUI_Utility::SetSprite(Icon.Get(), EImagePath::Icon, row->icon, false);
    Show(Name.Get(), false);
    Show(Count.Get(), true);
    // Stops an earlier count-up before either path writes the label; otherwise its next step would
    // overwrite the new count.
    _counterTween.Kill();
    if (!bAni) {
        SetCountText(curCount);
        return;
    }
    // The 64-bit counts are interpolated as such: a 32-bit counter would wrap above 2^31
    // and end on a wrong number.
    engine::Ref<UiItemIconBind> self(this);
    // Draws the count for progress t from 0 to 1. It is copied into the tween's callbacks and so
    // holds a Ref instead of the bare this, and checks it at each call.
    auto show = [self, prevCount, curCount](float t) {
        UiItemIconBind* bind = self.Get();
        if (!bind) return;
        // Both counts are widened before the subtraction, since the difference of two int64_t
        // values may not fit in an int64_t.
        const long double span = static_cast<long double>(curCount) - static_cast<long double>(prevCount);
        // From 100 to 300 the span is 200, so t = 0.25 gives 150 and t = 0.5 gives 200. From t = 1
        // on curCount is taken as it is, so rounding cannot leave the last number off by one. A
        // lower curCount counts down the same way.
        const int64_t value = t >= 1.0f ? curCount : prevCount + static_cast<int64_t>(span * t);
        SetText(bind->Name.Get(), std::to_string(value));
        bind->SetCountText(value);
    };
    // Getter and setter of the tween share this value; it is on the heap because both run after
    // this method has returned.
    auto progress = std::make_shared<float>(0.0f);
    // Draws prevCount right away, so the former text is not seen until the tween's first step.
    show(0.0f);
    _counterTween = engine::Tweens::To([progress] { return *progress; },
                                       [progress, show](float v) {
                                           *progress = v;
                                           show(v);
                                       },
                                       1.0f, CountSeconds, GetGameObject())
                        .SetUpdate(engine::TweenTime::Unscaled)
                        .OnComplete([show] { show(1.0f); });
}

void UiItemIconBind::RefreshOnlyName(int32_t itemId, bool banClick) {
    HOTFIX(UiItemIconBind, RefreshOnlyName, itemId, banClick);
    const ItemDeploy* row = ReadItem(itemId);
    if (!row) return;
    // Set only once the row is found, so a failed call leaves the tap as it was. The flag then
    // holds until Clear, BanClick or another refresh that sets it.
    _banClick = banClick;
    SetFrame(row->rarity, true);
    // These two types take their picture from the head icon set; the other types use the common
    // item set.
    const bool head = row->type == EItemType::SignUpRewardHero || row->type == EItemType::HeroSkin;
    XUI_Utility::SetSprite(Icon.Get(), head ? EImagePath::IconHead : EImagePath::Icon, row->icon, false);
    Show(Name.Get(), true);
    SetText(Name.Get(), row->name);
    Show(Count.Get(), false);
}

void UiItemIconBind::RefreshOnlyIcon(int32_t itemId, bool banClick) {
    HOTFIX(UiItemIconBind, RefreshOnlyIcon, itemId, banClick);
    const ItemDeploy* row = ReadItem(itemId);
    if (!row) return;
    _banClick = banClick;
    SetFrame(row->rarity, true);
    XUI_Utility::SetSprite(Icon.Get(), EImagePath::Icon, row->icon, false);
    Show(Name.Get(), false);
    Show(Count.Get(), false);
}

void UiItemIconBind::RefreshCustom(int32_t rarity, EImagePath iconPath, const std::string& iconStr,
                                   const std::string& nameStr, const std::string& countStr, ClickAction onClick) {
    HOTFIX(UiItemIconBind, RefreshCustom, rarity, iconPath, iconStr, nameStr, countStr, onClick);
    // Zero marks an icon without an item: OnClickBtn then passes over the item information and
    // calls onClick with 0.
    _itemId = 0;
    _onClick = std::move(onClick);
    if (XUI_Image* frame = Rarity.Get()) XUI_Utility::SetRarityBg(frame, rarity, _isDebris);
    XUI_Utility::SetSprite(Icon.Get(), iconPath, iconStr, false);
    Show(Count.Get(), true);
    SetText(Count.Get(), countStr);
}

void UiItemIconBind::SetSize(UiIconSize size, bool isDebris) {
    HOTFIX(UiItemIconBind, SetSize, size, isDebris);
    // Stored before ResizeIcon, which reads it, and kept for later: each successful ReadItem sizes
    // the picture by it again.
    DebugIconSize = size;
    _isDebris = false;
    Sides sides;
    // A size outside the classes leaves root and frame as they are.
    if (SidesOf(size, sides)) {
        if (engine::RectTransform* root = RootTransform.Get()) root->SetSizeDelta({sides.root, sides.root});
        if (XUI_Image* frame = Rarity.Get()) frame->RectTransform()->SetSizeDelta({sides.root, sides.root});
    }
    ResizeIcon();
}

void UiItemIconBind::EnableMask(bool b) {
    HOTFIX(UiItemIconBind, EnableMask, b);
    if (XUI_Image* mask = Mask.Get()) mask->SetActiveByCanvasGroup(b);
}

// Brings the icon back to a neutral state for its next use. The size class is not part of that:
// DebugIconSize stays until SetSize is called.
void UiItemIconBind::Clear() {
    HOTFIX(UiItemIconBind, Clear);
    // Comes first, so that no later tween step can write a number into the emptied label.
    _counterTween.Kill();
    XUI_Utility::SetSprite(Icon.Get(), EImagePath::Battle, "", false);
    if (XUI_Text* count = Count.Get()) {
        count->SetText("");
        // Undoes the hiding by RefreshOnlyName and RefreshOnlyIcon.
        count->SetActiveByCanvasGroup(true);
        count->RectTransform()->SetAnchoredPosition3D(_defaultCountPos);
    }
    CurCount = 0;
    _itemId = 0;
    // Also releases whatever the owner's action had captured.
    _onClick = nullptr;
    _isDebris = false;
    _banClick = false;
}

void UiItemIconBind::OnClickBtn() {
    HOTFIX(UiItemIconBind, OnClickBtn);
    // A ban stops only the information pop-up: a banned icon with an action still calls it, with
    // its item id. Without a ban, an icon that has an item never reaches the action.
    if (_itemId > 0 && !_banClick) {
        UiItemInfo::ShowByDrop(_itemId);
        return;
    }
    if (_onClick) _onClick(_itemId);
}
