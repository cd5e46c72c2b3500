#pragma once
// A drag stick: while a finger drags on it, its knob follows the finger up to 170 units
// from its rest point, and it springs back when the finger lifts. It drives nothing else.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/framework/XUI_Instance.h"

class XUI_Image;

// The widgets of the stick's template.
class UIEagleEyeBtnBind : public engine::Component {
    ENGINE_COMPONENT(UIEagleEyeBtnBind, engine::Component)
public:
    engine::Ref<XUI_Image> BgImage;
    engine::Ref<XUI_Image> UnClickImage;
    // The knob.
    engine::Ref<XUI_Image> ClickImage;
};

class UIEagleEyeBtn : public XUI_Instance,
                      public engine::BeginDragHandler,
                      public engine::DragHandler,
                      public engine::EndDragHandler {
    ENGINE_COMPONENT(UIEagleEyeBtn, XUI_Instance)
public:
    static constexpr float MaxDistance = 170.0f;

    void OnLoadFinish() override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    // Reads the pointer from the input, not from the event.
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    UIEagleEyeBtnBind* Bind() const { return _uiBind.Get(); }
    engine::Vector2 OriginPos() const { return _originPos; }

private:
    void SetPressed(bool pressed);

    engine::Ref<UIEagleEyeBtnBind> _uiBind;
    engine::Vector2 _originPos;
    float _maxDistance = MaxDistance;
};
