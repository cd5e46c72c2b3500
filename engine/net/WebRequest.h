#pragma once
// Non-blocking web requests for the main thread, on libcurl's multi interface.
//
//   engine::WebRequest request = engine::WebRequest::PostForm(url, {{"name", "小明"}, {"lv", "3"}});
//   ...once a frame:
//   if (request.IsDone()) {
//       if (request.Error().empty()) Use(request.Text()); else Log::Warning(request.Error());
//   }
//
// The engine polls every transfer once a frame, in Phase::Update at NetPollPriority:
// after the main-thread queue has drained and before components' OnUpdate, so
// frame hooks and routines see a request finish in the frame its last bytes were
// taken; a frame never waits for the network. The client lives in the engine that
// is current when the request starts (Engine::Module) and stops with it.
//
// Time-outs are the caller's (on the game clock). Dropping every copy of a request
// does not cancel it: the transfer runs to its end in the background and its answer
// is discarded. A hard safety limit of real time (120 s unless given) ends any
// transfer, abandoned ones included, so a stuck handle is always freed.
//
// Every transfer checks the server's certificate chain, host name and dates, and
// speaks HTTP or HTTPS only. Developer and test builds refuse hosts outside the
// loopback network (NetSettings.h). Copies of a WebRequest share one transfer.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/text/Bytes.h"

namespace engine {

// Form fields in the order they go out.
using FormFields = std::vector<std::pair<std::string, std::string>>;

// The application/x-www-form-urlencoded body of a form: "name=value" pairs joined
// by "&", names and values percent-encoded from their UTF-8 bytes with a space as
// "+" (PercentEncode); no fields give an empty body.
std::string EncodeForm(const FormFields& fields);

// Update-phase priority of the poll: right after the main-thread queue.
constexpr int NetPollPriority = HookPriority::MainThreadQueue + 10;

struct WebRequestOptions {
    // The whole transfer's limit in real milliseconds.
    int64_t safetyLimitMs = 120000;
};

class WebRequest {
public:
    // A plain GET; no header beyond curl's own (Host, Accept).
    static WebRequest Get(std::string url, WebRequestOptions options = {});
    // A POST of EncodeForm(fields) with Content-Type application/x-www-form-urlencoded
    // and no other header.
    static WebRequest PostForm(std::string url, const FormFields& fields, WebRequestOptions options = {});
    // A GET whose body goes to the file at `path` (missing folders created) instead
    // of memory. The bytes land in path + ".part" and replace `path` only when the
    // transfer succeeded, so a failed download never leaves half a file.
    static WebRequest Download(std::string url, std::string path, WebRequestOptions options = {});

    // A null request reads as done with the error "No request".
    WebRequest() = default;
    explicit operator bool() const { return state_ != nullptr; }

    const std::string& Url() const;
    bool IsDone() const;
    // Body bytes received so far (written to the file, for a download).
    int64_t BytesReceived() const;
    // Empty while running and on success. A transfer failure gives curl's text; an
    // HTTP error status (400 and up) gives the answer's status line, which carries
    // the code ("HTTP/1.1 500 Internal Server Error").
    const std::string& Error() const;
    // The HTTP status of the answer; 0 until one arrived.
    int32_t Status() const;
    // The answer body as received (kept for error statuses too; empty for downloads).
    ByteView Data() const;
    // The body as UTF-8 text: malformed bytes read as U+FFFD.
    std::string Text() const;

    // Transfers the current engine still runs, abandoned ones included.
    static size_t ActiveCount();

    struct State;

private:
    explicit WebRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
    static WebRequest Start(std::shared_ptr<State> state, const WebRequestOptions& options);

    std::shared_ptr<State> state_;
};

}  // namespace engine
