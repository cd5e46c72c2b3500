/*
 * Plays the skill banner: three parts jump to their start positions and slide back to the rest
 * positions recorded at load. Show opens the view and passes the name to PlayAni, which fills in
 * portrait and label, restarts the slides and plans the close. The tweens are kept in members so
 * that a new cast or the view's destruction can kill them.
 */
#include "game/ui/battle/UISkillAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/boot/GamePlayer.h"
#include "game/config/LuckyEventDeploy.h"
#include "game/config/RoleDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/kernel/Dbg.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UISkillAnimationBind) {
    r.Field("Bg", &UISkillAnimationBind::Bg);
    r.Field("TxtBg", &UISkillAnimationBind::TxtBg);
    r.Field("HeroIcon", &UISkillAnimationBind::HeroIcon);
    r.Field("IconImage", &UISkillAnimationBind::IconImage);
    r.Field("SkillName", &UISkillAnimationBind::SkillName);
}

ENGINE_REGISTER_COMPONENT(UISkillAnimation) {}

namespace {

// A part missing from the template rests at zero; Slide skips such a part as well.
engine::Vector2 RestOf(const engine::Ref<engine::RectTransform>& rect) {
    engine::RectTransform* r = rect.Get();
    return r ? r->AnchoredPosition() : engine::Vector2{};
}

// Puts the part at x (its resting y kept) and slides it back to rest after the delay.
engine::Tween Slide(const engine::Ref<engine::RectTransform>& rect, float startX, engine::Vector2 rest, float delay) {
    engine::RectTransform* r = rect.Get();
    if (!r) return {};
    // The jump happens at once and only the slide waits. The portrait stands at x 415 for 0.1 s,
    // then moves for 0.1 s and is at rest 0.2 s after the cast.
    r->SetAnchoredPosition({startX, rest.y});
    return engine::UiTweens::AnchorPos(r, rest, UISkillAnimation::SlideTime)
        .SetDelay(delay)
        .SetUpdate(engine::TweenTime::Unscaled);
}

}  // namespace

void UISkillAnimation::Show(const std::string& name) {
    HOTFIX_STATIC(UISkillAnimation, Show, name);
    if (!XUI_Manager::GetUiBind()) return;
    XUI_Manager::Show<UISkillAnimation>([name](UISkillAnimation* view) {
        if (view) view->PlayAni(name);
    });
}

void UISkillAnimation::OnLoadFinish() {
    HOTFIX(UISkillAnimation, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UISkillAnimationBind>();
    UISkillAnimationBind* bind = _uiBind.Get();
    if (!bind) {
        Dbg::LogError("UISkillAnimation: the template has no UISkillAnimationBind");
        return;
    }
    // Read at load, before PlayAni has moved anything. Reading them at a cast could catch a part
    // in mid-slide and make that its new rest position.
    _bgPos = RestOf(bind->Bg);
    _textPos = RestOf(bind->TxtBg);
    _iconPos = RestOf(bind->HeroIcon);
}

void UISkillAnimation::PlayAni(const std::string& name) {
    HOTFIX(UISkillAnimation, PlayAni, name);
    UISkillAnimationBind* bind = _uiBind.Get();
    if (!bind) return;
    Character* hero = dynamic_cast<Character*>(GamePlayer::ActiveCharacter());
    // Without an active Character or its role row the portrait keeps its previous sprite, while
    // the name and the slides go ahead.
    if (const RoleDeploy* role = hero ? TableMgr::GetDeploy<RoleDeploy>(hero->CacheId) : nullptr)
        XUI_Utility::SetSprite(bind->IconImage.Get(), EImagePath::IconHero, role->icon, false);
    if (XUI_Text* label = bind->SkillName.Get()) label->SetText(name);
    // A cast during the slide starts the parts again from outside.
    KillSlides();
    _bgTween = Slide(bind->Bg, BgStartX, _bgPos, 0.0f);
    _textTween = Slide(bind->TxtBg, TextStartX, _textPos, TextDelay);
    _iconTween = Slide(bind->HeroIcon, IconStartX, _iconPos, IconDelay);
    // Each cast plans its own close.
    engine::Tweens::DelayedCall(
        CloseDelay, [this] { CloseBanner(); }, true)
        .SetLink(this);
}

void UISkillAnimation::CloseBanner() {
    HOTFIX(UISkillAnimation, CloseBanner);
    // Several casts leave several pending calls, so one of them may find the banner already
    // closed; it then does nothing.
    if (InOpen()) XUI_Manager::Close(this, nullptr);
}

void UISkillAnimation::KillSlides() {
    HOTFIX(UISkillAnimation, KillSlides);
    for (engine::Tween* tween : {&_bgTween, &_textTween, &_iconTween}) tween->Kill();
}

void UISkillAnimation::OnDestroyed() {
    // The slides are killed before the base class's handler runs, since they move this view's own
    // parts.
    HOTFIX(UISkillAnimation, OnDestroyed);
    KillSlides();
    XUI_Instance::OnDestroyed();
}
