#pragma once
// GET requests of the boot chain and the address service, run as routines across
// frames with a time-out on the game clock and a number of retries.
//
//   Http::AsyncGet(url, [](const std::string& body, const std::string& url, const std::string& error) {
//       if (!error.empty()) ...;   // every try failed: body is empty
//   }, 7, 1, true);
//
// The routines run on the boot component (FirstStartGame::Inst) while it exists,
// else through GameWorld::StartRoutine. Logged addresses lose their query string:
// queries carry the device identifier. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

class Http {
public:
    using ResultCallback =
        std::function<void(const std::string& body, const std::string& url, const std::string& error)>;

    // A GET of url; a try that has not finished after `timeout` seconds of game time
    // is abandoned as failed. A failure with retries left is tried again with the
    // time-out 2 s longer; success gives (body, url, ""), the last failure ("", url, error).
    static void AsyncGet(const std::string& url, ResultCallback result, int32_t timeout, int32_t retry, bool log);
    // The same GET of every address at once, each with its retries: the first success
    // answers; when every one failed, the last failure does. No addresses: no answer.
    static void AsyncGetAny(const std::vector<std::string>& urls, ResultCallback result, int32_t timeout,
                            int32_t retry, bool log);

    // The address as it may be logged: without its query string.
    static std::string RedactUrl(std::string_view url);
    // Starts a routine on the boot component, else through GameWorld::StartRoutine.
    static engine::RoutineHandle StartRoutine(engine::Routine routine);

private:
    static engine::Routine DoGet(std::string url, ResultCallback result, int32_t timeout, int32_t retry, bool log);
};
