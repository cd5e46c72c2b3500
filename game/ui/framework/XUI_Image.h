#pragma once
// The image widget of every template: a sprite image shown and hidden through its
// visibility group, with a grey mode, an alpha that a new sprite resets to opaque,
// and raycast thinning.
//
//   image->SetSprite(sprite);          // alpha 1 again
//   image->SetGray(true);              // the shared grey material, the old one kept
//   image->DisableRayCast();           // never hit by UI raycasts from now on
//
// Thinning: an image that takes no touches (its raycast flag off when created, or
// DisableRayCast) leaves the canvas's raycast set whenever the engine could have put it
// back (enabled, re-parented, moved to another canvas). One that takes touches follows
// the blocking flag of the nearest visibility group above it: when a group changes, and
// when the image is enabled or re-parented (a change it missed while inactive).

#include <memory>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace engine {
class CanvasGroup;
class Material;
class RectTransform;
}  // namespace engine

class XUI_Image : public engine::Image {
    ENGINE_COMPONENT(XUI_Image, engine::Image)
public:
    // Raised, without arguments, after every change of the rect's size.
    engine::Event<> OnRectTransformChange;
    // The last state passed to SetActiveByCanvasGroup.
    bool CanvasGroupIsActive = false;

    engine::RectTransform* RectTransform();
    engine::CanvasGroup* CanvasGroup();
    void SetActiveByCanvasGroup(bool b);

    float Alpha() const { return GetColor().a; }
    void SetAlpha(float alpha);

    const std::shared_ptr<engine::Sprite>& Sprite() const { return GetSprite(); }
    // Every assignment makes the image opaque, also a null sprite.
    void SetSprite(std::shared_ptr<engine::Sprite> sprite);
    void SetSprite(std::string_view atlasName, std::string_view spriteName);

    float Width();
    void SetWidth(float width);
    float Height();
    void SetHeight(float height);

    void SetGray(bool b);
    bool IsGray() const { return _isGray; }
    // Takes the image out of UI raycasts for good.
    void DisableRayCast();
    bool UseRaycast() const { return _useRaycast; }

    void OnCreate() override;
    void OnEnable() override;
    void OnParentChanged() override;
    void OnCanvasHierarchyChanged() override;
    void OnCanvasGroupChanged() override;
    void OnRectDimensionsChanged() override;
    void OnDestroyed() override;

private:
    // The raycast flag copied from the nearest visibility group above.
    void FollowGroupBlocking();

    bool _useRaycast = true;
    engine::Ref<engine::RectTransform> _rectTransform;
    bool _unregistered = false;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    bool _isGray = false;
    std::shared_ptr<engine::Material> _defaultMaterial;
};
