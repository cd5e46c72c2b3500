/*
 * Draws a mail row from the shared mail box and looks the mail up again instead of keeping a
 * pointer to it. Init stores the id and the action, then SetData fills the widgets through Data,
 * which searches the box by that id. A tap runs the action first and sets the read flag after it.
 * Init has to come before any tap, since it supplies the id.
 */
#include "game/ui/maincity/UIMailItemBind.h"

#include "engine/script/Hotfix.h"
#include "game/progress/MailDataMgr.h"
#include "game/ui/framework/HyperlinkText.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/maincity/UIMailView.h"

ENGINE_REGISTER_COMPONENT(UIMailItemBind) {
    r.Field("TitleText", &UIMailItemBind::TitleText);
    r.Field("TimeText", &UIMailItemBind::TimeText);
    r.Field("RedDot", &UIMailItemBind::RedDot);
    r.Field("Btn", &UIMailItemBind::Btn);
    r.Field("Attachment", &UIMailItemBind::Attachment);
}

void UIMailItemBind::Init(const MailContent& mail, Action action) {
    HOTFIX(UIMailItemBind, Init, mail, action);
    _data = mail.id;
    _action = std::move(action);
    SetData();
}

MailContent* UIMailItemBind::Data() const {
    HOTFIX(UIMailItemBind, Data);
    for (MailContent& m : MailDataMgr::Data()->mail)
        if (m.id == _data) return &m;
    return nullptr;
}

void UIMailItemBind::SetData() {
    HOTFIX(UIMailItemBind, SetData);
    MailContent* mail = Data();
    if (!mail) return;
    if (HyperlinkText* title = TitleText.Get()) title->SetText(mail->title);
    if (XUI_Image* mark = Attachment.Get()) mark->SetActiveByCanvasGroup(!mail->attachment.empty() && !mail->isGot);
    UIMailView::SetMailDate(*mail, TimeText.Get());
    RefreshRedDot();
    if (XUI_Button* btn = Btn.Get()) {
        // Rows are reused, and removing the listener first keeps one tap from running OnClick
        // twice.
        btn->onClick.RemoveListener(this, &UIMailItemBind::OnClick);
        btn->onClick.AddListener(this, &UIMailItemBind::OnClick);
    }
    ReadOrNot();
}

void UIMailItemBind::RefreshRedDot() {
    HOTFIX(UIMailItemBind, RefreshRedDot);
    const MailContent* mail = Data();
    if (engine::GameObject* dot = RedDot.Get())
        dot->SetActive(mail && (!mail->isRead || (!mail->attachment.empty() && !mail->isGot)));
}

void UIMailItemBind::OnClick() {
    HOTFIX(UIMailItemBind, OnClick);
    MailContent* mail = Data();
    if (!mail) return;
    if (_action) _action(*mail);
    // The action may change the box, so the mail is looked up again before it is written to.
    if (MailContent* still = Data()) still->isRead = true;
    ReadOrNot();
}

void UIMailItemBind::ReadOrNot() { HOTFIX(UIMailItemBind, ReadOrNot); }
