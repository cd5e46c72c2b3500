// The mail box on a fixture box: the list order, opening a mail, taking items (one, all,
// refused by the inventory), the delete refusals and notices, the dates, the links and
// the mail button's fetch and dot.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "engine/testing/StillClock.h"
#include "game/kernel/TimeUtility.h"
#include "game/presentation/testing/UiSoundCalls.h"
#include "game/progress/ItemIconData.h"
#include "game/progress/MailDataMgr.h"
#include "game/storage/localserver/LocalGameServer.h"
#include "game/ui/framework/HyperlinkText.h"
#include "game/ui/maincity/UIAttachmentItemBind.h"
#include "game/ui/maincity/UIMailBtnBind.h"
#include "game/ui/maincity/UIMailItemBind.h"
#include "game/ui/maincity/UIMailView.h"
#include "game/ui/maincity/UiFightView.h"
#include "game/ui/maincity/tests/MainCityFixture.h"

namespace {

constexpr int32_t kNow = 1798675200;     // 2026/12/31 0:00 UTC
constexpr int32_t kOlder = 1767225600;   // 2026/1/1 0:00 UTC
constexpr int32_t kNewest = 1798718400;  // 2026/12/31 12:00 UTC

// Makes one mail. Each entry of items is an item id and a count, a time of 0 means no date, and
// deleted marks a withdrawn mail, which stays in the box but is not listed.
MailContent Mail(int32_t id, int32_t setTop, std::vector<std::vector<int32_t>> items, bool read, int32_t time,
                 bool deleted = false) {
    MailContent m;
    m.id = id;
    m.title = "mail " + std::to_string(id);
    m.content = "text " + std::to_string(id);
    m.setTop = setTop;
    m.attachment = std::move(items);
    m.isRead = read;
    m.time = time;
    m.isDelected = deleted;
    return m;
}

// Puts a hand-made box into MailDataMgr and records what the window asks for: tips, reward windows
// and dialogs. The tests then compare the flags on the mails with what the window shows.
class MailBoxTest : public MainCityTest {
protected:
    engine::testing::StillClock stillClock;  // server stamps are compared to the second
    void SetUp() override {
        MainCityTest::SetUp();
        NewProfile(7, "tester");
        TimeUtility::SetServerTimeStamp(kNow);
        // Static, so it is set here and again in TearDown. While it is false the mail button does
        // not fetch, and the fixture box stays as the test made it.
        TimeUtility::FirstSynced = false;
        tip = std::make_unique<CityPatch>("UiPanelTips.Show",
                                          [this](hp::Call& call) { tips.push_back(call.Arg<std::string>(0)); });
        reward = std::make_unique<CityPatch>(
            "UiRewardView.Show", [this](hp::Call& call) { rewards.push_back(call.Arg<std::vector<ItemIconData>>(0)); });
        // Argument 0 is the question and argument 4 the action for "yes". That action runs inside
        // the call, so the caller's work is finished when Show returns; with answerDialog off
        // nobody answers, which counts as a cancel.
        dialog = std::make_unique<CityPatch>("UIDialog.Show", [this](hp::Call& call) {
            dialogs.push_back(call.Arg<std::string>(0));
            if (answerDialog)
                if (auto sure = call.Arg<std::function<void()>>(4)) sure();
        });
    }
    void TearDown() override {
        // The patches write into this fixture, so they are removed before the mail data and the
        // base fixture are taken down.
        dialog.reset();
        reward.reset();
        tip.reset();
        TimeUtility::FirstSynced = false;
        MailDataMgr::ResetForTesting();
        MainCityTest::TearDown();
    }
    // The box: pinned 6 (setTop 2), pinned 1 with items and pinned 2 without (same
    // date), plain 3 with items, plain 4 without a date, and 5 withdrawn with items.
    static void StandardBox() {
        SetBox({Mail(1, 1, {{1, 100}}, false, kOlder), Mail(2, 1, {}, true, kOlder),
                Mail(3, 0, {{2, 10}}, true, kNewest), Mail(4, 0, {}, false, 0),
                Mail(5, 0, {{1, 999}}, false, kOlder, true), Mail(6, 2, {}, true, kOlder)});
    }
    // Replaces the whole box, so a reference from Find ends with the old one. A window that is
    // already open must be told with InitMail before it lists the new mails.
    static void SetBox(std::vector<MailContent> mails) {
        MailDataMgr::ResetForTesting();
        MailDataMgr::_data = std::make_unique<MailData>();
        MailDataMgr::_data->mail = std::move(mails);
    }
    static MailContent& Find(int32_t id) {
        for (MailContent& m : MailDataMgr::Data()->mail)
            if (m.id == id) return m;
        // A reference can't be null, so a missing id throws, and the test fails with the id in its
        // message.
        throw std::runtime_error("no mail " + std::to_string(id));
    }
    UIMailView* Open() {
        view = ShowView<UIMailView>();
        EXPECT_NE(view, nullptr);
        return view;
    }
    UIMailViewBind* B() { return view->Bind(); }
    // The listed mails' ids from the top.
    std::vector<int32_t> Listed() {
        std::vector<int32_t> ids;
        engine::Transform* root = B()->MailListRoot.Get();
        for (int i = 0; i < root->ChildCount(); ++i) {
            engine::GameObject* go = root->GetChild(i)->GetGameObject();
            // Spare rows stay under the root as inactive children for later use, so they are
            // passed over here.
            if (!go->ActiveSelf()) continue;
            if (MailContent* m = go->GetComponent<UIMailItemBind>()->Data()) ids.push_back(m->id);
        }
        return ids;
    }
    // Finds a row by the mail it holds now, not by its place, because rows are reused for other
    // mails when the list is rebuilt. Null when no row holds the id.
    UIMailItemBind* Row(int32_t id) {
        for (const auto& row : view->MailItems())
            if (row && row->Data() && row->Data()->id == id) return row.Get();
        return nullptr;
    }
    void Tap(int32_t id) {
        UIMailItemBind* row = Row(id);
        // A fatal assertion leaves only this helper; the test that called it goes on.
        ASSERT_NE(row, nullptr) << id;
        Press(row->Btn);
    }
    // Shown through its canvas group.
    static bool ShownByGroup(engine::Component* c) {
        // These elements are hidden by their alpha, so ActiveSelf would not tell whether they can
        // be seen. A missing component or group counts as not shown.
        engine::CanvasGroup* g = c ? c->GetGameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
        return g && g->Alpha() > 0.5f;
    }
    // Two forms, since the bind holds some parts as components and others as game objects; null
    // counts as not active in both.
    static bool Active(engine::Component* c) { return c && c->GetGameObject()->ActiveSelf(); }
    static bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->ActiveSelf(); }

    int Count14() const { return static_cast<int>(uiSounds.Count(14)); }

    UiSoundCalls uiSounds;
    UIMailView* view = nullptr;
    std::vector<std::string> tips, dialogs;
    std::vector<std::vector<ItemIconData>> rewards;
    bool answerDialog = true;
    std::unique_ptr<CityPatch> tip, reward, dialog;
};

TEST_F(MailBoxTest, PinnedMailsComeFirstAndRowsAreReusedOnRebuild) {
    StandardBox();
    Open();
    // Mail 6 has the highest setTop, then come 1 and 2, both pinned at 1 and of the same date.
    // Pinned mails stand above mail 3 although it is the newest, mail 4 without a date is last,
    // and withdrawn mail 5 is missing.
    EXPECT_EQ(Listed(), (std::vector<int32_t>{6, 1, 2, 3, 4}));
    EXPECT_FALSE(Active(B()->NoMsgObj));
    EXPECT_FALSE(Active(B()->MailContent.Get()));
    // The dot for unread or waiting items; the mark for waiting items only.
    EXPECT_TRUE(Row(1)->RedDot->ActiveSelf());
    EXPECT_FALSE(Row(2)->RedDot->ActiveSelf());
    // Mail 3 has been read, but its waiting items keep the dot on.
    EXPECT_TRUE(Row(3)->RedDot->ActiveSelf());
    EXPECT_TRUE(ShownByGroup(Row(3)->Attachment.Get()));
    EXPECT_FALSE(ShownByGroup(Row(2)->Attachment.Get()));
    EXPECT_EQ(TextOf(Row(4)->TimeText), G::R("永久"));
    EXPECT_EQ(TextOf(Row(3)->TimeText), "2026/12/31");

    const int children = B()->MailListRoot->ChildCount();
    // The row addresses before the rebuild; the loop at the end checks that each row afterwards is
    // one of them.
    std::vector<UIMailItemBind*> before;
    for (const auto& r : view->MailItems()) before.push_back(r.Get());
    Find(2).isDelected = true;
    view->RefreshMail();
    EXPECT_EQ(Listed(), (std::vector<int32_t>{6, 1, 3, 4}));
    EXPECT_EQ(B()->MailListRoot->ChildCount(), children) << "no row made or destroyed";
    for (const auto& r : view->MailItems()) EXPECT_NE(std::find(before.begin(), before.end(), r.Get()), before.end());
}

TEST_F(MailBoxTest, AnEmptyBoxShowsTheNoticeAndHidesTheBoxButtons) {
    // The only mail is unread and holds items, but being withdrawn it counts for nothing, so the
    // box is empty to the player.
    SetBox({Mail(5, 0, {{1, 10}}, false, kOlder, true)});
    Open();
    EXPECT_TRUE(Listed().empty());
    EXPECT_TRUE(Active(B()->NoMsgObj));
    EXPECT_FALSE(ShownByGroup(B()->DelectReadBtn.Get()));
    EXPECT_FALSE(ShownByGroup(B()->GetAllAttachmentBtn.Get()));
}

TEST_F(MailBoxTest, OpeningAMailShowsItsVariantAndMarksItRead) {
    StandardBox();
    Open();
    Tap(1);  // pinned, items waiting
    EXPECT_TRUE(Active(B()->MailContent.Get()));
    EXPECT_TRUE(Active(B()->ContentText.Get()));
    EXPECT_FALSE(Active(B()->ContentNoAttachmentText.Get()));
    EXPECT_TRUE(Active(B()->HaveAttachmentBtnContainer));
    EXPECT_TRUE(Active(B()->GetAttachmentBtn.Get()));
    EXPECT_FALSE(Active(B()->GotAttachmentBtn.Get()));
    ASSERT_EQ(view->Attachments().size(), 1u);
    // The mask over a cell marks taken items, so it is off while they wait.
    EXPECT_FALSE(view->Attachments()[0]->IconMask->GetGameObject()->ActiveSelf());
    EXPECT_EQ(TextOf(view->Attachments()[0]->Count), "100");
    EXPECT_TRUE(Find(1).isRead);
    // Opening changed the read flag, so the box has to be marked for saving.
    EXPECT_TRUE(MailDataMgr::NeedSave());

    Tap(2);  // pinned without items: the confirm button instead of delete
    EXPECT_TRUE(Active(B()->ContentNoAttachmentText.Get()));
    EXPECT_TRUE(Active(B()->NormalBtnContainer));
    EXPECT_FALSE(Active(B()->AttachmentContainer));
    EXPECT_TRUE(Active(B()->ConfirmBtn.Get()));
    EXPECT_FALSE(Active(B()->OnlyDelectBtn.Get()));
    // The cell of mail 1 must not stay behind when a mail without items is opened.
    EXPECT_TRUE(view->Attachments().empty());

    Tap(4);  // no date: read by the row's tap
    EXPECT_TRUE(Find(4).isRead);
    EXPECT_TRUE(Active(B()->OnlyDelectBtn.Get()));
    EXPECT_EQ(TextOf(B()->ContentTime), G::R("永久"));

    view->CloseContentView();
    // The panel needs a moment to close, and the list is rebuilt only after that; checking the dot
    // at once would still find the old row.
    StepReal(0.3f);
    EXPECT_FALSE(Active(B()->MailContent.Get()));
    EXPECT_FALSE(Row(4)->RedDot->ActiveSelf()) << "the list is rebuilt after the panel closes";
}

TEST_F(MailBoxTest, TakingOneMailGrantsItsItemsAndMasksTheCells) {
    StandardBox();
    Open();
    // Item 2 is counted in Money and item 1 in Gold, so mail 3 with {2, 10} adds 10 here.
    const int64_t money = PlayerDataMgr::Money();
    Tap(3);
    view->GetAttachment();
    EXPECT_EQ(PlayerDataMgr::Money(), money + 10);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_TRUE(Find(3).isGot);
    EXPECT_TRUE(Active(B()->GotAttachmentBtn.Get()));
    EXPECT_FALSE(Active(B()->GetAttachmentBtn.Get()));
    ASSERT_EQ(view->Attachments().size(), 1u);
    EXPECT_TRUE(view->Attachments()[0]->IconMask->GetGameObject()->ActiveSelf());
    // The items are marked as taken, so a second call neither pays nor opens a window.
    view->GetAttachment();  // taken already
    EXPECT_EQ(rewards.size(), 1u);
    EXPECT_EQ(PlayerDataMgr::Money(), money + 10);
}

TEST_F(MailBoxTest, TakingAllGivesOneRewardWindowAndSkipsWithdrawnMails) {
    StandardBox();
    // Gives the unread mail without a date something to take, so the run covers pinned, plain and
    // undated mails.
    Find(4).attachment = {{1, 7}};
    Open();
    const int64_t gold = PlayerDataMgr::Gold();
    view->GetAllAttachment();
    ASSERT_EQ(rewards.size(), 1u) << "one window for mails 1, 3 and 4";
    // Items are not added up by kind: mails 1 and 4 both hold item 1 and still give a cell each.
    EXPECT_EQ(rewards[0].size(), 3u);
    // 100 from mail 1 and 7 from mail 4; the 10 of mail 3 go to Money, and the 999 of mail 5 are
    // left out.
    EXPECT_EQ(PlayerDataMgr::Gold(), gold + 107) << "mail 5 is withdrawn";
    for (int32_t id : {1, 3, 4}) {
        EXPECT_TRUE(Find(id).isGot) << id;
        EXPECT_TRUE(Find(id).isRead) << id;
    }
    EXPECT_FALSE(Find(5).isGot);

    // Cleared so that the check below can only see a mark set by the second call.
    MailDataMgr::_needSave = false;
    view->GetAllAttachment();  // nothing left
    EXPECT_EQ(tips, std::vector<std::string>{G::R("没有可领取的附件")});
    EXPECT_EQ(rewards.size(), 1u);
    EXPECT_TRUE(MailDataMgr::NeedSave()) << "saved and rebuilt all the same";
}

TEST_F(MailBoxTest, ItemsTheInventoryRefusesStayInTheMail) {
    // The negative count is what the inventory refuses. The good items, the 50 beside it and the
    // 10 of mail 2, show how far the refusal reaches.
    SetBox({Mail(1, 0, {{1, 50}, {2, -5}}, true, kOlder), Mail(2, 0, {{1, 10}}, true, kOlder)});
    Open();
    const int64_t gold = PlayerDataMgr::Gold();
    engine::LogCapture log;
    Tap(1);
    view->GetAttachment();
    EXPECT_FALSE(Find(1).isGot);
    EXPECT_TRUE(rewards.empty());
    EXPECT_TRUE(Active(B()->GetAttachmentBtn.Get()));
    // One refused entry stops the whole taking, so mail 2 keeps its items although they could be
    // granted alone.
    view->GetAllAttachment();  // the same refusal for the whole list
    EXPECT_FALSE(Find(1).isGot);
    EXPECT_FALSE(Find(2).isGot);
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(PlayerDataMgr::Gold(), gold);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "nothing taken"));
}

TEST_F(MailBoxTest, DeletingOneMailIsRefusedWhilePinnedOrHoldingItems) {
    StandardBox();
    Open();
    struct Case {
        int32_t id;
        const char* tip;  // null: deleted
    };
    // Mail 1 is pinned and holds items, and its tip shows that the pin is checked first. Mail 4
    // has neither, and the tap before the delete has already marked it read.
    for (const Case& c :
         {Case{1, "无法删除置顶邮件"}, Case{3, "您还未领取附件"}, Case{6, "无法删除置顶邮件"}, Case{4, nullptr}}) {
        tips.clear();
        Tap(c.id);
        view->DelectMail();
        if (c.tip) {
            EXPECT_EQ(tips, std::vector<std::string>{G::R(c.tip)}) << c.id;
            EXPECT_FALSE(Find(c.id).isDelected) << c.id;
        } else {
            EXPECT_TRUE(tips.empty());
            EXPECT_TRUE(Find(c.id).isDelected);
            EXPECT_FALSE(Active(B()->MailContent.Get()));
        }
    }
    EXPECT_EQ(Listed(), (std::vector<int32_t>{6, 1, 2, 3}));
}

TEST_F(MailBoxTest, DeletingAllReadMailsTellsWhatIsLeftAndDeletesTheFinishedOnes) {
    struct Case {
        std::vector<MailContent> box;
        const char* tip;  // null: the floating notice of the window
        std::vector<int32_t> left;
    };
    // In the first case mail 1 is read but still holds items, so it stays with a tip while mail 2
    // goes. In the second nothing can go, as mail 2 is pinned and mail 1 unread. In the third mail
    // 1 goes, and the unread items of mail 2 raise no tip, only the window's own notice.
    const std::vector<Case> cases = {
        // A read mail still holds items; the read one without items goes anyway.
        {{Mail(1, 0, {{1, 5}}, true, kOlder), Mail(2, 0, {}, true, kOlder), Mail(3, 0, {{1, 5}}, true, 0, true)},
         "您还有未领取的邮件",
         {1}},
        // Only unread mails (the withdrawn one with items does not count).
        {{Mail(1, 0, {}, false, kOlder), Mail(2, 1, {}, true, kOlder), Mail(3, 0, {{1, 5}}, true, 0, true)},
         "您还有未阅读的邮件",
         {2, 1}},
        {{Mail(1, 0, {}, true, kOlder), Mail(2, 0, {{1, 5}}, false, kOlder), Mail(3, 1, {}, true, kOlder)},
         nullptr,
         {3, 2}},
    };
    SetBox({});
    Open();
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        SetBox(cases[i].box);
        // The window is still open on the box of the case before, so it has to list the new one
        // first.
        view->InitMail({});
        tips.clear();
        dialogs.clear();
        view->DelectRead();
        EXPECT_EQ(dialogs, std::vector<std::string>{G::R("是否删除所有已读邮件？")});
        if (cases[i].tip) {
            EXPECT_EQ(tips, std::vector<std::string>{G::R(cases[i].tip)});
            EXPECT_FALSE(Active(B()->Tips.Get()));
        } else {
            EXPECT_TRUE(tips.empty());
            EXPECT_TRUE(Active(B()->Tips.Get()));
            // The notice takes itself away after about two seconds.
            StepReal(2.1f);
            EXPECT_FALSE(Active(B()->Tips.Get()));
        }
        EXPECT_EQ(Listed(), cases[i].left);
    }
    answerDialog = false;  // cancelled: nothing changes
    SetBox({Mail(1, 0, {}, true, kOlder)});
    view->InitMail({});
    view->DelectRead();
    EXPECT_FALSE(Find(1).isDelected);
}

TEST_F(MailBoxTest, DatesAreCalendarDaysOrPermanent) {
    // Zero and negative times both read as permanent, while 1 is already a date. Month and day
    // have no leading zeros, as in 2026/3/5.
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {0, G::R("永久")}, {-20, G::R("永久")}, {1, "1970/1/1"}, {kOlder, "2026/1/1"}, {1772668800, "2026/3/5"}};
    StandardBox();
    Open();
    for (const auto& [time, text] : cases) {
        MailContent m = Mail(9, 0, {}, false, time);
        // Called without opening a mail: it only needs the time and the text to write to.
        UIMailView::SetMailDate(m, B()->ContentTime.Get());
        EXPECT_EQ(TextOf(B()->ContentTime), text) << time;
    }
}

TEST_F(MailBoxTest, OnlyWebLinksOfAMailAreOpened) {
    StandardBox();
    Open();
    auto& opener = engine::Platform::StandIns().services;
    opener.Clear();
    engine::LogCapture log;
    // The first two are opened, which shows that the scheme is compared without regard to case.
    // Other schemes, and an address with no scheme at all, are not.
    for (const char* href : {"https://example.com/news", "HTTP://example.com", "myapp://join?key=1",
                             "javascript:alert(1)", "file:///etc/passwd", "example.com"})
        B()->ContentText->onHrefClick().Invoke(href);
    EXPECT_EQ(opener.Count("OpenUrl"), 2u);
    EXPECT_TRUE(log.Contains("OnHrefClick:https://example.com/news"));
    // The link is logged whether or not it is opened; the warning comes on top of that.
    EXPECT_TRUE(log.Contains("OnHrefClick:myapp://join?key=1"));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "not opened: myapp://join?key=1"));
}

TEST_F(MailBoxTest, TheMailButtonFetchesOnlyAfterTheFirstSyncAndShowsItsDot) {
    LocalGameServer server;
    server.InstallResponder();
    SetBox({Mail(7, 0, {}, true, kOlder)});
    UiFightView* page = ShowView<UiFightView>();
    ASSERT_NE(page, nullptr);
    UIMailBtnBind* button = page->MailBind.Get();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(server.MailAsks().empty()) << "no fetch before the first sync";

    TimeUtility::FirstSynced = true;
    // No frames are run after the event, so the request, its answer and the change of the box all
    // happen inside Send.
    GameEventCenter::Send("RefeshMail");
    ASSERT_EQ(server.MailAsks().size(), 1u);
    // A mail missing from the answer is kept and flagged, not removed, which is why Find still
    // reaches it.
    EXPECT_TRUE(Find(7).isDelected) << "not in the server's list: withdrawn";
    EXPECT_FALSE(Find(68000).isRead);
    EXPECT_EQ(Find(68000).attachment, (std::vector<std::vector<int32_t>>{{1, 200}, {2, 20}}));
    EXPECT_TRUE(button->RedDot->ActiveSelf());

    // Forgets the sounds played so far, so the count below belongs to this one press.
    uiSounds.ids.clear();
    Press(button->Btn);
    EXPECT_EQ(Count14(), 1);
    UIMailView* shown = nullptr;
    StepUntil([&] { return (shown = XUI_Manager::GetInstance<UIMailView>()) != nullptr; });
    ASSERT_NE(shown, nullptr);
    // The window was opened by the button and not by Open, so the fixture's pointer is set by
    // hand.
    view = shown;
    view->GetAllAttachment();  // every mail read and taken: the dot goes with the fetch it causes
    for (MailContent& m : MailDataMgr::Data()->mail) m.isRead = true;
    // The server lists mail 68000 again, but the box keeps its read and taken flags; otherwise the
    // dot would come back.
    GameEventCenter::Send("RefeshMail");
    EXPECT_FALSE(button->RedDot->ActiveSelf());
    server.SetMailAnswer("");  // a failed fetch leaves the box and still refreshes the dot
    // Made unread so that the dot has to change from off to on, which shows that it is refreshed
    // even when the answer is empty.
    Find(68000).isRead = false;
    GameEventCenter::Send("RefeshMail");
    EXPECT_TRUE(button->RedDot->ActiveSelf());
    EXPECT_FALSE(Find(68000).isDelected);
    LocalGameServer::UninstallResponder();
}

}  // namespace
