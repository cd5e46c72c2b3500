/*
 * Keeps a mail list and a content panel in step with the mail box, which it edits in place.
 * OnLoadFinish wires the buttons and builds the list; a tap on a row leads to ClickMailItem, which
 * stores the mail's id so that the take and delete buttons can find it through CurMail. Bulk
 * taking, deleting and closing the panel end in RefreshMail, which rebuilds the list and tells the
 * other listeners. Rows and cells move between a shown list and a spare queue. Deleting only sets
 * a flag, and the rebuild skips flagged mails.
 */
#include "game/ui/maincity/UIMailView.h"

#include <algorithm>
#include <cctype>

#include "engine/core/DateTime.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Platform.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/config/G.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/TimeUtility.h"
#include "game/progress/ItemIconData.h"
#include "game/progress/ItemMgr.h"
#include "game/progress/MailDataMgr.h"
#include "game/ui/framework/HyperlinkText.h"
#include "game/ui/framework/UIDialog.h"
#include "game/ui/framework/UiPanelTips.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/maincity/UIAttachmentItemBind.h"
#include "game/ui/maincity/UIMailItemBind.h"
#include "game/ui/shop/UiRewardView.h"

ENGINE_REGISTER_COMPONENT(UIMailViewBind) {
    r.Field("CloseBtn", &UIMailViewBind::CloseBtn);
    r.Field("ContentCloseBtn", &UIMailViewBind::ContentCloseBtn);
    r.Field("MailItem", &UIMailViewBind::MailItem);
    r.Field("MailListRoot", &UIMailViewBind::MailListRoot);
    r.Field("DelectReadBtn", &UIMailViewBind::DelectReadBtn);
    r.Field("GetAllAttachmentBtn", &UIMailViewBind::GetAllAttachmentBtn);
    r.Field("MailContent", &UIMailViewBind::MailContent);
    r.Field("NoMsgObj", &UIMailViewBind::NoMsgObj);
    r.Field("ContentTitle", &UIMailViewBind::ContentTitle);
    r.Field("ContentTime", &UIMailViewBind::ContentTime);
    r.Field("ContentText", &UIMailViewBind::ContentText);
    r.Field("ContentNoAttachmentText", &UIMailViewBind::ContentNoAttachmentText);
    r.Field("AttachmentContainer", &UIMailViewBind::AttachmentContainer);
    r.Field("AttachmentItem", &UIMailViewBind::AttachmentItem);
    r.Field("AttachmentListRoot", &UIMailViewBind::AttachmentListRoot);
    r.Field("OnlyDelectBtn", &UIMailViewBind::OnlyDelectBtn);
    r.Field("DelectBtn", &UIMailViewBind::DelectBtn);
    r.Field("GetAttachmentBtn", &UIMailViewBind::GetAttachmentBtn);
    r.Field("GotAttachmentBtn", &UIMailViewBind::GotAttachmentBtn);
    r.Field("NormalBtnContainer", &UIMailViewBind::NormalBtnContainer);
    r.Field("HaveAttachmentBtnContainer", &UIMailViewBind::HaveAttachmentBtnContainer);
    r.Field("ConfirmBtn", &UIMailViewBind::ConfirmBtn);
    r.Field("Tips", &UIMailViewBind::Tips);
    r.Field("ScrollObj", &UIMailViewBind::ScrollObj);
    r.Field("OnlyTextScrollObj", &UIMailViewBind::OnlyTextScrollObj);
}

ENGINE_REGISTER_COMPONENT(UIMailView) {}

using EventListener = GameEventCenter::EventListener;

namespace {

constexpr float PanelTime = 0.15f;
constexpr const char* AttachmentReason = "getMailAttachment";

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
template <class T>
void SetActive(const engine::Ref<T>& widget, bool on) {
    if (T* w = widget.Get()) w->GetGameObject()->SetActive(on);
}
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) { SetActive(go.Get(), on); }

// Removing the same pair first means that binding twice still gives one call per click. A button
// missing from the template is skipped.
void BindClick(const engine::Ref<XUI_Button>& button, UIMailView* view, void (UIMailView::*method)()) {
    if (XUI_Button* b = button.Get()) {
        b->onClick.RemoveListener(view, method);
        b->onClick.AddListener(view, method);
    }
}

// The attachment entries of a mail as reward stacks.
void AppendStacks(const MailContent& mail, std::vector<ItemIconData>& out) {
    // An entry is an id followed by a count: {1001, 5} becomes a stack of five of item 1001.
    // Entries with fewer than two numbers are skipped, as reading pair[1] would run past their
    // end.
    for (const std::vector<int32_t>& pair : mail.attachment)
        if (pair.size() >= 2) out.push_back(ItemIconData{pair[0], pair[1], nullptr, false});
}

bool HoldsItems(const MailContent& m) { return !m.attachment.empty() && !m.isGot; }

// The scheme of a link ("https" of "https://..."), lower case; empty when it has none.
std::string SchemeOf(const std::string& href) {
    const size_t colon = href.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    std::string scheme = href.substr(0, colon);
    for (char& c : scheme) {
        // A slash before the colon, as in "page/a:b", means that the text in front is no scheme.
        // The cast to unsigned char is needed because isalnum and tolower are undefined for most
        // negative values, which bytes of non-ASCII text can have.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return scheme;
}

}  // namespace

void UIMailView::Show(CloseAction closeAction) {
    HOTFIX_STATIC(UIMailView, Show, closeAction);
    XUI_Manager::Show<UIMailView>([closeAction](UIMailView* view) { view->_closeAction = closeAction; });
}

void UIMailView::OnLoadFinish() {
    HOTFIX(UIMailView, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    // InitMail and the bindings below reach the widgets through _bind, so it has to be set first.
    // Without it no button or event is connected.
    _bind = GetGameObject()->GetComponent<UIMailViewBind>();
    UIMailViewBind* b = _bind.Get();
    if (!b) {
        Dbg::LogError("UIMailView: the template has no UIMailViewBind");
        return;
    }
    BindClick(b->CloseBtn, this, &UIMailView::CloseView);
    BindClick(b->ContentCloseBtn, this, &UIMailView::CloseContentView);
    BindClick(b->ConfirmBtn, this, &UIMailView::CloseContentView);
    BindClick(b->DelectReadBtn, this, &UIMailView::DelectRead);
    BindClick(b->GetAllAttachmentBtn, this, &UIMailView::GetAllAttachment);
    BindClick(b->GetAttachmentBtn, this, &UIMailView::GetAttachment);
    BindClick(b->DelectBtn, this, &UIMailView::DelectMail);
    BindClick(b->OnlyDelectBtn, this, &UIMailView::DelectMail);
    for (HyperlinkText* text : {b->ContentText.Get(), b->ContentNoAttachmentText.Get()})
        if (text) text->onHrefClick().AddListener(this, &UIMailView::OnHrefClick);
    // The templates stay hidden; their copies are shown.
    SetActive(b->MailItem, false);
    SetActive(b->AttachmentItem, false);
    SetActive(b->Tips, false);
    GameEventCenter::AddListener("RefeshMail", EventListener(this, &UIMailView::InitMail));
    InitMail({});
}

void UIMailView::OnShow() {
    HOTFIX(UIMailView, OnShow);
    XUI_OpenView::OnShow();
}

void UIMailView::OnDestroyed() {
    HOTFIX(UIMailView, OnDestroyed);
    XUI_OpenView::OnDestroyed();
    GameEventCenter::RemoveListener("RefeshMail", EventListener(this, &UIMailView::InitMail));
}

// The pointer is good only until the box is sorted or grows, so callers fetch it anew instead of
// storing it. Null means that no mail was opened yet or that the box has lost it; a mail flagged
// as deleted is still found.
MailContent* UIMailView::CurMail() const {
    HOTFIX(UIMailView, CurMail);
    if (_curMail == 0) return nullptr;
    for (MailContent& m : MailDataMgr::Data()->mail)
        if (m.id == _curMail) return &m;
    return nullptr;
}

void UIMailView::InitMail(const EventArg& arg) {
    HOTFIX(UIMailView, InitMail, arg);
    UIMailViewBind* b = _bind.Get();
    if (!b) return;
    // Shown rows go back to the spare queue first, so a rebuild makes new copies only when the
    // mails outnumber the rows at hand. Rows that no longer exist are dropped.
    for (engine::Ref<UIMailItemBind>& row : _mailItemList) {
        if (!row) continue;
        row->GetGameObject()->SetActive(false);
        _mailItemQueue.push_back(row);
    }
    _mailItemList.clear();
    std::vector<MailContent>& mails = MailDataMgr::Data()->mail;
    // A SortMail result below zero puts x in front of y. The stable sort leaves mails that compare
    // equal in their present order, so they don't swap places between rebuilds. Sorting moves the
    // mails inside the box, so pointers taken earlier may now point at other mails.
    std::stable_sort(mails.begin(), mails.end(),
                     [](const MailContent& x, const MailContent& y) { return MailDataMgr::SortMail(x, y) < 0; });
    int32_t count = 0;
    for (MailContent& mail : mails) {
        if (mail.isDelected) continue;
        UIMailItemBind* row = nullptr;
        while (!row && !_mailItemQueue.empty()) {
            row = _mailItemQueue.back().Get();
            _mailItemQueue.pop_back();
        }
        if (!row) row = XUI_Utility::CopyCell(b->MailItem.Get(), b->MailListRoot.Get());
        if (!row) {
            Dbg::LogError("UIMailView: no mail row template");
            break;
        }
        row->GetGameObject()->SetActive(true);
        // Ordinary rows are appended in sorted order and pinned ones are put in front. For A,
        // pinned P and B the order on screen grows as A, then P A, then P A B. This also overrides
        // the positions that reused rows had before.
        if (mail.setTop < 1) row->GetTransform()->SetAsLastSibling();
        else row->GetTransform()->SetAsFirstSibling();
        row->Init(mail, [this](MailContent& m) { ClickMailItem(m); });
        _mailItemList.push_back(row);
        ++count;
    }
    if (engine::CanvasGroup* panel = b->MailContent.Get()) {
        panel->GetGameObject()->SetActive(false);
        panel->GetTransform()->SetLocalScale(engine::Vector3::Zero);
    }
    NoMail(count == 0);
}

// The list is rebuilt directly, then the event goes out to the mail buttons; this view listens to
// it as well. InitMail must therefore not send "RefeshMail" itself, or each rebuild would set off
// the next without end.
void UIMailView::RefreshMail() {
    HOTFIX(UIMailView, RefreshMail);
    InitMail({});
    GameEventCenter::Send("RefeshMail");
}

void UIMailView::ClickMailItem(MailContent& mail) {
    HOTFIX(UIMailView, ClickMailItem, mail);
    UIMailViewBind* b = _bind.Get();
    if (!b) return;
    _curMail = mail.id;
    if (engine::CanvasGroup* panel = b->MailContent.Get()) {
        // The scale animation belongs to the transform and the fade to the CanvasGroup, so both
        // are stopped. Otherwise a closing still under way would go on shrinking the panel and
        // hide it at its end.
        engine::Tweens::Kill(panel->GetTransform());
        engine::Tweens::Kill(panel);
        panel->GetGameObject()->SetActive(true);
        panel->GetTransform()->SetLocalScale(engine::Vector3::Zero);
        engine::Tweens::Scale(panel->GetTransform(), 1.0f, PanelTime);
        panel->SetAlpha(0.0f);
        engine::UiTweens::Fade(panel, 1.0f, PanelTime);
    }
    if (XUI_Text* title = b->ContentTitle.Get()) title->SetText(mail.title);
    SetMailDate(mail, b->ContentTime.Get());
    if (HyperlinkText* text = b->ContentText.Get()) {
        // The text is set before its height is read, since PreferredHeight depends on it. The
        // width stays and the height follows the text.
        text->SetText(mail.content);
        if (auto* rect = dynamic_cast<engine::RectTransform*>(text->GetTransform()))
            rect->SetSizeDelta({rect->SizeDelta().x, text->PreferredHeight()});
    }
    if (HyperlinkText* text = b->ContentNoAttachmentText.Get()) text->SetText(mail.content);
    const bool rows = !mail.attachment.empty();
    SetActive(b->ContentText, rows);
    SetActive(b->ScrollObj, rows);
    SetActive(b->ContentNoAttachmentText, !rows);
    SetActive(b->OnlyTextScrollObj, !rows);
    SetActive(b->GetAttachmentBtn, !mail.isGot);
    SetActive(b->GotAttachmentBtn, mail.isGot);
    SetActive(b->OnlyDelectBtn, mail.setTop < 1);
    SetActive(b->ConfirmBtn, mail.setTop >= 1);
    SetAttachment(mail);
    if (mail.time >= 1) mail.isRead = true;
    MailDataMgr::SaveMailData();
}

void UIMailView::SetAttachment(const MailContent& mail) {
    HOTFIX(UIMailView, SetAttachment, mail);
    UIMailViewBind* b = _bind.Get();
    if (!b) return;
    for (engine::Ref<UIAttachmentItemBind>& cell : _attachmentList) {
        if (!cell) continue;
        cell->GetGameObject()->SetActive(false);
        _attachmetnQueue.push_back(cell);
    }
    _attachmentList.clear();
    const bool rows = !mail.attachment.empty();
    SetActive(b->AttachmentContainer, rows);
    SetActive(b->HaveAttachmentBtnContainer, rows);
    SetActive(b->NormalBtnContainer, !rows);
    if (!rows) return;
    for (const std::vector<int32_t>& pair : mail.attachment) {
        if (pair.empty()) continue;
        UIAttachmentItemBind* cell = nullptr;
        while (!cell && !_attachmetnQueue.empty()) {
            cell = _attachmetnQueue.back().Get();
            _attachmetnQueue.pop_back();
        }
        if (!cell) cell = XUI_Utility::CopyCell(b->AttachmentItem.Get(), b->AttachmentListRoot.Get());
        if (!cell) {
            Dbg::LogError("UIMailView: no attachment cell template");
            return;
        }
        cell->GetGameObject()->SetActive(true);
        // Cells come off the back of the queue, so two cells queued as first and second return as
        // second and first. Moving each to the end restores the order of the attachments.
        cell->GetTransform()->SetAsLastSibling();
        cell->Init(mail, pair);
        _attachmentList.push_back(cell);
    }
}

void UIMailView::SetMailDate(const MailContent& mail, XUI_Text* text) {
    HOTFIX_STATIC(UIMailView, SetMailDate, mail, text);
    if (!text) return;
    if (mail.time < 1) {
        // Labels are reused, so both branches set the flag, and they do so before the text: the
        // fixed word is marked for translation, a date is not.
        text->needLocalization = true;
        text->SetText("永久");
        return;
    }
    const engine::DateTime date = TimeUtility::GetTargetTime(mail.time);
    text->needLocalization = false;
    text->SetText(std::to_string(date.Year()) + "/" + std::to_string(date.Month()) + "/" + std::to_string(date.Day()));
}

void UIMailView::GetAttachment() {
    HOTFIX(UIMailView, GetAttachment);
    MailContent* mail = CurMail();
    if (!mail || mail->isGot) return;
    std::vector<ItemIconData> stacks;
    AppendStacks(*mail, stacks);
    // isGot is set only after AddItems has accepted the stacks. Setting it earlier would lose the
    // items on a refusal, and the test above stops a second tap from granting them twice.
    std::optional<std::vector<ItemIconData>> got = ItemMgr::AddItems(&stacks, AttachmentReason);
    if (!got) {
        // Refused by the inventory: the mail keeps its items for a later try.
        Dbg::LogError("UIMailView: the items of mail " + std::to_string(mail->id) + " were refused, nothing taken");
        return;
    }
    mail->isGot = true;
    UiRewardView::Show(*got, true, nullptr);
    MailDataMgr::SaveMailData();
    if (MailContent* again = CurMail()) ClickMailItem(*again);
}

void UIMailView::GetAllAttachment() {
    HOTFIX(UIMailView, GetAllAttachment);
    // Ids are noted rather than pointers, as AddItems runs before the flags are set and might move
    // the mails. With mails 7 and 9 holding items and 8 already taken, the list is {7, 9}.
    std::vector<int32_t> taken;
    std::vector<ItemIconData> stacks;
    for (MailContent& m : MailDataMgr::Data()->mail) {
        if (m.isDelected || !HoldsItems(m)) continue;
        taken.push_back(m.id);
        AppendStacks(m, stacks);
    }
    if (stacks.empty()) {
        UiPanelTips::Show(G::R("没有可领取的附件"));
    } else if (std::optional<std::vector<ItemIconData>> got = ItemMgr::AddItems(&stacks, AttachmentReason)) {
        // The stacks of all mails went into one AddItems call, so no mail is marked when that call
        // is refused. Taking also counts as reading, which lets DelectRead remove these mails
        // afterwards unless they are pinned.
        for (MailContent& m : MailDataMgr::Data()->mail)
            if (std::find(taken.begin(), taken.end(), m.id) != taken.end()) {
                m.isRead = true;
                m.isGot = true;
            }
        UiRewardView::Show(*got, true, nullptr);
    } else {
        Dbg::LogError("UIMailView: the items of all mails were refused, nothing taken");
    }
    MailDataMgr::SaveMailData();
    RefreshMail();
}

void UIMailView::DelectMail() {
    HOTFIX(UIMailView, DelectMail);
    MailContent* mail = CurMail();
    if (!mail) return;
    // This is canDelectMail turned round. The message looks at the pin first, so a pinned mail
    // with untaken items gets the message about the pin.
    if (!mail->isRead || HoldsItems(*mail) || mail->setTop >= 1) {
        UiPanelTips::Show(G::R(mail->setTop >= 1 ? "无法删除置顶邮件" : "您还未领取附件"));
        return;
    }
    mail->isDelected = true;
    MailDataMgr::SaveMailData();
    RefreshMail();
}

void UIMailView::DelectRead() {
    HOTFIX(UIMailView, DelectRead);
    // The dialog may outlive this window, so the callback holds a Ref and tests it before use.
    // Nothing is deleted until the dialog calls it.
    engine::Ref<UIMailView> self = this;
    UIDialog::Show(
        G::R("是否删除所有已读邮件？"), "", "", "",
        [self] {
            UIMailView* view = self.Get();
            if (!view) return;
            std::vector<MailContent>& box = MailDataMgr::Data()->mail;
            // The three cases only choose a notice; the deletion loop after them runs whichever
            // applies. With one read mail without items and one read mail with untaken items, the
            // first notice appears, the former is deleted and the latter stays.
            if (ReadAndUnreceivedMial(box)) {
                UiPanelTips::Show(G::R("您还有未领取的邮件"));
            } else if (OnlyUnreadMail(box)) {
                UiPanelTips::Show(G::R("您还有未阅读的邮件"));
            } else if (UIMailViewBind* b = view->Bind(); b && b->Tips) {
                XUI_Text* tips = b->Tips.Get();
                engine::Transform* t = tips->GetTransform();
                // An earlier run of the notice would still drive the same position and color, so
                // it is ended before the start position is read.
                engine::Tweens::Kill(t, true);
                engine::Tweens::Kill(tips, true);
                tips->GetGameObject()->SetActive(true);
                const engine::Vector3 at = t->Position();
                engine::Tweens::Move(t, engine::Vector3(at.x, 10.0f, at.z), 2.0f);
                engine::Ref<XUI_Text> label = tips;
                engine::UiTweens::Color(tips, engine::Color(1, 0, 0, 0), 2.0f).OnComplete([label] {
                    // The label can be gone by the end of the animation. If it is not, its
                    // position and full red are restored, because the next run starts from
                    // whatever state the label is in.
                    XUI_Text* l = label.Get();
                    if (!l) return;
                    l->GetGameObject()->SetActive(false);
                    l->GetTransform()->SetLocalPosition(engine::Vector3::Zero);
                    l->SetColor(engine::Color(1, 0, 0, 1));
                });
            }
            for (MailContent& m : box)
                if (canDelectMail(m)) {
                    m.isDelected = true;
                    m.isRead = true;
                }
            MailDataMgr::SaveMailData();
            view->RefreshMail();
        },
        nullptr);
}

bool UIMailView::canDelectMail(const MailContent& mail) {
    HOTFIX_STATIC(UIMailView, canDelectMail, mail);
    return mail.setTop < 1 && mail.isRead && (mail.attachment.empty() || mail.isGot);
}

bool UIMailView::ReadAndUnreceivedMial(const std::vector<MailContent>& list) {
    HOTFIX_STATIC(UIMailView, ReadAndUnreceivedMial, list);
    return std::any_of(list.begin(), list.end(),
                       [](const MailContent& m) { return m.setTop < 1 && !m.isDelected && m.isRead && HoldsItems(m); });
}

bool UIMailView::OnlyUnreadMail(const std::vector<MailContent>& list) {
    HOTFIX_STATIC(UIMailView, OnlyUnreadMail, list);
    // Pinned and deleted mails don't count. Two unread mails give true; one more that is read
    // gives false, and so does an empty list.
    int32_t read = 0, unread = 0;
    for (const MailContent& m : list) {
        if (m.setTop >= 1 || m.isDelected) continue;
        (m.isRead ? read : unread) += 1;
    }
    return read == 0 && unread > 0;
}

bool UIMailView::ReadAndUnreadMail(const std::vector<MailContent>& list) {
    HOTFIX_STATIC(UIMailView, ReadAndUnreadMail, list);
    int32_t read = 0, unread = 0;
    for (const MailContent& m : list) {
        if (m.setTop >= 1 || m.isDelected) continue;
        (m.isRead ? read : unread) += 1;
    }
    Dbg::Log("readCount:" + std::to_string(read));
    Dbg::Log("unreadCount:" + std::to_string(unread));
    return read > 0 && unread > 0;
}

void UIMailView::NoMail(bool noMsg) {
    HOTFIX(UIMailView, NoMail, noMsg);
    UIMailViewBind* b = _bind.Get();
    if (!b) return;
    SetActive(b->NoMsgObj, noMsg);
    if (XUI_Button* btn = b->DelectReadBtn.Get()) btn->SetActiveByCanvasGroup(!noMsg);
    if (XUI_Button* btn = b->GetAllAttachmentBtn.Get()) btn->SetActiveByCanvasGroup(!noMsg);
}

void UIMailView::NoMail() {
    HOTFIX(UIMailView, NoMail);
    UIMailViewBind* b = _bind.Get();
    if (!b) return;
    SetActive(b->NoMsgObj, true);
    SetActive(b->MailContent, false);
}

void UIMailView::HaveMail() {
    HOTFIX(UIMailView, HaveMail);
    UIMailViewBind* b = _bind.Get();
    if (!b) return;
    SetActive(b->NoMsgObj, false);
    SetActive(b->MailContent, true);
}

void UIMailView::OnHrefClick(const std::string& href) {
    HOTFIX(UIMailView, OnHrefClick, href);
    Dbg::Log("OnHrefClick:" + href);
    // Mail texts come from the game server: only web links reach the platform's opener.
    const std::string scheme = SchemeOf(href);
    // A link without a scheme is refused as well, since SchemeOf returns an empty string for it.
    // The comparison can be exact because the scheme arrives in lower case.
    if (scheme != "http" && scheme != "https") {
        Dbg::LogWarning("UIMailView: a link that is not http or https, not opened: " + href);
        return;
    }
    engine::Platform::Urls().Open(href);
}

void UIMailView::CloseContentView() {
    HOTFIX(UIMailView, CloseContentView);
    UIMailViewBind* b = _bind.Get();
    engine::CanvasGroup* panel = b ? b->MailContent.Get() : nullptr;
    if (!panel) return;
    engine::UiTweens::Fade(panel, 0.0f, PanelTime);
    engine::Ref<UIMailView> self = this;
    engine::Ref<engine::CanvasGroup> group = panel;
    // The list is rebuilt only when the shrinking is over, since InitMail hides the panel at once
    // and would cut the animation short. View and panel are checked separately, as either may be
    // gone by then.
    engine::Tweens::Scale(panel->GetTransform(), 0.0f, PanelTime).OnComplete([self, group] {
        if (engine::CanvasGroup* g = group.Get()) g->GetGameObject()->SetActive(false);
        if (UIMailView* view = self.Get()) view->RefreshMail();
    });
}

void UIMailView::CloseView() {
    HOTFIX(UIMailView, CloseView);
    // Copied to a local so that the callback doesn't depend on the view, which may no longer exist
    // when it runs.
    CloseAction action = _closeAction;
    XUI_Manager::Close(this, [action] {
        if (action) action();
    });
}
