#pragma once
// The banner that slides in with the hero's portrait and the skill's name whenever the
// local hero casts a skill: the background, the portrait and the name's plate come in
// from the right one after another (0.1 s each, starting at 0, 0.1 and 0.05 s) and the
// banner closes 0.8 s after the cast, all on unscaled time.
//
//   UISkillAnimation::Show(skillData->Deploy->Name);   // the skill manager, after a cast

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"
#include "game/ui/framework/XUI_Instance.h"

class XUI_Image;
class XUI_Text;

namespace engine {
class RectTransform;
}

// The widgets of the banner's template.
class UISkillAnimationBind : public engine::Component {
    ENGINE_COMPONENT(UISkillAnimationBind, engine::Component)
public:
    engine::Ref<engine::RectTransform> Bg;
    engine::Ref<engine::RectTransform> TxtBg;
    engine::Ref<engine::RectTransform> HeroIcon;
    engine::Ref<XUI_Image> IconImage;
    engine::Ref<XUI_Text> SkillName;
};

class UISkillAnimation : public XUI_Instance {
    ENGINE_COMPONENT(UISkillAnimation, XUI_Instance)
public:
    // Where the parts start, in x, before they slide back to rest.
    static constexpr float BgStartX = 515.0f;
    static constexpr float IconStartX = 415.0f;
    static constexpr float TextStartX = 400.0f;
    static constexpr float SlideTime = 0.1f;
    static constexpr float TextDelay = 0.05f;
    static constexpr float IconDelay = 0.1f;
    static constexpr float CloseDelay = 0.8f;

    // Shows the banner and plays it with the name (without a UI root: nothing).
    static void Show(const std::string& name);

    void PlayAni(const std::string& name);

    void OnLoadFinish() override;
    void OnDestroyed() override;

    UISkillAnimationBind* Bind() const { return _uiBind.Get(); }
    // The resting anchored positions, taken at load.
    engine::Vector2 BgPos() const { return _bgPos; }
    engine::Vector2 TextPos() const { return _textPos; }
    engine::Vector2 IconPos() const { return _iconPos; }

private:
    void CloseBanner();
    void KillSlides();

    engine::Ref<UISkillAnimationBind> _uiBind;
    engine::Vector2 _bgPos, _textPos, _iconPos;
    engine::Tween _bgTween, _textTween, _iconTween;
};
