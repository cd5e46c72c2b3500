// The start screen: when the entry starts, the account check before it (a new device logs in
// and may retry, a saved one uploads without waiting), the server name and the developer's
// table override.

#include <optional>

#include "engine/script/testing/ScopedPatch.h"
#include "game/boot/GameWorld.h"
#include "game/config/TableDatabase.h"
#include "game/platform/Platform.h"
#include "game/platform/RechargeMgr.h"
#include "game/storage/HttpConfig.h"
#include "game/storage/LocalStorage.h"
#include "game/storage/localserver/LocalGameServer.h"
#include "game/ui/framework/UIDialog.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/maincity/UIStartGame.h"
#include "game/ui/maincity/tests/MainCityFixture.h"

namespace {

// Runs the start screen against an in-process server; entering the city is replaced by a counter,
// so a case can tell how often and when the entry happened.
class StartScreenTest : public MainCityTest {
protected:
    void SetUp() override {
        MainCityTest::SetUp();
        GameWorld::DebugSceneName.clear();
        HttpConfig::ResetForTests();
        LocalStorage::Write("device_id", std::string("city-device"));
        enterPatch = std::make_unique<CityPatch>("GamePlayer.FirstEnterMainCity", [this](hp::Call&) { ++entries; });
        prePatch = std::make_unique<CityPatch>("GamePlayer.PreEnterGame", [](hp::Call&) {});
        Net::SetResponder(
            [this](const std::string& command, const std::optional<Net::FormParams>& params, Net::Callback callback) {
                // The command is noted before the down check, so failed attempts count too. While
                // down, the refusal comes back inside the request, with no frame between.
                calls.push_back(command);
                if (down) return callback(false, "");
                LocalGameServer::Answer a = server.Call(command, params.value_or(Net::FormParams{}));
                callback(a.ok, a.text);
            });
    }
    void TearDown() override {
        // The patches go first, since the entry one holds a pointer to this object.
        enterPatch.reset();
        prePatch.reset();
        GameWorld::DebugSceneName.clear();
        HttpConfig::ResetForTests();
        MainCityTest::TearDown();
    }
    UIStartGame* ShowScreen() {
        UIStartGame::Show([] {});
        StepUntil([] { return UIStartGame::Showing() != nullptr; });
        return UIStartGame::Showing();
    }
    int RegisterCalls() {
        int n = 0;
        // The comparison adds 1 or 0; the base SetUp empties the call list, so the count covers
        // one test.
        for (const SDKUtils::Call& c : SDKUtils::Calls) n += c.prefix == "RegisterUser";
        return n;
    }

    LocalGameServer server;
    bool down = false;
    std::vector<std::string> calls;
    int entries = 0;
    std::unique_ptr<CityPatch> enterPatch, prePatch;
};

TEST_F(StartScreenTest, ATapDuringTheWaitEntersOnceAndTheTimerThenDoesNothing) {
    NewProfile(5, "saved");
    UIStartGame* screen = ShowScreen();
    ASSERT_TRUE(screen && screen->Bind());
    EXPECT_FALSE(screen->Bind()->DebugButtons->ActiveSelf()) << "not a debug build";
    StepReal(0.5f);
    EXPECT_EQ(entries, 0);
    Press(screen->Bind()->BtnBg);
    EXPECT_EQ(entries, 1);
    // 0.5 + 2.5 = 3 s passes the two-second mark, so a timer still alive would raise the count to
    // 2.
    StepReal(2.5f);
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(UIStartGame::Showing(), nullptr) << "closed and destroyed";
    EXPECT_EQ(Count(calls, "save"), 1) << "the save is uploaded";
}

TEST_F(StartScreenTest, WithoutATapTheScreenEntersAfterTwoSecondsOutsideADebugBuild) {
    NewProfile(5, "saved");
    ShowScreen();
    // 1.8 s and then 2.2 s in total bracket the two-second limit from both sides.
    StepReal(1.8f);
    EXPECT_EQ(entries, 0);
    StepReal(0.4f);
    EXPECT_EQ(entries, 1);
}

// The developer group and each of its buttons (marked for debug builds) stay hidden in a
// release build, and show there when the developer buttons are asked for (--debug-ui).
TEST_F(StartScreenTest, TheDeveloperButtonsHideInAReleaseBuild) {
    for (bool force : {false, true}) {
        SCOPED_TRACE(force ? "shown on request" : "a release build");
        Dbg::isDebugBuild = false;
        ::Platform::ForceShowDebugButton = force;
        // The loop opens the screen twice in one test, so views of the first pass are removed
        // before the second.
        XUI_Manager::RemoveAllInstance();
        NewProfile(5, "saved");
        UIStartGame* screen = ShowScreen();
        ASSERT_TRUE(screen && screen->Bind()->DebugButtons);
        EXPECT_EQ(screen->Bind()->DebugButtons->ActiveSelf(), force);
        // The argument asks for inactive children too, because in the release pass the whole group
        // is hidden and its buttons must still be found.
        const auto buttons = screen->Bind()->DebugButtons->GetComponentsInChildren<XUI_Button>(true);
        ASSERT_EQ(buttons.size(), 9u);
        for (XUI_Button* b : buttons) {
            EXPECT_TRUE(b->isDebug) << b->Name();
            EXPECT_EQ(b->GetActive(), force) << b->Name();
        }
        StepReal(2.5f);  // the timed entry closes the screen
        ::Platform::ForceShowDebugButton = false;
    }
}

TEST_F(StartScreenTest, ADebugBuildWaitsForTheTapUnlessADebugSceneIsAsked) {
    Dbg::isDebugBuild = true;
    NewProfile(5, "saved");
    UIStartGame* screen = ShowScreen();
    EXPECT_TRUE(screen->Bind()->DebugButtons->ActiveSelf());
    StepReal(3.0f);
    EXPECT_EQ(entries, 0);
    Press(screen->Bind()->BtnBg);
    EXPECT_EQ(entries, 1);
    // The first screen must be gone before the next is shown, as ShowScreen would otherwise find
    // the old one and return it at once.
    ASSERT_TRUE(StepUntil([] { return UIStartGame::Showing() == nullptr; }));

    GameWorld::DebugSceneName = "Mission1";
    ShowScreen();
    // No tap and no timed wait: the entry is already counted when ShowScreen returns.
    EXPECT_EQ(entries, 2) << "entered at once";
}

TEST_F(StartScreenTest, ANewDeviceRetriesItsFailedLoginThenRegistersOnceAndEnters) {
    // No profile is made here, which is what sends the tap through the login.
    down = true;
    UIStartGame* screen = ShowScreen();
    Press(screen->Bind()->BtnBg);
    EXPECT_EQ(TextOf(screen->Bind()->EnterTips), G::R("正在连接游戏服务器,请稍后"));
    UIDialog* dialog = nullptr;
    ASSERT_TRUE(StepUntil([&] { return (dialog = XUI_Manager::GetInstance<UIDialog>()) != nullptr; }));
    EXPECT_EQ(entries, 0);
    Press(dialog->Bind()->Sure);  // still down: the dialog again
    Step(5);
    EXPECT_EQ(Count(calls, "login"), 2);
    down = false;
    // The dialog is looked up again, since the earlier pointer belongs to the one already
    // answered.
    Press(XUI_Manager::GetInstance<UIDialog>()->Bind()->Sure);
    EXPECT_TRUE(StepUntil([&] { return entries == 1; }));
    // One login from the tap and two from the retries, yet a single registration.
    EXPECT_EQ(Count(calls, "login"), 3);
    EXPECT_EQ(RegisterCalls(), 1);
    ASSERT_TRUE(PlayerDataMgr::Data());
    EXPECT_EQ(server.Accounts().size(), 1u);
}

TEST_F(StartScreenTest, ASavedDeviceEntersAtOnceWithTheServerDown) {
    down = true;
    NewProfile(5, "saved");
    // Body runs the patched function, so this counts the call without replacing it.
    hp::ScopedPatch sdks("RechargeMgr.InitSdk", [](hp::Call& call) { call.Body(); });
    UIStartGame* screen = ShowScreen();
    Press(screen->Bind()->BtnBg);
    // Checked with no frame after the tap: neither the failing server nor a dialog holds the entry
    // back.
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(sdks.calls, 1) << "the store is started on entry";
    EXPECT_EQ(RegisterCalls(), 0);
}

TEST_F(StartScreenTest, TheServerNameFollowsTheList) {
    NewProfile(5, "saved");
    // A debug build has no timed entry, so the screen stays open while the list changes under it.
    Dbg::isDebugBuild = true;
    UIStartGame* screen = ShowScreen();
    EXPECT_EQ(TextOf(screen->Bind()->TxtServeName), "") << "no list";
    HttpConfig::Instance()->ServerList = {{"s1", "http://a"}, {"s2", "http://b"}};
    HttpConfig::Instance()->SetCurrentServer({"s2", "http://b"});
    EXPECT_EQ(TextOf(screen->Bind()->TxtServeName), "s2");
}

// The local server's list names it for players, in the player's language.
TEST_F(StartScreenTest, TheLocalServerReadsAsAPlayersServerName) {
    NewProfile(5, "saved");
    Dbg::isDebugBuild = true;  // no timed entry
    server.InstallResponder();
    // Empty until the callback runs, so no answer and a refusal can be told apart.
    std::optional<bool> listed;
    HttpConfig::Instance()->InitHttpConfig([&](bool ok) { listed = ok; });
    StepUntil([&] { return listed.has_value(); });
    ASSERT_EQ(listed, std::optional<bool>(true));
    UIStartGame* screen = ShowScreen();
    EXPECT_EQ(TextOf(screen->Bind()->TxtServeName), "Local Server");
    LocalGameServer::UninstallResponder();
}

TEST_F(StartScreenTest, TheTableOverrideReadsItsByteOrderMark) {
    Dbg::isDebugBuild = true;
    // The same small table is given in three encodings, and each must end as this text.
    const std::string utf8 = "id\tname\r\n1\t街\r\n";
    struct Case {
        const char* name;
        engine::Bytes bytes;
    };
    engine::Bytes withMark = {0xEF, 0xBB, 0xBF};
    withMark.insert(withMark.end(), utf8.begin(), utf8.end());
    // FF FE marks little-endian UTF-16: each ASCII character becomes its byte and a zero, so 'i'
    // is 69 00.
    engine::Bytes utf16 = {0xFF, 0xFE};
    for (char ch : std::string("id\tname\r\n1\t")) {
        utf16.push_back(static_cast<uint8_t>(ch));
        utf16.push_back(0);
    }
    utf16.insert(utf16.end(), {0x57, 0x88, 0x0D, 0x00, 0x0A, 0x00});  // U+8857 "街", CR LF
    const std::string head = "id\tname\r\n1\t";
    // There is no mark at the front here, so the bytes must be read as GBK.
    engine::Bytes gbk(head.begin(), head.end());
    gbk.insert(gbk.end(), {0xBD, 0xD6, 0x0D, 0x0A});  // "街" in GBK
    for (const Case& c : {Case{"a/utf8", withMark}, Case{"a/utf16", utf16}, Case{"a/gbk", gbk}}) {
        UIStartGame::DevUpdateOneTable(c.name, c.bytes);
        std::string key = c.name;
        // The stored key has an underscore for the slash at index 1: a/utf8 is kept as a_utf8.
        key[1] = '_';
        const std::map<std::string, std::string> hot = TableDatabase::hotTableDownload();
        ASSERT_TRUE(hot.count(key)) << c.name;
        // The expected text passes through RemoveComment as well, so both sides have had the same
        // treatment, and a mark left at the front would fail the comparison.
        EXPECT_EQ(hot.at(key), TableDatabase::RemoveComment(utf8, false)) << c.name;
    }
}

}  // namespace
