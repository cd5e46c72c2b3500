#pragma once
// A blocking form POST for background threads (the log upload).
//
//   std::string error;
//   std::string answer = engine::BlockingPost(url, batchText, {}, &error);
//   if (answer.empty()) Log::Warning("upload failed: " + error);
//
// The body goes out as it is (already encoded) in one piece, with Content-Type
// application/x-www-form-urlencoded, Content-Length its byte count and
// "Connection: close"; the connection is never reused. Certificates are checked
// and loopback-only builds refuse other hosts, as for WebRequest. Any thread.

#include <cstdint>
#include <stop_token>
#include <string>
#include <string_view>

namespace engine {

struct BlockingPostOptions {
    // Limit for connecting, sending the body and the start of the answer.
    int64_t timeoutMs = 5000;
    // Limit of the whole transfer, the reading of the answer included.
    int64_t safetyLimitMs = 120000;
    // A stop request ends the call at once (with "").
    std::stop_token stop{};
};

// The whole answer as UTF-8 text (malformed bytes as U+FFFD). Any failure (a refused
// host, a transfer error, a time-out, an HTTP error status, a stop request) gives ""
// and, when `error` is given, the reason in it.
std::string BlockingPost(const std::string& url, std::string_view body, const BlockingPostOptions& options = {},
                         std::string* error = nullptr);

}  // namespace engine
