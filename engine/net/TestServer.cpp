/*
 * Runs an httplib server on a thread of its own and answers from a table of routes. The handlers
 * registered in the constructor all lead to Impl::Serve, which records the request, runs the
 * matching route, waits out a delay or stall and passes the result to Write. One mutex guards the
 * routes, the records and the waiting state, and one condition variable wakes both held answers
 * and tests waiting for requests. Teardown has a fixed order: mark stopping, wake the held
 * answers, stop the loop, join its thread.
 */
#include "engine/net/TestServer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <exception>
#include <mutex>
#include <thread>

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace engine {
namespace {

std::string Lookup(const std::vector<std::pair<std::string, std::string>>& list, std::string_view name,
                   bool ignoreCase) {
    // The wanted name is lowered once and each key as it is compared. With duplicate names the
    // first entry wins, and a missing name looks the same as an empty value.
    const std::string key = ignoreCase ? utf8::ToLowerAscii(name) : std::string(name);
    for (const auto& [k, v] : list)
        if ((ignoreCase ? utf8::ToLowerAscii(k) : k) == key) return v;
    return {};
}

// Headers httplib adds to a request for its handlers; the client never sent them.
bool IsPseudoHeader(const std::string& name) {
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT";
}

// A self-signed P-256 certificate for 127.0.0.1, valid for a day; nulls on failure.
bool MakeSelfSigned(EVP_PKEY*& key, X509*& cert) {
    // Both objects belong to the caller, who frees them after success and failure alike.
    key = EVP_EC_gen("P-256");
    cert = X509_new();
    if (!key || !cert) return false;
    // The field counts from zero, so 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Starting a minute in the past keeps the certificate valid for a clock that runs slightly
    // behind.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // Issuer and subject are the same name, as a self-signed certificate requires.
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    if (X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1")) {
        // X509_add_ext stores a copy, so the extension is still freed here.
        X509_add_ext(cert, san, -1);
        X509_EXTENSION_free(san);
    }
    // Signing comes last because the signature covers everything set above. The call returns the
    // signature's size, or 0 on failure.
    return X509_sign(cert, key, EVP_sha256()) > 0;
}

}  // namespace

std::string TestRequest::Header(std::string_view name) const { return Lookup(headers, name, true); }
std::string TestRequest::Param(std::string_view name) const { return Lookup(params, name, false); }

TestResponse TestResponse::Text(std::string body, int status) {
    TestResponse r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

TestResponse TestResponse::Status(int status, std::string body) { return Text(std::move(body), status); }

TestResponse TestResponse::Garbage() {
    static const char bytes[] = "\xff\xfe\x00\x01garbage\xc3\x28<\x80\x80>{\"unterminated\xe4\xb8";
    // The array holds a zero byte, so its length is taken from sizeof, less the terminator; a
    // string built from the bare pointer would end early.
    TestResponse r = Text(std::string(bytes, sizeof bytes - 1));
    r.contentType = "application/octet-stream";
    return r;
}

TestResponse TestResponse::Slow(std::string body, int delayMs) {
    TestResponse r = Text(std::move(body));
    r.delayMs = delayMs;
    return r;
}

TestResponse TestResponse::Stall() {
    TestResponse r;
    r.stall = true;
    return r;
}

TestResponse TestResponse::StallAfter(std::string body, int64_t bytes) {
    TestResponse r = Text(std::move(body));
    r.stallAfterBytes = bytes;
    return r;
}

TestResponse TestResponse::Fail() {
    TestResponse r;
    r.fail = true;
    return r;
}

// State shared between the test's threads and the server's. The members declared after the mutex
// are read and written under it, while port and running are set only by the constructor. loopEnded
// is atomic because the loop's thread sets it while the constructor and destructor poll it.
struct TestServer::Impl {
    std::unique_ptr<httplib::Server> owned;
    bool tls = false;
    std::thread loop;
    std::atomic<bool> loopEnded{false};
    int port = -1;
    bool running = false;

    struct RouteEntry {
        std::string method, path;
        Handler handler;
    };
    mutable std::mutex mutex;
    mutable std::condition_variable changed;  // requests recorded, stalls released, stopping
    std::vector<RouteEntry> routes;
    std::vector<TestRequest> requests;
    // A counter rather than a flag, so that one release frees just the stalls already waiting.
    uint64_t releases = 0;
    bool stopping = false;
    size_t held = 0;  // answers waiting on a stall or a delay right now

    // Counts one waiting answer for its lifetime. It must be declared after the lock: it is then
    // destroyed first, and both changes of the count happen under the mutex.
    struct Holding {
        explicit Holding(Impl& s) : s(s) { ++s.held; }
        ~Holding() { --s.held; }
        Impl& s;
    };

    // Waits until ReleaseStalls() or teardown; false on teardown.
    bool WaitForRelease() {
        std::unique_lock lock(mutex);
        const Holding holding(*this);
        // If two stalls both see 3 here, ReleaseStalls raises the counter to 4 and both go on; a
        // stall that starts afterwards sees 4 and waits for 5.
        const uint64_t seen = releases;
        changed.wait(lock, [&] { return stopping || releases != seen; });
        return !stopping;
    }
    // Waits the delay unless teardown comes first; false on teardown.
    bool Delay(int ms) {
        std::unique_lock lock(mutex);
        const Holding holding(*this);
        // wait_for returns the predicate's value, so true means teardown and is negated.
        // ReleaseStalls also wakes this wait, but the predicate stays false and the delay runs its
        // full time.
        return !changed.wait_for(lock, std::chrono::milliseconds(ms), [&] { return stopping; });
    }

    // Handles one request on a server thread. The mutex is held only to record and to look up the
    // route, so a handler may call the server's own methods, such as Route or Requests, without a
    // deadlock.
    void Serve(const httplib::Request& req, httplib::Response& res) {
        TestRequest record;
        record.method = req.method;
        record.path = req.path;
        record.body = req.body;
        for (const auto& [k, v] : req.headers)
            if (!IsPseudoHeader(k)) record.headers.emplace_back(k, v);
        for (const auto& [k, v] : req.params) record.params.emplace_back(k, v);
        Handler handler;
        {
            std::lock_guard lock(mutex);
            requests.push_back(record);
            // Searching from the back makes the newest matching route win, even when an older one
            // names the method and the newer one uses "*".
            for (auto it = routes.rbegin(); it != routes.rend(); ++it) {
                if (it->path == req.path && (it->method == "*" || it->method == req.method)) {
                    // The handler is copied because it runs after the lock is gone, when another
                    // Route call may have moved the vector's elements.
                    handler = it->handler;
                    break;
                }
            }
        }
        // Wakes WaitForRequests before the answer is made, so a test can see a request whose
        // answer is still held.
        changed.notify_all();
        TestResponse answer;
        if (!handler) {
            answer = TestResponse::Status(404, "no route for " + req.path);
        } else {
            try {
                answer = handler(record);
            } catch (const std::exception& e) {
                Log::Errorf("Test server: the handler of {} threw: {}", req.path, ExceptionText(e));
                // A throwing handler becomes a 500 answer, which the client can tell from the 404
                // of an unrouted path.
                answer = TestResponse::Status(500, "handler failed");
            }
        }
        // The delay runs before the stall, so an answer with both waits its time first and then
        // for a release.
        if (answer.delayMs > 0 && !Delay(answer.delayMs)) return Abort(res);
        if (answer.stall && !WaitForRelease()) return Abort(res);
        Write(answer, res);
    }

    // Teardown while a handler waits: the connection ends without a proper answer.
    static void Abort(httplib::Response& res) {
        res.status = 503;
        // One byte is promised and the provider refuses to deliver it, which makes httplib drop
        // the connection.
        res.set_content_provider(1, "text/plain", [](size_t, size_t, httplib::DataSink&) { return false; });
    }

    void Write(const TestResponse& answer, httplib::Response& res) {
        res.status = answer.status;
        for (const auto& [k, v] : answer.headers) res.set_header(k, v);
        if (answer.fail) {
            // The announced length must be above zero for the missing body to show as a broken
            // transfer. Fail() has an empty body, so it announces 16 bytes and sends none.
            const size_t length = std::max<size_t>(answer.body.size(), 16);
            res.set_content_provider(length, answer.contentType,
                                     [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        }
        if (answer.stallAfterBytes < 0) {
            res.set_content(answer.body, answer.contentType);
            return;
        }
        // The provider runs after Write has returned and the answer is gone, so it shares
        // ownership of the body and of the waited flag.
        auto body = std::make_shared<std::string>(answer.body);
        // The minimum keeps the stall point inside the body when more bytes are asked for than it
        // has.
        const size_t stallAt = std::min<size_t>(static_cast<size_t>(answer.stallAfterBytes), body->size());
        auto waited = std::make_shared<bool>(false);
        res.set_content_provider(body->size(), answer.contentType,
                                 [this, body, stallAt, waited](size_t offset, size_t, httplib::DataSink& sink) {
                                     // httplib calls the provider again with the new offset until
                                     // the whole length is sent. For "abcdef" stalled after 4, the
                                     // first call writes "abcd"; the second comes with offset 4,
                                     // waits, and writes "ef".
                                     if (offset < stallAt) return sink.write(body->data() + offset, stallAt - offset);
                                     if (!*waited) {
                                         *waited = true;
                                         if (!WaitForRelease()) return false;
                                     }
                                     return sink.write(body->data() + offset, body->size() - offset);
                                 });
    }
};

// Failures leave an object that can still be queried and destroyed, since a constructor without
// exceptions cannot report them otherwise. The lambdas below keep a reference to the Impl, which
// lives on the heap until the destructor has joined the loop.
TestServer::TestServer(TestServerOptions options) : impl_(std::make_unique<Impl>()) {
    Impl& s = *impl_;
    std::signal(SIGPIPE, SIG_IGN);  // a client closing early must not end the process
    if (options.selfSignedTls) {
        EVP_PKEY* key = nullptr;
        X509* cert = nullptr;
        if (MakeSelfSigned(key, cert)) {
            auto tls = std::make_unique<httplib::SSLServer>(cert, key);  // takes its own references
            if (tls->is_valid()) s.owned = std::move(tls);
        }
        // The server holds its own references by now, so these are dropped whether or not it
        // became valid.
        X509_free(cert);
        EVP_PKEY_free(key);
        if (!s.owned) {
            Log::Error("Test server: could not set up TLS");
            // Marks the loop as over although it never began; the destructor then skips stop(),
            // which would need a server that does not exist here.
            s.loopEnded = true;
            return;
        }
        s.tls = true;
    } else {
        s.owned = std::make_unique<httplib::Server>();
    }
    httplib::Server& server = *s.owned;
    // One request per connection: teardown never waits for an idle keep-alive.
    server.set_keep_alive_max_count(1);
    server.set_keep_alive_timeout(1);
    const httplib::Server::Handler serve = [&s](const httplib::Request& req, httplib::Response& res) {
        s.Serve(req, res);
    };
    // Bodies are read here rather than by the library, which refuses a form body above 8 KB
    // with 413: a whole player save is larger once its Chinese texts are percent-encoded.
    const httplib::Server::HandlerWithContentReader serveBody =
        [&s](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read) {
            // The incoming request is const, so the body and form fields are gathered in a copy.
            httplib::Request full = req;
            read([&full](const char* data, size_t length) {
                full.body.append(data, length);
                return true;
            });
            // rfind with position 0 is a prefix test, so a type followed by "; charset=utf-8"
            // counts as a form too.
            if (req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0)
                httplib::detail::parse_query_text(full.body, full.params);
            s.Serve(full, res);
        };
    // The pattern accepts every path, leaving the choice to the route table; routes can therefore
    // be added while the server runs.
    server.Get(".*", serve);
    server.Post(".*", serveBody);
    server.Put(".*", serveBody);
    server.Patch(".*", serveBody);
    server.Delete(".*", serveBody);
    server.Options(".*", serve);

    s.port = server.bind_to_any_port("127.0.0.1");
    if (s.port <= 0) {
        Log::Error("Test server: could not bind 127.0.0.1");
        s.loopEnded = true;
        return;
    }
    s.loop = std::thread([&s] {
        // Blocks until stop() is called, so the flag after it tells that the loop is really over.
        s.owned->listen_after_bind();
        s.loopEnded = true;
    });
    // Stopping before the loop runs would hang it, so wait until it does.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Ends when the loop runs, when it has already failed, or after 5 s, whichever comes first.
    while (!server.is_running() && !s.loopEnded && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    s.running = server.is_running();
    if (!s.running) Log::Error("Test server: the loop did not start");
}

TestServer::~TestServer() {
    Impl& s = *impl_;
    {
        std::lock_guard lock(s.mutex);
        // Set under the mutex so that a thread about to wait cannot miss the change between
        // testing its predicate and going to sleep.
        s.stopping = true;
    }
    // Held answers must be woken before the stop, because the loop cannot end while a request is
    // still being served.
    s.changed.notify_all();
    // stop() is a no-op until the loop runs; repeat it until the loop has ended.
    while (!s.loopEnded) {
        s.owned->stop();
        if (!s.loopEnded) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // There is no thread to join when the constructor returned early.
    if (s.loop.joinable()) s.loop.join();
}

bool TestServer::Running() const { return impl_->running; }
int TestServer::Port() const { return impl_->port; }

std::string TestServer::Url(std::string_view path) const {
    return (impl_->tls ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(impl_->port) + std::string(path);
}

void TestServer::Route(std::string method, std::string path, Handler handler) {
    std::lock_guard lock(impl_->mutex);
    // Older entries stay in the list and are merely shadowed by the backward search in Serve.
    impl_->routes.push_back({std::move(method), std::move(path), std::move(handler)});
}

void TestServer::Route(std::string method, std::string path, TestResponse response) {
    // The stored response is captured by the lambda, and each matching request gets a fresh copy.
    Route(std::move(method), std::move(path),
          [response = std::move(response)](const TestRequest&) { return response; });
}

size_t TestServer::HeldCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->held;
}

void TestServer::ReleaseStalls() {
    {
        std::lock_guard lock(impl_->mutex);
        // Changed under the mutex for the same reason as stopping in the destructor.
        ++impl_->releases;
    }
    impl_->changed.notify_all();
}

std::vector<TestRequest> TestServer::Requests() const {
    std::lock_guard lock(impl_->mutex);
    // A copy, so the caller can read it while further requests arrive.
    return impl_->requests;
}

std::vector<TestRequest> TestServer::Requests(std::string_view path) const {
    std::lock_guard lock(impl_->mutex);
    std::vector<TestRequest> out;
    for (const auto& r : impl_->requests)
        if (r.path == path) out.push_back(r);
    return out;
}

size_t TestServer::RequestCount(std::string_view path) const { return Requests(path).size(); }

bool TestServer::WaitForRequests(std::string_view path, size_t count, int timeoutMs) const {
    // Counts from the server's start, not from this call, so it returns at once when enough
    // requests are already recorded. The lock is released while waiting, which lets Serve add
    // more.
    std::unique_lock lock(impl_->mutex);
    return impl_->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        size_t n = 0;
        // The comparison adds 1 for a matching path and 0 otherwise.
        for (const auto& r : impl_->requests) n += r.path == path;
        return n >= count;
    });
}

}  // namespace engine
