#pragma once
// Internal to engine/net: libcurl set-up shared by the async and blocking clients.
// Only engine/net's .cpp files include it (they include <curl/curl.h> themselves).

#include <string>

namespace engine::net_detail {

// Global curl initialisation (once per process) and SIGPIPE ignored, so a peer
// closing its socket never ends the process.
void EnsureCurl();

// A fresh easy handle with the options every transfer uses: no signals,
// certificate chain and host name checked, HTTP(S) only, redirects followed, the
// loopback guard on the connection, `safetyLimitMs` as the hard limit of the
// whole transfer. Null (logged) when curl cannot make one.
void* NewEasy(const std::string& url, long long safetyLimitMs);  // a CURL*

}  // namespace engine::net_detail
