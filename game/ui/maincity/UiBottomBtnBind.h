#pragma once
// One of the main city's five bottom buttons: its caption in two styles, icon, red dots,
// lock image and content root. A click calls OnClickAction with the button's index; the
// selected button grows, lifts its icon and cannot be clicked again.
//
//   btn->Init([](int32_t i) { ... }, ESystemType::Hero, 1);
//   btn->SetSelect(true, normalWidth, selectedWidth);

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/storage/LockDataMgr.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine
class XUI_Button;
class XUI_Image;
class XUI_Text;

class UiBottomBtnBind : public engine::Component {
    ENGINE_COMPONENT(UiBottomBtnBind, engine::Component)
public:
    using ClickAction = std::function<void(int32_t)>;

    engine::Ref<XUI_Button> Btn;
    engine::Ref<engine::RectTransform> RectTransform;
    engine::Ref<XUI_Text> Text;
    engine::Ref<XUI_Image> Icon;
    engine::Ref<XUI_Image> RedDot;
    engine::Ref<XUI_Image> RedDotNew;  // optional
    engine::Ref<XUI_Image> UnLockImg;
    engine::Ref<engine::GameObject> Root;
    int32_t TextSize = 0;
    // The anchored y at creation.
    float DefaultAnchorY = 0.0f;
    engine::Ref<XUI_Text> textHighlighted;
    ClickAction OnClickAction;
    ESystemType Type = ESystemType::None;

    int32_t Index() const { return _index; }
    void Index(int32_t index) { _index = index; }

    void Init(ClickAction onClick, ESystemType type, int32_t index);
    void OnBtnClick();
    void SetSelect(bool selected, float normalWidth, float selectedWidth);
    void SetTextStyle(bool selected);
    void KillTween();

    void OnCreate() override;
    void OnDestroyed() override;

private:
    int32_t _index = 0;
    engine::Tween _tween2;
};
