/*
 * Floats a score badge up from a creature and fades it out. Show takes a badge from the pool,
 * checks its template and calls Init, which sets text, background and path; OnLateUpdate then
 * scales and moves it each frame, and UpdateTween recycles it when the fade ends. _inMove and
 * _inFade hold the phase: rising first, then fading, both false in the pool.
 */
#include "game/ui/battle/UIHurtNumberScore.h"
#include "game/kernel/KeepNewest.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/script/Hotfix.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/Dbg.h"
#include "game/ui/battle/WorldHud.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_NumberImage.h"

ENGINE_REGISTER_COMPONENT(xHurtScoreBind) {
    r.Field("RedBg", &xHurtScoreBind::RedBg);
    r.Field("BlueBg", &xHurtScoreBind::BlueBg);
    r.Field("label", &xHurtScoreBind::label);
    r.Field("Bg", &xHurtScoreBind::Bg);
    r.Field("CanvasGroup", &xHurtScoreBind::CanvasGroup);
}

ENGINE_REGISTER_COMPONENT(UIHurtNumberScore) {}

void UIHurtNumberScore::Show(Creature* master, int32_t score) {
    HOTFIX_STATIC(UIHurtNumberScore, Show, master, score);
    if (!engine::IsAlive(master)) return;
    // Recorded before a badge exists, so an entry does not prove that one was drawn.
    KeepNewest(Shown, decltype(Shown)::value_type{master, score}, RecordCount);
    engine::Ref<Creature> ref = master;
    XUI_CacheMissionUi::CreateInstFromPool<UIHurtNumberScore>(
        XUI_MissionLayer::HurtNum, PrefabPath, MaxCacheCount, [ref, score](XUI_CacheMissionUi* w) {
            auto* badge = dynamic_cast<UIHurtNumberScore*>(w);
            if (!badge) return;
            badge->_uiBind = badge->GetGameObject()->GetComponent<xHurtScoreBind>();
            xHurtScoreBind* b = badge->_uiBind.Get();
            // Init uses these three untested, so a template that lacks one must stop here.
            if (!b || !b->label || !b->Bg || !b->CanvasGroup) {
                Dbg::LogError("UIHurtNumberScore: the template has no full xHurtScoreBind");
                badge->Release();
                return;
            }
            Creature* c = ref.Get();
            if (!engine::IsAlive(c)) {
                badge->Release();  // nobody to show it over: back to the pool at once
                return;
            }
            engine::Transform* slot = c->GetCommonSlot(CommonSlot::Center);
            badge->Init(slot ? slot : c->GetTransform(), score);
        });
}

void UIHurtNumberScore::InitDefault() {
    HOTFIX(UIHurtNumberScore, InitDefault);
    _transform = GetTransform();
    // Zero means not read yet. The template's scale is taken once, because a reused badge may
    // still have the scale its last run left.
    if (_defaultLocalScale == engine::Vector3::Zero) _defaultLocalScale = _transform->LocalScale();
    if (engine::Camera* camera = CameraMain::MainCamera()) _transform->SetRotation(camera->GetTransform()->Rotation());
}

void UIHurtNumberScore::Init(engine::Transform* anchor, int32_t score) {
    HOTFIX(UIHurtNumberScore, Init, anchor, score);
    xHurtScoreBind* b = _uiBind.Get();
    if (!b || !anchor) return;
    _masterTransform = anchor;
    InitDefault();
    // A score of 5 reads "+5" on the blue background; 0 and -5 read "0" and "-5" on the red one.
    if (score >= 1) {
        b->Bg->SetSprite(b->BlueBg.Shared());
        b->label->SetActiveByCanvasGroup(true);
        b->label->SetText("+" + std::to_string(score));
    } else {
        b->Bg->SetSprite(b->RedBg.Shared());
        b->label->SetActiveByCanvasGroup(true);
        b->label->SetText(std::to_string(score));
    }
    b->CanvasGroup->SetAlpha(1.0f);
    _currScale = 0.0f;
    // The path is fixed here: one unit up from where the anchor stands now, wherever the creature
    // goes later.
    const engine::Vector3 p = anchor->Position();
    _transform->SetPosition(p);
    _currentPos = p;
    _targetPos = p + engine::Vector3(0.0f, 1.0f, 0.0f);
    _inMove = true;
    _inFade = false;
    // Applies the zero scale now, so the badge does not show an old size before its first late
    // update.
    UpdateScale();
}

void UIHurtNumberScore::UpdateScale() {
    HOTFIX(UIHurtNumberScore, UpdateScale);
    WorldHud::FaceCameraWithFov(_transform.Get(), _defaultLocalScale, 0.25f * _currScale);
}

void UIHurtNumberScore::UpdateTween() {
    HOTFIX(UIHurtNumberScore, UpdateTween);
    const float dt = engine::Time::DeltaTime();
    engine::Transform* t = _transform.Get();
    if (_inMove) {
        _currScale = std::min(_currScale + 4.0f * dt, 1.0f);
        // Each frame covers the share dt of the way left, so the rise slows down; at small steps
        // the 1 unit shrinks below sqrt(0.02), about 0.14, after some 2 s. The cap at 1 keeps a
        // long frame from overshooting.
        _currentPos = engine::Vector3::Lerp(_currentPos, _targetPos, std::min(dt, 1.0f));
        t->SetPosition(_currentPos);
        if ((t->Position() - _targetPos).SqrMagnitude() < 0.02f) {
            _inMove = false;
            _inFade = true;
        }
    }
    if (_inFade) {
        engine::CanvasGroup* group = _uiBind->CanvasGroup.Get();
        const float alpha = engine::Mathf::Lerp(group->Alpha(), 0.0f, std::min(5.0f * dt, 1.0f));
        group->SetAlpha(alpha);
        // In small steps the alpha nears 0 without reaching it, so a threshold ends the fade; from
        // 1 that takes just under 3 s.
        if (std::abs(alpha) < 1e-6f) {
            _inFade = false;
            Release();
        }
    }
}

void UIHurtNumberScore::Release() {
    HOTFIX(UIHurtNumberScore, Release);
    XUI_CacheMissionUi::Recycle(this, GetType());
}

void UIHurtNumberScore::OnRecycle() {
    HOTFIX(UIHurtNumberScore, OnRecycle);
    XUI_CacheMissionUi::OnRecycle();
    _inMove = false;
    _inFade = false;
    if (xHurtScoreBind* b = _uiBind.Get(); b && b->label) {
        b->label->SetText("");
        b->label->SetActiveByCanvasGroup(false);
    }
}

void UIHurtNumberScore::OnLateUpdate() {
    HOTFIX(UIHurtNumberScore, OnLateUpdate);
    xHurtScoreBind* b = _uiBind.Get();
    // A badge in the pool is left alone. The bind and its CanvasGroup are checked for UpdateTween,
    // which uses them untested.
    if (!_transform.Get() || InCache || !b || !b->CanvasGroup) return;
    UpdateScale();
    // Comes last, since it may send the badge back to the pool.
    UpdateTween();
}
