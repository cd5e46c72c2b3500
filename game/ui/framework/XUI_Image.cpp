/*
 * Extends the engine image with control over its place in the canvas's raycast set, a grey mode
 * and cached access to its rect and group. OnCreate records whether the image takes touches, and
 * the later engine callbacks act on that record: they run the base first, which may register the
 * image again, and then take it out or follow the group above. Sprite, size and material setters
 * work apart from this.
 */
#include "game/ui/framework/XUI_Image.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/DefaultMaterials.h"
#include "game/boot/GameWorld.h"
#include "game/kernel/GameObjectTools.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(XUI_Image) {}

void XUI_Image::OnCreate() {
    HOTFIX(XUI_Image, OnCreate);
    engine::Image::OnCreate();
    // An invisible image draws nothing however it is cut: the simple type is cheapest.
    if (GetColor().a <= 0.0f) SetImageType(Type::Simple);
    // Kept apart from raycastTarget, which FollowGroupBlocking overwrites: the flag alone could
    // not tell an image that never takes touches from one a group is blocking for now.
    _useRaycast = raycastTarget;
}

void XUI_Image::OnEnable() {
    HOTFIX(XUI_Image, OnEnable);
    engine::Image::OnEnable();
    // A group above may have changed while the image was inactive (a pooled item shown
    // under the hidden pool root before it is moved out): no change reached it then.
    if (!_useRaycast) UnregisterForRaycast();
    else FollowGroupBlocking();
}

void XUI_Image::OnParentChanged() {
    HOTFIX(XUI_Image, OnParentChanged);
    engine::Image::OnParentChanged();
    // Another parent, other groups above.
    if (!_useRaycast) UnregisterForRaycast();
    else FollowGroupBlocking();
}

void XUI_Image::OnCanvasHierarchyChanged() {
    HOTFIX(XUI_Image, OnCanvasHierarchyChanged);
    engine::Image::OnCanvasHierarchyChanged();
    if (!_useRaycast) UnregisterForRaycast();
}

void XUI_Image::OnCanvasGroupChanged() {
    HOTFIX(XUI_Image, OnCanvasGroupChanged);
    engine::Image::OnCanvasGroupChanged();
    // An image that takes no touches must not follow, or a blocking group would switch its
    // raycastTarget on.
    if (_useRaycast) FollowGroupBlocking();
}

void XUI_Image::FollowGroupBlocking() {
    HOTFIX(XUI_Image, FollowGroupBlocking);
    // The walk up starts at the image's own object: its own group, where it keeps one, is
    // the first one found there (groups are only ever appended to an object).
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (!group || group->GetGameObject() != GetGameObject()) group = GetComponentInParent<engine::CanvasGroup>(true);
    if (!group) return;
    const bool blocks = group->BlocksRaycasts();
    raycastTarget = blocks;
    // Taken out on every blocked pass, not just the first, since enabling or re-parenting may have
    // put the image back. It is registered again only if a group had removed it, so repeated
    // changes under a blocking group do not register it twice.
    if (!blocks) {
        _unregistered = true;
        UnregisterForRaycast();
    } else if (_unregistered) {
        _unregistered = false;
        RegisterForRaycast();
    }
}

void XUI_Image::OnRectDimensionsChanged() {
    HOTFIX(XUI_Image, OnRectDimensionsChanged);
    engine::Image::OnRectDimensionsChanged();
    // Raised after the base has handled the change, so listeners run on an updated image.
    OnRectTransformChange.Raise();
}

void XUI_Image::OnDestroyed() {
    HOTFIX(XUI_Image, OnDestroyed);
    engine::Image::OnDestroyed();
    _rectTransform = nullptr;
}

engine::RectTransform* XUI_Image::RectTransform() {
    HOTFIX(XUI_Image, RectTransform);
    if (engine::RectTransform* rect = _rectTransform.Get()) return rect;
    _rectTransform = GetRectTransform();
    return _rectTransform.Get();
}

engine::CanvasGroup* XUI_Image::CanvasGroup() {
    HOTFIX(XUI_Image, CanvasGroup);
    // The first call may add a group to the object, so even asking for it can change the
    // hierarchy's components.
    if (engine::CanvasGroup* group = _canvasGroup.Get()) return group;
    _canvasGroup = XUI_Utility::CreateCanvasGroup(this);
    return _canvasGroup.Get();
}

void XUI_Image::SetActiveByCanvasGroup(bool b) {
    HOTFIX(XUI_Image, SetActiveByCanvasGroup, b);
    GameObjectTools::SetActiveByCanvasGroup(CanvasGroup(), b);
    // XUI_GameObject reads this flag when it passes its group's state down: an image left at false
    // stays hidden when a widget above it is shown.
    CanvasGroupIsActive = b;
}

void XUI_Image::SetAlpha(float alpha) {
    HOTFIX(XUI_Image, SetAlpha, alpha);
    engine::Color c = GetColor();
    c.a = alpha;
    SetColor(c);
}

void XUI_Image::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
    HOTFIX(XUI_Image, SetSprite, sprite);
    engine::Image::SetSprite(std::move(sprite));
    // Overrides any alpha set earlier, so a caller that wants a translucent sprite must set the
    // alpha after the sprite.
    SetAlpha(1.0f);
}

void XUI_Image::SetSprite(std::string_view atlasName, std::string_view spriteName) {
    HOTFIX(XUI_Image, SetSprite, atlasName, spriteName);
    engine::Image::SetSprite(atlasName, spriteName);
    SetAlpha(1.0f);
}

float XUI_Image::Width() {
    HOTFIX(XUI_Image, Width);
    engine::RectTransform* rect = RectTransform();
    // Reads the size delta, the same value SetWidth writes, and gives 0 when there is no rect
    // transform.
    return rect ? rect->SizeDelta().x : 0.0f;
}

void XUI_Image::SetWidth(float width) {
    HOTFIX(XUI_Image, SetWidth, width);
    engine::RectTransform* rect = RectTransform();
    if (rect) rect->SetSizeDelta({width, rect->SizeDelta().y});
}

float XUI_Image::Height() {
    HOTFIX(XUI_Image, Height);
    engine::RectTransform* rect = RectTransform();
    return rect ? rect->SizeDelta().y : 0.0f;
}

void XUI_Image::SetHeight(float height) {
    HOTFIX(XUI_Image, SetHeight, height);
    engine::RectTransform* rect = RectTransform();
    if (rect) rect->SetSizeDelta({rect->SizeDelta().x, height});
}

void XUI_Image::SetGray(bool b) {
    HOTFIX(XUI_Image, SetGray, b);
    // A repeated SetGray(true) must stop here, or the grey material would be saved as the one to
    // restore.
    if (b == _isGray) return;
    _isGray = b;
    if (b) {
        // Null stands for an image without a material of its own, so leaving grey mode returns it
        // to the default one. A material assigned while grey is replaced at that point.
        _defaultMaterial = HasOwnMaterial() ? GetMaterial() : nullptr;
        DefaultMaterials* materials = GameWorld::Materials.Get();
        SetMaterial(materials ? materials->ImageGray.Shared() : nullptr);
    } else {
        SetMaterial(_defaultMaterial);
    }
}

void XUI_Image::DisableRayCast() {
    HOTFIX(XUI_Image, DisableRayCast);
    // Clearing the record keeps the later callbacks from following a group and registering the
    // image again; the two steps below take effect at once.
    _useRaycast = false;
    raycastTarget = false;
    UnregisterForRaycast();
}
