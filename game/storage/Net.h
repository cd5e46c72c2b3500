#pragma once
// The remote procedure call to the game server: a form POST of the caller's fields, in
// the caller's order, to the API address + "/" + command, time-out 60 s of game time,
// no retry. Tests and the local server may install a responder instead, which answers
// every call in memory.
//
//   Net::Init("https://game.example/api");
//   Net::Rpc("tm", std::nullopt, [](bool ok, const std::string& answer) { ... });
//   Net::Rpc("save", Net::FormParams{{"pid", "7"}, {"data", json}}, callback);

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Net {
public:
    using FormParams = std::vector<std::pair<std::string, std::string>>;
    using Callback = std::function<void(bool success, const std::string& answer)>;
    // Answers one call: the callback may run at once or later (on the main thread).
    using Responder =
        std::function<void(const std::string& command, const std::optional<FormParams>& params, Callback callback)>;

    // Sets the API address (from the chosen game server), points the play-event log at
    // its "/log" and starts a server-time sync ("first sync tm True" / "False").
    static void Init(const std::string& apiUrl);
    // The server link knows its API address (or has a responder).
    static bool IsInited() { return static_cast<bool>(responder_) || !apiUrl_.empty(); }
    static const std::string& ApiUrl() { return apiUrl_; }

    // Success calls back (true, answer); a failure logs the warning "网络不通 " + error +
    // " cmd:" + command and calls back (false, ""). Without an address: the error
    // "_apiUrl not init" and (false, "") at once. HasNetWork follows the outcome, set
    // after the callback has returned.
    static void Rpc(const std::string& command, const std::optional<FormParams>& params, Callback callback);

    // The outcome of the last finished call; false at start.
    static inline bool HasNetWork = false;

    // The test seam; null goes back to the network.
    static void SetResponder(Responder responder) { responder_ = std::move(responder); }
    // Forgets the address, the responder and the outcome.
    static void Reset() {
        responder_ = nullptr;
        apiUrl_.clear();
        HasNetWork = false;
    }

private:
    static inline Responder responder_;
    static inline std::string apiUrl_;
};
