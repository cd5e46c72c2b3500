#pragma once
// The mail button of the Fight page: opens the mail box, fetches new mail once the server
// time is known (at creation and at every "RefeshMail") and shows a red dot while an
// undeleted mail is unread or holds items not yet taken.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/kernel/GameEventCenter.h"

class XUI_Button;

class UIMailBtnBind : public engine::Component {
    ENGINE_COMPONENT(UIMailBtnBind, engine::Component)
public:
    engine::Ref<XUI_Button> Btn;
    engine::Ref<engine::GameObject> RedDot;

    void GetMail(const EventArg& arg);
    void RefreshRedDot(const EventArg& arg);
    void OpenMail();
    void DebugSendMail(const EventArg& arg);

    void OnCreate() override;
    void OnDestroyed() override;
};
