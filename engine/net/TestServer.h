#pragma once
// An HTTP server inside the test process, on 127.0.0.1 at a free port, for tests
// and demos of every remote interface (library engine_net_testserver).
//
//   engine::TestServer server;                         // listening when this returns
//   server.Route("POST", "/api/tm", engine::TestResponse::Text("1700000000"));
//   server.Route("GET", "/slow", [](const engine::TestRequest& r) {
//       return engine::TestResponse::Slow("late", 300);
//   });
//   auto request = engine::WebRequest::Get(server.Url("/slow"));
//   ... server.Requests("/api/tm")[0].body ...
//
// Routes match the path exactly (without the query); "*" as the method matches any,
// and a later route replaces an earlier one. Unrouted paths answer 404. Every
// request is recorded when it arrives, before it is answered. Handlers run on the
// server's threads. Stalls and delays wait on a condition that ReleaseStalls() and
// the destructor release, so teardown never hangs on them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct TestRequest {
    std::string method;
    std::string path;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    // Query parameters and, for form posts, the decoded fields (sorted by name).
    std::vector<std::pair<std::string, std::string>> params;

    // Case-insensitive; "" when missing.
    std::string Header(std::string_view name) const;
    std::string Param(std::string_view name) const;
};

struct TestResponse {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> headers;
    int delayMs = 0;               // wait before answering
    bool stall = false;            // answer nothing until released
    int64_t stallAfterBytes = -1;  // send this many body bytes, then stall until released
    bool fail = false;             // send the headers, then drop the connection without the body

    static TestResponse Text(std::string body, int status = 200);
    static TestResponse Status(int status, std::string body = {});
    // Bytes that are neither UTF-8 nor anything a caller expects, with status 200.
    static TestResponse Garbage();
    static TestResponse Slow(std::string body, int delayMs);
    static TestResponse Stall();
    static TestResponse StallAfter(std::string body, int64_t bytes);
    static TestResponse Fail();
};

struct TestServerOptions {
    // HTTPS with a fresh self-signed certificate for 127.0.0.1, which no client
    // trusts: for proving that certificates are checked.
    bool selfSignedTls = false;
};

class TestServer {
public:
    using Handler = std::function<TestResponse(const TestRequest&)>;

    // Binds 127.0.0.1 at port 0, starts the loop on a thread and waits (at most 5 s)
    // until it runs. On failure, logs an error and Running() is false.
    explicit TestServer(TestServerOptions options = {});
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    bool Running() const;
    int Port() const;
    // "http://127.0.0.1:<port>" + path ("https://" with TLS).
    std::string Url(std::string_view path = "/") const;

    void Route(std::string method, std::string path, Handler handler);
    void Route(std::string method, std::string path, TestResponse response);

    // Lets every stall waiting now go on (a stall that starts later waits again).
    void ReleaseStalls();
    // Answers held back right now by a stall or a delay, which no amount of waiting on
    // the client's side brings sooner.
    size_t HeldCount() const;

    std::vector<TestRequest> Requests() const;
    std::vector<TestRequest> Requests(std::string_view path) const;
    size_t RequestCount(std::string_view path) const;
    // Waits (at most timeoutMs) until `count` requests for the path have arrived.
    bool WaitForRequests(std::string_view path, size_t count, int timeoutMs) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
