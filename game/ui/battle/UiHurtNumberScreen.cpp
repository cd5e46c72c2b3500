/*
 * Shows the local hero's numbers and tips as pooled items that animate themselves. Either init
 * checks the widgets, sets texts, colours and icon for the new use and ends in TweenLocal, which
 * puts the item at its start. Update then runs two phases, move and fade, and the end of the fade
 * recycles the item. Number text, icon and label colour go through static helpers of
 * UiHurtNumberX, so both kinds of label share them.
 */
#include "game/ui/battle/UiHurtNumberScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/RectTransform.h"
#include "game/kernel/Dbg.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_NumberImage.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UiHurtNumberScreen) {}

UiHurtNumberScreen* UiHurtNumberScreen::Create() {
    HOTFIX_STATIC(UiHurtNumberScreen, Create);
    return CreateInstFromPool<UiHurtNumberScreen>(nullptr);
}

void UiHurtNumberScreen::Warm() {
    HOTFIX_STATIC(UiHurtNumberScreen, Warm);
    XUI_CacheInstance::Warm<UiHurtNumberScreen>(MaxCount);
    // Idle items are primed now so that this work does not fall on the first hit shown.
    for (const engine::Ref<XUI_CacheInstance>& idle : GetCachePool(StaticType()))
        if (auto* item = dynamic_cast<UiHurtNumberScreen*>(idle.Get()); item && item->_uiBind) item->_uiBind->Prime();
}

int32_t UiHurtNumberScreen::GetMaxCacheCount() {
    HOTFIX(UiHurtNumberScreen, GetMaxCacheCount);
    return MaxCount;
}

void UiHurtNumberScreen::OnLoadFinish() {
    HOTFIX(UiHurtNumberScreen, OnLoadFinish);
    XUI_CacheInstance::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<xHurtNumBind>();
    // Taken once at load. TweenLocal multiplies this value and not the current scale, so a
    // critical hit's size does not carry over to the item's next use.
    _defaultLocalScale = GetTransform()->LocalScale();
}

// On failure the item is already back in its pool, so a caller must return without touching it.
bool UiHurtNumberScreen::CheckBind() {
    HOTFIX(UiHurtNumberScreen, CheckBind);
    if (_uiBind && _uiBind->Complete()) return true;
    Dbg::LogError("UiHurtNumberScreen: the template has no full xHurtNumBind");
    Recycle(this, GetType());
    return false;
}

void UiHurtNumberScreen::InitHurtNum(int64_t value, bool isCure, bool isCirt, float scale,
                                     const engine::Color& customColor, bool highPrecise, int32_t itemId) {
    HOTFIX(UiHurtNumberScreen, InitHurtNum, value, isCure, isCirt, scale, customColor, highPrecise, itemId);
    if (!CheckBind()) return;
    xHurtNumBind* b = _uiBind.Get();
    _isCure = isCure;
    _isCirt = isCirt;
    _hurtNumberScale = scale;
    _customColor = customColor;
    _highPrecise = highPrecise;
    _iconItemId = itemId;
    _iconBuffId = 0;
    b->label->SetText(UiHurtNumberX::HurtText(value, isCure));
    b->PreciseIcon->SetActiveByCanvasGroup(false);
    b->BuffLabel->SetActiveByCanvasGroup(false);
    b->label->SetActiveByCanvasGroup(true);
    UiHurtNumberX::SetItemIcon(b, _iconItemId, _iconBuffId);

    engine::Color c = UiHurtNumberX::CureColor;
    if (!isCure) {
        b->PreciseIcon->SetActiveByCanvasGroup(highPrecise);
        c = highPrecise ? UiHurtNumberX::HitHeadColor : UiHurtNumberX::DefaultColor;
        engine::Transform* t = b->label->GetTransform();
        engine::Vector3 p = t->LocalPosition();
        // An icon 40 wide moves the number 25 to the right; without the icon it goes back to 0,
        // undoing an earlier shift.
        p.x = highPrecise ? b->PreciseIcon->Width() * 0.5f + 5.0f : 0.0f;
        t->SetLocalPosition(p);
    }
    // White as the custom colour means that none is asked for; another one overrides even the cure
    // and head-shot colours.
    if (customColor != engine::Color::White) c = customColor;
    // The hero's plain damage is red.
    if (c == engine::Color::White) c = UiHurtNumberX::LocalHurtColor;
    UiHurtNumberX::SetLabelColor(b, c);
    TweenLocal();
}

void UiHurtNumberScreen::InitBuffTips(const std::string& text, const engine::Color& color, int32_t fontSize,
                                      int32_t itemId, int32_t buffId) {
    HOTFIX(UiHurtNumberScreen, InitBuffTips, text, color, fontSize, itemId, buffId);
    if (!CheckBind()) return;
    xHurtNumBind* b = _uiBind.Get();
    _isCure = false;
    _isCirt = false;
    _highPrecise = false;
    _hurtNumberScale = 1.0f;
    _iconItemId = itemId;
    _iconBuffId = buffId;
    b->PreciseIcon->SetActiveByCanvasGroup(false);
    b->label->SetActiveByCanvasGroup(false);
    b->BuffLabel->SetActiveByCanvasGroup(true);
    b->BuffLabel->SetText(text);
    b->BuffLabel->SetColor(color);
    b->BuffLabel->SetFontSize(fontSize);
    UiHurtNumberX::SetItemIcon(b, _iconItemId, _iconBuffId);
    TweenLocal();
}

void UiHurtNumberScreen::TweenLocal() {
    HOTFIX(UiHurtNumberScreen, TweenLocal);
    SetAlpha(1.0f);
    // A critical hit is 1.3 times larger: a scale of 1.2 becomes 1.56.
    GetTransform()->SetLocalScale(_defaultLocalScale * (_hurtNumberScale * (_isCirt ? 1.3f : 1.0f)));
    if (engine::RectTransform* rt = RectTransform()) {
        // Both anchors sit at the middle of the parent's left edge, so the position is an offset
        // from that point whatever the parent's size.
        rt->SetAnchorMin({0.0f, 0.5f});
        rt->SetAnchorMax({0.0f, 0.5f});
        rt->SetAnchoredPosition({130.0f, -200.0f});
    }
    _targetPos = engine::Vector3(130.0f, 30.0f, 0.0f);
    _inMove = true;
    _inFade = false;
}

void UiHurtNumberScreen::Update() {
    HOTFIX(UiHurtNumberScreen, Update);
    XUI_CacheInstance::Update();
    if (InCache || !_uiBind.Get()) return;
    const float dt = engine::Time::DeltaTime();
    if (_inMove) {
        engine::RectTransform* rt = RectTransform();
        if (!rt) {
            _inMove = false;
            _inFade = true;
        } else {
            const engine::Vector2 target(_targetPos.x, _targetPos.y);
            // Covers a share of the remaining way, so the motion slows towards the end: at 60
            // frames a second about 12 %, or 27 of the 230 units in the first step. The cap at 1
            // keeps a long frame from overshooting.
            const engine::Vector2 p = engine::Vector2::Lerp(rt->AnchoredPosition(), target, std::min(7.0f * dt, 1.0f));
            rt->SetAnchoredPosition(p);
            // The distance is squared, so the move ends within about 2.2 units of the target.
            if ((p - target).SqrMagnitude() < 5.0f) {
                _inMove = false;
                _inFade = true;
            }
        }
    }
    if (_inFade) {
        // Fading also starts in the frame that ends the move. From 1, at 60 frames a second, it
        // takes about 76 steps to drop under 1e-6.
        const float alpha = engine::Mathf::Lerp(Alpha(), 0.0f, std::min(10.0f * dt, 1.0f));
        SetAlpha(alpha);
        if (std::abs(alpha) < 1e-6f) {
            _inFade = false;
            DestroyHurtNumber();
        }
    }
}

void UiHurtNumberScreen::DestroyHurtNumber() {
    HOTFIX(UiHurtNumberScreen, DestroyHurtNumber);
    _inMove = false;
    _inFade = false;
    if (xHurtNumBind* b = _uiBind.Get()) {
        XUI_Utility::SetSprite(b->Icon.Get(), EImagePath::Battle, "_blank", false);
        XUI_Utility::SetSprite(b->IconBg.Get(), EImagePath::Battle, "_blank", false);
        if (b->label) {
            b->label->SetText("");
            b->label->SetActiveByCanvasGroup(false);
        }
        if (b->PreciseIcon) b->PreciseIcon->SetActiveByCanvasGroup(false);
    }
    Recycle(this, GetType());
}

float UiHurtNumberScreen::Alpha() const {
    HOTFIX(UiHurtNumberScreen, Alpha);
    xHurtNumBind* b = _uiBind.Get();
    // Without a group the alpha reads 0, so the fade ends at its first step and the item is still
    // recycled.
    return b && b->CanvasGroup ? b->CanvasGroup->Alpha() : 0.0f;
}

void UiHurtNumberScreen::SetAlpha(float alpha) {
    HOTFIX(UiHurtNumberScreen, SetAlpha, alpha);
    if (xHurtNumBind* b = _uiBind.Get(); b && b->CanvasGroup) b->CanvasGroup->SetAlpha(alpha);
}
