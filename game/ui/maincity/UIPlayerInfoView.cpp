/*
 * Shows the player's id, nick and head picture and handles signing in with a platform account.
 * OnLoadFinish resolves the bind, wires the buttons and subscribes to the nick and face events;
 * OnShow then fills in the values, and the events keep them current until OnDestroyed
 * unsubscribes. ClickPlatLogin asks PlayerDataMgr about the platform account, and the answer leads
 * either to DoLogin, which asks the player first, or to DoBind, which does not.
 */
#include "game/ui/maincity/UIPlayerInfoView.h"

#include <cstdint>

#include "engine/platform/Platform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/config/G.h"
#include "game/kernel/Dbg.h"
#include "game/progress/FaceDataMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/UIDialog.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/maincity/UIFeedbackView.h"
#include "game/ui/maincity/UiChangeHead.h"
#include "game/ui/maincity/UiChangeNick.h"

#ifndef JOIN_GROUP_LINK
// Used when the build does not define the link itself, so the code compiles either way.
#define JOIN_GROUP_LINK ""
#endif

ENGINE_REGISTER_COMPONENT(UiPlayerInfoViewBind) {
    r.Field("Head", &UiPlayerInfoViewBind::Head);
    r.Field("ChangeHead", &UiPlayerInfoViewBind::ChangeHead);
    r.Field("ChangeNick", &UiPlayerInfoViewBind::ChangeNick);
    r.Field("Pid", &UiPlayerInfoViewBind::Pid);
    r.Field("Nick", &UiPlayerInfoViewBind::Nick);
    r.Field("Close", &UiPlayerInfoViewBind::Close);
    r.Field("CloseBg", &UiPlayerInfoViewBind::CloseBg);
    r.Field("PlatLogin", &UiPlayerInfoViewBind::PlatLogin);
    r.Field("LoginTxt", &UiPlayerInfoViewBind::LoginTxt);
    r.Field("feedbackButton", &UiPlayerInfoViewBind::feedbackButton);
}

ENGINE_REGISTER_COMPONENT(UIPlayerInfoView) {}

using EventListener = GameEventCenter::EventListener;

namespace {

// Removing the listener before adding it leaves one per button even if this runs twice for the
// same view; otherwise a tap would call the method twice. A button missing from the template is
// skipped.
void BindClick(const engine::Ref<XUI_Button>& button, UIPlayerInfoView* view, void (UIPlayerInfoView::*method)()) {
    if (XUI_Button* b = button.Get()) {
        b->onClick.RemoveListener(view, method);
        b->onClick.AddListener(view, method);
    }
}

}  // namespace

const std::string& UIPlayerInfoView::JoinGroupLink() {
    HOTFIX_STATIC(UIPlayerInfoView, JoinGroupLink);
    // Built once at the first call and kept for the whole run, so the returned reference stays
    // valid.
    static const std::string link = JOIN_GROUP_LINK;
    return link;
}

void UIPlayerInfoView::OnLoadFinish() {
    HOTFIX(UIPlayerInfoView, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiPlayerInfoViewBind>();
    UiPlayerInfoViewBind* b = _bind.Get();
    if (!b) {
        Dbg::LogError("UIPlayerInfoView: the template has no UiPlayerInfoViewBind");
        return;
    }
    BindClick(b->ChangeHead, this, &UIPlayerInfoView::ClickChangeHead);
    BindClick(b->ChangeNick, this, &UIPlayerInfoView::ClickChangeNick);
    BindClick(b->PlatLogin, this, &UIPlayerInfoView::ClickPlatLogin);
    BindClick(b->Close, this, &UIPlayerInfoView::OnClickClose);
    BindClick(b->CloseBg, this, &UIPlayerInfoView::OnClickClose);
    BindClick(b->feedbackButton, this, &UIPlayerInfoView::OnClickFeedbackButton);
    // Subscribed after the bind check, so a view without its bind gets no events. OnDestroyed must
    // remove the same object and method pairs.
    GameEventCenter::AddListener("OnChangeNick", EventListener(this, &UIPlayerInfoView::RefreshNick));
    GameEventCenter::AddListener("OnChangeFace", EventListener(this, &UIPlayerInfoView::RefreshFace));
    SetLoginState();
}

void UIPlayerInfoView::OnShow() {
    HOTFIX(UIPlayerInfoView, OnShow);
    XUI_OpenView::OnShow();
    if (UiPlayerInfoViewBind* b = _bind.Get(); b && b->Pid) {
        // The id is data and not a text to translate, so localization is turned off before it is
        // set; the nick is handled the same way.
        b->Pid->needLocalization = false;
        // The cast settles which std::to_string overload is called and prints the id as an
        // unsigned number.
        b->Pid->SetText(std::to_string(static_cast<uint64_t>(GamePlayer::Pid())));
    }
    // The events report later changes only, so the first values are filled in by calling the
    // handlers directly with an empty argument.
    RefreshNick({});
    RefreshFace({});
}

void UIPlayerInfoView::OnDestroyed() {
    HOTFIX(UIPlayerInfoView, OnDestroyed);
    XUI_OpenView::OnDestroyed();
    GameEventCenter::RemoveListener("OnChangeNick", EventListener(this, &UIPlayerInfoView::RefreshNick));
    GameEventCenter::RemoveListener("OnChangeFace", EventListener(this, &UIPlayerInfoView::RefreshFace));
}

void UIPlayerInfoView::RefreshNick(const EventArg& arg) {
    HOTFIX(UIPlayerInfoView, RefreshNick, arg);
    if (UiPlayerInfoViewBind* b = _bind.Get(); b && b->Nick) {
        b->Nick->needLocalization = false;
        b->Nick->SetText(PlayerDataMgr::Nick());
    }
}

void UIPlayerInfoView::RefreshFace(const EventArg& arg) {
    HOTFIX(UIPlayerInfoView, RefreshFace, arg);
    if (UiPlayerInfoViewBind* b = _bind.Get())
        XUI_Utility::SetSprite(b->Head.Get(), EImagePath::IconHead, FaceDataMgr::GetFaceIcon(), false);
}

// Called once on load and again when the platform check answers, since the label does not follow
// the login state by itself.
void UIPlayerInfoView::SetLoginState() {
    HOTFIX(UIPlayerInfoView, SetLoginState);
    if (UiPlayerInfoViewBind* b = _bind.Get(); b && b->LoginTxt)
        b->LoginTxt->SetText(G::R(PlayerDataMgr::HasLogin() ? "已登录" : "登录"));
}

void UIPlayerInfoView::ClickChangeHead() {
    HOTFIX(UIPlayerInfoView, ClickChangeHead);
    XUI_Manager::Show<UiChangeHead>(nullptr);
}

void UIPlayerInfoView::ClickChangeNick() {
    HOTFIX(UIPlayerInfoView, ClickChangeNick);
    XUI_Manager::Show<UiChangeNick>(nullptr);
}

void UIPlayerInfoView::OnClickFeedbackButton() {
    HOTFIX(UIPlayerInfoView, OnClickFeedbackButton);
    UIFeedbackView::Show();
}

void UIPlayerInfoView::OnClickClose() {
    HOTFIX(UIPlayerInfoView, OnClickClose);
    XUI_Manager::Close(this, nullptr);
}

void UIPlayerInfoView::ClickPlatLogin() {
    HOTFIX(UIPlayerInfoView, ClickPlatLogin);
    // The answer may come after the window has closed. The Ref then gives null and the answer is
    // dropped, with no login and no binding.
    engine::Ref<UIPlayerInfoView> self = this;
    PlayerDataMgr::BindDBCheck(PlatName, [self](bool hasData, const std::string& uname, const std::string& sign) {
        UIPlayerInfoView* view = self.Get();
        if (!view) return;
        view->SetLoginState();
        const PlayerData* data = PlayerDataMgr::Data();
        const bool guest = PlayerDataMgr::IsGuestName(data ? data->Name : std::string());
        // An account that already has data can only be switched to, and the question differs for a
        // guest, who would lose the guest account. Without data, a guest is bound to the account
        // at once, while a player who is not a guest is asked before switching to the new account.
        if (hasData) {
            view->DoLogin(guest ? G::R("您的账号为游客账号,切换其他账号将丢失游客账号,确定继续?")
                                : G::R("您确定退出当前帐号，登录另外一个帐号?"),
                          uname, sign);
        } else if (guest) {
            view->DoBind(uname, sign);
        } else {
            view->DoLogin(G::R("您的账号将切换为新的Google Play帐号, 确定继续?"), uname, sign);
        }
    });
}

void UIPlayerInfoView::DoLogin(const std::string& tips, const std::string& uname, const std::string& sign) {
    HOTFIX(UIPlayerInfoView, DoLogin, tips, uname, sign);
    // The dialog answers after this method has returned, so uname and sign are captured by value;
    // references to the parameters would dangle. The second button has no action, so choosing it
    // changes nothing.
    UIDialog::Show(
        tips, "", G::R("是"), G::R("手滑了"), [uname, sign] { PlayerDataMgr::PlatLogin(PlatName, uname, sign); },
        nullptr);
}

// Needs no question, because ClickPlatLogin comes here only for a guest and an account without
// data, so neither side's progress is replaced.
void UIPlayerInfoView::DoBind(const std::string& uname, const std::string& sign) {
    HOTFIX(UIPlayerInfoView, DoBind, uname, sign);
    PlayerDataMgr::PlatBind(PlatName, uname, sign);
}

void UIPlayerInfoView::OnJoinQQ() {
    HOTFIX(UIPlayerInfoView, OnJoinQQ);
    const std::string& link = JoinGroupLink();
    if (link.empty()) {
        Dbg::Log("OnJoinQQ: no group link in this build");
        return;
    }
    engine::Platform::Urls().Open(link);
}
