#pragma once
// Single web transfers run as routines across frames, with a time-out on the game
// clock (the scaled frame time: a time-out does not run while the time scale is 0),
// and on top of them a GET with retries, a GET over several addresses in which the
// first success wins, and a form POST.
//
//   Http::AsyncGet(url, [](const std::string& body, const std::string& url, const std::string& error) {
//       if (!error.empty()) ...;   // every try failed: body is empty
//   }, 7, 1, true);
//   Http::AsyncPost(url, Http::FormParams{{"pid", "7"}}, result, 60);
//
// The routines run on the boot component (FirstStartGame::Inst) while it exists,
// else through GameWorld::StartRoutine, so every callback runs on the main thread.
// Logged addresses lose their query string: queries carry the device identifier.
// A transfer that outlives its time-out is not cancelled; its answer is ignored.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/net/WebRequest.h"

class Http {
public:
    // (body, url, error): error is empty exactly when the transfer succeeded.
    using ResultCallback =
        std::function<void(const std::string& body, const std::string& url, const std::string& error)>;
    // Gets the request when its wait ends, finished or not (IsDone() false: timed out).
    using TransferCallback = std::function<void(const engine::WebRequest& request)>;
    // Form fields in the order they go out.
    using FormParams = std::vector<std::pair<std::string, std::string>>;

    // The error given for a transfer that outlived its time-out.
    static constexpr const char* TimeoutError = "Request timeout";

    // A GET of url (data is not used) / a form POST of postData (none: an empty body),
    // waiting at most timeout seconds of game time; the callback runs once.
    static void HttpGet(const std::string& url, const std::string& data, TransferCallback callback, int32_t timeout);
    static void HttpPost(const std::string& url, const std::optional<FormParams>& postData, TransferCallback callback,
                         int32_t timeout);

    // A GET with retries: each retry waits 2 s longer than the try before it and is
    // logged. Success gives (body, url, ""), the last failure ("", url, error).
    static void AsyncGet(const std::string& url, ResultCallback result, int32_t timeout, int32_t retrytimes,
                         bool showLog);
    // The same GET of every address at once, each with its retries: the first success
    // answers; when every one failed, the last failure does. No addresses: no answer.
    static void AsyncGetAny(const std::vector<std::string>& urls, ResultCallback result, int32_t timeout,
                            int32_t retrytimes, bool showLog);
    // A form POST: success gives (body, url, ""), a failure (error, url, error).
    static void AsyncPost(const std::string& url, const std::optional<FormParams>& postData, ResultCallback result,
                          int32_t timeout);

    // The address as it may be logged: without its query string.
    static std::string RedactUrl(std::string_view url);
    // Starts a routine on the boot component, else through GameWorld::StartRoutine.
    static engine::RoutineHandle StartRoutine(engine::Routine routine);

    // The waiting routines of HttpGet and HttpPost.
    static engine::Routine CallWwwEnumerator(std::string url, std::string data, TransferCallback callback,
                                             int32_t timeout);
    static engine::Routine CallWwwEnumeratorPost(std::string url, std::optional<FormParams> postData,
                                                 TransferCallback callback, int32_t timeout);
};
