/*
 * Keeps one pooled bar in the static _hud and draws on it the state of the object it is bound to.
 * CreateHud hands over the existing bar or asks the pool for one, and the caller's callback then
 * binds it. From there OnLateUpdate polls the object, compares its shield and hit points with the
 * last values seen and redraws what differs. A shield change, or a hit-point change that leaves
 * less than full, also renews the time until the root is hidden.
 */
#include "game/ui/battle/UISceneObjectHud.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"
#include "game/missions/objects/FracturedObject.h"
#include "game/missions/objects/SceneCover.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_NumberImage.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(xSceneObjHudBind) {
    r.Field("Root", &xSceneObjHudBind::Root);
    r.Field("hpFore", &xSceneObjHudBind::hpFore);
    r.Field("Percent", &xSceneObjHudBind::Percent);
    r.Field("ShiledRoot", &xSceneObjHudBind::ShiledRoot);
    r.Field("ShieldBar", &xSceneObjHudBind::ShieldBar);
    r.Field("ShieldPercent", &xSceneObjHudBind::ShieldPercent);
}

ENGINE_REGISTER_COMPONENT(UISceneObjectHud) {}

namespace {

constexpr float ShowSeconds = 3.0f;
constexpr float RedShare = 0.3f;

void SetRootActive(const engine::Ref<engine::GameObject>& root, bool b) {
    if (engine::GameObject* go = root.Get()) go->SetActive(b);
}

// A maximum below 1 counts as no shield and gives 0, which also avoids dividing by zero. The casts
// keep the fraction: 30 of 120 gives 0.25.
float ShieldShare(const FracturedObject* o) {
    return o->MaxShield() < 1 ? 0.0f : static_cast<float>(o->CurrShield()) / static_cast<float>(o->MaxShield());
}

}  // namespace

void UISceneObjectHud::CreateHud(const std::function<void(UISceneObjectHud*)>& callback) {
    HOTFIX_STATIC(UISceneObjectHud, CreateHud, callback);
    if (UISceneObjectHud* hud = _hud.Get()) {
        if (callback) callback(hud);
        return;
    }
    if (_loadingHud) return;
    _loadingHud = true;
    CreateInstFromPool<UISceneObjectHud>(XUI_MissionLayer::Hud, PrefabPath, CacheCount,
                                         [callback](XUI_CacheMissionUi* w) {
                                             // Cleared before the type check, so a failed answer
                                             // from the pool does not block later requests.
                                             _loadingHud = false;
                                             auto* hud = dynamic_cast<UISceneObjectHud*>(w);
                                             if (!hud) {
                                                 Dbg::LogError("池子里已经没有UISceneObjectHud可以使用！");
                                                 return;
                                             }
                                             // Stored before the callback runs, so Hud() already
                                             // answers this bar inside it.
                                             _hud = hud;
                                             if (callback) callback(hud);
                                         });
}

void UISceneObjectHud::DestoryHud() {
    HOTFIX_STATIC(UISceneObjectHud, DestoryHud);
    UISceneObjectHud* hud = _hud.Get();
    if (!hud) return;
    hud->Release();
    _hud = nullptr;
}

// Looked up at the first call and kept; a failed lookup is tried again at the next call.
xSceneObjHudBind* UISceneObjectHud::UiBind() {
    HOTFIX(UISceneObjectHud, UiBind);
    if (!_uiBind) _uiBind = GetGameObject()->GetComponent<xSceneObjHudBind>();
    return _uiBind.Get();
}

void UISceneObjectHud::OnCreate() {
    HOTFIX(UISceneObjectHud, OnCreate);
    XUI_CacheMissionUi::OnCreate();
    _cacheTransForm = GetTransform();
    if (xSceneObjHudBind* b = UiBind()) {
        SetRootActive(b->ShiledRoot, false);
        SetRootActive(b->Root, false);
    }
}

void UISceneObjectHud::Bind(SceneCover* cover, engine::Transform* slot) {
    HOTFIX(UISceneObjectHud, Bind, cover, slot);
    FracturedObject* object = cover ? cover->FracturedObject.Get() : nullptr;
    // Binding the same object again changes nothing, not even the placement. A null cover or one
    // without an object leaves the earlier binding in place.
    if (!object || object == Master.Get()) return;
    Master = object;
    if (slot) {
        GetTransform()->SetPosition(slot->Position());
        GetTransform()->SetRotation(slot->Rotation());
    }
}

void UISceneObjectHud::ShowRoot() {
    HOTFIX(UISceneObjectHud, ShowRoot);
    if (xSceneObjHudBind* b = UiBind()) SetRootActive(b->Root, true);
    // The period restarts and does not add up: calls at 10 s and 12 s keep the root until just
    // after 15 s.
    _rootHideTime = engine::Time::GameTime() + ShowSeconds;
}

void UISceneObjectHud::Release() {
    HOTFIX(UISceneObjectHud, Release);
    Recycle(this, GetType());
}

float UISceneObjectHud::Hp() {
    HOTFIX(UISceneObjectHud, Hp);
    xSceneObjHudBind* b = UiBind();
    return b && b->hpFore ? b->hpFore->FillAmount() : 0.0f;
}

void UISceneObjectHud::Hp(float value) {
    HOTFIX(UISceneObjectHud, Hp, value);
    xSceneObjHudBind* b = UiBind();
    // The NaN test is needed because std::clamp would let NaN through; the bar then keeps its last
    // fill.
    if (b && b->hpFore && !std::isnan(value)) b->hpFore->SetFillAmount(std::clamp(value, 0.0f, 1.0f));
}

float UISceneObjectHud::Shield() {
    HOTFIX(UISceneObjectHud, Shield);
    xSceneObjHudBind* b = UiBind();
    return b && b->ShieldBar ? b->ShieldBar->FillAmount() : 0.0f;
}

void UISceneObjectHud::Shield(float value) {
    HOTFIX(UISceneObjectHud, Shield, value);
    xSceneObjHudBind* b = UiBind();
    if (b && b->ShieldBar && !std::isnan(value)) b->ShieldBar->SetFillAmount(std::clamp(value, 0.0f, 1.0f));
}

void UISceneObjectHud::OnLateUpdate() {
    HOTFIX(UISceneObjectHud, OnLateUpdate);
    if (InCache) return;
    FracturedObject* object = Master.Get();
    if (!object || object->CurrHp <= 0) {
        DestoryHud();
        return;
    }
    xSceneObjHudBind* b = UiBind();
    // _prevShield starts at 0, so a fresh bar on an object without shield skips this block and the
    // shield part stays hidden, as OnCreate left it. A shield that drops to 0 later keeps its part
    // shown, with an empty bar.
    if (object->CurrShield() != _prevShield) {
        ShowRoot();
        _prevShield = object->CurrShield();
        if (object->MaxShield() < 1) {
            if (b) SetRootActive(b->ShiledRoot, false);
        } else {
            if (b) SetRootActive(b->ShiledRoot, true);
            Shield(ShieldShare(object));
        }
    }
    if (object->CurrHp != _prevHp) {
        _prevHp = object->CurrHp;
        const float share = object->HpPercent();
        // The first reading of an undamaged object fills the bar without showing it.
        if (share < 1) ShowRoot();
        Hp(share);
        // Text and colour use the fill read back from the widget, thus the clamped value. A share
        // of 0.256 gives "25%", as the cast cuts the fraction off, and a red bar.
        const float fill = Hp();
        if (b && b->Percent) b->Percent->SetText(std::to_string(static_cast<int32_t>(fill * 100)) + "%");
        const bool red = !(fill > RedShare);
        // The sprite is set only when the colour changes, not at every hit.
        if (red != _isRedBar) {
            _isRedBar = red;
            if (b && b->hpFore)
                XUI_Utility::SetSprite(b->hpFore.Get(), EImagePath::Battle, red ? "cover_bar_red" : "cover_bar", false);
        }
    }
    // Comes last, so a ShowRoot call made above has already moved the hide time on.
    if (engine::Time::GameTime() > _rootHideTime && b) SetRootActive(b->Root, false);
}
