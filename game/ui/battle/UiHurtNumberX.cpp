/*
 * Shows damage numbers and tips in the world, on labels borrowed from a pool. The static Create
 * calls route the text: with the local hero as target it goes to UiHurtNumberScreen, otherwise
 * through Request, whose callback fills a label once the pool hands it over. An init sets the
 * widgets and starts the tween; OnLateUpdate then keeps size and facing, moves and fades the label
 * and finally recycles it. The hero's tips wait in a shared static list, which only drains while
 * UpdateSelfTips keeps being called; his damage numbers skip it.
 */
#include "game/ui/battle/UiHurtNumberX.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/config/BuffDeploy.h"
#include "game/config/CreatureDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/Dbg.h"
#include "game/ui/battle/UiHurtNumberScreen.h"
#include "game/ui/battle/WorldHud.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_NumberImage.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(xHurtNumBind) {
    r.Field("label", &xHurtNumBind::label);
    r.Field("PreciseIcon", &xHurtNumBind::PreciseIcon);
    r.Field("EnemyIcon", &xHurtNumBind::EnemyIcon);
    r.Field("BuffLabel", &xHurtNumBind::BuffLabel);
    r.Field("IconBg", &xHurtNumBind::IconBg);
    r.Field("Icon", &xHurtNumBind::Icon);
    r.Field("RandomDmg", &xHurtNumBind::RandomDmg);
    r.Field("CanvasGroup", &xHurtNumBind::CanvasGroup);
}

ENGINE_REGISTER_COMPONENT(UiHurtNumberX) {}

namespace {

// The transform a creature's labels start from: its Center slot, else its own.
engine::Transform* CenterOf(Creature* c) {
    // Falls back to the creature's own transform, so a creature without the slot still gets its
    // label.
    engine::Transform* slot = c->GetCommonSlot(CommonSlot::Center);
    return slot ? slot : c->GetTransform();
}

void Show(XUI_Image* image, bool b) {
    if (image) image->SetActiveByCanvasGroup(b);
}

}  // namespace

// RandomDmg is left out on purpose of this check: UiHurtNumberScreen never uses it, while
// UiHurtNumberX::FetchBind asks for it separately.
bool xHurtNumBind::Complete() const {
    HOTFIX(xHurtNumBind, Complete);
    return label && PreciseIcon && EnemyIcon && BuffLabel && IconBg && Icon && CanvasGroup;
}

// Touches the canvas group of each widget and reserves text room ahead of the first display.
// Missing widgets are skipped, because idle items are primed before Complete has been asked.
void xHurtNumBind::Prime() {
    HOTFIX(xHurtNumBind, Prime);
    for (XUI_Image* image : {PreciseIcon.Get(), EnemyIcon.Get(), IconBg.Get(), Icon.Get()})
        if (image) image->CanvasGroup();
    if (XUI_Text* text = BuffLabel.Get()) text->CanvasGroup();
    for (XUI_NumberImage* number : {label.Get(), RandomDmg.Get()}) {
        if (!number) continue;
        number->CanvasGroup();
        number->Reserve(PrimedChars);
    }
}

void UiHurtNumberX::Warm() {
    HOTFIX_STATIC(UiHurtNumberX, Warm);
    XUI_CacheMissionUi::Warm<UiHurtNumberX>(PrefabPath, MaxCacheCount);
    // The bind is looked up on the object here, since _uiBind stays unset until FetchBind runs for
    // a first request.
    for (const engine::Ref<XUI_CacheMissionUi>& idle : GetCachePool(StaticType()))
        if (XUI_CacheMissionUi* w = idle.Get())
            if (auto* bind = w->GetGameObject()->GetComponent<xHurtNumBind>()) bind->Prime();
}

void UiHurtNumberX::CreateHurtNumber(Creature* target, const engine::Vector3& attackPos, const DamageParam* param) {
    HOTFIX_STATIC(UiHurtNumberX, CreateHurtNumber, target, attackPos, param);
    if (!engine::IsAlive(target) || !param) return;
    // Copies what the label needs, because the callback below may run after the caller's param is
    // gone. Shield damage counts in the number: 80 on hit points and 40 on the shield show as 120.
    const HurtNumber h{target,
                       attackPos,
                       param->HurtValue + param->ShieldHurtValue,
                       param->IsCirt,
                       param->IsCure,
                       param->HitHead,
                       param->HurtNumberIconItemId,
                       param->DamageType,
                       param->HurtNumberColor,
                       param->HurtNumberStyle,
                       param->HurtNumberScale,
                       param->HurtNumberRanDmg};
    const CreatureDeploy* row = target->Deploy();
    // Comes before the split below, so a creature row can switch off the hero's own numbers as
    // well.
    if (!row || !row->showHurtNum) return;
    if (target->CheckIsSelf()) {
        if (UiHurtNumberScreen* screen = UiHurtNumberScreen::Create())
            screen->InitHurtNum(h.value, h.isCure, h.isCirt, h.scale, h.color, h.hitHead, h.iconItemId);
        return;
    }
    Request([h](UiHurtNumberX* w) {
        if (!engine::IsAlive(h.creature.Get())) {
            w->DestroyHurtNumber();  // nobody to show it over: back to the pool at once
            return;
        }
        w->InitHurtNum(h.value, h.position, h.isCure, h.isCirt, h.scale, h.color, h.hitHead, h.style, h.iconItemId,
                       h.damageType, h.randomDamage);
    });
}

void UiHurtNumberX::CreateBuffTips(Creature* target, const std::string& text, const engine::Color& color,
                                   int32_t iconItemId, int32_t iconBuffId) {
    HOTFIX_STATIC(UiHurtNumberX, CreateBuffTips, target, text, color, iconItemId, iconBuffId);
    if (!engine::IsAlive(target)) return;
    if (target->CheckIsSelf()) {
        // Only queued: several tips given at once would otherwise start on the same spot of the
        // screen. Text and colour are captured by value, as the show happens in a later
        // UpdateSelfTips.
        _selfHurtList.emplace_back([text, color, iconItemId, iconBuffId] {
            if (UiHurtNumberScreen* screen = UiHurtNumberScreen::Create())
                screen->InitBuffTips(text, color, 18, iconItemId, iconBuffId);
        });
        return;
    }
    // A reference instead of the raw pointer, since the creature may be gone when the pool
    // delivers the label.
    engine::Ref<Creature> ref = target;
    Request([ref, text, color, iconItemId, iconBuffId](UiHurtNumberX* w) {
        Creature* c = ref.Get();
        if (!engine::IsAlive(c)) {
            w->DestroyHurtNumber();
            return;
        }
        // The position is read at delivery, so the tip starts where the creature is then and not
        // where it was at the request.
        w->InitBuffTips(CenterOf(c)->Position(), text, color, 24, iconItemId, iconBuffId);
    });
}

void UiHurtNumberX::CreateBuffTips(engine::Transform* anchor, const std::string& text, const engine::Color& color,
                                   int32_t fontSize, int32_t iconItemId, int32_t iconBuffId) {
    HOTFIX_STATIC(UiHurtNumberX, CreateBuffTips, anchor, text, color, fontSize, iconItemId, iconBuffId);
    if (!engine::IsAlive(anchor)) return;
    engine::Ref<engine::Transform> ref = anchor;
    Request([ref, text, color, fontSize, iconItemId, iconBuffId](UiHurtNumberX* w) {
        engine::Transform* a = ref.Get();
        // The anchor may have died while the request was waiting; the label then goes back unused.
        if (!engine::IsAlive(a)) {
            w->DestroyHurtNumber();
            return;
        }
        w->InitBuffTips(a->Position(), text, color, fontSize, iconItemId, iconBuffId);
    });
}

void UiHurtNumberX::CreateBuffTips(const engine::Vector3& pos, const std::string& text, const engine::Color& color,
                                   int32_t fontSize, int32_t iconItemId, int32_t iconBuffId) {
    HOTFIX_STATIC(UiHurtNumberX, CreateBuffTips, pos, text, color, fontSize, iconItemId, iconBuffId);
    // A fixed point cannot die, so this overload needs no check before filling the label.
    Request([pos, text, color, fontSize, iconItemId, iconBuffId](UiHurtNumberX* w) {
        w->InitBuffTips(pos, text, color, fontSize, iconItemId, iconBuffId);
    });
}

// Shows at most one waiting tip a call, and only when more than SelfTipInterval of game time has
// passed since the last one. A tip queued after a long pause appears at the next call.
void UiHurtNumberX::UpdateSelfTips() {
    HOTFIX_STATIC(UiHurtNumberX, UpdateSelfTips);
    if (_selfHurtList.empty()) return;
    const float now = engine::Time::GameTime();
    if (now - _lastShowSelfTime <= SelfTipInterval) return;
    _lastShowSelfTime = now;
    // Moved out and popped before it runs, so the list is already consistent if showing the tip
    // adds to it or clears it.
    std::function<void()> show = std::move(_selfHurtList.front());
    _selfHurtList.pop_front();
    if (show) show();
}

// Drops the hero's waiting tips; labels already on display run to their end.
void UiHurtNumberX::Clear() {
    HOTFIX_STATIC(UiHurtNumberX, Clear);
    _selfHurtList.clear();
}

// Cures carry a plus sign, positive damage has no sign, and damage of zero or less reads "-0".
std::string UiHurtNumberX::HurtText(int64_t value, bool isCure) {
    HOTFIX_STATIC(UiHurtNumberX, HurtText, value, isCure);
    if (isCure) return "+" + XUI_Utility::TransNumTo_K_M(value);
    if (value > 0) return XUI_Utility::TransNumTo_K_M(value);
    return "-0";
}

// The item wins when both ids are given, and ids under 1 mean none. An item without a row is
// logged, while a buff without a row or icon just hides the background.
void UiHurtNumberX::SetItemIcon(xHurtNumBind* bind, int32_t itemId, int32_t buffId) {
    HOTFIX_STATIC(UiHurtNumberX, SetItemIcon, bind, itemId, buffId);
    if (!bind) return;
    XUI_Image* bg = bind->IconBg.Get();
    if (itemId >= 1) {
        const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(itemId);
        if (!item) {
            Dbg::LogError("UiHurtNumberX: no item row " + std::to_string(itemId) + " for the icon");
            Show(bg, false);
            return;
        }
        Show(bg, true);
        XUI_Utility::SetRarityBg(bg, item->rarity, false);
        XUI_Utility::SetSprite(bind->Icon.Get(), EImagePath::Icon, item->icon, false);
    } else if (buffId >= 1) {
        const BuffDeploy* buff = TableMgr::GetDeploy<BuffDeploy>(buffId);
        if (!buff || buff->Icon.empty()) {
            Show(bg, false);
            return;
        }
        Show(bg, true);
        // A buff's icon is drawn on the background image itself, unlike an item's, which lies over
        // a rarity background.
        XUI_Utility::SetSprite(bg, EImagePath::IconBuff, buff->Icon, false);
        XUI_Utility::SetSprite(bind->Icon.Get(), EImagePath::Icon, "", false);
    } else {
        Show(bg, false);
    }
}

// Tints the number and its head-shot icon together, so they match whichever colour the init chose.
void UiHurtNumberX::SetLabelColor(xHurtNumBind* bind, const engine::Color& c) {
    HOTFIX_STATIC(UiHurtNumberX, SetLabelColor, bind, c);
    if (!bind) return;
    if (bind->label) bind->label->SetColor(c);
    if (bind->PreciseIcon) bind->PreciseIcon->SetColor(c);
}

// Runs fill only on a label whose widgets are complete; FetchBind has already recycled any other.
// Callers must not count on the label being filled when this returns, and what fill captures has
// to stay valid until then.
void UiHurtNumberX::Request(std::function<void(UiHurtNumberX*)> fill) {
    HOTFIX_STATIC(UiHurtNumberX, Request, fill);
    XUI_CacheMissionUi::CreateInstFromPool<UiHurtNumberX>(XUI_MissionLayer::HurtNum, PrefabPath, MaxCacheCount,
                                                          [fill = std::move(fill)](XUI_CacheMissionUi* w) {
                                                              auto* number = dynamic_cast<UiHurtNumberX*>(w);
                                                              if (number && number->FetchBind()) fill(number);
                                                          });
}

// Run at each request, before an init. The inits and SetColorAndPos use the widgets without null
// checks and rely on this test having passed.
bool UiHurtNumberX::FetchBind() {
    HOTFIX(UiHurtNumberX, FetchBind);
    _uiBind = GetGameObject()->GetComponent<xHurtNumBind>();
    if (_uiBind && _uiBind->Complete() && _uiBind->RandomDmg) return true;
    Dbg::LogError("UiHurtNumberX: the template has no full xHurtNumBind");
    DestroyHurtNumber();
    return false;
}

void UiHurtNumberX::InitDefault() {
    HOTFIX(UiHurtNumberX, InitDefault);
    _transform = GetTransform();
    // Zero marks a scale not yet taken. It is read at the first use only, because later the
    // transform may still carry the size of the label shown before, and sizes would then build up.
    if (_defaultLocalScale == engine::Vector3::Zero) _defaultLocalScale = _transform->LocalScale();
    if (engine::Camera* camera = CameraMain::MainCamera()) _transform->SetRotation(camera->GetTransform()->Rotation());
}

void UiHurtNumberX::InitHurtNum(int64_t value, const engine::Vector3& attackPos, bool isCure, bool isCirt, float scale,
                                const engine::Color& customColor, bool highPrecise, ENumberStyle style, int32_t itemId,
                                EDamageType damageType, float randomDamage) {
    HOTFIX(UiHurtNumberX, InitHurtNum, value, attackPos, isCure, isCirt, scale, customColor, highPrecise, style, itemId,
           damageType, randomDamage);
    xHurtNumBind* b = _uiBind.Get();
    if (!b) return;
    InitDefault();
    _attackPos = attackPos;
    _isCure = isCure;
    _isCirt = isCirt;
    _hurtNumberScale = scale;
    _customColor = customColor;
    _highPrecise = highPrecise;
    _numberStyle = style;
    _iconItemId = itemId;
    _iconBuffId = 0;
    _randomDamage = randomDamage;

    // The first match wins: a cure uses the default style even when critical, and a critical
    // grenade hit takes the critical style, not fire. The requested style counts only for the
    // rest.
    if (isCure) SetNumberStyle(ENumberStyle::Default);
    else if (isCirt) SetNumberStyle(ENumberStyle::Cirt);
    else if (damageType == EDamageType::Grenades) SetNumberStyle(ENumberStyle::Fire);
    else SetNumberStyle(style);
    StrValue(HurtText(value, isCure));

    Show(b->PreciseIcon.Get(), false);
    Show(b->EnemyIcon.Get(), false);
    b->BuffLabel->SetActiveByCanvasGroup(false);
    b->label->SetActiveByCanvasGroup(true);

    if (_randomDamage > 0) {
        b->RandomDmg->SetActiveByCanvasGroup(true);
        b->RandomDmg->SetText(XUI_Utility::ToPercent(_randomDamage, 0));
        // The factor turns red above 1.5: 1.8 is red, 1.5 itself is still white.
        b->RandomDmg->SetColor(_randomDamage > 1.5f ? engine::Color(1, 0, 0, 1) : engine::Color::White);
    } else {
        b->RandomDmg->SetActiveByCanvasGroup(false);
    }
    // Has to follow StrValue, because the place of RandomDmg is worked out from the length of the
    // label's text.
    SetColorAndPos();
    SetItemIcon(b, _iconItemId, _iconBuffId);
    StartTween();
}

void UiHurtNumberX::InitBuffTips(const engine::Vector3& attackPos, const std::string& text, const engine::Color& color,
                                 int32_t fontSize, int32_t itemId, int32_t buffId) {
    HOTFIX(UiHurtNumberX, InitBuffTips, attackPos, text, color, fontSize, itemId, buffId);
    xHurtNumBind* b = _uiBind.Get();
    if (!b) return;
    InitDefault();
    _attackPos = attackPos;
    _hurtNumberScale = 1.0f;
    _isCirt = false;
    _isCure = false;
    _highPrecise = false;
    _numberStyle = ENumberStyle::Default;
    _iconItemId = itemId;
    _iconBuffId = buffId;
    _randomDamage = 0.0f;

    // Starts hidden; SetItemIcon below shows it again if the item or buff has something to draw.
    Show(b->IconBg.Get(), false);
    Show(b->EnemyIcon.Get(), false);
    Show(b->PreciseIcon.Get(), false);
    b->label->SetActiveByCanvasGroup(false);
    b->RandomDmg->SetActiveByCanvasGroup(false);
    b->BuffLabel->SetActiveByCanvasGroup(true);
    b->BuffLabel->SetText(text);
    b->BuffLabel->SetColor(color);
    b->BuffLabel->SetFontSize(fontSize);
    SetItemIcon(b, _iconItemId, _iconBuffId);
    StartTween();
}

void UiHurtNumberX::SetNumberStyle(ENumberStyle style) {
    HOTFIX(UiHurtNumberX, SetNumberStyle, style);
    if (xHurtNumBind* b = _uiBind.Get(); b && b->label) b->label->SetNumberStyle(style);
}

void UiHurtNumberX::StrValue(const std::string& value) {
    HOTFIX(UiHurtNumberX, StrValue, value);
    if (xHurtNumBind* b = _uiBind.Get(); b && b->label) b->label->SetText(value);
}

void UiHurtNumberX::SetColorAndPos() {
    HOTFIX(UiHurtNumberX, SetColorAndPos);
    xHurtNumBind* b = _uiBind.Get();
    engine::Color c = DefaultColor;
    // Half the icon's width plus a gap of 5: an icon 40 wide gives 25.
    const float shifted = b->PreciseIcon->Width() * 0.5f + 5.0f;
    if (_isCure) {
        c = CureColor;
        b->EnemyIcon->SetActiveByCanvasGroup(true);
        b->EnemyIcon->SetColor(CureColor);
        engine::Transform* t = b->label->GetTransform();
        engine::Vector3 p = t->LocalPosition();
        p.x = shifted;
        t->SetLocalPosition(p);
    } else {
        b->EnemyIcon->SetActiveByCanvasGroup(false);
        b->PreciseIcon->SetActiveByCanvasGroup(_highPrecise);
        float x = 0;
        if (_highPrecise) {
            c = HitHeadColor;
            x = shifted;
        }
        // Written for ordinary hits too, so that 0 undoes the shift a head shot left on a reused
        // label.
        if (engine::RectTransform* rt = b->label->RectTransform()) {
            engine::Vector2 a = rt->AnchoredPosition();
            a.x = x;
            rt->SetAnchoredPosition(a);
        }
        if (engine::RectTransform* rt = b->RandomDmg->RectTransform()) {
            const float n = static_cast<float>(b->label->text().size());
            engine::Vector2 a = rt->AnchoredPosition();
            // Puts the factor behind the number, leaving one extra character's room. With a label
            // width of 20 and the text "120" that is 20 * 4 = 80, or 105 when a head shot shifts
            // it by 25.
            a.x = x + b->label->width() * (n + 1);
            rt->SetAnchoredPosition(a);
        }
    }
    // White means no custom colour. Any other replaces the cure and head-shot colours on the
    // label, while EnemyIcon keeps the CureColor set above.
    if (_customColor != engine::Color::White) c = _customColor;
    SetLabelColor(b, c);
}

void UiHurtNumberX::StartTween() {
    HOTFIX(UiHurtNumberX, StartTween);
    // The previous use faded the item out, so it has to be made opaque again.
    SetAlpha(1.0f);
    // Must be set before TweenEnemy, which ends by applying it. A critical hit at scale 1 gives
    // 1.3.
    _currScale = _hurtNumberScale * (_isCirt ? 1.3f : 1.0f);
    TweenEnemy();
}

// Picks a random start beside the hit and a random target above it. Both offsets grow with the
// camera distance, so the movement looks about equally large near and far: 20 units away gives u =
// 2.
void UiHurtNumberX::TweenEnemy() {
    HOTFIX(UiHurtNumberX, TweenEnemy);
    engine::Camera* camera = CameraMain::MainCamera();
    // Without a camera the label stays on the hit and only fades.
    const float u = camera ? engine::Vector3::Distance(_attackPos, camera->GetTransform()->Position()) / 10.0f : 0.0f;
    engine::Vector3 f = engine::Vector3::Forward;
    if (engine::Transform* nearAnchor = CameraMain::Near()) f = nearAnchor->Forward();
    else if (camera) f = camera->GetTransform()->Forward();
    // For f = (0, 0, 1) this is (-1, 0, 0). The factor r is negative, so the start lies on the
    // other side: r = -0.4 and u = 2 shift it by +0.8 in x.
    const engine::Vector3 left(-f.z, f.y, f.x);
    const float r = engine::Random::Range(-0.5f, -0.3f);
    const engine::Vector3 start = _attackPos + left * (r * u);
    _transform->SetPosition(start);

    const int32_t m = engine::Random::Range(-3, 4);
    const float a = 7.0f * static_cast<float>(m) * engine::Mathf::Deg2Rad;
    // Tilts the rise by steps of 7 degrees. With m = 0 it is straight up, (0, 1, 0); with m = 2,
    // or 14 degrees, about (-0.24, 0.94, 0.23).
    const engine::Vector3 up(-std::sin(a), std::cos(a) * std::cos(a), std::sin(a) * std::cos(a));
    const int32_t k = engine::Random::Range(2, 6);
    _currentPos = start;
    // With k = 3 and u = 2 the label travels 3 * 0.2 * 2 = 1.2 units along that direction.
    _targetPos = start + up * (static_cast<float>(k) * 0.2f * u);
    _inMove = true;
    _inFade = false;
    // Applied at once, so the label does not first appear with the size of its previous use.
    UpdateScale();
}

void UiHurtNumberX::UpdateScale() {
    HOTFIX(UiHurtNumberX, UpdateScale);
    // Starts from the stored default scale and not the current one, so calling it every frame does
    // not add up. An ordinary label passes 1 / 3, a critical one about 0.43.
    WorldHud::FaceCameraWithFov(_transform.Get(), _defaultLocalScale, _currScale / 3.0f);
}

void UiHurtNumberX::UpdateTween() {
    HOTFIX(UiHurtNumberX, UpdateTween);
    const float dt = engine::Time::DeltaTime();
    engine::Transform* t = _transform.Get();
    if (_inMove) {
        // Moves by a share of the remaining way, a tenth at 60 frames a second, which slows it
        // near the target. The cap at 1 prevents overshooting in a long frame.
        _currentPos = engine::Vector3::Lerp(_currentPos, _targetPos, std::min(6.0f * dt, 1.0f));
        t->SetPosition(_currentPos);
        // Squared distance: the move ends within about 0.14 units of the target, as the easing
        // alone would approach it ever more slowly.
        if ((t->Position() - _targetPos).SqrMagnitude() < 0.02f) {
            _inMove = false;
            _inFade = true;
        }
    }
    // Not an else branch, so the fade takes its first step in the frame that ends the move.
    if (_inFade) {
        const float alpha = engine::Mathf::Lerp(Alpha(), 0.0f, std::min(5.0f * dt, 1.0f));
        SetAlpha(alpha);
        // The alpha shrinks by a share each frame. From 1, at 60 frames a second, it needs about
        // 159 steps, or 2.7 s, to get here, though it looks gone much earlier.
        if (std::abs(alpha) < 1e-6f) {
            _inFade = false;
            DestroyHurtNumber();
        }
    }
}

float UiHurtNumberX::Alpha() const {
    HOTFIX(UiHurtNumberX, Alpha);
    xHurtNumBind* b = _uiBind.Get();
    // A missing group reads as 0, which lets the fade finish and the label be recycled.
    return b && b->CanvasGroup ? b->CanvasGroup->Alpha() : 0.0f;
}

void UiHurtNumberX::SetAlpha(float alpha) {
    HOTFIX(UiHurtNumberX, SetAlpha, alpha);
    if (xHurtNumBind* b = _uiBind.Get(); b && b->CanvasGroup) b->CanvasGroup->SetAlpha(alpha);
}

// Only gives the label back; the widgets are reset in OnRecycle.
void UiHurtNumberX::DestroyHurtNumber() {
    HOTFIX(UiHurtNumberX, DestroyHurtNumber);
    XUI_CacheMissionUi::Recycle(this, GetType());
}

void UiHurtNumberX::OnRecycle() {
    HOTFIX(UiHurtNumberX, OnRecycle);
    XUI_CacheMissionUi::OnRecycle();
    // Clears the phases, so a label recycled halfway does not resume its old movement.
    _inMove = false;
    _inFade = false;
    xHurtNumBind* b = _uiBind.Get();
    // Still unset on a label that never got through FetchBind with a bind component.
    if (!b) return;
    // Blanks the icons and the number so that the next use does not begin with them. BuffLabel and
    // RandomDmg are left alone, because both inits set their visibility anyway.
    XUI_Utility::SetSprite(b->Icon.Get(), EImagePath::Battle, "_blank", false);
    XUI_Utility::SetSprite(b->IconBg.Get(), EImagePath::Battle, "_blank", false);
    if (b->label) {
        b->label->SetText("");
        b->label->SetActiveByCanvasGroup(false);
    }
    Show(b->PreciseIcon.Get(), false);
    Show(b->EnemyIcon.Get(), false);
}

void UiHurtNumberX::OnLateUpdate() {
    HOTFIX(UiHurtNumberX, OnLateUpdate);
    // The transform is unset until the first init, and idle labels in the pool must not move or
    // fade.
    if (!_transform.Get() || InCache || !_uiBind.Get()) return;
    UpdateScale();
    // Last, because the end of the fade recycles the label and nothing may touch it afterwards.
    UpdateTween();
}
