/*
 * Keeps the mail button's red dot in step with the mail list and opens the mail view on a click.
 * GetMail runs at creation and on each "RefeshMail" event; it fetches the mail, merges it into the
 * shared MailDataMgr data and then recomputes the dot.
 */
#include "game/ui/maincity/UIMailBtnBind.h"

#include <memory>

#include "engine/script/Hotfix.h"
#include "game/kernel/TimeUtility.h"
#include "game/presentation/Sound.h"
#include "game/progress/MailDataMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/maincity/UIMailView.h"

ENGINE_REGISTER_COMPONENT(UIMailBtnBind) {
    r.Field("Btn", &UIMailBtnBind::Btn);
    r.Field("RedDot", &UIMailBtnBind::RedDot);
}

using EventListener = GameEventCenter::EventListener;

void UIMailBtnBind::OnCreate() {
    HOTFIX(UIMailBtnBind, OnCreate);
    engine::Component::OnCreate();
    if (XUI_Button* btn = Btn.Get()) btn->onClick.AddListener(this, &UIMailBtnBind::OpenMail);
    GameEventCenter::AddListener("RefeshMail", EventListener(this, &UIMailBtnBind::GetMail));
    GetMail({});
}

void UIMailBtnBind::OnDestroyed() {
    HOTFIX(UIMailBtnBind, OnDestroyed);
    // Must name the same event, object and method as the AddListener call in OnCreate, so that the
    // listener does not outlive the button.
    GameEventCenter::RemoveListener("RefeshMail", EventListener(this, &UIMailBtnBind::GetMail));
    engine::Component::OnDestroyed();
}

void UIMailBtnBind::GetMail(const EventArg& arg) {
    HOTFIX(UIMailBtnBind, GetMail, arg);
    // No request before the time is synced; a later event tries again.
    if (!TimeUtility::FirstSynced) return;
    engine::Ref<UIMailBtnBind> self = this;
    MailDataMgr::GetMail(std::make_shared<MailData>(), [self](std::shared_ptr<MailData> got) {
        // A null result skips the merge, but the dot is still recomputed from the list already
        // held.
        if (got) MailDataMgr::CompareMailList(MailDataMgr::Data(), got.get());
        if (UIMailBtnBind* btn = self.Get()) btn->RefreshRedDot({});
    });
}

void UIMailBtnBind::RefreshRedDot(const EventArg& arg) {
    HOTFIX(UIMailBtnBind, RefreshRedDot, arg);
    // A deleted mail never counts. Otherwise an unread mail lights the dot, and so does a read one
    // whose attachment has not been taken.
    bool waiting = false;
    for (const MailContent& m : MailDataMgr::Data()->mail)
        if (!m.isDelected && (!m.isRead || (!m.attachment.empty() && !m.isGot))) waiting = true;
    if (engine::GameObject* dot = RedDot.Get()) dot->SetActive(waiting);
}

void UIMailBtnBind::OpenMail() {
    HOTFIX(UIMailBtnBind, OpenMail);
    Sound::PlayUIAudioOneShot(UISoundId::BtnClick);
    UIMailView::Show(nullptr);
}

void UIMailBtnBind::DebugSendMail(const EventArg& arg) {
    HOTFIX(UIMailBtnBind, DebugSendMail, arg);
    RefreshRedDot(arg);
}
