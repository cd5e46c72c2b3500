/*
 * Runs GET and POST requests as routines that poll once a frame and hand the request to a
 * callback. HttpGet and HttpPost start such a wait through StartWait; it ends when the request is
 * done or its game time runs out, and ErrorOf then turns the request's state into an error text.
 * AsyncGet adds retries on top, and AsyncGetAny merges several AsyncGet calls into one result.
 */
#include "game/storage/Http.h"

#include <memory>
#include <utility>

#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/boot/FirstStartGame.h"
#include "game/boot/GameWorld.h"
#include "game/kernel/Dbg.h"

namespace {

// Waits until the request is done or more than `timeout` seconds of game time passed.
engine::Routine Wait(engine::WebRequest request, Http::TransferCallback callback, int32_t timeout,
                     std::shared_ptr<bool> called) {
    // The limit is checked once a frame, so the wait ends on the first frame past it. After a
    // timeout the callback gets the request still unfinished, which is how ErrorOf recognises the
    // case.
    const double start = engine::Time::GameTimeAsDouble();
    while (!request.IsDone() && engine::Time::GameTimeAsDouble() - start <= timeout) co_await engine::NextFrame();
    *called = true;
    if (callback) callback(request);
}

// The outcome of a finished wait: "" on success.
std::string ErrorOf(const engine::WebRequest& request) {
    if (!request.IsDone()) return Http::TimeoutError;
    return request.Error();
}

// Starts the wait; a routine that cannot start (no engine, no host) still calls back, timed out.
void StartWait(engine::WebRequest request, Http::TransferCallback callback, int32_t timeout) {
    auto called = std::make_shared<bool>(false);
    engine::RoutineHandle handle = Http::StartRoutine(Wait(request, callback, timeout, called));
    // A wait that has already ended leaves the handle not running too. The flag tells that apart
    // from a routine that never ran, so the callback is not called a second time.
    if (!handle.Running() && !*called) {
        Dbg::LogError("Http: no routine host for " + Http::RedactUrl(request.Url()));
        if (callback) callback(engine::WebRequest());
    }
}

}  // namespace

std::string Http::RedactUrl(std::string_view url) {
    HOTFIX_STATIC(Http, RedactUrl, url);
    const size_t query = url.find('?');
    if (query == std::string_view::npos) return std::string(url);
    return std::string(url.substr(0, query)) + "?...";
}

engine::RoutineHandle Http::StartRoutine(engine::Routine routine) {
    HOTFIX_STATIC(Http, StartRoutine, routine);
    // The boot object hosts routines only while it is active and enabled; otherwise GameWorld
    // takes them.
    if (FirstStartGame* boot = FirstStartGame::Inst.Get(); boot && boot->IsActiveAndEnabled())
        return engine::Routines::Start(*boot, std::move(routine));
    return GameWorld::StartRoutine(std::move(routine));
}

engine::Routine Http::CallWwwEnumerator(std::string url, std::string data, TransferCallback callback, int32_t timeout) {
    HOTFIX_STATIC(Http, CallWwwEnumerator, url, data, callback, timeout);
    // The flag goes unread here: the caller starts the routine, and StartWait's fallback callback
    // does not apply.
    return Wait(engine::WebRequest::Get(url), std::move(callback), timeout, std::make_shared<bool>(false));
}

engine::Routine Http::CallWwwEnumeratorPost(std::string url, std::optional<FormParams> postData,
                                            TransferCallback callback, int32_t timeout) {
    HOTFIX_STATIC(Http, CallWwwEnumeratorPost, url, postData, callback, timeout);
    engine::FormFields fields;
    if (postData) fields = *postData;
    return Wait(engine::WebRequest::PostForm(url, fields), std::move(callback), timeout, std::make_shared<bool>(false));
}

void Http::HttpGet(const std::string& url, const std::string& data, TransferCallback callback, int32_t timeout) {
    HOTFIX_STATIC(Http, HttpGet, url, data, callback, timeout);
    StartWait(engine::WebRequest::Get(url), std::move(callback), timeout);
}

void Http::HttpPost(const std::string& url, const std::optional<FormParams>& postData, TransferCallback callback,
                    int32_t timeout) {
    HOTFIX_STATIC(Http, HttpPost, url, postData, callback, timeout);
    engine::FormFields fields;
    // Absent post data is sent as a form without fields.
    if (postData) fields = *postData;
    StartWait(engine::WebRequest::PostForm(url, fields), std::move(callback), timeout);
}

void Http::AsyncGet(const std::string& url, ResultCallback result, int32_t timeout, int32_t retrytimes, bool showLog) {
    HOTFIX_STATIC(Http, AsyncGet, url, result, timeout, retrytimes, showLog);
    if (showLog) Dbg::Log("request url " + RedactUrl(url));
    HttpGet(
        url, std::string(),
        [url, result = std::move(result), timeout, retrytimes, showLog](const engine::WebRequest& request) {
            const std::string error = ErrorOf(request);
            if (error.empty()) {
                if (result) result(request.Text(), url, std::string());
                return;
            }
            if (retrytimes > 0) {
                if (showLog)
                    Dbg::Log("retry request url " + RedactUrl(url) + error + " failed. left " +
                             std::to_string(retrytimes - 1));
                // Each retry waits two seconds longer and logs whatever showLog was. With timeout
                // 5 and retrytimes 2 the attempts wait up to 5, 7 and 9 seconds, and result is
                // called once, after the first success or the last failure.
                AsyncGet(url, result, timeout + 2, retrytimes - 1, true);
                return;
            }
            if (result) result(std::string(), url, error);
        },
        timeout);
}

void Http::AsyncGetAny(const std::vector<std::string>& urls, ResultCallback result, int32_t timeout, int32_t retrytimes,
                       bool showLog) {
    HOTFIX_STATIC(Http, AsyncGetAny, urls, result, timeout, retrytimes, showLog);
    // With no urls, result is never called.
    if (urls.empty()) return;
    struct Merge {
        ResultCallback result;
        size_t left = 0;
        bool ended = false;
    };
    // Shared by the callbacks, so it outlives this call and lasts until the last of them is gone.
    auto merge = std::make_shared<Merge>();
    merge->result = std::move(result);
    merge->left = urls.size();
    for (const std::string& url : urls) {
        AsyncGet(
            url,
            [merge](const std::string& text, const std::string& u, const std::string& error) {
                --merge->left;
                if (merge->ended) return;
                // An empty body without an error does not win; it is passed on only when it
                // arrives last. If the first of three urls to report fails and the second returns
                // text, left goes from 3 to 2 to 1, result gets that text, and the third answer is
                // dropped.
                if ((!text.empty() && error.empty()) || merge->left == 0) {
                    merge->ended = true;
                    if (merge->result) merge->result(text, u, error);
                }
            },
            timeout, retrytimes, showLog);
    }
}

void Http::AsyncPost(const std::string& url, const std::optional<FormParams>& postData, ResultCallback result,
                     int32_t timeout) {
    HOTFIX_STATIC(Http, AsyncPost, url, postData, result, timeout);
    HttpPost(
        url, postData,
        [url, result = std::move(result)](const engine::WebRequest& request) {
            const std::string error = ErrorOf(request);
            if (!result) return;
            if (error.empty()) result(request.Text(), url, std::string());
            else result(error, url, error);
        },
        timeout);
}
