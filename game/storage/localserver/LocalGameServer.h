#pragma once
// The game server, in memory: accounts, saves, mails, play events and support uploads,
// the server time ("tm"), the server's switches ("settings") and the verification of
// store receipts ("purchase"), the versus opponents ("pvp_match", "pvp_result") and the
// rank lists: "rank_set"/"rank_get" (one list per keyword, with the asker's "myrank") and
// "rank_endless_set"/"rank_endless_get" (one list per keyword and date, the asker's own row
// left out). Later features add their commands here.
//
// Two front ends:
//   - Net's responder seam: every Net::Rpc is answered at once, without a network.
//       LocalGameServer server;  server.InstallResponder();
//   - HTTP routes on an engine::TestServer: the address service ("/config"), the game
//     server list ("/servers"), the commands under "/api/<command>", the play-event
//     receiver "/api/log", the beacon receiver "/log" and the support upload "/upload".
//       engine::TestServer http;  server.Serve(http);
//       http.Url("/config")      // the address template of the address table
//     SetOutage makes every route but the beacon receiver answer as a broken server.
//     The routes keep the server's state alive: the test server may outlive this object.
//
// Thread-safe: the HTTP routes run on the test server's threads.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/TestServer.h"
#include "game/storage/Net.h"

class LocalGameServer {
public:
    // How a broken server answers: not at all (connection dropped), later than any
    // time-out (Slow), with status 500, with bytes nobody can read, or never (Stall).
    enum class Outage { None, Down, Slow, Error500, Garbage, Stall };

    struct Answer {
        bool ok = false;
        std::string text;
    };
    struct Upload {
        std::string devid, fname, data;  // data: Base64 of the gzip form
    };
    struct Account {
        int64_t pid = 0;
        std::string name;
        std::string save;  // the last "save" data, "" until the first
        std::string sign;  // the sign that came with it
    };

    LocalGameServer();
    ~LocalGameServer();
    LocalGameServer(const LocalGameServer&) = delete;
    LocalGameServer& operator=(const LocalGameServer&) = delete;

    // Answers one command; an unknown command is not ok.
    Answer Call(const std::string& command, const Net::FormParams& fields);

    // Front end 1: answers every Net::Rpc of this process (until UninstallResponder).
    void InstallResponder();
    static void UninstallResponder();
    // Front end 2: the routes on `http` (kept by reference: it must outlive the routes' use).
    void Serve(engine::TestServer& http);

    void SetOutage(Outage outage);
    Outage GetOutage() const;
    // The real delay of a Slow answer.
    void SetSlowMs(int ms);

    // The server's clock: the device's time plus this offset.
    void SetClockOffset(int64_t seconds);
    int64_t Now() const;
    // The "settings" answer (a JSON object text).
    void SetSettings(std::string json);
    // The "mail" answer: the new fetch mark, a comma and a JSON object of mails by id
    // (at first the three starting mails and a new one, 68000, with gold and money).
    void SetMailAnswer(std::string answer);
    std::vector<Net::FormParams> MailAsks() const;  // the fields of every "mail", in order

    // What arrived.
    std::vector<Account> Accounts() const;
    std::vector<std::string> PlayEvents() const;  // bodies posted to "log" and answered "ok"
    // The answer of the play-event receiver (over HTTP) while the server is up: "ok" at
    // first; with any other text the batch is refused (not kept) with that text.
    void SetLogAnswer(std::string answer);
    int32_t LogPosts() const;                  // every post to "log" over HTTP
    std::vector<std::string> Uploads() const;  // bodies of the support upload
    int32_t Beacons() const;
    // Whether the support service asks for this device's files (answers "1"); no at first.
    void SetWantsUpload(bool wants);
    std::vector<Upload> SupportUploads() const;  // files brought (op "0"), in order
    int32_t UploadChecks() const;                // questions (op "1")
    int32_t CommandCount(const std::string& command) const;

    // "purchase": the fields of every receipt asked about, in order. The server checks
    // the receipt itself unless an answer text is set here ("" answers as a failed call).
    std::vector<Net::FormParams> Purchases() const;
    void SetPurchaseAnswer(std::optional<std::string> answer);

    // "pvp_match" answers with the newest opponent of a pool that starts with one recorded
    // match; "pvp_result" adds the uploaded own log to it. The fields of every result, in order.
    std::vector<Net::FormParams> PvpResults() const;

    struct State;

private:
    // Shared with the HTTP routes, which may still run (on the server's threads) after
    // this object is gone.
    std::shared_ptr<State> state_;
};
