/*
 * Plays the game server from memory: accounts, saves, mail, purchases, versus matches and rank
 * lists. Commands arrive either in process, through Call and the responder set in Net, or over
 * HTTP, through the routes Serve adds to a test server; both ways end in Counted and Command,
 * except that the HTTP play-event route does its own work. Data sits in one State behind one
 * mutex, which the entry points lock and the helpers expect to be held already. Outages are laid
 * over the HTTP answers by Broken and do not touch in-process calls. The setters prepare answers,
 * and the getters hand out copies of what was received.
 */
#include "game/storage/localserver/LocalGameServer.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/Guid.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SignIn.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Base64.h"
#include "engine/text/PercentEncoding.h"
#include "game/storage/HttpConfig.h"
#include "game/storage/SaveDataMgr.h"

namespace {

// The opponent every versus pool starts with: a recorded match in the answer's form.
constexpr const char* kRecordedOpponent = R"({"nick":"录像对手","face":1,"cup":1100,"log":[
{"time":0,"type":4,"value":"[2,3]"},
{"time":0,"type":2,"value":"1000,1000"},
{"time":6.5,"type":1,"value":"4"},
{"time":6.5,"type":3,"value":"1,4"},
{"time":6.5,"type":5,"value":"0"},
{"time":20,"type":2,"value":"700,1000"},
{"time":41.25,"type":1,"value":"9"},
{"time":41.25,"type":3,"value":"3,5"},
{"time":41.25,"type":5,"value":"1"},
{"time":200,"type":1,"value":"99999"}]})";

// The server's mail list ("mail"): the starting mails as the bundled table has them (a
// mail missing from the list counts as withdrawn) and one new mail with an attachment.
std::string DefaultMailAnswer() {
    // The JSON library makes an object of a list of pairs when each pair starts with a string, and
    // an array otherwise. So the attachments, whose pairs start with numbers, become
    // [[1,1000],[2,100]]. The mail without one needs the explicit array(), since empty braces
    // would not give an empty array.
    const nlohmann::json mails = {
        {"1",
         {{"id", 1},
          {"title", "欢迎"},
          {"content", "欢迎来到这座城市，这是给你的礼物。"},
          {"attachment", {{1, 1000}, {2, 100}}},
          {"setTop", 1},
          {"time", "2026/1/1 0:00"}}},
        {"2",
         {{"id", 2},
          {"title", "新手补给"},
          {"content", "指挥官，这是为你准备的第一批补给。"},
          {"attachment", {{1, 500}, {2, 50}}},
          {"setTop", 0},
          {"time", "2026/1/1 0:00"}}},
        {"3",
         {{"id", 3},
          {"title", "公告"},
          {"content", "欢迎来到游戏，祝你战斗顺利！"},
          {"attachment", nlohmann::json::array()},
          {"setTop", 0},
          {"time", "2026/1/1 0:00"}}},
        {"68000",
         {{"id", 68000},
          {"title", "每日补给"},
          {"content", "感谢您的支持，这是今天的补给。详情请看<a href=https://example.com/news>公告</a>。"},
          {"attachment", {{1, 200}, {2, 20}}},
          {"setTop", 0},
          {"time", "2026/12/31 12:00"}}},
    };
    // The answer is a number, a comma and then the JSON object, so the text as a whole is not JSON
    // and has to be split at the first comma.
    return "1798718400," + mails.dump();
}

}  // namespace

// Held by shared_ptr and copied into the HTTP routes, so a route can still answer after the
// LocalGameServer object is gone.
struct LocalGameServer::State {
    mutable std::mutex mutex;
    Outage outage = Outage::None;
    // Delay of an answer in milliseconds, used while the outage is Slow.
    int slowMs = 3000;
    // Seconds added to the wall clock wherever the server tells or stores a time: "tm", Now() and
    // the rank rows.
    int64_t clockOffset = 0;
    std::string settings = "{\"ios_comment\":2,\"full_ad\":0}";
    std::string mailAnswer = DefaultMailAnswer();
    std::vector<Net::FormParams> mailAsks;
    // Goes up by one for each new account and is not handed out again, even when a rename removes
    // an account.
    int64_t nextPid = 100001;
    std::vector<Account> accounts;
    // Holds the "data" field of a "log" command that came through Call, but the whole body of one
    // posted to /api/log.
    std::vector<std::string> playEvents;
    // Raw bodies of the posts to /upload, questions (op "1") included; supportUploads has just the
    // files, split into fields.
    std::vector<std::string> uploads;
    int32_t beacons = 0;
    // Any text but "ok" makes /api/log refuse the batch with that text. The "log" command through
    // Call does not look at it.
    std::string logAnswer = "ok";
    // Batches that reached /api/log while the server was up or slow, refused ones included.
    int32_t logPosts = 0;
    // Also counts the address and server list requests, as "config" and "servers".
    std::map<std::string, int32_t> commandCounts;
    // Platform users (plat + ":" + uid) -> the account name bound to them.
    std::map<std::string, std::string> platNames;
    // Account name -> the sign handed out by "plat" for renaming into it.
    std::map<std::string, std::string> renameSigns;
    bool wantsUpload = false;
    std::vector<Upload> supportUploads;
    int32_t uploadChecks = 0;
    std::vector<Net::FormParams> purchases;
    // When set, it replaces the receipt checks of "purchase"; an empty text makes the command
    // fail.
    std::optional<std::string> purchaseAnswer;
    // Versus opponents handed out by "pvp_match", newest last: the recorded one, then every
    // log uploaded with "pvp_result".
    std::vector<nlohmann::json> pvpOpponents{nlohmann::json::parse(kRecordedOpponent)};
    std::vector<Net::FormParams> pvpResults;
    // Rank lists: keyword (+ "|" + date for the endless lists) -> pid -> the player's row.
    struct RankRow {
        std::string nick;
        int32_t face = 0;
        int64_t score = 0;
        int64_t tm = 0;
    };
    std::map<std::string, std::map<std::string, RankRow>> ranks;
};

namespace {

using State = LocalGameServer::State;
using Answer = LocalGameServer::Answer;
using Outage = LocalGameServer::Outage;

// The commands the HTTP front end routes under "/api/".
const char* const kCommands[] = {"tm",
                                 "settings",
                                 "login",
                                 "save",
                                 "plat",
                                 "rename",
                                 "mail",
                                 "log",
                                 "purchase",
                                 "pvp_match",
                                 "pvp_result",
                                 "rank_get",
                                 "rank_set",
                                 "rank_endless_get",
                                 "rank_endless_set"};

// The device's wall clock (a seeded run's fixed clock included), in Unix seconds.
int64_t WallSeconds() {
    return engine::DateTime(engine::WallClock::UtcNowTicks(), engine::DateTimeKind::Utc).ToUnixSeconds();
}

// The server whose responder is installed, or null. It is a plain pointer without ownership, so
// the destructor has to clear it.
LocalGameServer*& Responding() {
    static LocalGameServer* server = nullptr;
    return server;
}

// The first field of that name wins. A missing field gives an empty text, so callers cannot tell
// it from one sent empty.
std::string Field(const Net::FormParams& fields, const std::string& name) {
    for (const auto& [key, value] : fields)
        if (key == name) return value;
    return {};
}

// One command, under the state's lock.
Answer Command(State& s, const std::string& command, const Net::FormParams& fields) {
    // The offset shifts the server's clock against the device's: with 3600 the server is one hour
    // ahead.
    if (command == "tm") return {true, std::to_string(WallSeconds() + s.clockOffset)};
    if (command == "settings") return {true, s.settings};
    if (command == "login") {
        // [2, pid] for a new account (and one that never saved), [1, base64(save)] else.
        const std::string name = Field(fields, "name");
        // Refusals written as a code, like this one, still count as answered (ok is true); ok =
        // false is kept for requests that fail as a whole.
        if (name.empty()) return {true, "[0]"};
        for (const LocalGameServer::Account& a : s.accounts) {
            if (a.name != name) continue;
            // A first login as "dev1" gives [2,"100001"], and so does each further one until a
            // save arrives; from then on the answer is [1,"..."] with the save in Base64. The pid
            // is sent as text.
            if (a.save.empty()) return {true, nlohmann::json::array({2, std::to_string(a.pid)}).dump()};
            return {true, nlohmann::json::array({1, engine::Base64Encode(engine::AsBytes(a.save))}).dump()};
        }
        s.accounts.push_back({s.nextPid++, name, {}, {}});
        return {true, nlohmann::json::array({2, std::to_string(s.accounts.back().pid)}).dump()};
    }
    if (command == "save") {
        // A save whose sign does not match its text was damaged on the way: refused.
        const std::string name = Field(fields, "name");
        const std::string data = Field(fields, "data");
        // The hash is taken over the decoded text exactly as received, with the client's own Sign,
        // so both sides change together when the salt does.
        if (Field(fields, "sign") != SaveDataMgr::Sign(data)) return {false, {}};
        for (LocalGameServer::Account& a : s.accounts) {
            if (a.name != name) continue;
            a.save = data;
            a.sign = Field(fields, "sign");
            return {true, "ok"};
        }
        // A save does not create an account: the name must have logged in first.
        return {false, {}};
    }
    if (command == "plat") {
        // The claim of a platform user holds only with the token of that signed-in user.
        const std::string uid = Field(fields, "plat_uid");
        const std::string token = Field(fields, "id_token");
        engine::ISignIn& signIn = engine::Platform::SignIn();
        const engine::SignInAccount account = signIn.Account();
        // The uid and the token are compared with the account signed in on this device, so a uid
        // alone is refused with [3].
        if (uid.empty() || token.empty() || !signIn.IsSignedIn() || account.id != uid || account.idToken != token)
            return {true, "[3]"};
        const std::string key = Field(fields, "plat") + ":" + uid;
        // Only the first call binds a name; later ones find the same entry. Uid "77" on plat "x"
        // has the key "x:77" and the name "gp_77".
        auto [it, added] = s.platNames.try_emplace(key, "gp_" + uid);
        const std::string& bound = it->second;
        bool hasSave = false;
        for (const LocalGameServer::Account& a : s.accounts)
            if (a.name == bound && !a.save.empty()) hasSave = true;
        // The index creates an empty entry on first use, which the next line fills. Repeated calls
        // therefore hand out the same sign, and one given earlier stays valid for "rename".
        std::string& sign = s.renameSigns[bound];
        if (sign.empty()) sign = engine::NewGuidText();
        return {true, nlohmann::json::array({1, bound, sign, hasSave ? "1" : "0"}).dump()};
    }
    if (command == "rename") {
        const std::string newName = Field(fields, "newname");
        // Looks up with find and not with an index, which would create an empty sign that a
        // request without a "sign" field would match.
        auto sign = s.renameSigns.find(newName);
        if (sign == s.renameSigns.end() || sign->second != Field(fields, "sign")) return {true, "[3]"};
        // A name that already has a save is not overwritten: the answer is [2] and both accounts
        // stay as they were.
        for (const LocalGameServer::Account& a : s.accounts)
            if (a.name == newName && !a.save.empty()) return {true, "[2]"};
        const std::string name = Field(fields, "name");
        const std::string pid = Field(fields, "pid");
        // Name and pid have to belong to the same account, else the answer is [4].
        auto self = std::find_if(s.accounts.begin(), s.accounts.end(), [&](const LocalGameServer::Account& a) {
            return a.name == name && std::to_string(a.pid) == pid;
        });
        if (self == s.accounts.end()) return {true, "[4]"};
        // Copied before the erase, which moves the accounts in the vector and leaves the iterator
        // self unusable; the account is found again by this pid.
        const int64_t selfPid = self->pid;
        // An account of the new name without a save is only a name: it gives way.
        std::erase_if(s.accounts, [&](const LocalGameServer::Account& a) { return a.name == newName; });
        for (LocalGameServer::Account& a : s.accounts)
            if (a.pid == selfPid) a.name = newName;
        return {true, nlohmann::json::array({1, newName}).dump()};
    }
    if (command == "mail") {
        s.mailAsks.push_back(fields);
        return {true, s.mailAnswer};
    }
    if (command == "log") {
        s.playEvents.push_back(Field(fields, "data"));
        return {true, "ok"};
    }
    if (command == "purchase") {
        // A store receipt of a known account: [1] when it reads (signed, with an order
        // and a product), [-1] for an unknown account, [-3] for a receipt that does not.
        s.purchases.push_back(fields);
        // A prepared answer wins over the checks below, but the request has been recorded by then.
        if (s.purchaseAnswer) return {!s.purchaseAnswer->empty(), *s.purchaseAnswer};
        const std::string name = Field(fields, "name");
        const std::string pid = Field(fields, "pid");
        const bool known = std::any_of(s.accounts.begin(), s.accounts.end(), [&](const LocalGameServer::Account& a) {
            return a.name == name && std::to_string(a.pid) == pid;
        });
        if (!known) return {true, "[-1]"};
        // With exceptions turned off, a text that does not parse gives a discarded value, which is
        // not an object and so ends in [-3].
        const nlohmann::json receipt = nlohmann::json::parse(Field(fields, "PurchaseData"), nullptr, false);
        const bool reads = receipt.is_object() && receipt.contains("orderId") && receipt["orderId"].is_string() &&
                           receipt.contains("productId") && receipt["productId"].is_string();
        if (!reads || Field(fields, "PurchaseSignature").empty()) return {true, "[-3]"};
        return {true, "[1]"};
    }
    if (command == "pvp_match") {
        // The newest opponent of the pool.
        return {true, s.pvpOpponents.back().dump()};
    }
    if (command == "pvp_result") {
        // The uploaded own log joins the pool as the uploader's recorded match.
        s.pvpResults.push_back(fields);
        // A log that is no JSON array fails the command and does not join the pool, although its
        // fields stay in pvpResults.
        const nlohmann::json log = nlohmann::json::parse(Field(fields, "log"), nullptr, false);
        if (!log.is_array()) return {false, {}};
        const std::string pid = Field(fields, "pid");
        // Used when no account has this pid; otherwise the account's name replaces it.
        std::string nick = "player " + pid;
        for (const LocalGameServer::Account& a : s.accounts)
            if (std::to_string(a.pid) == pid) nick = a.name;
        const long long cup = std::strtoll(Field(fields, "cup").c_str(), nullptr, 10);
        // Added at the end, where "pvp_match" takes its opponent from, so the next match is
        // against this log. The pool starts with one entry and nothing removes any, so back()
        // there has an element.
        s.pvpOpponents.push_back({{"nick", nick}, {"face", 1}, {"cup", cup}, {"log", log}});
        return {true, "ok"};
    }
    if (command == "rank_set" || command == "rank_endless_set") {
        // The player's row of a list, replaced by each upload.
        const bool endless = command == "rank_endless_set";
        // An endless list exists once per date: keyword "k" with dt "d" is kept under "k|d", while
        // a plain list is kept under "k".
        const std::string list = Field(fields, "keyword") + (endless ? "|" + Field(fields, "dt") : "");
        // Creates the list and the row on the first upload. A later one overwrites the row even
        // with a lower score, since no best value is kept.
        State::RankRow& row = s.ranks[list][Field(fields, "pid")];
        row.nick = Field(fields, "nick");
        row.face = std::atoi(Field(fields, "face").c_str());
        row.score = std::atoll(Field(fields, "score").c_str());
        // Server time, which decides between equal scores in the rank answers.
        row.tm = WallSeconds() + s.clockOffset;
        return {true, "ok"};
    }
    if (command == "rank_get" || command == "rank_endless_get") {
        // Rows by score descending, earlier uploads first among equals.
        const bool endless = command == "rank_endless_get";
        const std::string list = Field(fields, "keyword") + (endless ? "|" + Field(fields, "dt") : "");
        const std::string pid = Field(fields, "pid");
        std::vector<std::pair<std::string, State::RankRow>> rows;
        // An unknown list is not an error: it gives no rows and a myrank of 0.
        if (auto it = s.ranks.find(list); it != s.ranks.end()) rows.assign(it->second.begin(), it->second.end());
        // Scores 50 (time 10), 70 (time 3) and 50 (time 5) come out as 70, 50 from time 5, 50 from
        // time 10. Rows equal in both keep the map's order, which is by pid text.
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            return a.second.score != b.second.score ? a.second.score > b.second.score : a.second.tm < b.second.tm;
        });
        nlohmann::json out = nlohmann::json::array();
        int32_t myrank = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].first == pid) {
                myrank = static_cast<int32_t>(i + 1);
                // The place is used up although the row is skipped: when the requester is second
                // of three, the others are sent with ranks 1 and 3.
                if (endless) continue;  // the requester's own row is left out of an endless list
            }
            out.push_back({{"nick", rows[i].second.nick},
                           {"face", rows[i].second.face},
                           {"score", rows[i].second.score},
                           {"rank", static_cast<int32_t>(i + 1)},
                           {"tm", rows[i].second.tm}});
        }
        // An endless list is answered as a bare array, without the requester's rank; the plain one
        // is an object with "list" and "myrank".
        if (endless) return {true, out.dump()};
        return {true, nlohmann::json{{"list", out}, {"myrank", myrank}}.dump()};
    }
    return {false, {}};
}

// The decoded form fields in the order the body posted them (the test server sorts them).
Net::FormParams InPostedOrder(const engine::TestRequest& request) {
    Net::FormParams fields;
    size_t at = 0;
    // The last piece sets the position to one past the size, which ends the loop. An empty body
    // makes one pass with an empty name and adds nothing. For "b=2&a=1" the result is b, then a,
    // whatever order the parsed parameters have.
    while (at <= request.body.size()) {
        size_t end = request.body.find('&', at);
        if (end == std::string::npos) end = request.body.size();
        const std::string_view piece(request.body.data() + at, end - at);
        // A piece without "=" is taken whole as the name, since the search then reaches to its
        // end.
        const std::string name = engine::PercentDecode(piece.substr(0, piece.find('=')));
        for (const auto& [key, value] : request.params)
            if (key == name && !name.empty()) fields.emplace_back(key, value);
        at = end + 1;
    }
    return fields;
}

// Counts by ok, so an answer such as "[3]" is counted, while a save with a wrong sign or an
// unknown command is not.
Answer Counted(State& s, const std::string& command, const Net::FormParams& fields) {
    Answer answer = Command(s, command, fields);
    if (answer.ok) ++s.commandCounts[command];
    return answer;
}

// The answer of a route while the server is broken (the body when it is not).
// The address service's answer (address 1, the server list, at `servers`) and the server
// list's (one server, its commands at `api`, named for players: the start screen shows the
// name through the language table).
std::string AddressAnswer(const std::string& servers) {
    return nlohmann::json{{"a", {{"id", 1}, {"sz_addr", servers}}}}.dump();
}
std::string ServerListAnswer(const std::string& api) {
    return nlohmann::json::array({{{"name", "本地服务器"}, {"url", api}}}).dump();
}

// Slow keeps the body and delays it; the other outages drop it. The caller holds the lock, as the
// outage and the delay are read from the state.
engine::TestResponse Broken(const State& s, const std::string& body) {
    switch (s.outage) {
        case Outage::Down: return engine::TestResponse::Fail();
        case Outage::Slow: return engine::TestResponse::Slow(body, s.slowMs);
        case Outage::Error500: return engine::TestResponse::Status(500, "Internal Server Error");
        case Outage::Garbage: return engine::TestResponse::Garbage();
        case Outage::Stall: return engine::TestResponse::Stall();
        case Outage::None: break;
    }
    return engine::TestResponse::Text(body);
}

}  // namespace

LocalGameServer::LocalGameServer() : state_(std::make_shared<State>()) {}

LocalGameServer::~LocalGameServer() {
    // Another server may have installed itself since; its responder must survive the end of this
    // one.
    if (Responding() == this) UninstallResponder();
}

// The lock is not recursive, so nothing below it may call back into a public method. No outage is
// looked at here.
LocalGameServer::Answer LocalGameServer::Call(const std::string& command, const Net::FormParams& fields) {
    HOTFIX(LocalGameServer, Call, command, fields);
    std::lock_guard lock(state_->mutex);
    return Counted(*state_, command, fields);
}

void LocalGameServer::InstallResponder() {
    HOTFIX(LocalGameServer, InstallResponder);
    Responding() = this;
    // The address service and the server list are this server's too, answered at once.
    std::shared_ptr<State> state = state_;
    // The answers hold the state and not the server object, unlike the responder below, which
    // calls through this and is the reason why the destructor uninstalls it.
    HttpConfig::SetLocalAnswers([state](HttpConfig::LocalAsk ask) {
        std::lock_guard lock(state->mutex);
        if (ask == HttpConfig::LocalAsk::Addresses) {
            ++state->commandCounts["config"];
            // No code patch (3) and no resource update (5) here: their addresses are empty.
            nlohmann::json answer = nlohmann::json::parse(AddressAnswer("local:/servers"));
            answer["patch"] = {{"id", 3}, {"sz_addr", ""}};
            answer["update"] = {{"id", 5}, {"sz_addr", ""}};
            return answer.dump();
        }
        ++state->commandCounts["servers"];
        return ServerListAnswer("local:/api");
    });
    Net::SetResponder(
        [this](const std::string& command, const std::optional<Net::FormParams>& params, Net::Callback callback) {
            const Answer answer = Call(command, params ? *params : Net::FormParams{});
            // Runs before the responder returns, but after Call has released the lock, so the
            // callback may send the next command right away.
            if (callback) callback(answer.ok, answer.text);
        });
}

// Clears whichever server is installed, as there is one responder for the whole process.
void LocalGameServer::UninstallResponder() {
    HOTFIX_STATIC(LocalGameServer, UninstallResponder);
    Responding() = nullptr;
    Net::SetResponder(nullptr);
    HttpConfig::SetLocalAnswers(nullptr);
}

void LocalGameServer::Serve(engine::TestServer& http) {
    HOTFIX(LocalGameServer, Serve, http);
    std::shared_ptr<State> state = state_;
    engine::TestServer* server = &http;  // the routes live in it: it outlives every call
    http.Route("GET", "/config", [state, server](const engine::TestRequest&) {
        const std::string answer = AddressAnswer(server->Url("/servers"));
        std::lock_guard lock(state->mutex);
        // Counted even during an outage, unlike the commands under /api/, so a test can see that
        // the client asked.
        ++state->commandCounts["config"];
        return Broken(*state, answer);
    });
    http.Route("GET", "/servers", [state, server](const engine::TestRequest&) {
        const std::string answer = ServerListAnswer(server->Url("/api"));
        std::lock_guard lock(state->mutex);
        ++state->commandCounts["servers"];
        return Broken(*state, answer);
    });
    // The play-event receiver takes the batch text itself as the body.
    http.Route("POST", "/api/log", [state](const engine::TestRequest& request) {
        std::lock_guard lock(state->mutex);
        // A batch sent into an outage other than Slow leaves no trace here, not even in logPosts.
        if (state->outage != Outage::None && state->outage != Outage::Slow) return Broken(*state, {});
        ++state->logPosts;
        // A refused batch is counted as a post but not kept as play events, so a client that sends
        // it again does not make it appear twice.
        if (state->logAnswer != "ok") return Broken(*state, state->logAnswer);
        state->playEvents.push_back(request.body);
        ++state->commandCounts["log"];
        return Broken(*state, "ok");
    });
    for (const char* command : kCommands) {
        // Its route is the one above; the loop would register a second one that expects form
        // fields.
        if (std::string_view(command) == "log") continue;
        http.Route("POST", std::string("/api/") + command, [state, command](const engine::TestRequest& request) {
            // These two get their fields in the order the client wrote them, so that Purchases()
            // and PvpResults() show it; for the others just the names matter.
            const bool ordered = std::string_view(command) == "purchase" || std::string_view(command) == "pvp_result";
            Net::FormParams fields = ordered ? InPostedOrder(request)
                                             : Net::FormParams(request.params.begin(), request.params.end());
            std::lock_guard lock(state->mutex);
            // A slow server still does the work; a broken one does not.
            if (state->outage != Outage::None && state->outage != Outage::Slow) return Broken(*state, {});
            const Answer answer = Counted(*state, command, fields);
            // Sent at once, also when the server is slow: the delay applies to answers that
            // succeeded.
            if (!answer.ok) return engine::TestResponse::Status(400, "bad request");
            return Broken(*state, answer.text);
        });
    }
    http.Route("GET", "/log", [state](const engine::TestRequest&) {
        std::lock_guard lock(state->mutex);
        // Takes no notice of the outage: the beacon is counted and answered "ok" while the rest is
        // broken.
        ++state->beacons;
        return engine::TestResponse::Text("ok");
    });
    // The support upload service: op "1" asks whether the device's files are wanted,
    // op "0" brings one.
    http.Route("POST", "/upload", [state](const engine::TestRequest& request) {
        Net::FormParams fields(request.params.begin(), request.params.end());
        std::lock_guard lock(state->mutex);
        // Slow is treated like the other outages here: the post is not recorded and the late
        // answer has an empty body.
        if (state->outage != Outage::None) return Broken(*state, {});
        state->uploads.push_back(request.body);
        if (Field(fields, "op") == "1") {
            ++state->uploadChecks;
            return engine::TestResponse::Text(state->wantsUpload ? "1" : "0");
        }
        // Any op other than "1" is taken as a file, and missing fields are kept as empty texts.
        state->supportUploads.push_back({Field(fields, "devid"), Field(fields, "fname"), Field(fields, "data")});
        return engine::TestResponse::Text("ok");
    });
}

// Holds for HTTP requests handled from now on, until it is set back to None.
void LocalGameServer::SetOutage(Outage outage) {
    HOTFIX(LocalGameServer, SetOutage, outage);
    std::lock_guard lock(state_->mutex);
    state_->outage = outage;
}

LocalGameServer::Outage LocalGameServer::GetOutage() const {
    HOTFIX(LocalGameServer, GetOutage);
    std::lock_guard lock(state_->mutex);
    return state_->outage;
}

void LocalGameServer::SetSlowMs(int ms) {
    HOTFIX(LocalGameServer, SetSlowMs, ms);
    std::lock_guard lock(state_->mutex);
    state_->slowMs = ms;
}

void LocalGameServer::SetClockOffset(int64_t seconds) {
    HOTFIX(LocalGameServer, SetClockOffset, seconds);
    std::lock_guard lock(state_->mutex);
    state_->clockOffset = seconds;
}

// The time a "tm" command would answer, without being counted as one.
int64_t LocalGameServer::Now() const {
    HOTFIX(LocalGameServer, Now);
    std::lock_guard lock(state_->mutex);
    return WallSeconds() + state_->clockOffset;
}

// The text is sent as it stands and not checked, so a test can also hand out settings that do not
// parse.
void LocalGameServer::SetSettings(std::string json) {
    HOTFIX(LocalGameServer, SetSettings, json);
    std::lock_guard lock(state_->mutex);
    state_->settings = std::move(json);
}

void LocalGameServer::SetMailAnswer(std::string answer) {
    HOTFIX(LocalGameServer, SetMailAnswer, answer);
    std::lock_guard lock(state_->mutex);
    state_->mailAnswer = std::move(answer);
}

std::vector<Net::FormParams> LocalGameServer::MailAsks() const {
    HOTFIX(LocalGameServer, MailAsks);
    std::lock_guard lock(state_->mutex);
    return state_->mailAsks;
}

// A copy made under the lock: later requests do not change it, and changing it does not reach the
// server.
std::vector<LocalGameServer::Account> LocalGameServer::Accounts() const {
    HOTFIX(LocalGameServer, Accounts);
    std::lock_guard lock(state_->mutex);
    return state_->accounts;
}

std::vector<std::string> LocalGameServer::PlayEvents() const {
    HOTFIX(LocalGameServer, PlayEvents);
    std::lock_guard lock(state_->mutex);
    return state_->playEvents;
}

void LocalGameServer::SetLogAnswer(std::string answer) {
    HOTFIX(LocalGameServer, SetLogAnswer, answer);
    std::lock_guard lock(state_->mutex);
    state_->logAnswer = std::move(answer);
}

int32_t LocalGameServer::LogPosts() const {
    HOTFIX(LocalGameServer, LogPosts);
    std::lock_guard lock(state_->mutex);
    return state_->logPosts;
}

std::vector<std::string> LocalGameServer::Uploads() const {
    HOTFIX(LocalGameServer, Uploads);
    std::lock_guard lock(state_->mutex);
    return state_->uploads;
}

int32_t LocalGameServer::Beacons() const {
    HOTFIX(LocalGameServer, Beacons);
    std::lock_guard lock(state_->mutex);
    return state_->beacons;
}

int32_t LocalGameServer::CommandCount(const std::string& command) const {
    HOTFIX(LocalGameServer, CommandCount, command);
    std::lock_guard lock(state_->mutex);
    // Looks up with find, so asking for a command that never came gives 0 without adding an entry.
    auto it = state_->commandCounts.find(command);
    return it == state_->commandCounts.end() ? 0 : it->second;
}

void LocalGameServer::SetWantsUpload(bool wants) {
    HOTFIX(LocalGameServer, SetWantsUpload, wants);
    std::lock_guard lock(state_->mutex);
    state_->wantsUpload = wants;
}

std::vector<LocalGameServer::Upload> LocalGameServer::SupportUploads() const {
    HOTFIX(LocalGameServer, SupportUploads);
    std::lock_guard lock(state_->mutex);
    return state_->supportUploads;
}

// Counts the questions answered while there was no outage; file uploads are not among them.
int32_t LocalGameServer::UploadChecks() const {
    HOTFIX(LocalGameServer, UploadChecks);
    std::lock_guard lock(state_->mutex);
    return state_->uploadChecks;
}

// No value brings the receipt checks back; an empty text is a value and makes purchases fail.
void LocalGameServer::SetPurchaseAnswer(std::optional<std::string> answer) {
    HOTFIX(LocalGameServer, SetPurchaseAnswer, answer);
    std::lock_guard lock(state_->mutex);
    state_->purchaseAnswer = std::move(answer);
}

// Includes results whose log was refused, in the order they came.
std::vector<Net::FormParams> LocalGameServer::PvpResults() const {
    HOTFIX(LocalGameServer, PvpResults);
    std::lock_guard lock(state_->mutex);
    return state_->pvpResults;
}

std::vector<Net::FormParams> LocalGameServer::Purchases() const {
    HOTFIX(LocalGameServer, Purchases);
    std::lock_guard lock(state_->mutex);
    return state_->purchases;
}
