// The mail box: its storage, the initial mails, room in a full box, the server fetch and
// the merge of a fetched list.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "game/config/GuideDeploy.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/TimeUtility.h"
#include "game/platform/ApplicationUtility.h"
#include "game/progress/MailDataMgr.h"
#include "game/progress/tests/InventoryTestSupport.h"
#include "game/storage/LocalStorage.h"
#include "game/storage/Net.h"

namespace {

// Kept at file level because the listener is a plain function that cannot capture the fixture;
// SetUp sets it back to 0 for each test.
int refreshes = 0;
void OnRefresh(const EventArg&) { ++refreshes; }

// The title follows from the id ("t12" for 12), so a merge that replaces it is easy to see. The
// content stays at its default.
MailContent Mail(int32_t id, int32_t setTop = 0, int32_t time = 0, bool read = false, bool got = false,
                 bool deleted = false, MailDataMgr::Pairs attachment = {}) {
    MailContent m;
    m.id = id;
    m.setTop = setTop;
    m.time = time;
    m.isRead = read;
    m.isGot = got;
    m.isDelected = deleted;
    m.attachment = std::move(attachment);
    m.title = "t" + std::to_string(id);
    return m;
}

// Keeps the list's order and includes mails marked deleted, so it shows what the box stores rather
// than what a player would see.
std::vector<int32_t> Ids(const std::vector<MailContent>& list) {
    std::vector<int32_t> ids;
    for (const MailContent& m : list) ids.push_back(m.id);
    return ids;
}

// Adds the mail manager, the clock's sync flag, the refresh event and a scripted network to the
// inventory fixture. Tests either let the manager build its own box or install one with Box.
class MailTest : public inventorytest::InventoryFixture {
protected:
    void SetUp() override {
        InventoryFixture::SetUp();
        MailDataMgr::ResetForTesting();
        // Fetching is held back until the first sync, so a test that wants a request sent must set
        // this to true itself.
        TimeUtility::FirstSynced = false;
        refreshes = 0;
        GameEventCenter::AddListener("RefeshMail", OnRefresh);
    }
    void TearDown() override {
        GameEventCenter::RemoveListener("RefeshMail", OnRefresh);
        // The responder captures this fixture, so it is removed before the fixture is destroyed.
        Net::Reset();
        TimeUtility::FirstSynced = false;
        MailDataMgr::ResetForTesting();
        InventoryFixture::TearDown();
    }
    // An empty box holding exactly these mails.
    static MailData* Box(std::vector<MailContent> mails) {
        // Replaces the box without going through storage or the initial mails, and leaves the save
        // flag as it was. The manager owns the result, so pointers and references into an earlier
        // box become invalid.
        MailDataMgr::_data = std::make_unique<MailData>();
        MailDataMgr::_data->mail = std::move(mails);
        return MailDataMgr::_data.get();
    }
    // Ids run from 1 and times from 1001, so the highest id is also the latest mail. Each has an
    // uncollected attachment, which keeps it from counting as finished even when read.
    static std::vector<MailContent> Many(int32_t count, bool read) {
        std::vector<MailContent> list;
        for (int32_t i = 1; i <= count; ++i) list.push_back(Mail(i, 0, 1000 + i, read, false, false, {{1, 5}}));
        return list;
    }
    // Expected times go through the device's own time zone, so the tests hold wherever they are
    // run.
    static int32_t Local(int year, int month, int day, int hour, int minute) {
        return TimeUtility::LocalDateTimeToServerTimestamp(engine::DateTime(year, month, day, hour, minute, 0));
    }
    // Answers "mail" with reply and keeps the fields sent.
    void Answer(std::string reply) {
        // An empty reply is reported as a failed request. The callback runs inside the send, which
        // lets Fetch look at the result as soon as GetMail returns. Commands pile up over a test,
        // while sent holds only the latest fields.
        Net::SetResponder([this, reply](const std::string& command, const std::optional<Net::FormParams>& params,
                                        Net::Callback callback) {
            commands.push_back(command);
            if (params) sent = *params;
            callback(!reply.empty(), reply);
        });
    }
    // Fetches into a fresh list; the list called back (null for none).
    std::shared_ptr<MailData> Fetch() {
        std::shared_ptr<MailData> result;
        // Separates a callback that delivered null from one that never came; both would leave
        // result null.
        bool called = false;
        MailDataMgr::GetMail(std::make_shared<MailData>(), [&](std::shared_ptr<MailData> d) {
            called = true;
            result = std::move(d);
        });
        EXPECT_TRUE(called);
        return result;
    }

    std::vector<std::string> commands;
    Net::FormParams sent;
};

TEST_F(MailTest, ANewBoxHoldsTheInitialMailsWithTheirLocalTimes) {
    engine::LogCapture log;
    MailData* box = MailDataMgr::Data();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(Ids(box->mail), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(box->mail[1].title, "Starter Supplies");
    EXPECT_EQ(box->mail[1].attachment, (MailDataMgr::Pairs{{1, 500}, {2, 50}}));
    EXPECT_TRUE(box->mail[2].attachment.empty());
    EXPECT_EQ(box->mail[1].time, Local(2026, 1, 1, 0, 0));
    EXPECT_EQ(box->mail[0].time, Local(2026, 1, 1, 0, 0));
    EXPECT_FALSE(log.Contains("unreadable time"));
    // Building the initial mails already asks for a save, so a new box reaches storage without any
    // change by the player.
    EXPECT_TRUE(MailDataMgr::NeedSave());
    EXPECT_EQ(box->LastGetMailTime, 0);
}

TEST_F(MailTest, RecordTimesAndAttachments) {
    InitMailDeploy r;
    r.id = 4;
    r.time = "2021/3/5 18:30";
    // The first entry of an item wins: item 1 keeps its 10 and the later 99 is dropped.
    r.attachment = {{1, 10}, {}, {424242, 1}, {2, 3}, {1, 99}};
    // Starts as read and collected to show that SetData clears both marks.
    MailContent m = Mail(0, 0, 0, true, true);
    engine::LogCapture log;
    MailDataMgr::SetData(m, r);
    // 18:30:00 on 5 March 2021 on the device's clock.
    EXPECT_EQ(m.time, Local(2021, 3, 5, 18, 30));
    // Checks the conversion against a fixed number: 1614969000 is 18:30 UTC on that day, so a
    // device at UTC+8 expects 28800 less, 1614940200.
    EXPECT_EQ(Local(2021, 3, 5, 18, 30), 1614969000 - TimeUtility::TimeZoneHour() * 3600);
    EXPECT_FALSE(m.isRead || m.isGot);
    EXPECT_EQ(m.attachment, (MailDataMgr::Pairs{{1, 10}, {2, 3}})) << "null, unknown and repeated items dropped";
    EXPECT_TRUE(log.Contains("要显示的奖励ID，配置表不存在,itemId:424242"));

    // Covers missing parts, wrong separators, letters among the digits, and dates that do not
    // exist, such as month 13 and 30 February.
    for (const char* bad : {"", "2021/3/5", "2021/3/5 18", "2021-03-05 18:30", "2021/13/5 18:30", "2021/3/x 18:30",
                            "2021/3/5 18:3a", "2021/2/30 1:00"}) {
        r.time = bad;
        // A non-zero start shows that a bad time is set to 0 and not merely left alone.
        m.time = 7;
        MailDataMgr::SetData(m, r);
        EXPECT_EQ(m.time, 0) << bad;
    }
}

TEST_F(MailTest, TheBoxIsStoredAtMostOncePerSecondAndAnUnreadableOneIsReplaced) {
    MailDataMgr::Data();
    StepSeconds(1.1);
    engine::LogCapture log;
    MailDataMgr::Update();
    EXPECT_FALSE(MailDataMgr::NeedSave());
    EXPECT_TRUE(log.Contains("SaveMailData!"));
    // Only asks for a save; the write is left to Update, which holds it back until a second has
    // passed since the last one. Here the tries come 0.5 and then about 1.1 seconds after it.
    MailDataMgr::SaveMailData();
    StepSeconds(0.5);
    MailDataMgr::Update();
    EXPECT_TRUE(MailDataMgr::NeedSave()) << "within the second of the last write";
    StepSeconds(0.6);
    MailDataMgr::Update();
    EXPECT_FALSE(MailDataMgr::NeedSave());
    MailDataMgr::Data()->mail[0].isRead = true;
    MailDataMgr::Data(*MailDataMgr::Data());  // written at once

    // Dropping the copy in memory makes the next Data() read storage, so the isRead mark below can
    // only come from the immediate write.
    MailDataMgr::ResetForTesting();
    ASSERT_EQ(Ids(MailDataMgr::Data()->mail), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_TRUE(MailDataMgr::Data()->mail[0].isRead);
    EXPECT_FALSE(MailDataMgr::NeedSave());

    // Valid JSON whose mail field has the wrong type. The box is rebuilt, and a file is left at
    // the error path for the key.
    ASSERT_TRUE(LocalStorage::Write(MailDataMgr::Key, std::string("{\"mail\":7}")));
    MailDataMgr::ResetForTesting();
    EXPECT_FALSE(MailDataMgr::Data()->mail[0].isRead) << "a new box with the initial mails";
    EXPECT_TRUE(log.Contains("LoadMailData"));
    EXPECT_TRUE(std::filesystem::exists(LocalStorage::GetErrKeyPath(MailDataMgr::Key)));
}

TEST_F(MailTest, AFullBoxGivesUpItsFirstFinishedMailInDisplayOrder) {
    // One below the limit of 50, so there is room without deleting anything.
    Box(Many(49, false));
    EXPECT_TRUE(MailDataMgr::CanAddMail());
    EXPECT_EQ(MailDataMgr::GetUnDeleteMail().size(), 49u);

    std::vector<MailContent> list = Many(50, false);
    // The list has 51 entries but 50 that count. Mail 60 would be finished, yet it is already
    // deleted and cannot give up its place again.
    list.push_back(Mail(60, 0, 9, true, false, true));  // deleted mails do not count
    Box(list);
    EXPECT_FALSE(MailDataMgr::CanAddMail()) << "nothing finished";

    // A mail can go when it is unpinned, read, and has nothing left to collect. Mails 5 and 10
    // both qualify; 10 goes because its time 800 puts it ahead of 500 in display order.
    list = Many(50, false);
    list[4] = Mail(5, 0, 500, true, false, false, {});          // read, nothing attached
    list[9] = Mail(10, 0, 800, true, true, false, {{1, 1}});    // read and collected, later: first
    list[19] = Mail(20, 1, 900, true, true, false, {});         // pinned: kept
    list[29] = Mail(30, 0, 950, true, false, false, {{1, 1}});  // not collected: kept
    MailData* box = Box(list);
    // This query changes the box: when full, it sorts the mails and marks one deleted. The entry
    // stays in the list, so its size does not shrink.
    EXPECT_TRUE(MailDataMgr::CanAddMail());
    EXPECT_EQ(box->mail.front().id, 50) << "sorted in place";
    EXPECT_EQ(box->mail.back().id, 20);
    for (const MailContent& m : box->mail) EXPECT_EQ(m.isDelected, m.id == 10) << m.id;
}

TEST_F(MailTest, IdsAndOrder) {
    struct Case {
        std::vector<int32_t> ids;
        int32_t max, next;
    };
    // The largest mail id looks only at the low range and leaves out 99999 itself, so {3, 99999,
    // 12} gives 12. The next id is one above the largest of all ids, but at least 100000.
    for (const Case& c : {Case{{}, 0, 100000}, Case{{3, 99999, 12}, 12, 100000}, Case{{100000, 100007, 7}, 7, 100008},
                          Case{{1000001, 100002}, 0, 1000002}}) {
        std::vector<MailContent> list;
        // The mails are all deleted ones, which shows that a deleted mail still holds its id and
        // the id is not given out again.
        for (int32_t id : c.ids) list.push_back(Mail(id, 0, 0, false, false, true));
        Box(list);
        EXPECT_EQ(MailDataMgr::GetMaxMailId(), c.max);
        EXPECT_EQ(MailDataMgr::GetNextMaxId(), c.next);
    }
    // A negative result puts the first argument ahead of the second. Pinning is compared before
    // time, and time before id.
    EXPECT_LT(MailDataMgr::SortMail(Mail(1, 0, 5), Mail(2, 1, 9)), 0) << "unpinned first";
    EXPECT_LT(MailDataMgr::SortMail(Mail(1, 0, 9), Mail(2, 0, 5)), 0) << "later first";
    EXPECT_GT(MailDataMgr::SortMail(Mail(1, 0, 5), Mail(2, 0, 5)), 0) << "larger id first";
    EXPECT_EQ(MailDataMgr::SortMail(Mail(2, 0, 5), Mail(2, 0, 5)), 0);

    TimeUtility::SetServerTimeStamp(2000);
    EXPECT_TRUE(MailDataMgr::IsOvertime(1999));
    // A time equal to the server clock is not yet over; it has to lie in the past.
    EXPECT_FALSE(MailDataMgr::IsOvertime(TimeUtility::ServerTimeStamp()));
}

TEST_F(MailTest, DeviceMailsTakeTheNextIdAndAnnounceThemselves) {
    Box({Mail(3), Mail(100004)});
    TimeUtility::SetServerTimeStamp(5000);
    MailDataMgr::SendMail("hi", "body", {{2, 8}, {999999, 1}});
    ASSERT_EQ(Ids(MailDataMgr::Data()->mail), (std::vector<int32_t>{3, 100004, 100005}));
    // This reference points into the box that the Box call further down replaces, so it is used
    // only before that.
    const MailContent& m = MailDataMgr::Data()->mail.back();
    EXPECT_EQ(m.attachment, (MailDataMgr::Pairs{{2, 8}}));
    EXPECT_EQ(m.time, TimeUtility::ServerTimeStamp());
    EXPECT_FALSE(m.isRead || m.isGot || m.isDelected || m.setTop);
    EXPECT_EQ(refreshes, 1);

    // None of the 50 mails is finished, so no room can be made and the new mail is dropped.
    Box(Many(50, false));
    MailDataMgr::SendMail("full", "", {});
    EXPECT_EQ(MailDataMgr::Data()->mail.size(), 50u);
    EXPECT_EQ(refreshes, 2) << "sent also when the mail could not be added";
    EXPECT_TRUE(MailDataMgr::NeedSave());
}

TEST_F(MailTest, TheFetchWaitsForTheFirstSyncThenReadsTheMarkAndTheMailsInOrder) {
    Box({Mail(3)});
    MailDataMgr::Data()->LastGetMailTime = 41;
    // A reply is the new mark, a comma, and an object of mails keyed by id. Mail 12 stands before
    // 4 to show that the order is kept, not sorted by id.
    Answer(R"(77,{"12":{"id":12,"title":"b","content":"c","attachment":[[2,5]],"setTop":0,"time":"2026/2/1 9:05"},)"
           R"("4":{"id":4,"title":"a","content":"","attachment":[],"setTop":1,"time":"bad"}})");
    EXPECT_EQ(Fetch(), nullptr);
    EXPECT_TRUE(commands.empty()) << "nothing sent before the first sync";

    TimeUtility::FirstSynced = true;
    std::shared_ptr<MailData> got = Fetch();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(commands, std::vector<std::string>{"mail"});
    // The stored mark 41 goes out as "m"; the 77 of the reply takes its place for the next fetch.
    EXPECT_EQ(sent, (Net::FormParams{{"m", "41"}, {"device_id", ApplicationUtility::GetDeviceId()}}));
    ASSERT_EQ(Ids(got->mail), (std::vector<int32_t>{12, 4})) << "in the reply's order";
    EXPECT_EQ(got->mail[0].time, Local(2026, 2, 1, 9, 5));
    EXPECT_EQ(got->mail[0].attachment, (MailDataMgr::Pairs{{2, 5}}));
    EXPECT_EQ(got->mail[1].setTop, 1);
    // An unreadable time does not cost the mail; it is kept with time 0.
    EXPECT_EQ(got->mail[1].time, 0);
    EXPECT_EQ(MailDataMgr::Data()->LastGetMailTime, 77);
    EXPECT_TRUE(MailDataMgr::NeedSave());
    EXPECT_EQ(Ids(MailDataMgr::Data()->mail), std::vector<int32_t>{3}) << "the box itself is merged later";

    // Empty, without a comma, a mark that is no number, a body that is no object: empty.
    for (const char* reply : {"", "12", "x1,{}", "5,", "5,[1]", "5,{bad"}) {
        // Mark and flag are put back before each reply, so a bad one that moved either would show.
        MailDataMgr::Data()->LastGetMailTime = 77;
        MailDataMgr::_needSave = false;
        Answer(reply);
        EXPECT_EQ(Fetch(), nullptr) << reply;
        EXPECT_EQ(MailDataMgr::Data()->LastGetMailTime, 77) << reply;
        EXPECT_FALSE(MailDataMgr::NeedSave()) << reply;
    }
}

TEST_F(MailTest, AFetchIntoAFullBoxMakesRoomInTheBox) {
    std::vector<MailContent> list = Many(50, false);
    // The only finished mail of the fifty, and so the only one that can make room.
    list[0] = Mail(1, 0, 1, true, true, false, {});
    Box(list);
    TimeUtility::FirstSynced = true;
    Answer(R"(9,{"70":{"id":70,"title":"x","content":"","attachment":[],"setTop":0,"time":"2026/1/2 0:00"},)"
           R"("71":{"id":71,"title":"y","content":"","attachment":[],"setTop":0,"time":"2026/1/2 0:00"}})");
    std::shared_ptr<MailData> got = Fetch();
    ASSERT_NE(got, nullptr);
    // The room is made in the box, which the fetched mails join only at the merge.
    EXPECT_EQ(Ids(got->mail), (std::vector<int32_t>{70, 71}));
    // Two mails arrive but one is deleted: with 49 left that count, a further check finds room
    // without deleting more.
    for (const MailContent& m : MailDataMgr::Data()->mail) EXPECT_EQ(m.isDelected, m.id == 1) << m.id;
}

TEST_F(MailTest, TheMergeFollowsTheServersList) {
    struct Case {
        const char* what;
        std::vector<MailContent> local;
        std::vector<MailContent> fetched;
        std::vector<int32_t> ids;      // the box's ids after the merge
        std::vector<int32_t> deleted;  // the deleted among them
    };
    const MailContent pinned = Mail(8, 2, 0, false, false, false);
    // The id decides how a mail is merged: in these cases small ids are server mails, 100001 is a
    // device mail, and 1000005 and 1000006 are official ones. A server mail not yet in the box is
    // added only above the box's largest such id: with 9 held, 11 joins and 7 does not.
    const std::vector<Case> cases = {
        {"a server mail gone from the list is deleted; a device mail stays",
         {Mail(12), Mail(100001)},
         {},
         {12, 100001},
         {12}},
        {"a pinned mail no longer pinned is unpinned and deleted",
         {pinned, Mail(9)},
         {Mail(8, 0), Mail(9)},
         {8, 9},
         {8}},
        {"a pinned mail still pinned stays", {pinned}, {Mail(8, 1)}, {8}, {}},
        {"an official mail is updated by id", {Mail(1000005, 0, 3)}, {Mail(1000005, 4)}, {1000005}, {}},
        {"a new official mail is added", {Mail(9)}, {Mail(9), Mail(1000006)}, {9, 1000006}, {}},
        {"a mail above the largest id is added", {Mail(9)}, {Mail(9), Mail(11)}, {9, 11}, {}},
        {"a mail below the largest id and not in the box is not added", {Mail(9)}, {Mail(9), Mail(7)}, {9}, {}},
        {"the marks of a known mail stay", {Mail(9, 0, 5, true, true)}, {Mail(9, 0, 77)}, {9}, {}},
    };
    for (const Case& c : cases) {
        MailData* box = Box(c.local);
        MailData fetched;
        fetched.mail = c.fetched;
        for (MailContent& f : fetched.mail) f.title = "new";
        // Cleared first because the merge itself must not ask for a save; that is left to its
        // caller.
        MailDataMgr::_needSave = false;
        MailDataMgr::CompareMailList(box, &fetched);
        EXPECT_EQ(Ids(box->mail), c.ids) << c.what;
        std::vector<int32_t> deleted;
        for (const MailContent& m : box->mail)
            if (m.isDelected) deleted.push_back(m.id);
        EXPECT_EQ(deleted, c.deleted) << c.what;
        EXPECT_FALSE(MailDataMgr::NeedSave()) << c.what;
    }

    // An update takes over title, content and pinning only. The marks, the time and the attachment
    // stay as the box has them, so a collected mail does not become collectable again.
    MailData* box = Box({Mail(1000005, 0, 3, true, true, false, {{1, 1}})});
    MailData fetched;
    fetched.mail = {Mail(1000005, 4, 99, false, false, false, {{2, 2}})};
    fetched.mail[0].title = "new";
    fetched.mail[0].content = "body";
    MailDataMgr::CompareMailList(box, &fetched);
    const MailContent& m = box->mail[0];
    EXPECT_EQ(m.title, "new");
    EXPECT_EQ(m.content, "body");
    EXPECT_EQ(m.setTop, 4);
    EXPECT_TRUE(m.isRead && m.isGot);
    EXPECT_EQ(m.time, 3);
    EXPECT_EQ(m.attachment, (MailDataMgr::Pairs{{1, 1}}));
    // A null list, as a failed fetch delivers, changes nothing, unlike an empty list, which
    // deletes server mails.
    MailDataMgr::CompareMailList(box, nullptr);
    EXPECT_EQ(box->mail.size(), 1u);
}

TEST_F(MailTest, AnEmptyFetchDeletesEveryServerMailOfTheBox) {
    Box({Mail(1), Mail(99999), Mail(100001), Mail(1000002)});
    TimeUtility::FirstSynced = true;
    // An empty object is a valid reply with no mails, so the fetch yields a list and the mark
    // moves to 5; a bare "5," would yield null.
    Answer("5,{}");
    std::shared_ptr<MailData> got = Fetch();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(MailDataMgr::Data()->LastGetMailTime, 5);
    MailDataMgr::CompareMailList(MailDataMgr::Data(), got.get());
    std::vector<int32_t> deleted;
    for (const MailContent& m : MailDataMgr::Data()->mail)
        if (m.isDelected) deleted.push_back(m.id);
    // Ids up to 99999 follow the server's list. The device mail 100001 and the official mail
    // 1000002 outlive an empty one.
    EXPECT_EQ(deleted, (std::vector<int32_t>{1, 99999}));
}

}  // namespace
