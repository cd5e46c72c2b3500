/*
 * Sends one form POST on the calling thread and returns the answer's text, or an empty string with
 * a reason. The URL must pass NetSettings::AllowsUrl before NewEasy makes a handle, to which the
 * options of this request are added. Run then drives the handle in a loop while OnBody and
 * OnHeader fill one Transfer. The callbacks run inside curl_multi_perform on the same thread, so
 * Transfer needs no lock, and the status OnHeader stores there is what ends the answer time-out in
 * Run.
 */
#include "engine/net/BlockingPost.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include <curl/curl.h>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/net/Curl.h"
#include "engine/net/NetSettings.h"

namespace engine {
namespace {

struct Transfer {
    std::string answer;
    std::string statusLine;
    int status = 0;  // of the final answer (1xx interim answers skipped)
};

// Called once per received piece, so it appends. Returning any other count than the one given
// would make curl abort the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    static_cast<Transfer*>(user)->answer.append(data, size * count);
    return size * count;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    std::string_view line(data, size * count);
    // Only status lines matter here. When a redirect is followed, each response brings its own,
    // and the last one overwrites the earlier.
    if (line.starts_with("HTTP/")) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
            line.remove_suffix(1);
        const size_t space = line.find(' ');
        // For "HTTP/1.1 404 Not Found" the first space is at index 8 and atoi reads 404 from the
        // rest, stopping at the next space. A line without a space gives 0 and is ignored below.
        const int code = space == std::string_view::npos ? 0 : std::atoi(std::string(line.substr(space + 1)).c_str());
        if (code >= 200) {
            t.status = code;
            t.statusLine.assign(line);
        }
    }
    return size * count;
}

// The transfer driven by a private multi handle, so the answer's time-out, the safety
// limit and a stop request are all checked at least every 20 ms.
std::string Run(CURL* easy, Transfer& t, const BlockingPostOptions& options, const char* curlError) {
    CURLM* multi = curl_multi_init();
    if (!multi) return "curl_multi_init failed";
    curl_multi_add_handle(multi, easy);
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto answerDeadline = start + std::chrono::milliseconds(options.timeoutMs);
    std::string failure;
    for (;;) {
        int running = 0;
        if (CURLMcode rc = curl_multi_perform(multi, &running); rc != CURLM_OK) {
            failure = curl_multi_strerror(rc);
            break;
        }
        int left = 0;
        bool ended = false;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            ended = true;
            // The error buffer holds the more detailed text when curl wrote one; otherwise the
            // generic text for the result code is used.
            if (msg->data.result != CURLE_OK) failure = curlError[0] ? curlError : curl_easy_strerror(msg->data.result);
        }
        // Tested before the stop request and the deadline, so a transfer that finished in this
        // pass keeps its own result.
        if (ended) break;
        if (options.stop.stop_requested()) {
            failure = "Stopped";
            break;
        }
        // Once a status is stored, only the limit set in NewEasy remains. With the defaults, an
        // answer that starts after 4.9 s may go on until 120 s.
        if (t.status == 0 && Clock::now() >= answerDeadline) {
            failure = "The operation has timed out";
            break;
        }
        curl_multi_poll(multi, nullptr, 0, 20, nullptr);
    }
    // The easy handle must leave the multi handle before either is cleaned up; it stays the
    // caller's to free.
    curl_multi_remove_handle(multi, easy);
    curl_multi_cleanup(multi);
    return failure;
}

}  // namespace

std::string BlockingPost(const std::string& url, std::string_view body, const BlockingPostOptions& options,
                         std::string* error) {
    auto fail = [&](std::string text) {
        if (error) *error = std::move(text);
        return std::string();
    };
    std::string refusal;
    if (!NetSettings::AllowsUrl(url, &refusal)) {
        Log::Errorf("Web request refused: {}", refusal);
        return fail(refusal);
    }
    CURL* easy = static_cast<CURL*>(net_detail::NewEasy(url, options.safetyLimitMs));
    if (!easy) return fail("Could not start the request");
    Transfer t;
    // CURLOPT_POSTFIELDS keeps the pointer without copying, so this string has to outlive Run.
    const std::string payload(body);
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
    headers = curl_slist_append(headers, "Connection: close");
    // A name without a value removes the header, so curl does not hold back a larger body waiting
    // for "100 Continue".
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(payload.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, payload.c_str());
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
    // Zero would select curl's own default connect limit, hence the minimum of 1 ms.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max<int64_t>(options.timeoutMs, 1)));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    char curlError[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, curlError);

    std::string failure = Run(easy, t, options, curlError);
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
    // To curl a 404 is a successful transfer, so error statuses are turned into failures here.
    if (failure.empty() && t.status >= 400) failure = t.statusLine;
    if (!failure.empty()) return fail(std::move(failure));
    // An empty answer can also be a success; the cleared error tells the two apart.
    if (error) error->clear();
    return utf8::Encode(utf8::Decode(t.answer));
}

}  // namespace engine
