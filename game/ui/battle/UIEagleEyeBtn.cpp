/*
 * Moves a knob image with the pointer and swaps between a resting and a pressed look. OnLoadFinish
 * reads the rest point _originPos, a drag start shows the pressed widgets, each drag event places
 * the knob, and the drag's end restores the look and puts the knob back on _originPos.
 */
#include "game/ui/battle/UIEagleEyeBtn.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/RectTransform.h"
#include "game/kernel/Dbg.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UIEagleEyeBtnBind) {
    r.Field("BgImage", &UIEagleEyeBtnBind::BgImage);
    r.Field("UnClickImage", &UIEagleEyeBtnBind::UnClickImage);
    r.Field("ClickImage", &UIEagleEyeBtnBind::ClickImage);
}

ENGINE_REGISTER_COMPONENT(UIEagleEyeBtn) {}

namespace {

// The finger's (else the mouse's) position on screen this frame.
engine::Vector2 PointerOnScreen() {
    // A touch wins over the mouse, whose position is read only with no finger down.
    if (engine::Input::TouchCount() > 0) return engine::Input::GetTouch(0).position;
    const engine::Vector3 mouse = engine::Input::MousePosition();
    return {mouse.x, mouse.y};
}

void SetLocal2D(XUI_Image* image, engine::Vector2 p) {
    if (!image) return;
    engine::Transform* t = image->GetTransform();
    t->SetLocalPosition({p.x, p.y, t->LocalPosition().z});
}

}  // namespace

void UIEagleEyeBtn::OnLoadFinish() {
    HOTFIX(UIEagleEyeBtn, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UIEagleEyeBtnBind>();
    UIEagleEyeBtnBind* bind = _uiBind.Get();
    if (!bind) {
        Dbg::LogError("UIEagleEyeBtn: the template has no UIEagleEyeBtnBind");
        return;
    }
    SetPressed(false);
    if (XUI_Image* rest = bind->UnClickImage.Get()) {
        const engine::Vector3 p = rest->GetTransform()->LocalPosition();
        _originPos = {p.x, p.y};
    }
}

// UnClickImage shows exactly when BgImage and ClickImage do not, so the two looks never overlap.
void UIEagleEyeBtn::SetPressed(bool pressed) {
    HOTFIX(UIEagleEyeBtn, SetPressed, pressed);
    UIEagleEyeBtnBind* bind = _uiBind.Get();
    if (!bind) return;
    if (XUI_Image* bg = bind->BgImage.Get()) bg->SetActiveByCanvasGroup(pressed);
    if (XUI_Image* knob = bind->ClickImage.Get()) knob->SetActiveByCanvasGroup(pressed);
    if (XUI_Image* rest = bind->UnClickImage.Get()) rest->SetActiveByCanvasGroup(!pressed);
}

void UIEagleEyeBtn::OnBeginDrag(engine::PointerEventData& eventData) {
    HOTFIX(UIEagleEyeBtn, OnBeginDrag, eventData);
    SetPressed(true);
}

void UIEagleEyeBtn::OnDrag(engine::PointerEventData& eventData) {
    HOTFIX(UIEagleEyeBtn, OnDrag, eventData);
    UIEagleEyeBtnBind* bind = _uiBind.Get();
    XUI_Image* bg = bind ? bind->BgImage.Get() : nullptr;
    if (!bg) return;
    // The pointer is turned into the local space of BgImage, so _maxDistance counts in its units,
    // not in screen pixels. With _originPos at (0, 0), a pointer at local (300, 400) has length
    // 500 and direction (0.6, 0.8), which puts the knob at (102, 136).
    const engine::Vector2 local = XUI_Utility::ScreenPointToLocalPoint(bg->RectTransform(), PointerOnScreen());
    const engine::Vector2 d = local - _originPos;
    const float length = d.Magnitude();
    // A pointer exactly on the rest point has no direction; the zero vector avoids dividing by
    // zero.
    const engine::Vector2 dir = length > 0.0f ? d / length : engine::Vector2{};
    SetLocal2D(bind->ClickImage.Get(), dir * std::min(length, _maxDistance));
}

void UIEagleEyeBtn::OnEndDrag(engine::PointerEventData& eventData) {
    HOTFIX(UIEagleEyeBtn, OnEndDrag, eventData);
    SetPressed(false);
    if (UIEagleEyeBtnBind* bind = _uiBind.Get()) SetLocal2D(bind->ClickImage.Get(), _originPos);
}
