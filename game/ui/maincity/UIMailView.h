#pragma once
// The mail box: the list of mails (pinned ones on top), the content panel of one mail
// with its attachments, taking the items of one mail or of all, deleting one mail or all
// read ones. The mails themselves belong to MailDataMgr; every change here marks the box
// for saving and sends "RefeshMail", which rebuilds this list and lets the mail buttons
// fetch and refresh their dots.
//
//   UIMailView::Show(nullptr);
//
// Rows and attachment cells are hidden and reused, never destroyed while the window lives.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/kernel/GameEventCenter.h"
#include "game/progress/MailData.h"
#include "game/ui/framework/XUI_OpenView.h"

class HyperlinkText;
class UIAttachmentItemBind;
class UIMailItemBind;
class XUI_Button;
class XUI_Text;

class UIMailViewBind : public engine::Component {
    ENGINE_COMPONENT(UIMailViewBind, engine::Component)
public:
    engine::Ref<XUI_Button> CloseBtn;
    engine::Ref<XUI_Button> ContentCloseBtn;
    engine::Ref<UIMailItemBind> MailItem;
    engine::Ref<engine::Transform> MailListRoot;
    engine::Ref<XUI_Button> DelectReadBtn;
    engine::Ref<XUI_Button> GetAllAttachmentBtn;
    // The content panel.
    engine::Ref<engine::CanvasGroup> MailContent;
    engine::Ref<engine::GameObject> NoMsgObj;
    engine::Ref<XUI_Text> ContentTitle;
    engine::Ref<XUI_Text> ContentTime;
    // The mail's text when it holds items, and when it holds none.
    engine::Ref<HyperlinkText> ContentText;
    engine::Ref<HyperlinkText> ContentNoAttachmentText;
    engine::Ref<engine::GameObject> AttachmentContainer;
    engine::Ref<UIAttachmentItemBind> AttachmentItem;
    engine::Ref<engine::Transform> AttachmentListRoot;
    engine::Ref<XUI_Button> OnlyDelectBtn;
    engine::Ref<XUI_Button> DelectBtn;
    engine::Ref<XUI_Button> GetAttachmentBtn;
    engine::Ref<XUI_Button> GotAttachmentBtn;
    engine::Ref<engine::GameObject> NormalBtnContainer;
    engine::Ref<engine::GameObject> HaveAttachmentBtnContainer;
    engine::Ref<XUI_Button> ConfirmBtn;
    // The notice that floats up after deleting all read mails.
    engine::Ref<XUI_Text> Tips;
    engine::Ref<engine::GameObject> ScrollObj;
    engine::Ref<engine::GameObject> OnlyTextScrollObj;
};

class UIMailView : public XUI_OpenView {
    ENGINE_COMPONENT(UIMailView, XUI_OpenView)
public:
    using CloseAction = std::function<void()>;

    static void Show(CloseAction closeAction);

    void InitMail(const EventArg& arg);
    void RefreshMail();
    void ClickMailItem(MailContent& mail);
    void SetAttachment(const MailContent& mail);
    // "永久" for a mail without a date, else its calendar date as year/month/day.
    static void SetMailDate(const MailContent& mail, XUI_Text* text);
    void GetAttachment();
    void GetAllAttachment();
    void DelectMail();
    void DelectRead();
    static bool canDelectMail(const MailContent& mail);
    static bool ReadAndUnreceivedMial(const std::vector<MailContent>& list);
    static bool OnlyUnreadMail(const std::vector<MailContent>& list);
    static bool ReadAndUnreadMail(const std::vector<MailContent>& list);
    void NoMail(bool noMsg);
    void NoMail();
    void HaveMail();
    // A tap on a link of the mail's text; only http and https links are opened.
    void OnHrefClick(const std::string& href);
    void CloseContentView();
    void CloseView();

    void OnLoadFinish() override;
    void OnShow() override;
    void OnDestroyed() override;

    UIMailViewBind* Bind() const { return _bind.Get(); }
    const std::vector<engine::Ref<UIMailItemBind>>& MailItems() const { return _mailItemList; }
    const std::vector<engine::Ref<UIAttachmentItemBind>>& Attachments() const { return _attachmentList; }
    // The mail open in the content panel, or null.
    MailContent* CurMail() const;

private:
    CloseAction _closeAction;
    engine::Ref<UIMailViewBind> _bind;
    std::vector<engine::Ref<UIMailItemBind>> _mailItemList;
    std::vector<engine::Ref<UIMailItemBind>> _mailItemQueue;
    std::vector<engine::Ref<UIAttachmentItemBind>> _attachmentList;
    std::vector<engine::Ref<UIAttachmentItemBind>> _attachmetnQueue;
    // The open mail by id (0: none): the box's list moves its mails when it is sorted or grows.
    int32_t _curMail = 0;
};
