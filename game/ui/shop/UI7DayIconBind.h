#pragma once
// The main city's seven-day sign-in icon: opens the window, shown only while the sign-in
// is unlocked, with a red point while today can be signed.
//
// Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kernel/GameEventCenter.h"

class XUI_Button;
class XUI_Image;
class XUI_Text;

class UI7DayIconBind : public engine::Component {
    ENGINE_COMPONENT(UI7DayIconBind, engine::Component)
public:
    engine::Ref<XUI_Button> Btn;
    engine::Ref<XUI_Text> Name;
    engine::Ref<XUI_Image> ImgRedPoint;

    void OnClickBtn();
    void RefreshRedPoint();
    void OnSignUpDataChange(const EventArg& arg);

    void OnCreate() override;
    void OnDestroyed() override;
};
