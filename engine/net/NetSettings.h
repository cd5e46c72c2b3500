#pragma once
// Process-wide settings of the web client.
//
// Loopback only: developer and test builds refuse every web request whose host is
// not in 127.0.0.0/8 or ::1 (or "localhost"), with a logged error, before any
// connection is attempted; the connection itself is checked again, so a redirect
// or a name that resolves elsewhere is refused too. The default comes from the
// CMake option ENGINE_NET_LOOPBACK_ONLY (ON here; the phone's release build turns
// it off). Thread-safe.

#include <string>
#include <string_view>

namespace engine {

class NetSettings {
public:
    static bool LoopbackOnly();
    static void SetLoopbackOnly(bool on);

    // Whether the setting lets a request go to this URL. On refusal, `error` gets the
    // reason (it names the host, never the whole URL: queries may carry device ids).
    static bool AllowsUrl(std::string_view url, std::string* error = nullptr);
};

// True for a numeric host in 127.0.0.0/8, for ::1 (with or without brackets) and
// for "localhost".
bool IsLoopbackHost(std::string_view host);

}  // namespace engine
