// The account commands against the local game server, the support uploads over HTTP,
// the account operations of the profile screen and the daily feedback limit.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "engine/text/Base64.h"
#include "engine/text/File.h"
#include "engine/text/Gzip.h"
#include "game/boot/FileUtility.h"
#include "game/config/TableDatabase.h"
#include "game/kernel/TimeUtility.h"
#include "game/missions/MissionDataMgr.h"
#include "game/platform/ApplicationUtility.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/EquipsSourceData.h"
#include "game/progress/MailDataMgr.h"
#include "game/storage/LocalStorage.h"
#include "game/storage/SaveDataMgr.h"
#include "game/storage/localserver/LocalGameServer.h"
#include "game/storage/tests/ProfileFixture.h"
#include "game/storage/tests/WebFixture.h"

namespace {

using storagetest::ProfileFixture;

// Runs the account operations against the in-memory server, or against scripted answers once a
// test calls Answer or Record. Each of those two replaces the responder that SetUp installed. The
// helpers rely on the responder calling back before Net::Rpc returns, so a test can check the
// outcome on the line after the call.
class AccountTest : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        EquipDataMgr::ResetForTesting();
        MailDataMgr::ResetForTesting();
        // Net is reset before the server is installed, so whatever the reset clears, the new
        // responder is still in place when the test starts.
        Net::Reset();
        server.InstallResponder();
        engine::Platform::StandIns().signIn.SignOut();
    }
    void TearDown() override {
        LocalGameServer::UninstallResponder();
        Net::Reset();
        engine::Platform::StandIns().signIn.SignOut();
        EquipDataMgr::ResetForTesting();
        MailDataMgr::ResetForTesting();
        ProfileFixture::TearDown();
    }

    // Every Net::Rpc answered with `text`; the fields of each call are kept.
    void Answer(bool ok, std::string text) {
        // `ok` and `text` are captured by copy because the responder outlives this call. The call
        // is recorded before its callback runs, so `sent` stays in sending order even when a
        // callback sends another command. A call without fields is kept as an empty list.
        Net::SetResponder([this, ok, text](const std::string& command, const std::optional<Net::FormParams>& p,
                                           Net::Callback callback) {
            sent.push_back({command, p ? *p : Net::FormParams{}});
            if (callback) callback(ok, text);
        });
    }
    // The fields of every call, passed on to the local server.
    void Record() {
        Net::SetResponder(
            [this](const std::string& command, const std::optional<Net::FormParams>& p, Net::Callback callback) {
                sent.push_back({command, p ? *p : Net::FormParams{}});
                // Goes straight to the server object rather than through its own responder, so the
                // account state is the same one the test reads through `server`, and a login made
                // before Record still counts.
                LocalGameServer::Answer a = server.Call(command, p ? *p : Net::FormParams{});
                if (callback) callback(a.ok, a.text);
            });
    }
    // Keeps the order and any duplicates, so comparing with a list checks the order in which the
    // fields are sent as well as their names.
    static std::vector<std::string> Keys(const Net::FormParams& fields) {
        std::vector<std::string> keys;
        for (const auto& [k, v] : fields) keys.push_back(k);
        return keys;
    }
    // The first match wins. A missing field and an empty one both give "", so tests that care
    // about presence check Keys too.
    static std::string Field(const Net::FormParams& fields, const std::string& key) {
        for (const auto& [k, v] : fields)
            if (k == key) return v;
        return {};
    }
    // An empty result means the callback never ran, which differs from false; comparing with true
    // fails for both. The callback writes to a local by reference, so this works only with a
    // responder that answers within the call.
    std::optional<bool> LoginAs(const std::string& name) {
        std::optional<bool> result;
        SaveDataMgr::Login(name, [&result](bool ok) { result = ok; });
        return result;
    }
    // Has the same limits as LoginAs. False does not prove that the server refused: an upload that
    // lacks a record calls back false without sending anything, so tests that need the difference
    // look at `sent`.
    std::optional<bool> UploadNow() {
        std::optional<bool> result;
        SaveDataMgr::Upload([&result](bool ok) { result = ok; });
        return result;
    }
    // A new account on the server and this device, with a save uploaded.
    void NewAccountWithSave(const std::string& name) {
        // The login has to come first, since an upload without a profile calls back false. A
        // failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
        ASSERT_EQ(LoginAs(name), true);
        ASSERT_EQ(UploadNow(), true);
    }
    static int32_t Count(const std::vector<std::string>& calls, const std::string& name) {
        return static_cast<int32_t>(std::count(calls.begin(), calls.end(), name));
    }

    // One entry per Net::Rpc. Neither Answer nor Record clears the list, so in tests that loop
    // over cases the current call is sent.back(), not sent[0].
    struct Sent {
        std::string command;
        Net::FormParams fields;
    };
    std::vector<Sent> sent;
    LocalGameServer server;
};

TEST_F(AccountTest, NewDeviceLoginMakesProfileEquipmentAndMailThenReportsLogin) {
    // Code 2 is the new-account answer, with the account id given as text: "123" has to become the
    // number 123 in Pid.
    Answer(true, "[2,\"123\"]");
    EXPECT_EQ(LoginAs("dev-1"), true);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].command, "login");
    EXPECT_EQ(Keys(sent[0].fields), (std::vector<std::string>{"name", "clientinfo"}));
    EXPECT_EQ(Field(sent[0].fields, "clientinfo"), ApplicationUtility::GetClientinfo());
    ASSERT_NE(PlayerDataMgr::Data(), nullptr);
    EXPECT_EQ(PlayerDataMgr::Data()->Pid, 123);
    EXPECT_EQ(PlayerDataMgr::Data()->Name, "dev-1");
    ASSERT_NE(EquipDataMgr::Data(), nullptr);
    ASSERT_NE(MailDataMgr::Data(), nullptr);
    EXPECT_FALSE(MailDataMgr::Data()->mail.empty()) << "the initial mails";
    ASSERT_EQ(SdkCalls().back(), "OnLoginSend");
    ASSERT_EQ(SDKUtils::Calls.back().args.size(), 3u);
    // any_cast throws unless the stored type matches exactly, so this also fixes the first report
    // argument as an int64_t.
    EXPECT_EQ(std::any_cast<int64_t>(SDKUtils::Calls.back().args[0]), PlayerDataMgr::Gold());
}

// Both generations of the equipment record damaged at start-up: the profile goes on, the
// equipment starts as a new player's (a gun to enter missions with), and the damaged files
// are set aside first, byte for byte; the profile and the mail stay where they are.
TEST_F(AccountTest, DamagedEquipmentStartsAsANewPlayersAndIsSetAside) {
    ASSERT_EQ(LoginAs("dev-9"), true);
    const int64_t pid = PlayerDataMgr::Pid();
    PlayerDataMgr::DoSaveData();
    EquipDataMgr::DoSaveData();
    MailDataMgr::DoSaveData();
    const std::string equip = LocalStorage::GetKeyPath(SaveDataMgr::DataNameEquip);
    const std::string lastGood = LocalStorage::GetLastGoodPath(SaveDataMgr::DataNameEquip);
    ASSERT_TRUE(engine::File::Exists(lastGood));
    // The two files get different bytes, so the comparison at the end would also notice if they
    // were set aside under each other's names.
    const engine::Bytes damaged{1, 2, 3}, damagedLastGood{4, 5};
    ASSERT_TRUE(engine::File::WriteAllBytes(equip, damaged));
    ASSERT_TRUE(engine::File::WriteAllBytes(lastGood, damagedLastGood));

    // Stands for a restart: the records in memory are dropped while the files stay, so whatever
    // PreloadGameData brings back has to come from disk.
    PlayerDataMgr::ResetForTesting();
    EquipDataMgr::ResetForTesting();
    MailDataMgr::ResetForTesting();
    LocalStorage::ResetForTesting();
    engine::LogCapture log;
    SaveDataMgr::PreloadGameData();
    ASSERT_NE(PlayerDataMgr::Data(), nullptr);
    EXPECT_EQ(PlayerDataMgr::Pid(), pid);
    ASSERT_NE(EquipDataMgr::Data(), nullptr);
    ASSERT_EQ(EquipDataMgr::Data()->BagEquipData.size(), 1u) << "a new player's gun";
    EXPECT_NE(MailDataMgr::Data(), nullptr);

    std::vector<std::filesystem::path> aside;
    // rfind with start position 0 can match only at the beginning, so this is a "starts with"
    // test. One entry is expected for two damaged files: both go into the same folder.
    for (const auto& entry : std::filesystem::directory_iterator(LocalStorage::StorageFolder()))
        if (entry.path().filename().string().rfind(LocalStorage::AsidePrefix, 0) == 0) aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    const auto bytes = [](const std::filesystem::path& path) {
        // A failed read becomes empty bytes, which equal neither damaged array, so a file missing
        // from the folder fails the comparison.
        engine::IoResult<engine::Bytes> r = engine::File::ReadAllBytes(path.string());
        return r.Ok() ? r.value : engine::Bytes{};
    };
    EXPECT_EQ(bytes(aside[0] / SaveDataMgr::DataNameEquip), damaged);
    EXPECT_EQ(bytes(aside[0] / (std::string(SaveDataMgr::DataNameEquip) + ".lastgood")), damagedLastGood);
    EXPECT_FALSE(std::filesystem::exists(aside[0] / SaveDataMgr::DataNamePlayer));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "the equipment record cannot be read"));

    // The new equipment is stored: the next start finds nothing damaged.
    EquipDataMgr::DoSaveData();
    EquipDataMgr::ResetForTesting();
    SaveDataMgr::PreloadGameData();
    ASSERT_NE(EquipDataMgr::Data(), nullptr);
    EXPECT_EQ(EquipDataMgr::Data()->BagEquipData.size(), 1u);
}

// Answers that cannot be read, and codes that need a profile there is none of: false,
// nothing changed, no login report.
TEST_F(AccountTest, UnreadableAnswersCallBackFalseAndChangeNothing) {
    // Decodes as Base64 and parses as JSON, but playerData is a number instead of an object, so
    // only the check of the save's shape can refuse it.
    const std::string notASave = engine::Base64Encode(std::string_view("{\"playerData\":1}"));
    // Each case fails for a different reason. The first has a perfectly good new-account text, so
    // only its `ok` flag can stop it. The others are empty, not JSON, not an array, without a
    // usable code, with an id that is no number, with broken Base64, or with a save of the wrong
    // shape. The last, code 3, fails because there is no profile to go on with.
    struct Case {
        bool ok;
        std::string text;
    } cases[] = {{false, "[2,\"1\"]"},
                 {true, ""},
                 {true, "not json"},
                 {true, "{\"a\":1}"},
                 {true, "[\"x\"]"},
                 {true, "[]"},
                 {true, "[2,\"abc\"]"},
                 {true, "[1,\"@@@ not base64\"]"},
                 {true, "[1,\"" + notASave + "\"]"},
                 {true, "[3]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Answer(c.ok, c.text);
        // Cleared for each case, so the check for no login report covers this login alone.
        SDKUtils::Calls.clear();
        EXPECT_EQ(LoginAs("dev-1"), false);
        EXPECT_EQ(PlayerDataMgr::Data(), nullptr);
        EXPECT_FALSE(LocalStorage::Contains(PlayerDataMgr::Key));
        EXPECT_TRUE(SDKUtils::Calls.empty());
    }
}

TEST_F(AccountTest, OtherCodeWithProfileChangesNothingAndReportsLogin) {
    PlayerDataMgr::CreatePlayerData(7, "dev-1");
    const std::string before = PlayerDataMgr::Data()->ToJson();
    // The same "[3]" fails on a device without a profile. Here a profile exists, so the login
    // succeeds, keeps it as it is and is still reported.
    Answer(true, "[3]");
    SDKUtils::Calls.clear();
    EXPECT_EQ(LoginAs("dev-1"), true);
    EXPECT_EQ(PlayerDataMgr::Data()->ToJson(), before);
    EXPECT_EQ(SdkCalls(), std::vector<std::string>{"OnLoginSend"});
}

TEST_F(AccountTest, UnreadableSaveLeavesLocalRecordsUnchanged) {
    NewAccountWithSave("dev-1");
    const std::string player = PlayerDataMgr::Data()->ToJson();
    const std::string equip = EquipDataMgr::Data()->ToJson();
    // The player part is an object, but the equipment part is null. The save must be refused as a
    // whole: taking over the player before looking at the equipment would leave records from two
    // different states.
    Answer(true, "[1,\"" + engine::Base64Encode(std::string_view("{\"playerData\":{},\"equipData\":null}")) + "\"]");
    EXPECT_EQ(LoginAs("dev-1"), false);
    EXPECT_EQ(PlayerDataMgr::Data()->ToJson(), player);
    EXPECT_EQ(EquipDataMgr::Data()->ToJson(), equip);
}

TEST_F(AccountTest, DownloadedSaveReplacesRecordsUnderTheLoginNameAndDropsTheFight) {
    NewAccountWithSave("gp_42");
    // The extra gold and the second upload make the server's save differ from a new player's. The
    // gold check after the download can then tell a restored profile from a freshly created one.
    PlayerDataMgr::AddGold(555, "test");
    ASSERT_EQ(UploadNow(), true);
    const int64_t gold = PlayerDataMgr::Gold();
    const std::string equip = EquipDataMgr::Data()->ToJson();

    // Another device: its own profile under another name, and a fight in progress.
    PlayerDataMgr::ResetForTesting();
    EquipDataMgr::ResetForTesting();
    MailDataMgr::ResetForTesting();
    // With memory and storage both emptied, the gold and equipment found after the login can only
    // have come from the server.
    LocalStorage::Clear();
    PlayerDataMgr::CreatePlayerData(9, "dev-2");
    MissionDataMgr::CreateMissionData(1, 1, 1);
    ASSERT_EQ(MissionDataMgr::Data().LastMissionId, 1);

    Record();
    // The server keeps the save under its account name; the login uses that name.
    ASSERT_EQ(LoginAs("gp_42"), true);
    EXPECT_EQ(PlayerDataMgr::Data()->Name, "gp_42");
    EXPECT_EQ(PlayerDataMgr::Gold(), gold);
    EXPECT_EQ(EquipDataMgr::Data()->ToJson(), equip);
    // The fight belonged to the profile that was replaced, so the mission id falls back from 1 to
    // 0.
    EXPECT_EQ(MissionDataMgr::Data().LastMissionId, 0);
    // All three records are on disk.
    for (const char* key : {SaveDataMgr::DataNamePlayer, SaveDataMgr::DataNameEquip, SaveDataMgr::DataNameMail})
        EXPECT_TRUE(LocalStorage::Contains(key)) << key;
    EXPECT_EQ(SdkCalls().back(), "OnLoginSend");
}

TEST_F(AccountTest, SaveIsSignedOverExactlyTheSentText) {
    Record();
    NewAccountWithSave("dev-1");
    // A copy, not a reference: later uploads append to `sent`, and a vector that grows may move
    // its elements.
    const Sent first = sent.back();
    ASSERT_EQ(first.command, "save");
    EXPECT_EQ(Keys(first.fields), (std::vector<std::string>{"name", "data", "sign"}));
    const std::string data = Field(first.fields, "data");
    EXPECT_EQ(Field(first.fields, "sign"), FileUtility::ComputeHash(data + SaveDataMgr::SignSalt));
    EXPECT_EQ(Field(first.fields, "sign").size(), 32u);
    // ordered_json keeps the members as they stand in the text. Plain nlohmann::json would sort
    // them by name and put equipData first, hiding the real order.
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(data);
    std::vector<std::string> members;
    for (const auto& [k, v] : j.items()) members.push_back(k);
    EXPECT_EQ(members, (std::vector<std::string>{"playerData", "equipData", "mailData"}));
    EXPECT_NE(SaveDataMgr::ServerData::FromJson(data, nullptr), nullptr);
    EXPECT_EQ(server.Accounts().at(0).save, data);

    PlayerDataMgr::AddGold(1, "test");
    ASSERT_EQ(UploadNow(), true);
    EXPECT_NE(Field(sent.back().fields, "data"), data);
    EXPECT_NE(Field(sent.back().fields, "sign"), Field(first.fields, "sign"));

    // The server refuses a text that does not match its sign.
    Net::FormParams forged = sent.back().fields;
    // Index 1 is "data", as the key check above shows. A trailing space leaves the JSON valid and
    // its content the same, so only the sign over the exact text can expose the change.
    forged[1].second += " ";
    EXPECT_FALSE(server.Call("save", forged).ok);
}

TEST_F(AccountTest, UploadNeedsEveryRecord) {
    Record();
    EXPECT_EQ(UploadNow(), false);  // no profile
    NewAccountWithSave("dev-1");
    const std::string kept = server.Accounts().at(0).save;
    EquipDataMgr::ResetForTesting();  // an equipment record that could not be read
    // The count is taken after the record is dropped, so an equal count shows that the upload
    // stopped before any call. Sending an incomplete save would have replaced the good one on the
    // server.
    const size_t calls = sent.size();
    EXPECT_EQ(UploadNow(), false);
    EXPECT_EQ(sent.size(), calls);
    EXPECT_EQ(server.Accounts().at(0).save, kept);
}

TEST_F(AccountTest, PlatAnswersAreRead) {
    PlayerDataMgr::CreatePlayerData(5, "dev-1");
    // Code 1 is accepted as a number or as text, and the fourth element sets the last flag: "0"
    // gives false, "1" gives true. Any other code comes back as text in the first string, so [3]
    // gives "3". A failed call and an unreadable answer both give the network message.
    struct Case {
        bool ok;
        std::string text;
        bool result;
        std::string a, b;
        bool hasBindDb;
    } cases[] = {{true, "[1,\"gp_9\",\"s1\",\"0\"]", true, "gp_9", "s1", false},
                 {true, "[\"1\",\"gp_9\",\"s1\",\"1\"]", true, "gp_9", "s1", true},
                 {true, "[3]", false, "3", "", false},
                 {false, "", false, "Network connection failed", "", false},
                 {true, "nonsense", false, "Network connection failed", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Answer(c.ok, c.text);
        std::optional<std::tuple<bool, std::string, std::string, bool>> got;
        SaveDataMgr::PlatLogin("uid-9", "gp", "tok", [&](bool ok, const std::string& a, const std::string& b, bool h) {
            got.emplace(ok, a, b, h);
        });
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, std::make_tuple(c.result, c.a, c.b, c.hasBindDb));
        EXPECT_EQ(Keys(sent.back().fields), (std::vector<std::string>{"name", "plat", "plat_uid", "id_token"}));
    }
}

// The server gives the account of a platform user only with the token of that user.
TEST_F(AccountTest, ServerChecksThePlatformToken) {
    ASSERT_EQ(LoginAs("dev-1"), true);
    auto plat = [](const std::string& uid, const std::string& token) {
        std::optional<std::tuple<bool, std::string, std::string, bool>> got;
        SaveDataMgr::PlatLogin(uid, "gp", token, [&](bool ok, const std::string& a, const std::string& b, bool h) {
            got.emplace(ok, a, b, h);
        });
        return got;
    };
    engine::SignInAccount account = engine::Platform::StandIns().signIn.account;
    EXPECT_EQ(std::get<1>(*plat(account.id, account.idToken)), "3");  // signed out
    engine::Platform::StandIns().signIn.Authenticate(true, nullptr);
    EXPECT_EQ(std::get<1>(*plat(account.id, "forged")), "3");
    EXPECT_EQ(std::get<1>(*plat("someone-else", account.idToken)), "3");
    EXPECT_EQ(std::get<1>(*plat(account.id, "")), "3");
    auto good = plat(account.id, account.idToken);
    ASSERT_TRUE(std::get<0>(*good));
    EXPECT_EQ(std::get<1>(*good), "gp_" + account.id);

    // With that sign the guest account takes the platform name.
    std::optional<std::pair<bool, std::string>> renamed;
    SaveDataMgr::Rename(std::get<1>(*good), std::get<2>(*good),
                        [&](bool ok, const std::string& t) { renamed.emplace(ok, t); });
    EXPECT_EQ(renamed, std::make_pair(true, std::string()));
    EXPECT_EQ(PlayerDataMgr::Data()->Name, "gp_" + account.id);
    // Still the first account: the guest's own entry was renamed, so its data stays with the
    // player.
    EXPECT_EQ(server.Accounts().at(0).name, "gp_" + account.id);
}

TEST_F(AccountTest, RenameAnswers) {
    PlayerDataMgr::CreatePlayerData(5, "dev-1");
    // The successful case has to come last because it changes the profile's name; the two failing
    // ones check that "dev-1" is still there.
    struct Case {
        bool ok;
        std::string text;
        bool result;
        std::string back;
        std::string name;
    } cases[] = {{true, "[2]", false, "2", "dev-1"},
                 {false, "", false, "Network connection failed", "dev-1"},
                 {true, "[1,\"gp_7\"]", true, "", "gp_7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Answer(c.ok, c.text);
        std::optional<std::pair<bool, std::string>> got;
        SaveDataMgr::Rename("gp_7", "sign", [&](bool ok, const std::string& t) { got.emplace(ok, t); });
        EXPECT_EQ(got, std::make_pair(c.result, c.back));
        EXPECT_EQ(PlayerDataMgr::Data()->Name, c.name);
        EXPECT_EQ(Keys(sent.back().fields), (std::vector<std::string>{"pid", "name", "newname", "sign"}));
        EXPECT_EQ(Field(sent.back().fields, "pid"), "5");
    }
}

TEST_F(AccountTest, BindRefusesAPlatformAccount) {
    // The scripted answer would let a rename succeed, so if the bind were sent after all, both
    // checks below would show it.
    Answer(true, "[1,\"gp_x\"]");
    PlayerDataMgr::CreatePlayerData(5, "gp_abc");
    PlayerDataMgr::PlatBind("gp", "gp_x", "sign");
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(PlayerDataMgr::Data()->Name, "gp_abc");
}

TEST_F(AccountTest, GuestNames) {
    EXPECT_TRUE(PlayerDataMgr::IsGuestName("0123456789abcdef0123456789abcdef"));
    // The platform prefix counts only at the very start: "xgp_1" contains "gp_" but is a guest
    // name, while a bare "gp_" with nothing after it is not.
    EXPECT_TRUE(PlayerDataMgr::IsGuestName("xgp_1"));
    EXPECT_FALSE(PlayerDataMgr::IsGuestName("dy_1"));
    EXPECT_FALSE(PlayerDataMgr::IsGuestName("gp_"));
}

// The sign-in answer goes through the SDK action; its token reaches "plat" and never the log.
TEST_F(AccountTest, BindCheckSendsTheSignInTokenAndLogsNoToken) {
    Record();
    ASSERT_EQ(LoginAs("dev-1"), true);
    engine::Platform::StandIns().signIn.Authenticate(true, nullptr);
    const engine::SignInAccount account = engine::Platform::StandIns().signIn.account;
    std::optional<std::tuple<bool, std::string, std::string>> bound;
    PlayerDataMgr::BindDBCheck("gp",
                               [&](bool has, const std::string& u, const std::string& s) { bound.emplace(has, u, s); });
    ASSERT_EQ(SDKUtils::Calls.back().prefix, "DoLoginGPGS");
    // BindDBCheck does not finish by itself: it hands a result action to the SDK call. The test
    // plays the SDK, takes that action out of the recorded arguments and calls it with code 0 and
    // the account as JSON, which then triggers the "plat" command.
    auto list = std::any_cast<std::vector<SdkResultAction>>(SDKUtils::Calls.back().args.at(0));
    SdkResultAction back = list.at(0);
    engine::LogCapture log;
    back(0, nlohmann::json{{"id", account.id}, {"userName", account.name}, {"idToken", account.idToken}}.dump());
    ASSERT_TRUE(bound);
    EXPECT_FALSE(std::get<0>(*bound));
    EXPECT_EQ(std::get<1>(*bound), "gp_" + account.id);
    EXPECT_FALSE(std::get<2>(*bound).empty());
    EXPECT_EQ(Field(sent.back().fields, "plat_uid"), account.id);
    EXPECT_EQ(Field(sent.back().fields, "id_token"), account.idToken);
    EXPECT_TRUE(log.Contains("Google登录返回:0"));
    EXPECT_FALSE(log.Contains(account.idToken));
}

TEST_F(AccountTest, FeedbackTenTimesAServerDay) {
    PlayerDataMgr::CreatePlayerData(5, "dev-1");
    TimeUtility::SetServerTimeStamp(1700000000);
    std::vector<bool> answers;
    // Eleven tries at one fixed server time: ten are allowed and the last is refused.
    for (int i = 0; i < 11; ++i) PlayerDataMgr::TrySendFeedback([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(std::count(answers.begin(), answers.end(), true), 10);
    EXPECT_FALSE(answers.back());
    EXPECT_TRUE(PlayerDataMgr::NeedSave());
    // Exactly 86400 seconds later is the next day at the same time, wherever the day boundary
    // lies. The counter must then read 1, not 11: it starts again and counts this try.
    TimeUtility::SetServerTimeStamp(1700000000 + 86400);
    PlayerDataMgr::TrySendFeedback([&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(answers.back());
    EXPECT_EQ(PlayerDataMgr::Data()->FeedbackData->feedbackDailyCount, 1);
    // The server time is shared by the whole process, so it is set back to the device's clock for
    // the tests that follow.
    TimeUtility::SetServerTimeStamp(static_cast<int32_t>(TimeUtility::GetCurrentSeconds()));
}

// ---- The support upload service, over HTTP ----

class SupportUploadTest : public storagetest::WebFixture {
protected:
    // Points the address table at the test server by serving system/http.tab from memory, while
    // other tables still come from the content folder. The player and equipment records are also
    // written to disk, because the uploads are compared with the stored files.
    void SetUp() override {
        const std::string table = "# test table\r\nid\tname__s\taddr\tlogaddr\tdata_upload\r\n1\tlocal\t" +
                                  http.Url("/config") + "\t" + http.Url("/log") + "\t" + http.Url("/upload") + "\r\n";
        TableSource::Reader content = TableSource::Folder("content");
        // Both captures are copies, since the reader stays in use after SetUp has returned.
        TableSource::SetReader([table, content](const std::string& path) -> std::optional<std::string> {
            if (path.ends_with("system/http.tab")) return table;
            return content(path);
        });
        // Tables loaded earlier would keep their old addresses; unloading them makes the next
        // access go through the new reader.
        TableDatabase::UnLoadAll();
        PlayerDataMgr::ResetForTesting();
        EquipDataMgr::ResetForTesting();
        PlayerDataMgr::CreatePlayerData(5, "dev-up");
        PlayerDataMgr::DoSaveData();
        EquipDataMgr::CreateEmptyData(4);
        EquipDataMgr::DoSaveData();
    }
    void TearDown() override {
        PlayerDataMgr::ResetForTesting();
        EquipDataMgr::ResetForTesting();
        // The reader goes back first and the tables are unloaded after it, so the next test cannot
        // pick up addresses of this test's server.
        TableSource::ResetReader();
        TableDatabase::UnLoadAll();
    }
    static std::vector<std::string> Names(const std::vector<LocalGameServer::Upload>& uploads) {
        std::vector<std::string> names;
        for (const LocalGameServer::Upload& u : uploads) names.push_back(u.fname);
        // Sorted, so that comparisons do not depend on which file reached the service first.
        std::sort(names.begin(), names.end());
        return names;
    }
    // What the service got, back in the stored file's plain form.
    static std::optional<engine::Bytes> Plain(const LocalGameServer::Upload& u) {
        // Undoes the two wrappings in reverse order, Base64 first and then gzip. Text that is not
        // Base64 gives nullopt, which never equals a file's bytes.
        std::optional<engine::Bytes> gz = engine::Base64Decode(u.data);
        if (!gz) return std::nullopt;
        return engine::GzipDecompress(*gz);
    }
    static engine::Bytes StoredPlain(const std::string& path) {
        return FileUtility::CopyTo(engine::File::ReadAllBytes(path).value);
    }
};

TEST_F(SupportUploadTest, CheckAnsweredNoUploadsNothing) {
    SaveDataMgr::TryUploadData();
    ASSERT_TRUE(StepUntil([&] { return game.UploadChecks() == 1; }));
    // Showing that nothing is sent needs time after the question was answered; without these
    // frames the check would pass before an upload could have arrived.
    StepFrames(40);
    EXPECT_TRUE(game.SupportUploads().empty());
}

TEST_F(SupportUploadTest, CheckAnsweredYesUploadsPlayerAndEquipmentFiles) {
    game.SetWantsUpload(true);
    engine::LogCapture log;
    SaveDataMgr::TryUploadData();
    ASSERT_TRUE(StepUntil([&] { return game.SupportUploads().size() == 2; }));
    const std::vector<LocalGameServer::Upload> uploads = game.SupportUploads();
    EXPECT_EQ(Names(uploads), (std::vector<std::string>{"DATA_EQUIP_02.zip", "DATA_PLAYER_01.zip"}));
    for (const LocalGameServer::Upload& u : uploads) {
        SCOPED_TRACE(u.fname);
        EXPECT_EQ(u.devid, ApplicationUtility::GetDeviceId());
        // Cuts the four characters of ".zip", so "DATA_EQUIP_02.zip" gives the key DATA_EQUIP_02,
        // whose stored file must match the upload.
        const std::string key = u.fname.substr(0, u.fname.size() - 4);
        EXPECT_EQ(Plain(u), StoredPlain(LocalStorage::GetKeyPath(key)));
    }
    EXPECT_TRUE(log.Contains("SaveServerData once for DATA_PLAYER_01"));
    EXPECT_TRUE(log.Contains("SaveServerData once for DATA_EQUIP_02"));
}

// A record file that cannot be read is skipped; the other one still goes.
TEST_F(SupportUploadTest, UnreadableFileIsSkipped) {
    ASSERT_TRUE(engine::File::Delete(LocalStorage::GetKeyPath(EquipDataMgr::Key)).Ok());
    game.SetWantsUpload(true);
    SaveDataMgr::TryUploadData();
    ASSERT_TRUE(StepUntil([&] { return game.SupportUploads().size() == 1; }));
    // Lets a second, unwanted upload arrive before the list is checked.
    StepFrames(40);
    EXPECT_EQ(Names(game.SupportUploads()), std::vector<std::string>{"DATA_PLAYER_01.zip"});
}

TEST_F(SupportUploadTest, ErrorCopiesGoOnceAndAreDeletedOnlyAfterSuccess) {
    ASSERT_TRUE(LocalStorage::MarkErrorData(PlayerDataMgr::Key));
    const std::string copy = LocalStorage::GetErrKeyPath(PlayerDataMgr::Key);
    // Read now, because the copy is deleted once its upload succeeds and there would be nothing
    // left to compare with.
    const engine::Bytes plain = StoredPlain(copy);

    // With the connection dropped the upload fails, and the copy has to stay on disk so that the
    // next UploadErrors call can send it again.
    game.SetOutage(LocalGameServer::Outage::Down);
    SaveDataMgr::UploadErrors();
    StepFrames(80);
    EXPECT_TRUE(engine::File::Exists(copy));

    game.SetOutage(LocalGameServer::Outage::None);
    SaveDataMgr::UploadErrors();
    ASSERT_TRUE(StepUntil([&] { return !engine::File::Exists(copy); }));
    const std::vector<LocalGameServer::Upload> uploads = game.SupportUploads();
    ASSERT_EQ(uploads.size(), 1u);  // no error copy of the equipment record
    EXPECT_EQ(uploads[0].fname, "Err_DATA_PLAYER_01.zip");
    EXPECT_EQ(Plain(uploads[0]), plain);
}

}  // namespace
