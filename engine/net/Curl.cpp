/*
 * Initialises libcurl for the process and builds easy handles that carry the shared checks and
 * limits. NewEasy calls EnsureCurl itself, so its callers need no set-up of their own. Each handle
 * gets OpenSocket as its socket callback, which curl calls with the resolved address before
 * connecting; the loopback setting is read again at that moment.
 */
#include "engine/net/Curl.h"

#include <curl/curl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <csignal>
#include <cstring>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/net/NetSettings.h"

namespace engine::net_detail {
namespace {

bool IsLoopbackAddress(const curl_sockaddr* address) {
    if (address->family == AF_INET && address->addrlen >= sizeof(sockaddr_in)) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(&address->addr);
        return (ntohl(in->sin_addr.s_addr) >> 24) == 127;
    }
    if (address->family == AF_INET6 && address->addrlen >= sizeof(sockaddr_in6)) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&address->addr);
        if (IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr)) return true;
        return IN6_IS_ADDR_V4MAPPED(&in6->sin6_addr) && in6->sin6_addr.s6_addr[12] == 127;
    }
    return false;
}

// The last guard of loopback-only builds: whatever the URL said, a redirect or a
// resolved name never opens a socket to another machine.
curl_socket_t OpenSocket(void*, curlsocktype, curl_sockaddr* address) {
    if (NetSettings::LoopbackOnly() && !IsLoopbackAddress(address)) {
        char text[INET6_ADDRSTRLEN] = "?";
        if (address->family == AF_INET)
            inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(&address->addr)->sin_addr, text, sizeof text);
        else if (address->family == AF_INET6)
            inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(&address->addr)->sin6_addr, text, sizeof text);
        Log::Errorf("Web request refused: {} is outside the loopback network", text);
        // This value makes curl fail the connection attempt.
        return CURL_SOCKET_BAD;
    }
    // The callback replaces curl's own socket creation, so the permitted case must create the
    // socket itself.
    return socket(address->family, address->socktype, address->protocol);
}

}  // namespace

void EnsureCurl() {
    static std::once_flag once;
    // Threads arriving during the first call wait until it has finished, so none uses curl half
    // initialised.
    std::call_once(once, [] {
        std::signal(SIGPIPE, SIG_IGN);
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) Log::Error("curl_global_init failed");
    });
}

void* NewEasy(const std::string& url, long long safetyLimitMs) {
    EnsureCurl();
    CURL* easy = curl_easy_init();
    if (!easy) {
        Log::Error("Web request: curl_easy_init failed");
        return nullptr;
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Without this curl may use signals for time-outs, which does not work with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
    // Curl reads 0 as "no limit", so a limit of zero or less becomes 1 ms instead.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(safetyLimitMs > 0 ? safetyLimitMs : 1));
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &OpenSocket);
    // Every destination is local then, so a proxy from the environment is never wanted.
    if (NetSettings::LoopbackOnly()) curl_easy_setopt(easy, CURLOPT_PROXY, "");
    return easy;
}

}  // namespace engine::net_detail
