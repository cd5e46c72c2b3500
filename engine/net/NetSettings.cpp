/*
 * Holds the process-wide loopback switch and judges URLs by it. AllowsUrl takes the host from
 * curl's own URL parser and hands it to IsLoopbackHost, which compares text and numeric forms
 * without resolving names. A URL without a readable host is refused even when the switch is off.
 */
#include "engine/net/NetSettings.h"

#include <arpa/inet.h>

#include <atomic>
#include <cstring>

#include <curl/curl.h>

#include "engine/core/Utf8.h"

#ifndef ENGINE_NET_LOOPBACK_ONLY_DEFAULT
#define ENGINE_NET_LOOPBACK_ONLY_DEFAULT 1
#endif

namespace engine {
namespace {

std::atomic<bool> g_loopbackOnly{ENGINE_NET_LOOPBACK_ONLY_DEFAULT != 0};

// The host part of a URL, as curl will read it; empty when the URL does not parse.
std::string UrlHost(std::string_view url) {
    std::string host;
    CURLU* u = curl_url();
    if (!u) return host;
    const std::string text(url);
    // With no flags set, a URL lacking its scheme fails to parse, and the empty host then becomes
    // "Malformed URL".
    if (curl_url_set(u, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK) {
        char* part = nullptr;
        if (curl_url_get(u, CURLUPART_HOST, &part, 0) == CURLUE_OK && part) host = part;
        // The part is allocated by curl and must go back through curl_free, which accepts null.
        curl_free(part);
    }
    curl_url_cleanup(u);
    return host;
}

}  // namespace

bool IsLoopbackHost(std::string_view host) {
    // "[::1]" becomes "::1", because inet_pton does not take brackets.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    if (utf8::ToLowerAscii(host) == "localhost") return true;
    // inet_pton needs a terminated string, which a view does not promise.
    const std::string text(host);
    in_addr v4{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.c_str(), &v6) == 1) return std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0;
    return false;
}

bool NetSettings::LoopbackOnly() { return g_loopbackOnly.load(); }
void NetSettings::SetLoopbackOnly(bool on) { g_loopbackOnly.store(on); }

bool NetSettings::AllowsUrl(std::string_view url, std::string* error) {
    const std::string host = UrlHost(url);
    if (host.empty()) {
        if (error) *error = "Malformed URL";
        return false;
    }
    if (!LoopbackOnly() || IsLoopbackHost(host)) return true;
    if (error) *error = "Refused host " + host + ": this build only talks to the loopback network";
    return false;
}

}  // namespace engine
