#pragma once
// The player profile: head picture, nick and id, with the ways to the avatar and nick
// windows, the game-services sign-in (binding a guest account) and feedback.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/framework/XUI_OpenView.h"

class XUI_Button;
class XUI_Image;
class XUI_Text;

class UiPlayerInfoViewBind : public engine::Component {
    ENGINE_COMPONENT(UiPlayerInfoViewBind, engine::Component)
public:
    engine::Ref<XUI_Image> Head;
    engine::Ref<XUI_Button> ChangeHead;
    engine::Ref<XUI_Button> ChangeNick;
    engine::Ref<XUI_Text> Pid;
    engine::Ref<XUI_Text> Nick;
    engine::Ref<XUI_Button> Close;
    // The background around the screen.
    engine::Ref<XUI_Button> CloseBg;
    engine::Ref<XUI_Button> PlatLogin;
    engine::Ref<XUI_Text> LoginTxt;
    engine::Ref<XUI_Button> feedbackButton;
};

class UIPlayerInfoView : public XUI_OpenView {
    ENGINE_COMPONENT(UIPlayerInfoView, XUI_OpenView)
public:
    // The platform name of the game-services sign-in.
    static constexpr const char* PlatName = "gp";
    // The player group's join link, a build setting; empty: OnJoinQQ opens nothing.
    static const std::string& JoinGroupLink();

    void RefreshNick(const EventArg& arg);
    void RefreshFace(const EventArg& arg);
    void SetLoginState();
    void ClickChangeHead();
    void ClickChangeNick();
    void ClickPlatLogin();
    void DoLogin(const std::string& tips, const std::string& uname, const std::string& sign);
    void DoBind(const std::string& uname, const std::string& sign);
    void OnClickFeedbackButton();
    void OnClickClose();
    void OnJoinQQ();

    void OnLoadFinish() override;
    void OnShow() override;
    void OnDestroyed() override;

    UiPlayerInfoViewBind* Bind() const { return _bind.Get(); }

private:
    engine::Ref<UiPlayerInfoViewBind> _bind;
};
