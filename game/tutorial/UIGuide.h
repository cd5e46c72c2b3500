#pragma once
// The forced guide overlay: darkens the screen except around the step's target, lets
// touches through only over a button target, and pauses a running mission while it is
// up. One cached view, redrawn for every step; its close reports to the close action
// (GuideMgr::OnGuideClose) before "GuideClose" is sent.
//
//   UIGuide::Show(target, row, [] { GuideMgr::OnGuideClose(); });
//   if (UIGuide::IsShow()) return;   // swipes, the pop-up queue and offers hold back

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/config/GuideDeploy.h"
#include "game/tutorial/GuideTarget.h"
#include "game/ui/framework/XUI_FullView.h"

namespace engine {
class GameObject;
class RectTransform;
class Material;
}  // namespace engine
class XUI_Button;
class XUI_Image;
class XUI_Text;

// The widgets of both guide overlays' templates.
class UIGuideBind : public engine::Component {
    ENGINE_COMPONENT(UIGuideBind, engine::Component)
public:
    engine::Ref<engine::GameObject> DialogRoot;
    engine::Ref<engine::RectTransform> Dialog;
    engine::Ref<XUI_Image> DialogBg;
    engine::Ref<XUI_Button> DialogButton;
    std::vector<engine::Ref<engine::GameObject>> DialogStyle;
    std::vector<engine::Ref<XUI_Text>> DialogText;
    std::vector<engine::Ref<XUI_Image>> headIcon;
    engine::Ref<XUI_Image> MaskRoot;
    engine::Ref<engine::GameObject> Finger;
};

class UIGuide : public XUI_FullView, public engine::RaycastFilter {
    ENGINE_COMPONENT(UIGuide, XUI_FullView)
public:
    // How many frames a covered button target is waited for before the step is dropped.
    static constexpr int32_t BlockedFramesToClose = 61;
    // The step exempt from the close reports.
    static constexpr int32_t QuietGuideId = 702;

    // Opens the overlay for the step (target: none, or the anchor that showed it).
    static void Show(GuideTarget* target, const GuideDeploy& guide, std::function<void()> onClose);
    // Closes the overlay last delivered by Show, if any.
    static void TryClose();
    // True while that overlay exists and is shown (or while a test sets Shown).
    static bool IsShow();
    // Forces IsShow for tests of the screens that hold back while a step is up.
    static inline bool Shown = false;
    static UIGuide* View() { return _view.Get(); }

    // Draws the step (the delivered view's first call).
    virtual void Refresh(GuideTarget* target, const GuideDeploy& guide, std::function<void()> onClose);
    // Closes this overlay: the close action, then "GuideClose".
    virtual void CloseView();
    // The mask follows the target; a button target that stays covered drops the step.
    void UpdateMaskRect();

    UIGuideBind* Bind() const { return _uiBind.Get(); }
    GuideTarget* Target() const { return _target.Get(); }
    const std::optional<GuideDeploy>& Guide() const { return _guide; }
    bool InShow() const { return _isShow; }
    int32_t CanNotClickCount() const { return _canNotClickCount; }

    void Update() override;
    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;
    bool IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Camera* eventCamera) override;

protected:
    // The shared steps of the drawings: the style, the texts, the sound and the head icons.
    static void FillDialog(UIGuideBind* bind, const GuideDeploy& guide);
    static void FillHeads(UIGuideBind* bind, const GuideDeploy& guide, bool ownAtlas);
    // The image's own material (a copy of the shared one, made on first use).
    static engine::Material* MaterialOf(XUI_Image* image);
    // The overlay's parent rectangle point of a world position (no camera).
    engine::Vector2 ToParentPoint(const engine::Vector3& world) const;
    // Pauses a running mission for a step; true when it did.
    static bool PauseMission();

private:
    engine::Ref<UIGuideBind> _uiBind;
    engine::Ref<GuideTarget> _target;
    std::optional<GuideDeploy> _guide;
    std::function<void()> _onClose;
    bool _isShow = false;
    bool _paused = false;
    engine::Tween _tweener;
    int32_t _canNotClickCount = 0;
    static inline engine::Ref<UIGuide> _view;
};
