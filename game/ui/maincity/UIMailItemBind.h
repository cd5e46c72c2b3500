#pragma once
// One row of the mail list: title, date, a red dot while the mail is unread or holds
// items, and the attachment mark. A tap hands the mail to the row's action and marks it
// read.

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/progress/MailData.h"

class HyperlinkText;
class XUI_Button;
class XUI_Image;
class XUI_Text;

class UIMailItemBind : public engine::Component {
    ENGINE_COMPONENT(UIMailItemBind, engine::Component)
public:
    using Action = std::function<void(MailContent&)>;

    engine::Ref<HyperlinkText> TitleText;
    engine::Ref<XUI_Text> TimeText;
    engine::Ref<engine::GameObject> RedDot;
    engine::Ref<XUI_Button> Btn;
    engine::Ref<XUI_Image> Attachment;

    void Init(const MailContent& mail, Action action);
    void SetData();
    void RefreshRedDot();
    void OnClick();
    // Left empty: a hook for patches.
    void ReadOrNot();

    // The row's mail in the mail box, or null when the box no longer holds it.
    MailContent* Data() const;

private:
    Action _action;
    // The mail by id: the box's list moves its mails when it is sorted or grows.
    int32_t _data = 0;
};
