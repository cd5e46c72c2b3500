/*
 * Runs web requests end to end against a TestServer, stepping a real engine until each transfer
 * ends, and checks what the server received as well as what the caller reads back. The cases cover
 * form encoding, slow, broken and stalled answers, downloads, dropped requests, engine shutdown,
 * and the host and certificate checks. The last group runs BlockingPost on a Thread, which needs
 * no engine frames; there the test joins the thread before it reads the results.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/BlockingPost.h"
#include "engine/net/NetSettings.h"
#include "engine/net/TestServer.h"
#include "engine/net/Thread.h"
#include "engine/net/WebRequest.h"
#include "engine/testing/TempDir.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Real transfers: the engine's clocks follow the wall clock, and every wait is bounded.
class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.Running()); }

    // Steps frames until `done` holds; false after `timeoutMs`. Returns the frames run.
    bool StepUntil(const std::function<bool()>& done, int timeoutMs = 5000, int* frames = nullptr) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        int n = 0;
        // The condition is tested before the first step, so a request that is already done takes 0
        // frames.
        while (!done()) {
            if (Clock::now() > deadline) return false;
            engine->Step();
            ++n;
            // Gives the server time to work between frames and keeps the loop from spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (frames) *frames = n;
        return true;
    }
    void StepFor(int ms) {
        // The condition never holds, so the frames run until the time is up; the false result is
        // expected and dropped.
        StepUntil([] { return false; }, ms);
    }

    TestServer server;  // declared first: outlives the engine's connections
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(EngineOptions{.fast = false});
};

TEST(FormEncoding, NamesAndValuesInOrderWithSpacesAndChinese) {
    EXPECT_EQ(EncodeForm({}), "");
    // The three UTF-8 bytes of each Chinese character become three escapes, and a space becomes
    // "+". The "&" and "=" inside a value are escaped, so they can't be taken for separators. The
    // last name shows which punctuation stays: "-", "_", "." and "*" do, "~" becomes %7E.
    EXPECT_EQ(EncodeForm({{"name", "小 明"}, {"msg", "a b&c=d+e"}, {"empty", ""}, {"A-z_0.9*~", "%"}}),
              "name=%E5%B0%8F+%E6%98%8E&msg=a+b%26c%3Dd%2Be&empty=&A-z_0.9*%7E=%25");
}

TEST_F(WebRequestTest, FormPostSendsExactBytesAndNoOtherHeaders) {
    server.Route("POST", "/api/save", TestResponse::Text("ok"));
    const FormFields fields = {{"user name", "张三 李四"}, {"level", "12"}};
    WebRequest request = WebRequest::PostForm(server.Url("/api/save"), fields);
    ASSERT_TRUE(StepUntil([&] { return request.IsDone(); }));
    EXPECT_EQ(request.Error(), "");
    EXPECT_EQ(request.Text(), "ok");

    auto got = server.Requests("/api/save");
    ASSERT_EQ(got.size(), 1u);
    const std::string expected = "user+name=%E5%BC%A0%E4%B8%89+%E6%9D%8E%E5%9B%9B&level=12";
    EXPECT_EQ(got[0].body, expected);
    EXPECT_EQ(got[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(got[0].Header("Content-Length"), std::to_string(expected.size()));
    // The server's decoded view must match the original text, so the encoding survives the round
    // trip.
    EXPECT_EQ(got[0].Param("user name"), "张三 李四");
    // Fails on headers curl might add by itself, such as the "Expect" that Start suppresses.
    for (const auto& [name, value] : got[0].headers)
        EXPECT_TRUE(name == "Host" || name == "Accept" || name == "Content-Type" || name == "Content-Length")
            << "unexpected header " << name;

    // No fields: an empty body.
    WebRequest empty = WebRequest::PostForm(server.Url("/api/save"), {});
    ASSERT_TRUE(StepUntil([&] { return empty.IsDone(); }));
    got = server.Requests("/api/save");
    // The server's record accumulates, so the second request is at index 1.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].method, "POST");
    EXPECT_EQ(got[1].body, "");
    EXPECT_EQ(got[1].Header("Content-Length"), "0");
}

TEST_F(WebRequestTest, SlowAnswerCompletesOverSeveralFrames) {
    server.Route("GET", "/cfg", TestResponse::Slow("{\"a\":1}", 150));
    WebRequest request = WebRequest::Get(server.Url("/cfg?ver=3"));
    // Start only queues the transfer; it moves on when a frame polls it.
    EXPECT_FALSE(request.IsDone());
    int frames = 0;
    ASSERT_TRUE(StepUntil([&] { return request.IsDone(); }, 5000, &frames));
    // The answer is delayed by 150 ms and a step sleeps about 1 ms, so a low count would mean that
    // a frame had waited for the network.
    EXPECT_GT(frames, 3);
    EXPECT_EQ(request.Error(), "");
    EXPECT_EQ(request.Status(), 200);
    EXPECT_EQ(request.Text(), "{\"a\":1}");
    EXPECT_EQ(request.BytesReceived(), 7);
    EXPECT_EQ(server.Requests("/cfg").at(0).Param("ver"), "3");
    // The finished transfer has left the client's list although this test still holds the request.
    EXPECT_EQ(WebRequest::ActiveCount(), 0u);
}

TEST_F(WebRequestTest, ErrorStatusesAndBrokenAnswers) {
    server.Route("GET", "/500", TestResponse::Status(500, "server broke"));
    server.Route("GET", "/fail", TestResponse::Fail());
    // All three run at the same time, so results must reach the right request whatever order they
    // end in.
    WebRequest status500 = WebRequest::Get(server.Url("/500"));
    // No route exists for this path, and the server's 404 is expected.
    WebRequest missing = WebRequest::Get(server.Url("/nothing-here"));
    WebRequest dropped = WebRequest::Get(server.Url("/fail"));
    ASSERT_TRUE(StepUntil([&] { return status500.IsDone() && missing.IsDone() && dropped.IsDone(); }));

    EXPECT_NE(status500.Error().find("500"), std::string::npos) << status500.Error();
    EXPECT_EQ(status500.Status(), 500);
    EXPECT_EQ(status500.Text(), "server broke");  // the body of an error answer stays readable
    EXPECT_NE(missing.Error().find("404"), std::string::npos) << missing.Error();
    EXPECT_NE(dropped.Error(), "");
    EXPECT_EQ(dropped.Error().find("200"), std::string::npos) << "a transfer error, not a status";
}

TEST_F(WebRequestTest, GarbageBodyIsReturnedAsText) {
    const TestResponse garbage = TestResponse::Garbage();
    server.Route("GET", "/garbage", garbage);
    WebRequest request = WebRequest::Get(server.Url("/garbage"));
    ASSERT_TRUE(StepUntil([&] { return request.IsDone(); }));
    EXPECT_EQ(request.Error(), "");
    // Data gives the bytes untouched, while Text below replaces the malformed ones.
    EXPECT_EQ(std::string(AsText(request.Data())), garbage.body);
    const std::string text = request.Text();
    EXPECT_NE(text.find("garbage"), std::string::npos);
    EXPECT_NE(text.find("\xEF\xBF\xBD"), std::string::npos);  // malformed bytes read as U+FFFD
}

TEST_F(WebRequestTest, DownloadWritesTheFileAndFailureKeepsTheOldOne) {
    std::string payload;
    // Since 7 and 256 share no factor, the pattern runs through all 256 byte values, zero
    // included, before it repeats. A copy that stopped at a zero byte or altered line ends would
    // not match.
    for (int i = 0; i < 200000; ++i) payload += static_cast<char>(i * 7 % 256);
    server.Route("GET", "/files/a.bin", TestResponse::Text(payload));
    server.Route("GET", "/files/b.bin", TestResponse::Status(500, "no"));
    // The test does not create "update/sub" itself; the first download has to.
    const auto folder = engine::testing::TempDir() / "update" / "sub";
    const std::string a = (folder / "a.bin").string();
    const std::string b = (folder / "b.bin").string();

    WebRequest good = WebRequest::Download(server.Url("/files/a.bin"), a);
    ASSERT_TRUE(StepUntil([&] { return good.IsDone(); }));
    EXPECT_EQ(good.Error(), "");
    EXPECT_EQ(good.BytesReceived(), static_cast<int64_t>(payload.size()));
    // The bytes went to the file, so nothing is kept in memory.
    EXPECT_TRUE(good.Data().empty());
    EXPECT_EQ(ReadFile(a), payload);
    EXPECT_FALSE(std::filesystem::exists(a + ".part"));

    { std::ofstream(b, std::ios::binary) << "old copy"; }
    // The error answer's body "no" must not reach the target: Finish sees the status 500, removes
    // the part file and leaves the old copy alone.
    WebRequest bad = WebRequest::Download(server.Url("/files/b.bin"), b);
    ASSERT_TRUE(StepUntil([&] { return bad.IsDone(); }));
    EXPECT_NE(bad.Error().find("500"), std::string::npos);
    EXPECT_EQ(ReadFile(b), "old copy");
    EXPECT_FALSE(std::filesystem::exists(b + ".part"));
}

TEST_F(WebRequestTest, StalledTransferShowsConstantBytesReceived) {
    server.Route("GET", "/big", TestResponse::StallAfter(std::string(1000, 'x'), 100));
    WebRequest request = WebRequest::Get(server.Url("/big"));
    // The server sends 100 of 1000 bytes and then holds the rest.
    ASSERT_TRUE(StepUntil([&] { return request.BytesReceived() == 100; }));
    // Keeps polling well past the pause, so a count that still reads 100 reflects the stall and
    // not a lack of frames. A caller can build its own time-out on this.
    StepFor(250);
    EXPECT_EQ(request.BytesReceived(), 100);
    EXPECT_FALSE(request.IsDone());

    // The remaining 900 bytes now arrive, which shows that the stall did not break the transfer.
    server.ReleaseStalls();
    ASSERT_TRUE(StepUntil([&] { return request.IsDone(); }));
    EXPECT_EQ(request.Error(), "");
    EXPECT_EQ(request.BytesReceived(), 1000);
}

TEST_F(WebRequestTest, DroppedRequestStillReachesTheServerAndIsDiscarded) {
    server.Route("POST", "/log", TestResponse::Slow("ok", 100));
    // The returned request dies at the end of this statement, leaving the client's list as the
    // owner of its State.
    WebRequest::PostForm(server.Url("/log"), {{"k", "v"}});  // dropped at once
    EXPECT_EQ(WebRequest::ActiveCount(), 1u);
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount("/log") == 1; }));
    EXPECT_EQ(server.Requests("/log")[0].body, "k=v");
    // Once the answer has come, the client lets go of the State, so abandoned requests don't pile
    // up.
    ASSERT_TRUE(StepUntil([] { return WebRequest::ActiveCount() == 0; }));
}

TEST_F(WebRequestTest, SafetyLimitFreesAStuckTransfer) {
    server.Route("GET", "/stuck", TestResponse::Stall());
    // The default limit of 120 s is far beyond the 5 s that StepUntil waits, so the test passes
    // only if this option takes effect.
    WebRequest request = WebRequest::Get(server.Url("/stuck"), {.safetyLimitMs = 200});
    const auto start = Clock::now();
    ASSERT_TRUE(StepUntil([&] { return request.IsDone(); }));
    // The bound is below 200 ms because the clock is read after the request was already started.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(150));
    EXPECT_NE(request.Error(), "");
    EXPECT_EQ(WebRequest::ActiveCount(), 0u);
}

TEST_F(WebRequestTest, EngineShutdownEndsRunningRequests) {
    server.Route("GET", "/stuck", TestResponse::Stall());
    WebRequest request = WebRequest::Get(server.Url("/stuck"));
    // A few frames let the transfer get under way, so the shutdown meets a running request.
    StepFor(50);
    EXPECT_FALSE(request.IsDone());
    // Destroying the engine takes the client with it, whose destructor finishes what is still
    // running. The request shares the State, so it stays readable afterwards.
    engine.reset();
    EXPECT_TRUE(request.IsDone());
    EXPECT_NE(request.Error().find("aborted"), std::string::npos);
}

TEST_F(WebRequestTest, OutsideHostIsRefusedBeforeAnyConnection) {
    LogCapture log;
    // TEST-NET-1: never routed; the request must end before the engine polls at all.
    WebRequest request = WebRequest::Get("http://192.0.2.1/config");
    // No frame has run yet, so the refusal must come from the URL check in Start.
    EXPECT_TRUE(request.IsDone());
    EXPECT_NE(request.Error().find("192.0.2.1"), std::string::npos) << request.Error();
    EXPECT_EQ(WebRequest::ActiveCount(), 0u);
    EXPECT_TRUE(log.Contains(LogType::Error, "refused"));

    std::string error;
    // The blocking call applies the same host rule; it returns an empty answer and names the host
    // in the error.
    EXPECT_EQ(BlockingPost("https://192.0.2.1/log", "[]", {}, &error), "");
    EXPECT_NE(error.find("192.0.2.1"), std::string::npos);

    // A loopback server redirecting outside: the connection guard refuses the socket.
    TestResponse redirect = TestResponse::Status(302);
    redirect.headers = {{"Location", "http://192.0.2.1/elsewhere"}};
    server.Route("GET", "/redirect", redirect);
    // Removes the earlier refusal, so the check below can match only what the redirect logs.
    log.Clear();
    // The URL itself is on loopback and passes the check in Start; the outside address appears
    // only in the Location header, once the transfer is running.
    WebRequest redirected = WebRequest::Get(server.Url("/redirect"));
    ASSERT_TRUE(StepUntil([&] { return redirected.IsDone(); }));
    EXPECT_NE(redirected.Error(), "");
    EXPECT_TRUE(log.Contains(LogType::Error, "192.0.2.1 is outside the loopback network"));
}

TEST_F(WebRequestTest, UntrustedCertificateIsRejected) {
    TestServer tls({.selfSignedTls = true});
    ASSERT_TRUE(tls.Running());
    tls.Route("*", "/x", TestResponse::Text("secret"));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It confirms that the server really speaks HTTPS.
    ASSERT_EQ(tls.Url("/x").rfind("https://127.0.0.1:", 0), 0u);

    WebRequest request = WebRequest::Get(tls.Url("/x"));
    ASSERT_TRUE(StepUntil([&] { return request.IsDone(); }));
    EXPECT_NE(request.Error().find("certificate"), std::string::npos) << request.Error();
    // No part of the answer may be handed over when the certificate fails.
    EXPECT_EQ(request.Text(), "");

    std::string error;
    EXPECT_EQ(BlockingPost(tls.Url("/x"), "a=b", {}, &error), "");
    EXPECT_NE(error.find("certificate"), std::string::npos) << error;
    // Both clients gave up during the TLS handshake, before an HTTP request was sent.
    EXPECT_EQ(tls.Requests().size(), 0u);
}

TEST(NetSettings, LoopbackHosts) {
    for (const char* host : {"127.0.0.1", "127.255.3.4", "::1", "[::1]", "localhost", "LocalHost"})
        EXPECT_TRUE(IsLoopbackHost(host)) << host;
    for (const char* host :
         {"128.0.0.1", "192.0.2.1", "10.0.0.1", "::2", "[::ffff:8.8.8.8]", "example.com", "127.0.0.1.example.com", ""})
        EXPECT_FALSE(IsLoopbackHost(host)) << host;
    EXPECT_TRUE(NetSettings::LoopbackOnly());  // the default of developer and test builds
    EXPECT_TRUE(NetSettings::AllowsUrl("http://127.0.0.1:8080/a?b=c"));
    EXPECT_TRUE(NetSettings::AllowsUrl("https://[::1]/x"));
    std::string error;
    // The host is what follows the "@", so user information before it must not confuse the check.
    EXPECT_FALSE(NetSettings::AllowsUrl("http://user@10.1.2.3/", &error));
    EXPECT_NE(error.find("10.1.2.3"), std::string::npos);
    // Text that can't be parsed as a URL is refused, not let through.
    EXPECT_FALSE(NetSettings::AllowsUrl("not a url", &error));
}

// --- The blocking POST, run on a background thread as the log upload does.

TEST_F(WebRequestTest, BlockingPostSendsTheBodyAndReturnsTheAnswer) {
    server.Route("POST", "/log", TestResponse::Text("ok"));
    const std::string batch = "[{\"事件\":\"开始\"}]";
    std::string answer, error;
    // The lambda writes to locals of this test by reference, so they may be read only after Join.
    Thread upload("logUpload",
                  [&](std::stop_token, int) { answer = BlockingPost(server.Url("/log"), batch, {}, &error); });
    upload.Join();
    EXPECT_EQ(answer, "ok");
    EXPECT_EQ(error, "");
    auto got = server.Requests("/log");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].body, batch);
    // The length counts UTF-8 bytes, not characters.
    EXPECT_EQ(got[0].Header("Content-Length"), std::to_string(batch.size()));
    EXPECT_EQ(got[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(got[0].Header("Connection"), "close");
}

TEST_F(WebRequestTest, BlockingPostFailuresGiveEmptyText) {
    server.Route("POST", "/stall", TestResponse::Stall());
    server.Route("POST", "/500", TestResponse::Status(500, "ok"));
    server.Route("POST", "/slowbody", TestResponse::StallAfter("okokokok", 2));

    // One failing route with its limits and a piece of the error text it must produce.
    struct Case {
        const char* path;
        BlockingPostOptions options;
        const char* errorPart;
    };
    // In the last case timeoutMs is 2000, above the 1500 ms bound checked below, so only the 300
    // ms safety limit can end it in time.
    const Case cases[] = {
        {"/stall", {.timeoutMs = 200}, "timed out"},                            // no answer in time
        {"/500", {}, "500"},                                                    // error status, body ignored
        {"/slowbody", {.timeoutMs = 2000, .safetyLimitMs = 300}, "timed out"},  // answer started, then stuck
    };
    for (const Case& c : cases) {
        // Starts non-empty, so the later check proves that the call returned an empty answer.
        std::string answer = "unset", error;
        const auto start = Clock::now();
        Thread upload("logUpload", [&](std::stop_token, int) {
            answer = BlockingPost(server.Url(c.path), "[]", c.options, &error);
        });
        upload.Join();
        EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1500)) << c.path;
        EXPECT_EQ(answer, "") << c.path;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.path << ": " << error;
    }
}

TEST_F(WebRequestTest, BlockingPostEndsWhenItsThreadIsStopped) {
    server.Route("POST", "/stall", TestResponse::Stall());
    std::string answer = "unset", error;
    Thread upload("logUpload", [&](std::stop_token stop, int) {
        // Passing the thread's own token lets RequestStop reach the blocked call.
        answer = BlockingPost(server.Url("/stall"), "[]", {.stop = stop}, &error);
    });
    // Waits until the request has reached the server, so the stop interrupts a POST that is
    // waiting for its answer and not one that has yet to begin.
    ASSERT_TRUE(server.WaitForRequests("/stall", 1, 3000));
    const auto start = Clock::now();
    upload.RequestStop();
    upload.Join();
    // The route never answers, so a quick end can come only from the stop.
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_EQ(answer, "");
    EXPECT_EQ(error, "Stopped");
}

}  // namespace
}  // namespace engine
