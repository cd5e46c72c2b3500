#pragma once
// The notice of a head-shot kill: pops up with its sound, bounces (1.5, 0.98, 1 of its
// size over 0.32 s), stays 0.3 s of real time and fades out in 0.3 s. A new show during
// that time kills only a running fade.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/ui/framework/XUI_Instance.h"

class XUI_Image;

// The widgets of the notice's template.
class UIHeadHitDieBind : public engine::Component {
    ENGINE_COMPONENT(UIHeadHitDieBind, engine::Component)
public:
    engine::Ref<XUI_Image> Image;
};

class UIHeadHitDie : public XUI_Instance {
    ENGINE_COMPONENT(UIHeadHitDie, XUI_Instance)
public:
    static constexpr float StayTime = 0.3f;
    static constexpr float FadeTime = 0.3f;

    // Opens the notice through the view manager.
    static void Show();

    void OnLoadFinish() override;
    void OnShow() override;
    void OnDestroyed() override;
    // Fades the notice out and closes it, when it is still open.
    void TweenClose();

    UIHeadHitDieBind* Bind() const { return _bind.Get(); }
    const engine::Vector3& OriginScale() const { return originScale; }

private:
    engine::Ref<UIHeadHitDieBind> _bind;
    engine::Vector3 originScale{1.0f, 1.0f, 1.0f};
    engine::Tween _tweener;
};
