#pragma once
// The remote procedure call to the game server: a form POST to the API address +
// "/" + command, time-out 60 s (game time). Tests (and tools) may install a
// responder instead, which answers every call in memory.
//
//   Net::Init("https://game.example/api");
//   Net::Rpc("tm", std::nullopt, [](bool ok, const std::string& answer) { ... });

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

class Net {
public:
    using FormParams = std::map<std::string, std::string>;
    using Callback = std::function<void(bool success, const std::string& answer)>;
    // Answers one call: the callback may run at once or later (on the main thread).
    using Responder = std::function<void(const std::string& command, const std::optional<FormParams>& params,
                                         Callback callback)>;

    // Sets the API address (from the chosen game server).
    static void Init(const std::string& apiUrl);
    // The server link knows its API address (or has a responder).
    static bool IsInited() { return static_cast<bool>(responder_) || !apiUrl_.empty(); }
    static const std::string& ApiUrl() { return apiUrl_; }

    // Success calls back (true, answer); a failure logs the warning "网络不通 " + error +
    // " cmd:" + command and calls back (false, ""). Without an address: the error
    // "_apiUrl not init" and (false, "") at once.
    static void Rpc(const std::string& command, const std::optional<FormParams>& params, Callback callback);

    // The test seam; null goes back to the network.
    static void SetResponder(Responder responder) { responder_ = std::move(responder); }
    // Forgets the address and the responder.
    static void Reset() {
        responder_ = nullptr;
        apiUrl_.clear();
    }

private:
    static inline Responder responder_;
    static inline std::string apiUrl_;
};
