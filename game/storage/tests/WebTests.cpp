// The web layer against the local game server: retries and their time-outs on the game
// clock, the first success over several addresses, the game-server call and its
// envelope, and the time-out standing still at time scale 0.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/storage/Http.h"
#include "game/storage/HttpConfig.h"
#include "game/storage/LogMgr.h"
#include "game/storage/tests/WebFixture.h"

namespace {

struct Report {
    int count = 0;
    std::string text, url, error;
    double at = 0;
};

Http::ResultCallback Into(std::shared_ptr<Report> r) {
    return [r](const std::string& text, const std::string& url, const std::string& error) {
        ++r->count;
        r->text = text;
        r->url = url;
        r->error = error;
        r->at = engine::Time::GameTimeAsDouble();
    };
}

class WebTest : public storagetest::WebFixture {};

TEST_F(WebTest, AsyncGetRetriesOnceWithALongerTimeOutThenReportsOnce) {
    http.Route("GET", "/dead", engine::TestResponse::Stall());
    engine::LogCapture log;
    auto r = std::make_shared<Report>();
    const double start = Now();
    Http::AsyncGet(http.Url("/dead") + "?device=secret", Into(r), 7, 1, true);
    ASSERT_TRUE(StepUntil([&] { return r->count > 0; }));
    StepFrames(80);  // nothing more comes
    EXPECT_EQ(r->count, 1);
    EXPECT_EQ(r->text, "");
    EXPECT_EQ(r->error, Http::TimeoutError);
    // 7 s, then 9 s, each ending at the first frame past its time-out.
    EXPECT_GT(r->at - start, 16.0);
    EXPECT_LE(r->at - start, 16.0 + 3 * 0.25);
    EXPECT_EQ(http.RequestCount("/dead"), 2u);
    EXPECT_TRUE(log.Contains("retry request url " + http.Url("/dead") + "?...Request timeout failed. left 0"));
    EXPECT_FALSE(log.Contains("secret"));
}

TEST_F(WebTest, AsyncGetAnyReportsTheFirstSuccessOrTheLastFailure) {
    http.Route("GET", "/slow", engine::TestResponse::Slow("late", 400));
    http.Route("GET", "/fast", engine::TestResponse::Text("first"));
    http.Route("GET", "/bad", engine::TestResponse::Status(503));
    auto r = std::make_shared<Report>();
    Http::AsyncGetAny({http.Url("/bad"), http.Url("/fast"), http.Url("/slow")}, Into(r), 10, 0, false);
    ASSERT_TRUE(StepUntil([&] { return r->count > 0; }));
    StepUntil([&] { return http.RequestCount("/slow") > 0; });
    StepFrames(40);
    EXPECT_EQ(r->count, 1);
    EXPECT_EQ(r->text, "first");
    EXPECT_EQ(r->url, http.Url("/fast"));

    // Every address fails: one report, the last failure. Both time out in the same frame,
    // in the order they were asked.
    http.Route("GET", "/stall", engine::TestResponse::Stall());
    http.Route("GET", "/stall2", engine::TestResponse::Stall());
    auto all = std::make_shared<Report>();
    Http::AsyncGetAny({http.Url("/stall"), http.Url("/stall2")}, Into(all), 2, 0, false);
    ASSERT_TRUE(StepUntil([&] { return all->count > 0; }));
    StepFrames(20);
    EXPECT_EQ(all->count, 1);
    EXPECT_EQ(all->url, http.Url("/stall2"));
    EXPECT_EQ(all->error, Http::TimeoutError);

    // No addresses: no report at all.
    auto none = std::make_shared<Report>();
    Http::AsyncGetAny({}, Into(none), 2, 0, false);
    StepFrames(20);
    EXPECT_EQ(none->count, 0);
}

TEST_F(WebTest, RpcBeforeInitAnswersAtOnceWithoutARequest) {
    engine::LogCapture log;
    int answers = 0;
    Net::Rpc("tm", std::nullopt, [&](bool ok, const std::string& text) {
        ++answers;
        EXPECT_FALSE(ok);
        EXPECT_EQ(text, "");
    });
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "_apiUrl not init"));
    EXPECT_TRUE(http.Requests().empty());
}

TEST_F(WebTest, RpcPostsTheFieldsInTheCallersOrderAndFollowsTheOutcome) {
    Net::Init(http.Url("/api"));
    EXPECT_EQ(LogMgr::ServerUrl(), http.Url("/api") + "/log");
    std::vector<std::pair<bool, std::string>> answers;
    bool flagInCallback = true;
    Net::Rpc("login", Net::FormParams{{"name", "z y"}, {"clientinfo", "{\"a\":1}"}, {"b", "&"}},
             [&](bool ok, const std::string& text) {
                 answers.emplace_back(ok, text);
                 flagInCallback = Net::HasNetWork;  // still the earlier outcome
             });
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 1; }));
    EXPECT_TRUE(answers[0].first);
    EXPECT_EQ(answers[0].second, "[2,\"100001\"]");
    EXPECT_FALSE(flagInCallback);
    EXPECT_TRUE(Net::HasNetWork);
    EXPECT_EQ(http.Requests("/api/login").at(0).body, "name=z+y&clientinfo=%7B%22a%22%3A1%7D&b=%26");

    // A failed call: the warning, (false, ""), and the flag cleared after the callback.
    engine::LogCapture log;
    Net::Rpc("nothing", std::nullopt, [&](bool ok, const std::string& text) {
        answers.emplace_back(ok, text);
        flagInCallback = Net::HasNetWork;
    });
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers[1], std::make_pair(false, std::string()));
    EXPECT_TRUE(flagInCallback);
    EXPECT_FALSE(Net::HasNetWork);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "网络不通 HTTP/1.1 404"));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, " cmd:nothing"));
    // Net::Init sent no time sync: the address configuration is not ready.
    EXPECT_EQ(http.Requests("/api/tm").size(), 0u);
}

TEST_F(WebTest, TimeOutsStandStillAtTimeScaleZero) {
    http.Route("POST", "/hang/tm", engine::TestResponse::Stall());
    Net::Init(http.Url("/hang"));  // the address service is not ready: no sync is sent
    int answers = 0;
    bool ok = true;
    const double called = Now();
    Net::Rpc("tm", std::nullopt, [&](bool success, const std::string&) {
        ++answers;
        ok = success;
    });
    engine::Time::SetTimeScale(0);
    ASSERT_TRUE(StepUntil([&] { return http.RequestCount("/hang/tm") == 1; }));
    EXPECT_EQ(http.Requests("/hang/tm").at(0).body, "");  // no fields: an empty body
    StepFrames(400);                                      // 100 s of real frames, no game time
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(Now(), called);
    engine::Time::SetTimeScale(1);
    ASSERT_TRUE(StepUntil([&] { return answers == 1; }));
    EXPECT_FALSE(ok);
    EXPECT_GT(Now() - called, 60.0);  // the 60 s ran on the game clock only
    EXPECT_LE(Now() - called, 60.5);
}

// The local game server (--local-server) answers the address service and the server list
// too, in the frames after the asks as a transfer would: the attempt succeeds without a
// transfer, the table's service unasked, and Net keeps its responder (no address).
TEST_F(WebTest, TheLocalServerAnswersTheAddressServiceAndTheServerList) {
    HttpConfig::ResetForTests();
    HttpConfig* config = HttpConfig::Instance();
    HttpConfig::_urlDic = {{"1", http.Url("/config") + "?c={0}"}};
    game.InstallResponder();
    const std::string logServer = LogMgr::ServerUrl();
    std::optional<bool> ok;
    config->InitHttpConfig([&](bool success) { ok = success; });
    EXPECT_FALSE(ok.has_value());
    ASSERT_TRUE(StepUntil([&] { return ok.has_value(); }));
    EXPECT_TRUE(*ok);
    EXPECT_EQ(LogMgr::ServerUrl(), logServer) << "no address for the play-event log";
    EXPECT_TRUE(config->IsReady());
    EXPECT_FALSE(config->isConnecting);
    EXPECT_EQ(http.RequestCount("/config"), 0u);
    EXPECT_EQ(game.CommandCount("config"), 1);
    EXPECT_EQ(game.CommandCount("servers"), 1);

    // Without it the service is asked over the network again.
    LocalGameServer::UninstallResponder();
    HttpConfig::ResetForTests();
    config = HttpConfig::Instance();
    HttpConfig::_urlDic = {{"1", http.Url("/config") + "?c={0}"}};
    ok.reset();
    config->InitHttpConfig([&](bool success) { ok = success; });
    EXPECT_FALSE(ok.has_value());
    ASSERT_TRUE(StepUntil([&] { return ok.has_value(); }));
    EXPECT_EQ(http.RequestCount("/config"), 1u);
    HttpConfig::ResetForTests();
}

TEST_F(WebTest, AnAddressServiceAnswering500SendsABeacon) {
    game.SetOutage(LocalGameServer::Outage::Error500);
    HttpConfig::ResetForTests();
    HttpConfig::_urlDic = {{"1", http.Url("/config") + "?c={0}"}};
    HttpConfig::_logDic = {http.Url("/log")};
    std::vector<std::pair<ReportLog::REPORT_MSG, std::string>> beacons;
    ReportLog::SetObserver([&](ReportLog::REPORT_MSG m, const std::string& msg) { beacons.emplace_back(m, msg); });
    int answers = 0;
    bool ok = true;
    HttpConfig* config = HttpConfig::Instance();
    HttpConfig::_urlDic = {{"1", http.Url("/config") + "?c={0}"}};
    config->InitHttpConfig([&](bool success) {
        ++answers;
        ok = success;
    });
    ASSERT_TRUE(StepUntil([&] { return answers == 1; }));
    EXPECT_FALSE(ok);
    ASSERT_EQ(beacons.size(), 1u);
    EXPECT_EQ(beacons[0].first, ReportLog::REPORT_MSG::HTTP_PHP_EXCEPTION);
    EXPECT_NE(beacons[0].second.find("500"), std::string::npos);
    HttpConfig::ResetForTests();
}

}  // namespace

namespace {

TEST_F(WebTest, RetryTickWaitsTenSecondsOrSixtyForAHungAttempt) {
    HttpConfig::ResetForTests();
    HttpConfig* config = HttpConfig::Instance();
    HttpConfig::_urlDic = {{"1", http.Url("/config") + "?c={0}"}};
    game.SetOutage(LocalGameServer::Outage::Down);
    // An attempt whose answer never comes (its host went away): pending until 60 s.
    config->isConnecting = true;
    config->lastConnectTime = Now();
    const double start = Now();
    while (Now() - start < 59.5) {
        StepFrames(1);
        config->Update();
    }
    EXPECT_EQ(http.RequestCount("/config"), 0u);
    while (Now() - start <= 60.25) {
        StepFrames(1);
        config->Update();
    }
    ASSERT_TRUE(StepUntil([&] { return http.RequestCount("/config") == 1; }));
    const double retried = config->lastConnectTime;
    EXPECT_GT(retried - start, 60.0);
    EXPECT_LE(retried - start, 60.5);
    // A failed attempt: the next one 10 s after it started, not sooner.
    ASSERT_TRUE(StepUntil([&] { return !config->isConnecting; }));
    while (Now() - retried < 9.75) {
        StepFrames(1);
        config->Update();
    }
    EXPECT_EQ(http.RequestCount("/config"), 1u);
    while (Now() - retried <= 10.25) {
        StepFrames(1);
        config->Update();
    }
    EXPECT_TRUE(StepUntil([&] { return http.RequestCount("/config") == 2; }));
    HttpConfig::ResetForTests();
}

}  // namespace
