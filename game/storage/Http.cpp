#include "game/storage/Http.h"

#include <memory>
#include <utility>

#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/script/Hotfix.h"
#include "game/boot/FirstStartGame.h"
#include "game/boot/GameWorld.h"
#include "game/kernel/Dbg.h"

namespace {

// One try: waits for the request or the time-out (game time); "" on success.
engine::Routine GetRoutine(std::string url, Http::ResultCallback result, int32_t timeout, int32_t retry, bool log) {
    for (;;) {
        if (log) Dbg::Log("request url " + Http::RedactUrl(url));
        engine::WebRequest request = engine::WebRequest::Get(url);
        const double start = engine::Time::GameTimeAsDouble();
        while (!request.IsDone() && engine::Time::GameTimeAsDouble() - start < timeout) co_await engine::NextFrame();
        std::string error = request.IsDone() ? request.Error() : std::string("Request timeout");
        if (error.empty()) {
            if (result) result(request.Text(), url, std::string());
            co_return;
        }
        if (retry <= 0) {
            if (result) result(std::string(), url, error);
            co_return;
        }
        if (log)
            Dbg::Log("retry request url " + Http::RedactUrl(url) + error + " failed. left " +
                     std::to_string(retry - 1));
        timeout += 2;
        --retry;
    }
}

// Shared by the requests of one AsyncGetAny: the first success answers, else the last failure.
struct AnyState {
    Http::ResultCallback result;
    size_t pending = 0;
    bool answered = false;
};

}  // namespace

std::string Http::RedactUrl(std::string_view url) {
    HOTFIX_STATIC(Http, RedactUrl, url);
    const size_t query = url.find('?');
    if (query == std::string_view::npos) return std::string(url);
    return std::string(url.substr(0, query)) + "?...";
}

engine::RoutineHandle Http::StartRoutine(engine::Routine routine) {
    HOTFIX_STATIC(Http, StartRoutine, routine);
    if (FirstStartGame* boot = FirstStartGame::Inst.Get(); boot && boot->IsActiveAndEnabled())
        return engine::Routines::Start(*boot, std::move(routine));
    return GameWorld::StartRoutine(std::move(routine));
}

engine::Routine Http::DoGet(std::string url, ResultCallback result, int32_t timeout, int32_t retry, bool log) {
    HOTFIX_STATIC(Http, DoGet, url, result, timeout, retry, log);
    return GetRoutine(std::move(url), std::move(result), timeout, retry, log);
}

void Http::AsyncGet(const std::string& url, ResultCallback result, int32_t timeout, int32_t retry, bool log) {
    HOTFIX_STATIC(Http, AsyncGet, url, result, timeout, retry, log);
    // A routine that cannot start (no engine, no host) still answers, as a failure.
    auto answered = std::make_shared<bool>(false);
    ResultCallback once = [answered, result = std::move(result)](const std::string& body, const std::string& u,
                                                                  const std::string& error) {
        *answered = true;
        if (result) result(body, u, error);
    };
    engine::RoutineHandle handle = StartRoutine(DoGet(url, once, timeout, retry, log));
    if (!handle.Running() && !*answered) once(std::string(), url, "no routine host");
}

void Http::AsyncGetAny(const std::vector<std::string>& urls, ResultCallback result, int32_t timeout,
                       int32_t retry, bool log) {
    HOTFIX_STATIC(Http, AsyncGetAny, urls, result, timeout, retry, log);
    if (urls.empty()) return;
    auto state = std::make_shared<AnyState>();
    state->result = std::move(result);
    state->pending = urls.size();
    for (const std::string& url : urls) {
        AsyncGet(
            url,
            [state](const std::string& body, const std::string& u, const std::string& error) {
                --state->pending;
                if (state->answered) return;
                if (error.empty() || state->pending == 0) {
                    state->answered = true;
                    if (state->result) state->result(body, u, error);
                }
            },
            timeout, retry, log);
    }
}
