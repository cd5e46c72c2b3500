// The boot chain against a local server: the address configuration, the signed code
// patch after the built-in scripts, the retry dialogs, and a closed port.

#include "game/boot/tests/BootChainFixture.h"

#include <vector>

#include <array>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/text/PercentEncoding.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/FirstStartGame.h"
#include "game/boot/FirstStartUtil.h"
#include "game/boot/LuaSource.h"
#include "game/boot/SpriteAtlasMgr.h"
#include "game/config/G.h"
#include "game/storage/Http.h"
#include "game/storage/LocalStorage.h"

namespace {

using boottest::BootFixture;

// The counters are written by callbacks that hold this fixture's address, and the tests read them
// between frames.
class BootChainTest : public BootFixture {
protected:
    // A chain whose final step only records that it ran.
    std::unique_ptr<FirstStartUtil> MakeChain(UpdateDialog* dialog) {
        // Replacing the final step keeps the launcher from loading, so launched == 1 means that
        // the chain reached its end once. A null dialog suits the cases that expect no message.
        auto util = std::make_unique<FirstStartUtil>();
        util->SetDlg(dialog);
        util->finalStep = [this] { ++launched; };
        return util;
    }
    std::string SignPatch(const std::string& text) {
        return *engine::PatchSigning::SignPatch(text, boottest::kVersion, boottest::kSeed);
    }
    std::vector<ReportLog::REPORT_MSG> ObserveBeacons() {
        ReportLog::SetObserver([this](ReportLog::REPORT_MSG kind, const std::string&) { beacons.push_back(kind); });
        return {};
    }
    // What an address-configuration attempt answered, and how often.
    struct Answers {
        int count = 0;
        bool ok = false;
    };
    std::shared_ptr<Answers> AskAddresses() {
        // The callback shares ownership, so an answer that comes after the caller has let go still
        // writes to live memory.
        auto answers = std::make_shared<Answers>();
        HttpConfig::Instance()->InitHttpConfig([answers](bool ok) {
            // Counting, rather than setting a flag, lets a test tell one answer from two.
            ++answers->count;
            answers->ok = ok;
        });
        return answers;
    }
    int launched = 0;
    std::vector<ReportLog::REPORT_MSG> beacons;
};

TEST_F(BootChainTest, AddressConfigurationFetchesAddressesAndServerList) {
    Boot();
    RouteAddresses("/patch", "");
    engine::LogCapture log;
    auto answers = AskAddresses();
    // Waits for the answer itself, not for success, so a failed fetch shows up in the next check
    // instead of as a time-out.
    ASSERT_TRUE(StepUntil([&] { return answers->count == 1; }));
    EXPECT_TRUE(answers->ok);
    EXPECT_TRUE(HttpConfig::Instance()->IsReady());
    EXPECT_EQ(HttpConfig::GetHttpUrl(3), server.Url("/patch"));
    // RouteAddresses got an empty update path, so the service named no address 5; the lookup gives
    // nullopt and logs a warning.
    EXPECT_EQ(HttpConfig::GetHttpUrl(5), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "can not find url whit id 5"));
    // The server list's one entry supplies the API address, which shows that the second request
    // was made and read too.
    EXPECT_EQ(Net::ApiUrl(), server.Url("/api"));
    EXPECT_FALSE(HttpConfig::Instance()->isConnecting);

    // Every query value goes out percent-encoded and arrives intact.
    const engine::TestRequest config = server.Requests("/config").at(0);
    // The id holds a space, "&", "=" and a non-ASCII letter. Sent raw, the "&" would end the value
    // after "dev 1" and start a new parameter.
    EXPECT_EQ(config.Param("device"), boottest::kDevice);
    EXPECT_EQ(config.Param("ver"), boottest::kVersion);
    EXPECT_EQ(config.Param("channel"), "dev");
    // This parameter numbers the attempts: "1" here, "2" on the retry in the next test.
    EXPECT_EQ(config.Param("s"), "1");
    EXPECT_EQ(server.Requests("/servers").at(0).Param("device"), boottest::kDevice);

    // Known already: answers inside the call, without a request.
    auto again = AskAddresses();
    EXPECT_EQ(again->count, 1);
    EXPECT_TRUE(again->ok);
    EXPECT_EQ(server.RequestCount("/config"), 1u);
    ExpectDeviceNotLogged(log);
}

// A reply that is not JSON ends the attempt with a failure and leaves the configuration not ready,
// so a later tick can try again.
TEST_F(BootChainTest, UnreadableAddressAnswersFailAndTheTickRetries) {
    Boot();
    server.Route("GET", "/config", engine::TestResponse::Text("not json"));
    engine::LogCapture log;
    auto answers = AskAddresses();
    ASSERT_TRUE(StepUntil([&] { return answers->count == 1; }));
    EXPECT_FALSE(answers->ok);
    EXPECT_FALSE(HttpConfig::Instance()->IsReady());
    // No attempt in progress: the tick starts one 10 s (game time) after the last began.
    HttpConfig::Instance()->Update();
    EXPECT_EQ(server.RequestCount("/config"), 1u);
    // The good routes replace the bad one before the next attempt begins, so that attempt is the
    // one that succeeds.
    RouteAddresses("", "");
    ASSERT_TRUE(StepUntil([&] {
        // The test calls the tick itself once a frame. The 10 seconds are game time and pass
        // quickly on the fast engine, while StepUntil's bound is wall time.
        HttpConfig::Instance()->Update();
        return HttpConfig::Instance()->IsReady();
    }));
    EXPECT_EQ(server.Requests("/config").back().Param("s"), "2");
}

TEST_F(BootChainTest, EmptyServerListOrNoAddressServiceIsAFailedFetch) {
    Boot();
    RouteAddresses("", "");
    // Must follow RouteAddresses, which routes /servers as well and would otherwise put the
    // one-entry list back.
    server.Route("GET", "/servers", engine::TestResponse::Text("[]"));
    auto answers = AskAddresses();
    ASSERT_TRUE(StepUntil([&] { return answers->count == 1; }));
    EXPECT_FALSE(answers->ok);
    EXPECT_FALSE(HttpConfig::Instance()->IsReady());
    // The addresses did arrive, but with no server to choose the network layer stays
    // uninitialised.
    EXPECT_FALSE(Net::IsInited());

    // A table that names no address service fails at once: the chain asks again
    // instead of waiting for an answer that never comes.
    HttpConfig::ResetForTests();
    // The instance is created before the map is cleared, so that creating it later cannot bring
    // the table's addresses back.
    HttpConfig::Instance();
    HttpConfig::_urlDic.clear();
    engine::LogCapture log;
    UpdateDialog* dialog = MakeDialog();
    auto util = MakeChain(dialog);
    util->DoFinished();
    ASSERT_TRUE(StepUntil([&] { return dialog->IsMessageShown(); }));
    EXPECT_EQ(dialog->MessageText(), G::R("连接服务器失败,请重试."));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no address service"));
    EXPECT_FALSE(HttpConfig::Instance()->isConnecting);
    // The one request dates from the first half of the test: without an address the attempt fails
    // before anything is sent.
    EXPECT_EQ(server.RequestCount("/config"), 1u);
    // OK asks again, and fails again at once.
    dialog->OnClickOK();
    // No frame runs between the click and this check, so the new attempt failed, and asked again,
    // inside OnClickOK itself.
    EXPECT_TRUE(dialog->IsMessageShown());
    // The first attempt makes this 1 and the one started by OK makes it 2.
    EXPECT_EQ(util->retryTimes, 2);
    EXPECT_EQ(launched, 0);
}

TEST_F(BootChainTest, StoredServerChoiceAndPendingAttemptTick) {
    Boot();
    // Address 7 is an array instead of a string. It must not spoil the rest of the answer, and it
    // reads back as its JSON text, "[1,2]".
    server.Route("GET", "/config",
                 engine::TestResponse::Text("{\"a\":{\"id\":1,\"sz_addr\":\"" + server.Url("/servers") +
                                            "\"},\"b\":{\"id\":7,\"sz_addr\":[1,2]}}"));
    server.Route("GET", "/servers",
                 engine::TestResponse::Text("[{\"name\":\"s1\",\"url\":\"" + server.Url("/api1") +
                                            "\"},{\"name\":\"s2\",\"url\":\"" + server.Url("/api2") + "\"}]"));
    // A stored choice whose name is listed wins, with its stored address.
    LocalStorage::Write("LAST_SERVER", std::vector<std::string>{"s2", "http://127.0.0.1:1/stored"});
    bool answered = false;
    HttpConfig::Instance()->InitHttpConfig([&](bool) { answered = true; });
    ASSERT_TRUE(StepUntil([&] { return answered; }));
    EXPECT_EQ(HttpConfig::GetHttpUrl(7), "[1,2]");
    // The list gives s2 the address /api2, so getting the stored address shows that the stored
    // pair is used as a whole and the list only has to contain its name.
    EXPECT_EQ(Net::ApiUrl(), "http://127.0.0.1:1/stored");
    LocalStorage::Write("LAST_SERVER", std::vector<std::string>{"gone", "x"});
    // "gone" is not in the list, so the choice falls back to the first entry. No new fetch was
    // needed for the changed record to take effect.
    EXPECT_EQ(HttpConfig::Instance()->CurrentServer(), (std::vector<std::string>{"s1", server.Url("/api1")}));

    // A stalled address service: the attempt fails at its 10 s time-out (game time), and
    // the tick starts the next one no sooner than 10 s after the last began.
    HttpConfig::ResetForTests();
    server.Route("GET", "/config", engine::TestResponse::Stall());
    // The server's counts run on across ResetForTests, so the wait below is for two requests more
    // than this: the stalled one and its successor.
    const size_t before = server.RequestCount("/config");
    HttpConfig::Instance()->InitHttpConfig([](bool) {});
    // Read directly after the attempt begins and before a frame runs, so the difference below is
    // the gap between the two attempts.
    const double start = engine::Time::GameTimeAsDouble();
    ASSERT_TRUE(StepUntil([&] {
        HttpConfig::Instance()->Update();
        return server.RequestCount("/config") >= before + 2;
    }));
    // Above 10 shows that the tick did not start a second attempt beside the stalled one; below 12
    // shows that it followed soon after the time-out.
    EXPECT_GT(engine::Time::GameTimeAsDouble() - start, 10.0);
    EXPECT_LT(engine::Time::GameTimeAsDouble() - start, 12.0);
    server.ReleaseStalls();
}

// Follows a correctly signed patch through the whole chain: addresses, patch request, signature
// check, built-in scripts, the patch, then the final step.
TEST_F(BootChainTest, SignedPatchRunsAfterTheBuiltinScripts) {
    Boot();
    RouteAddresses("/patch", "");
    // Uses a helper of each built-in script, string.toHex (ls_tohex) included.
    server.Route("GET", "/patch",
                 engine::TestResponse::Text(
                     SignPatch("patched = split('a,b', ',')[2] .. string.toHex('A') .. json.encode({1}) .. "
                               "table.tostring({1, 2})")));
    engine::LogCapture log;
    auto util = MakeChain(nullptr);
    util->DoFinished();
    ASSERT_TRUE(StepUntil([&] { return launched == 1; }));
    // Run returns nullopt on success. The pieces are 'b' from split, '0x41' from toHex('A'), '[1]'
    // from json.encode and '{1,2}' from tostring, joined in that order. Passing the value as
    // assert's second argument puts it into the error text.
    EXPECT_EQ(FirstStartUtil::_luaenv().Run("assert(patched == 'b0x41[1]{1,2}', patched)"), std::nullopt);
    EXPECT_TRUE(log.Contains("hotfix:patched = split"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
    // The patch request carries the version and the device, encoded.
    const engine::TestRequest patch = server.Requests("/patch").at(0);
    EXPECT_EQ(patch.Param("ver"), boottest::kVersion);
    EXPECT_EQ(patch.Param("device"), boottest::kDevice);
    ExpectDeviceNotLogged(log);
    // No device shell and no process-spawning library for patches.
    EXPECT_EQ(FirstStartUtil::_luaenv().Run("assert(shell == nil and io == nil and os.execute == nil)"), std::nullopt);
}

TEST_F(BootChainTest, UnsignedOrForeignVersionPatchIsRefusedAndTheChainGoesOn) {
    Boot();
    RouteAddresses("/patch", "");
    struct Case {
        const char* name;
        std::string body;
    };
    // The first body has no signature. The second has a genuine one made with the same seed, but
    // for version 9.9.9. The third was signed as "bad = nil" and had a line added afterwards, so
    // its text no longer matches.
    const std::vector<Case> cases = {
        {"unsigned", "bad = 1"},
        {"other version", *engine::PatchSigning::SignPatch("bad = 1", "9.9.9", boottest::kSeed)},
        {"tampered", SignPatch("bad = nil") + "\nbad = 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Route("GET", "/patch", engine::TestResponse::Text(c.body));
        // Back to zero for each case, otherwise the wait below would end at once on the previous
        // case's count.
        launched = 0;
        engine::LogCapture log;
        auto util = MakeChain(nullptr);
        util->DoFinished();
        ASSERT_TRUE(StepUntil([&] { return launched == 1; }));
        EXPECT_EQ(FirstStartUtil::_luaenv().Run("assert(bad == nil)"), std::nullopt);
        // LuaHotFix logs this prefix with the text it is given, so its absence shows that the body
        // was refused before that point.
        EXPECT_FALSE(log.Contains("hotfix:"));
        EXPECT_GE(log.Count(engine::LogType::Error), 1u);
    }
}

TEST_F(BootChainTest, FailingPatchIsReportedAndTheChainGoesOn) {
    Boot();
    RouteAddresses("/patch", "");
    // The signature is valid, so this patch passes the check and fails only when it runs.
    server.Route("GET", "/patch", engine::TestResponse::Text(SignPatch("error('boom')")));
    ObserveBeacons();
    engine::LogCapture log;
    auto util = MakeChain(nullptr);
    util->DoFinished();
    ASSERT_TRUE(StepUntil([&] { return launched == 1; }));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "boom"));
    // One failure must send one beacon, and the chain must still end although the script raised an
    // error.
    ASSERT_EQ(beacons.size(), 1u);
    EXPECT_EQ(beacons[0], ReportLog::REPORT_MSG::RUN_PATCH_EXCEPTION);
}

TEST_F(BootChainTest, FailingBuiltinScriptStopsThePatchAndTheChainGoesOn) {
    Boot();
    RouteAddresses("/patch", "");
    server.Route("GET", "/patch", engine::TestResponse::Text(SignPatch("patched = true")));
    // This time the table helpers raise an error.
    ASSERT_EQ(FirstStartUtil::_luaenv().Run("cs.hotfix('LuaSource', 'Decode', function(self, i) "
                                            "if i == 1 then return \"error('helpers broke')\" end "
                                            "return cs.body('LuaSource.Decode', nil, i) end)"),
              std::nullopt);
    ObserveBeacons();
    engine::LogCapture log;
    auto util = MakeChain(nullptr);
    util->DoFinished();
    ASSERT_TRUE(StepUntil([&] { return launched == 1; }));
    // Takes the Decode replacement off again; left in place, it would break the next run of the
    // built-in scripts as well.
    FirstStartUtil::_luaenv().RemovePatches();
    // The served patch is validly signed, so an unset "patched" means that the built-in script's
    // failure stopped it.
    EXPECT_EQ(FirstStartUtil::_luaenv().Run("assert(patched == nil)"), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "helpers broke"));
    ASSERT_EQ(beacons.size(), 1u);
    EXPECT_EQ(beacons[0], ReportLog::REPORT_MSG::RUN_PATCH_EXCEPTION);
    // The resource-update step still ran (and found no address 5).
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "can not find url whit id 5"));
}

// Needs no Boot, as LuaHotFix is called directly with the text and nothing goes over the network.
TEST_F(BootChainTest, LongPatchLogsItsFirstHundredCharacters) {
    engine::LogCapture log;
    FirstStartUtil util;
    // The text is 8 characters and 5000 letters. The "--" turns the letters into a Lua comment, so
    // the script still runs and sets x.
    const std::string text = "x = 1 --" + std::string(5000, 'a');
    util.LuaHotFix(text);
    EXPECT_TRUE(log.Contains("hotfix:" + text.substr(0, 100)));
    // The first 100 characters are the 8 and 92 letters. The line must hold those and not a 93rd
    // letter, which fixes the cut at exactly 100.
    EXPECT_FALSE(log.Contains("hotfix:" + text.substr(0, 101)));
    EXPECT_EQ(FirstStartUtil::_luaenv().Run("assert(x == 1)"), std::nullopt);
    // The built-in scripts are kept in base64 and decode to the bridge's own texts.
    for (size_t i = 0; i < LuaSource::luaSource.size(); ++i)
        EXPECT_EQ(LuaSource::Decode(i), std::string(engine::LuaEnv::BuiltinScripts()[i]));
}

TEST_F(BootChainTest, EmptyPatchAnswerAsksAgainWhenOnlineIsForced) {
    Boot();
    RouteAddresses("/patch", "");
    server.Route("GET", "/patch", engine::TestResponse::Text(""));
    ObserveBeacons();
    UpdateDialog* dialog = MakeDialog();
    auto util = MakeChain(dialog);
    util->DoFinished();
    ASSERT_TRUE(StepUntil([&] { return dialog->IsMessageShown(); }));
    // This text has no full stop at the end, while the one for a failed address fetch has, so the
    // exact comparison tells which step is asking.
    EXPECT_EQ(dialog->MessageText(), G::R("连接服务器失败,请重试"));
    // Looks at the last beacon, so others sent earlier in the chain do not matter.
    EXPECT_EQ(beacons.back(), ReportLog::REPORT_MSG::GET_PATCH_FAILED);
    // OK asks again; a patch now arrives and the chain ends.
    server.Route("GET", "/patch", engine::TestResponse::Text(SignPatch("again = true")));
    dialog->OnClickOK();
    ASSERT_TRUE(StepUntil([&] { return launched == 1; }));
    // Two patch requests, the empty one and the one after OK: the retry fetches the patch anew.
    EXPECT_EQ(server.RequestCount("/patch"), 2u);
}

TEST_F(BootChainTest, ClosedPortWithoutForcedOnlineAsksOnceThenGoesOn) {
    // Nothing is expected to listen on this loopback port, so the connection is refused quickly
    // and the waits below can be bounded at 2 seconds.
    Boot(3, "http://127.0.0.1:9/config?channel={0}&platform={1}");
    // Has to come after Boot, which turns it on.
    Platform::ForceOnline = false;
    ObserveBeacons();
    engine::LogCapture log;
    UpdateDialog* dialog = MakeDialog();
    auto util = MakeChain(dialog);
    util->DoFinished();
    ASSERT_TRUE(StepUntil([&] { return dialog->IsMessageShown(); }, 2000));
    EXPECT_EQ(dialog->MessageText(), G::R("网络连接异常，请重试"));
    EXPECT_EQ(beacons.at(0), ReportLog::REPORT_MSG::HTTP_PHP_FAILED);
    // The chain is held at the message: it moves on only through OnClickOK below.
    EXPECT_EQ(launched, 0);
    dialog->OnClickOK();
    ASSERT_TRUE(StepUntil([&] { return launched == 1; }, 2000));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "get httpconfig failed"));
    // The first failure shows the message with the count at 1. OK makes it 2, and the second
    // failure goes on to the final step without asking again.
    EXPECT_EQ(util->retryTimes, 2);
    EXPECT_FALSE(dialog->IsMessageShown());
    ExpectDeviceNotLogged(log);
}

TEST_F(BootChainTest, ClosedPortWithForcedOnlineAsksAfterEveryOk) {
    Boot(3, "http://127.0.0.1:9/config?channel={0}&platform={1}");
    UpdateDialog* dialog = MakeDialog();
    auto util = MakeChain(dialog);
    util->DoFinished();
    // The messages appear with the count at 1, 2 and 3, and the third OK starts attempt 4. With
    // online forced there is no round after which the chain gives up asking.
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(StepUntil([&] { return dialog->IsMessageShown(); }, 2000)) << round;
        EXPECT_EQ(dialog->MessageText(), G::R("连接服务器失败,请重试."));
        dialog->OnClickOK();
    }
    EXPECT_EQ(launched, 0);
    EXPECT_EQ(util->retryTimes, 4);
}

TEST_F(BootChainTest, BundledBootSceneRunsTheChainOnAClosedPort) {
    Boot(3, "http://127.0.0.1:9/config?channel={0}&platform={1}");
    Platform::ForceOnline = false;
    const std::string src = base + "/src";
    std::filesystem::create_directories(src + "/Assets/resourcex/boot");
    // The source path is relative, so the test must run from the directory that holds content/.
    std::filesystem::copy_file("content/boot/boot.corvex", src + "/Assets/resourcex/boot/boot.corvex");
    // The folder is mounted and the scene source installed before the load, which asks for the
    // path below Assets/resourcex.
    engine::Assets::MountFolder(src);
    engine::SceneLoader::InstallSource();
    engine::LogCapture log;
    auto op = engine::SceneLoader::LoadAsync("boot/boot.corvex");
    ASSERT_TRUE(StepUntil([&] { return op->IsDone(); }));
    ASSERT_FALSE(op->Failed());
    FirstStartGame* boot = FirstStartGame::Inst.Get();
    ASSERT_NE(boot, nullptr);
    // The dialog reference comes from the scene file, so this also checks that the scene is wired
    // up.
    ASSERT_NE(boot->updateDialog.Get(), nullptr);
    UpdateDialog* dialog = boot->updateDialog.Get();
    ASSERT_TRUE(StepUntil([&] { return dialog->IsMessageShown(); }, 2000));
    EXPECT_NE(engine::GameObject::Find("SpriteAtlas"), nullptr);
    EXPECT_TRUE(log.Contains("Game First Awake, Start load lanucher.corvex, time:"));
    // A pointer's tap on the message's window beside its buttons answers nothing; one on
    // the OK button retries, and the second failure goes on to the launcher load.
    auto tap = [&](engine::Vector2 at) {
        // The touch begins in one frame and ends in another, as the input system has to see both;
        // the frames after the end let the click reach the dialog.
        engine::Input::Timeline().Next().TouchBegin(0, at);
        StepFrames(1);
        engine::Input::Timeline().Next().TouchEnd(0, at);
        StepFrames(2);
    };
    engine::RectTransform* window = dialog->window->As<engine::RectTransform>();
    engine::RectTransform* ok = dialog->ok->GetTransform()->As<engine::RectTransform>();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(ok, nullptr);
    const std::array<engine::Vector3, 4> w = window->GetWorldCorners();
    // Ten units inwards from a corner is within the window but clear of its buttons.
    tap({w[1].x + 10, w[1].y - 10});
    EXPECT_TRUE(dialog->IsMessageShown());
    // Still the first attempt: the tap neither closed the message nor started a retry.
    EXPECT_EQ(boot->Util()->retryTimes, 1);
    const std::array<engine::Vector3, 4> b = ok->GetWorldCorners();
    // The midpoint of two opposite corners is the button's centre: corners (100, 40) and (300,
    // 100) would give (200, 70).
    tap({(b[0].x + b[2].x) * 0.5f, (b[0].y + b[2].y) * 0.5f});
    ASSERT_TRUE(StepUntil([&] { return log.Contains("get httpconfig failed"); }, 2000));
    EXPECT_EQ(boot->Util()->retryTimes, 2);
    StepFrames(3);
}

TEST_F(BootChainTest, GetTimesOutOnTheGameClockAndRetriesWithALongerTimeOut) {
    Boot();
    server.Route("GET", "/stall", engine::TestResponse::Stall());
    engine::LogCapture log;
    std::string error = "unset";
    int answers = 0;
    Http::AsyncGet(
        server.Url("/stall") + "?device=secret",
        [&](const std::string& body, const std::string&, const std::string& e) {
            // Counts the calls, since the caller must hear of the final outcome alone and not of
            // the first time-out.
            ++answers;
            error = e;
            EXPECT_EQ(body, "");
        },
        1, 1, true);
    ASSERT_TRUE(StepUntil([&] { return answers == 1; }));
    EXPECT_FALSE(error.empty());
    // The first try and one retry, both held by the stalled route.
    EXPECT_EQ(server.RequestCount("/stall"), 2u);
    EXPECT_TRUE(log.Contains("failed. left 0"));
    // The failure lines name the address, and "secret" stands in its query, so this fails if the
    // query gets into the log.
    EXPECT_FALSE(log.Contains("secret"));
    server.ReleaseStalls();
}

TEST_F(BootChainTest, RemoteCallPostsTheFormAndReportsFailures) {
    Boot();
    // The command name is appended to the API address: "/api" and "tm" give "/api/tm".
    server.Route("POST", "/api/tm", engine::TestResponse::Text("1700000000"));
    Net::Init(server.Url("/api"));
    std::map<std::string, std::pair<bool, std::string>> answers;  // by command: the answers may come in any order
    Net::Rpc("tm", Net::FormParams{{"pid", "7 8"}}, [&](bool ok, const std::string& a) { answers["tm"] = {ok, a}; });
    engine::LogCapture log;
    // This command has no route, so it fails and its callback gets false with an empty answer. It
    // also covers a call without a form.
    Net::Rpc("missing", std::nullopt, [&](bool ok, const std::string& a) { answers["missing"] = {ok, a}; });
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers["tm"], std::make_pair(true, std::string("1700000000")));
    EXPECT_EQ(answers["missing"], std::make_pair(false, std::string()));
    EXPECT_EQ(server.Requests("/api/tm").at(0).Param("pid"), "7 8");
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, " cmd:missing"));
}

TEST_F(BootChainTest, BeaconGoesToEveryLogAddressEncoded) {
    Boot();
    // Beacons are held back in development unless this is on. It is static, so it is switched off
    // again once the beacon has arrived.
    ReportLog::SendInDevelopment = true;
    server.Route("GET", "/log", engine::TestResponse::Text("ok"));
    ReportLog::Log(ReportLog::REPORT_MSG::UPDATE_FILE_FAILED, "a b&c.bin");
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount("/log") == 1; }));
    ReportLog::SendInDevelopment = false;
    const engine::TestRequest beacon = server.Requests("/log").at(0);
    EXPECT_EQ(beacon.Param("msgtype"), "23");
    // Unencoded, the "&" would cut the message down to "a b".
    EXPECT_EQ(beacon.Param("msg"), "a b&c.bin");
    EXPECT_EQ(beacon.Param("device"), boottest::kDevice);
    EXPECT_EQ(beacon.Param("runid"), ReportLog::RunId());
    EXPECT_EQ(ReportLog::RunId().size(), 32u);
}

TEST_F(BootChainTest, HotfixAfterKeepsTheBodysResult) {
    FirstStartUtil util;
    util.LuaHotFix(
        "cs.hotfix_after('UpdateDialog', 'IsSafeName', function(self, name) seen = name end)\n"
        "cs.hotfix_before('Http', 'RedactUrl', function(self, url) before = url end)");
    // The Lua handler returns nothing, and the caller must still get the body's own true here and
    // false for the next name.
    EXPECT_TRUE(UpdateDialog::IsSafeName("a.bin"));
    EXPECT_FALSE(UpdateDialog::IsSafeName("../a"));
    EXPECT_EQ(Http::RedactUrl("http://h/p?q=1"), "http://h/p?...");
    // The handler ran after both calls, so "seen" holds the second name. The before handler got
    // the argument as passed, with its query still in place.
    EXPECT_EQ(FirstStartUtil::_luaenv().Run("assert(seen == '../a' and before == 'http://h/p?q=1')"), std::nullopt);
    FirstStartUtil::_luaenv().RemovePatches();
}

// Everything after the "?" becomes "...", so a log still shows that there was a query; an address
// without one comes back unchanged.
TEST_F(BootChainTest, RedactedUrlsKeepNoQuery) {
    EXPECT_EQ(Http::RedactUrl("http://h/p?device=abc&ver=1"), "http://h/p?...");
    EXPECT_EQ(Http::RedactUrl("http://h/p"), "http://h/p");
}

}  // namespace
