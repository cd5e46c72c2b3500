/*
 * Runs a floating score through three phases, rise, wait and fade, and then hands it back to the
 * pool. InitScoreNum dresses the number and starts the rise; Update advances one phase per frame
 * by the flags _inMove, _inWait and _inFade, of which at most one is set. DestroyScoreNumber ends
 * the cycle and must leave the widget neutral, because the next InitScoreNum builds on the
 * position it finds.
 */
#include "game/ui/battle/UIPVPScoreNum.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_NumberImage.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UIPVPScoreNumBind) {
    r.Field("label", &UIPVPScoreNumBind::label);
    r.Field("HeadShotIcon", &UIPVPScoreNumBind::HeadShotIcon);
    r.Field("KillIcon", &UIPVPScoreNumBind::KillIcon);
    r.Field("PreciseKillIcon", &UIPVPScoreNumBind::PreciseKillIcon);
    r.Field("IconBg", &UIPVPScoreNumBind::IconBg);
    r.Field("Icon", &UIPVPScoreNumBind::Icon);
    r.Field("CanvasGroup", &UIPVPScoreNumBind::CanvasGroup);
    r.Field("RootRectTrans", &UIPVPScoreNumBind::RootRectTrans);
    r.Field("ScoreNumberScale", &UIPVPScoreNumBind::ScoreNumberScale);
    r.Field("StartPosY", &UIPVPScoreNumBind::StartPosY);
    r.Field("TargetPosY", &UIPVPScoreNumBind::TargetPosY);
}

ENGINE_REGISTER_COMPONENT(UIPVPScoreNum) {}

namespace {

// Takes the Ref itself, so an icon the template leaves unset is skipped here and callers need no
// test.
void Show(const engine::Ref<XUI_Image>& image, bool on) {
    if (XUI_Image* i = image.Get()) i->SetActiveByCanvasGroup(on);
}

}  // namespace

UIPVPScoreNum* UIPVPScoreNum::Create(engine::Transform* parent) {
    HOTFIX_STATIC(UIPVPScoreNum, Create, parent);
    return XUI_CacheInstance::CreateInstFromPool<UIPVPScoreNum>(parent);
}

void UIPVPScoreNum::OnLoadFinish() {
    HOTFIX(UIPVPScoreNum, OnLoadFinish);
    XUI_CacheInstance::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UIPVPScoreNumBind>();
    if (!_uiBind.Get()) Dbg::LogError("UIPVPScoreNum: the template has no UIPVPScoreNumBind");
}

void UIPVPScoreNum::SetStrValue(const std::string& value) {
    HOTFIX(UIPVPScoreNum, SetStrValue, value);
    if (UIPVPScoreNumBind* b = _uiBind.Get(); b && b->label) b->label->SetText(value);
}

void UIPVPScoreNum::InitScoreNum(bool isEnemy, const std::string& scoreNum, bool isHeadShot) {
    HOTFIX(UIPVPScoreNum, InitScoreNum, isEnemy, scoreNum, isHeadShot);
    UIPVPScoreNumBind* b = _uiBind.Get();
    if (!b || !b->RootRectTrans || !b->CanvasGroup) {
        DestroyScoreNumber();  // nothing to move: straight back to the pool
        return;
    }
    _highPrecise = isHeadShot;
    SetStrValue("+" + scoreNum);
    Show(b->HeadShotIcon, false);
    Show(b->PreciseKillIcon, false);
    if (b->label) b->label->SetActiveByCanvasGroup(true);
    Show(b->IconBg, false);
    const engine::Color color = _highPrecise ? engine::Color(1.0f, 0.92f, 0.016f, 1.0f) : engine::Color(0, 1, 0, 1);
    // Exactly one of the two icons is shown: a head shot hides the kill icon, which a pooled
    // number may still have on.
    Show(b->HeadShotIcon, _highPrecise);
    Show(b->KillIcon, !_highPrecise);
    if (b->label) b->label->SetColor(color);
    if (XUI_Image* i = b->HeadShotIcon.Get()) i->SetColor(color);
    if (XUI_Image* i = b->KillIcon.Get()) i->SetColor(color);

    b->CanvasGroup->SetAlpha(1.0f);
    engine::RectTransform* root = b->RootRectTrans.Get();
    root->SetLocalScale({b->ScoreNumberScale, b->ScoreNumberScale, 1.0f});
    const engine::Vector2 at = root->AnchoredPosition();
    // The target is measured from the position before the jump to StartPosY. From y 0 with
    // StartPosY -20 and TargetPosY 60, the number starts at -20 and stops near 60, not 40.
    _targetPos = at + engine::Vector2(0.0f, b->TargetPosY);
    root->SetAnchoredPosition({at.x, b->StartPosY});
    _inMove = true;
    _inWait = false;
    _inFade = false;
}

void UIPVPScoreNum::Update() {
    HOTFIX(UIPVPScoreNum, Update);
    XUI_CacheInstance::Update();
    UIPVPScoreNumBind* b = _uiBind.Get();
    // A pooled number has nothing to animate, and the phases below use root and group without
    // further tests.
    if (InCache || !b || !b->RootRectTrans || !b->CanvasGroup) return;
    engine::RectTransform* root = b->RootRectTrans.Get();
    const float dt = engine::Time::DeltaTime();
    if (_inMove) {
        // Each frame covers a share of the distance that is left, so the rise slows as it nears
        // the target. At 60 frames a second the share is 7/60, about 0.12.
        const engine::Vector2 p = engine::Vector2::Lerp(root->AnchoredPosition(), _targetPos, 7.0f * dt);
        root->SetAnchoredPosition(p);
        // Such a rise only creeps up on its target, so being near is enough: a squared distance
        // under 5 is about 2.2 units. A rise from 0 to 60 gets there in some 27 frames at 60 a
        // second.
        if ((p - _targetPos).SqrMagnitude() < 5.0f) {
            _inMove = false;
            _inWait = true;
            _time0 = engine::Time::GameTime();
        }
    } else if (_inWait) {
        if (engine::Time::GameTime() > _time0 + WaitSeconds) {
            _inWait = false;
            _inFade = true;
        }
    } else if (_inFade) {
        engine::CanvasGroup* group = b->CanvasGroup.Get();
        const float alpha = engine::Mathf::Lerp(group->Alpha(), 0.0f, 10.0f * dt);
        group->SetAlpha(alpha);
        // While fading, the number drifts on towards a point 10 units above the target.
        root->SetAnchoredPosition(
            engine::Vector2::Lerp(root->AnchoredPosition(), _targetPos + engine::Vector2(0.0f, 10.0f), 7.0f * dt));
        // The alpha also shrinks by a share per frame. At 60 frames a second it keeps 5/6 each
        // time and passes this limit after about 76 frames, roughly 1.3 s.
        if (std::abs(alpha) < 1e-6f) DestroyScoreNumber();
    }
}

void UIPVPScoreNum::DestroyScoreNumber() {
    HOTFIX(UIPVPScoreNum, DestroyScoreNumber);
    _inMove = _inFade = _inWait = false;
    if (UIPVPScoreNumBind* b = _uiBind.Get()) {
        XUI_Utility::SetSprite(b->Icon.Get(), EImagePath::Battle, "_blank", false);
        XUI_Utility::SetSprite(b->IconBg.Get(), EImagePath::Battle, "_blank", false);
        if (b->label) {
            b->label->SetText("");
            b->label->SetActiveByCanvasGroup(false);
        }
        Show(b->HeadShotIcon, false);
        Show(b->KillIcon, false);
        // InitScoreNum adds TargetPosY to the current position. Without this reset, a number that
        // ended near 70 would aim for 130 on its next use.
        if (b->RootRectTrans) b->RootRectTrans->SetAnchoredPosition({0.0f, 0.0f});
    }
    XUI_CacheInstance::Recycle(this, GetType());
}
