/*
 * Keeps a pooled marker over one enemy, from the pool's answer in Create until the enemy dies or
 * is itself pooled. Bind resets everything a previous use may have left and starts the circle's
 * shrink; ShowSkull replaces that shrink with a short snap. OnLateUpdate then either moves the
 * marker or returns it to the pool, so a caller need not release it when the enemy falls.
 */
#include "game/ui/battle/UIMonsterSkull.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/script/Hotfix.h"
#include "game/enemies/MonsterBase.h"
#include "game/kernel/Dbg.h"
#include "game/presentation/CameraMain.h"
#include "game/ui/battle/WorldHud.h"
#include "game/ui/framework/XUI_Image.h"

ENGINE_REGISTER_COMPONENT(UIMonsterSkullBind) {
    r.Field("SkullIcon", &UIMonsterSkullBind::SkullIcon);
    r.Field("Circle", &UIMonsterSkullBind::Circle);
}

ENGINE_REGISTER_COMPONENT(UIMonsterSkull) {}

namespace {

constexpr float CircleStart = 1.5f;
constexpr float CircleEnd = 0.5f;
constexpr float SkullSnapSeconds = 0.3f;

}  // namespace

void UIMonsterSkull::Create(MonsterBase* monster, float totalTime,
                            const std::function<void(UIMonsterSkull*)>& callback) {
    HOTFIX_STATIC(UIMonsterSkull, Create, monster, totalTime, callback);
    if (!monster) return;
    // Held as a Ref, not a raw pointer, because the pool may answer after the enemy is gone.
    engine::Ref<MonsterBase> unit = monster;
    CreateInstFromPool<UIMonsterSkull>(XUI_MissionLayer::Hud, PrefabPath, MaxCacheCount,
                                       [unit, totalTime, callback](XUI_CacheMissionUi* w) {
                                           auto* skull = dynamic_cast<UIMonsterSkull*>(w);
                                           if (!skull) {
                                               Dbg::LogError("池子里已经没有UIMonsterSkull可以使用！");
                                               return;
                                           }
                                           // If the enemy has gone by now, Bind gets null: Master
                                           // stays empty and the next OnLateUpdate recycles the
                                           // marker.
                                           skull->Bind(unit.Get(), totalTime);
                                           if (callback) callback(skull);
                                       });
}

int32_t UIMonsterSkull::ActiveCount() {
    HOTFIX_STATIC(UIMonsterSkull, ActiveCount);
    const List& actives = GetActiveInstances(StaticType());
    // Entries whose object no longer exists give null from Get and are left out of the count.
    return static_cast<int32_t>(std::count_if(actives.begin(), actives.end(), [](const auto& r) { return r.Get(); }));
}

UIMonsterSkullBind* UIMonsterSkull::UiBind() {
    HOTFIX(UIMonsterSkull, UiBind);
    if (!_uiBind) _uiBind = GetGameObject()->GetComponent<UIMonsterSkullBind>();
    return _uiBind.Get();
}

void UIMonsterSkull::OnCreate() {
    HOTFIX(UIMonsterSkull, OnCreate);
    XUI_CacheMissionUi::OnCreate();
    UiBind();
}

void UIMonsterSkull::Bind(MonsterBase* monster, float totalTime) {
    HOTFIX(UIMonsterSkull, Bind, monster, totalTime);
    if (monster) GetGameObject()->SetName(monster->GetGameObject()->Name());
    Master = monster;
    _inSkull = false;
    // A tween left from the previous binding would go on scaling the same circle against the new
    // one.
    _scaleTween.Kill();
    if (UIMonsterSkullBind* b = UiBind()) {
        if (b->SkullIcon) b->SkullIcon->SetActiveByCanvasGroup(false);
        if (XUI_Image* circle = b->Circle.Get()) {
            engine::Transform* t = circle->GetTransform();
            t->SetLocalScale(engine::Vector3(CircleStart, CircleStart, CircleStart));
            _scaleTween = engine::Tweens::Scale(t, CircleEnd, totalTime);
        }
    }
    _cacheTransForm = GetTransform();
    _slot = monster ? monster->GetCommonSlot(CommonSlot::Center) : nullptr;
    // Zero means not read yet. The scale is taken at the first binding and kept, so later bindings
    // do not pick up whatever scale the marker had when it was recycled.
    if (_defaultLocalScale == engine::Vector3::Zero) _defaultLocalScale = GetTransform()->LocalScale();
    // Placed at once, so the marker does not spend a frame where its last enemy stood.
    UpdatePlace();
}

void UIMonsterSkull::ShowSkull() {
    HOTFIX(UIMonsterSkull, ShowSkull);
    // Repeated calls must not restart the snap; Bind clears the flag for the next enemy.
    if (_inSkull) return;
    _inSkull = true;
    _scaleTween.Kill();
    UIMonsterSkullBind* b = UiBind();
    if (!b) return;
    // The snap starts from the circle's present scale and takes 0.3 s of real time, even if game
    // time is slowed or stopped.
    if (XUI_Image* circle = b->Circle.Get())
        _scaleTween = engine::Tweens::Scale(circle->GetTransform(), CircleEnd, SkullSnapSeconds)
                          .SetUpdate(engine::TweenTime::Unscaled);
    if (b->SkullIcon) b->SkullIcon->SetActiveByCanvasGroup(true);
}

void UIMonsterSkull::Release() {
    HOTFIX(UIMonsterSkull, Release);
    Recycle(this, GetType());
}

void UIMonsterSkull::OnLateUpdate() {
    HOTFIX(UIMonsterSkull, OnLateUpdate);
    if (InCache) return;
    MonsterBase* m = Master.Get();
    // A pooled enemy still exists as an object, so a null test alone would leave the marker
    // following it.
    if (!m || m->InDie() || m->InCache) {
        Release();
        return;
    }
    UpdatePlace();
}

void UIMonsterSkull::UpdatePlace() {
    HOTFIX(UIMonsterSkull, UpdatePlace);
    WorldHud::FollowFacingCamera(GetTransform(), _slot.Get(), _defaultLocalScale, 5.0f);
}
