/*
 * Keeps a pooled arrow for one monster and sorts that monster each frame as on or off screen. On
 * screen the arrow hides and the mission's limiter takes the monster under control; off screen the
 * limiter is told so, and the arrow is turned, placed at the left or right edge and pulsed. Create
 * must set the monster before the first Update, because an arrow without a living one recycles
 * itself.
 */
#include "game/ui/battle/UIMonsterArrow.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/RectTransform.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/ai/MonsterHitRateCenterMgr.h"
#include "game/kernel/CameraMain.h"
#include "game/missions/Mission.h"
#include "game/ui/battle/UIMonsterHudAttackWarn.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"

ENGINE_REGISTER_COMPONENT(UIMonsterArrowBind) { r.Field("Image", &UIMonsterArrowBind::Image); }

ENGINE_REGISTER_COMPONENT(UIMonsterArrow) {}

namespace {

// Null outside a mission, so each caller tests it.
MonsterHitRateCenterMgr* Limiter() {
    Mission* mission = Mission::ActiveMission();
    return mission ? mission->MonsterHitRateCenterMgr() : nullptr;
}

}  // namespace

UIMonsterArrow* UIMonsterArrow::Create(MonsterBase* monster) {
    HOTFIX_STATIC(UIMonsterArrow, Create, monster);
    // The pool gives none when the template is missing.
    UIMonsterArrow* arrow = CreateInstFromPool<UIMonsterArrow>(nullptr);
    if (!arrow) return nullptr;
    arrow->_monster = monster;
    // The halves are whole pixels: a width of 1125 gives 562. Update measures the arrow's
    // direction from this point.
    arrow->_screenCenter = engine::Vector2(static_cast<float>(engine::Screen::Width() / 2),
                                           static_cast<float>(engine::Screen::Height() / 2));
    arrow->GetTransform()->SetLocalScale(engine::Vector3(1, 1, 1));
    // Stays hidden until the first Update has decided whether the monster is off screen.
    arrow->SetActiveByCanvasGroup(false);
    return arrow;
}

void UIMonsterArrow::DoRecycle() {
    HOTFIX(UIMonsterArrow, DoRecycle);
    // The limiter must hear of the monster before the reference is cleared, or it could not tell
    // which one left.
    if (MonsterHitRateCenterMgr* limiter = Limiter()) limiter->OutScreen(_monster.Get());
    _monster = nullptr;
    Recycle(this, GetType());
}

MonsterBase* UIMonsterArrow::Monster() const {
    HOTFIX(UIMonsterArrow, Monster);
    return _monster.Get();
}

int32_t UIMonsterArrow::GetMaxCacheCount() {
    HOTFIX(UIMonsterArrow, GetMaxCacheCount);
    return MaxCacheCount;
}

void UIMonsterArrow::OnLoadFinish() {
    HOTFIX(UIMonsterArrow, OnLoadFinish);
    XUI_CacheInstance::OnLoadFinish();
    _rect = RectTransform();
    _bind = GetGameObject()->GetComponent<UIMonsterArrowBind>();
    if (!_bind || !_bind->Image) {
        engine::Log::Error("UIMonsterArrow: the template has no UIMonsterArrowBind with Image");
        return;
    }
    // The picture starts hidden; Update shows it only while the monster's attack warning is on.
    _bind->Image->SetActiveByCanvasGroup(false);
}

void UIMonsterArrow::Update() {
    HOTFIX(UIMonsterArrow, Update);
    if (InCache) return;
    MonsterBase* monster = _monster.Get();
    // The alive test comes first because the two tests after it call into the monster.
    if (!engine::IsAlive(monster) || monster->InCache || monster->InDie()) {
        DoRecycle();
        return;
    }
    if (XUI_Image* image = _bind ? _bind->Image.Get() : nullptr)
        image->SetActiveByCanvasGroup(monster->HudAtkWarn()->InAttackWarn());

    engine::Camera* camera = CameraMain::MainCamera();
    if (!camera) return;
    const engine::Vector3 p = camera->WorldToScreenPoint(monster->Center());
    const int screenWidth = engine::Screen::Width();
    const float w = static_cast<float>(screenWidth);
    const float h = static_cast<float>(engine::Screen::Height());
    MonsterHitRateCenterMgr* limiter = Limiter();
    // The slack widens only the left and right limits, so a monster slightly past a side still
    // counts as on screen. Top and bottom have none, and all four limits are exclusive.
    if (p.x > -ScreenSlack && p.x < w + ScreenSlack && p.y > 0 && p.y < h) {
        SetActiveByCanvasGroup(false);
        if (limiter) limiter->AddControl(monster);
        return;
    }
    SetActiveByCanvasGroup(true);
    if (limiter) limiter->OutScreen(monster);

    const engine::Vector2 d = engine::Vector2(p.x, p.y) - _screenCenter;
    // Angle is unsigned, from 0 to 180 degrees off straight up, so the side has to come from the
    // sign of d.x. For d = (100, 0) theta is 90 and the arrow turns by -90, to the right; for
    // (-100, 0) it turns by +90.
    const float theta = engine::Vector2::Angle(engine::Vector2(0, 1), d);
    const bool left = d.x < 0;
    GetTransform()->SetLocalEulerAngles(engine::Vector3(0, 0, left ? theta : -theta));
    engine::RectTransform* main = XUI_Manager::GetCanvas(XUI_Layer::Main);
    const float canvasWidth = main ? main->GetRect().width : w;
    const float x = left ? -canvasWidth / 2 + EdgeInset : canvasWidth / 2 - EdgeInset;
    // The tangent is the slope d.y / |d.x|, carried out to the inset edge. For d = (400, 200)
    // theta is about 63.4 and the tangent 0.5, so y is half the distance from the centre to that
    // edge.
    const float y = std::tan((90.0f - theta) * engine::Mathf::Deg2Rad) *
                    static_cast<float>(screenWidth / 2 - EdgeInset);
    if (engine::RectTransform* rect = _rect.Get()) rect->SetAnchoredPosition(engine::Vector2(x, y));
    UpdateScale();
}

void UIMonsterArrow::UpdateScale() {
    HOTFIX(UIMonsterArrow, UpdateScale);
    // The step changes sign only at a limit and is reused in between, which makes the scale swing
    // back and forth. At 0.02 s per frame a step is 0.04, so a limit can be overshot by a part of
    // a step. Runs only while the arrow is off screen.
    if (_currScale >= MaxScale) _scaleChange = -2 * engine::Time::DeltaTime();
    else if (_currScale <= MinScale) _scaleChange = 2 * engine::Time::DeltaTime();
    _currScale += _scaleChange;
    GetTransform()->SetLocalScale(engine::Vector3(_currScale, _currScale, _currScale));
}
