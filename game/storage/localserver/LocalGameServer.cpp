#include "game/storage/localserver/LocalGameServer.h"

#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/script/Hotfix.h"
#include "engine/text/Base64.h"

namespace {

// The commands the HTTP front end routes under "/api/".
const char* const kCommands[] = {"tm", "settings", "login", "save", "mail", "log"};

LocalGameServer*& Responding() {
    static LocalGameServer* server = nullptr;
    return server;
}

}  // namespace

LocalGameServer::LocalGameServer() = default;

LocalGameServer::~LocalGameServer() {
    if (Responding() == this) UninstallResponder();
}

std::string LocalGameServer::Field(const Net::FormParams& fields, const std::string& name) {
    HOTFIX_STATIC(LocalGameServer, Field, fields, name);
    for (const auto& [key, value] : fields)
        if (key == name) return value;
    return {};
}

LocalGameServer::Answer LocalGameServer::Call(const std::string& command, const Net::FormParams& fields) {
    HOTFIX(LocalGameServer, Call, command, fields);
    std::lock_guard lock(mutex_);
    return CallLocked(command, fields);
}

LocalGameServer::Answer LocalGameServer::CallLocked(const std::string& command, const Net::FormParams& fields) {
    HOTFIX(LocalGameServer, CallLocked, command, fields);
    ++commandCounts_[command];
    if (command == "tm") return {true, std::to_string(static_cast<int64_t>(std::time(nullptr)) + clockOffset_)};
    if (command == "settings") return {true, settings_};
    if (command == "login") {
        // [2, pid] for a new account (and one that never saved), [1, base64(save)] else.
        const std::string name = Field(fields, "name");
        if (name.empty()) return {true, "[0]"};
        for (const Account& a : accounts_) {
            if (a.name != name) continue;
            if (a.save.empty()) return {true, nlohmann::json::array({2, std::to_string(a.pid)}).dump()};
            return {true, nlohmann::json::array({1, engine::Base64Encode(engine::AsBytes(a.save))}).dump()};
        }
        accounts_.push_back({nextPid_++, name, {}});
        return {true, nlohmann::json::array({2, std::to_string(accounts_.back().pid)}).dump()};
    }
    if (command == "save") {
        const std::string name = Field(fields, "name");
        for (Account& a : accounts_) {
            if (a.name != name) continue;
            a.save = Field(fields, "data");
            return {true, "ok"};
        }
        return {false, {}};
    }
    if (command == "mail") return {true, "0,{}"};
    if (command == "log") {
        playEvents_.push_back(Field(fields, "data"));
        return {true, "ok"};
    }
    --commandCounts_[command];
    return {false, {}};
}

void LocalGameServer::InstallResponder() {
    HOTFIX(LocalGameServer, InstallResponder);
    Responding() = this;
    Net::SetResponder([this](const std::string& command, const std::optional<Net::FormParams>& params,
                             Net::Callback callback) {
        const Answer answer = Call(command, params ? *params : Net::FormParams{});
        if (callback) callback(answer.ok, answer.text);
    });
}

void LocalGameServer::UninstallResponder() {
    HOTFIX_STATIC(LocalGameServer, UninstallResponder);
    Responding() = nullptr;
    Net::SetResponder(nullptr);
}

engine::TestResponse LocalGameServer::Broken(const std::string& body) const {
    HOTFIX(LocalGameServer, Broken, body);
    switch (outage_) {
        case Outage::Down: return engine::TestResponse::Fail();
        case Outage::Slow: return engine::TestResponse::Slow(body, slowMs_);
        case Outage::Error500: return engine::TestResponse::Status(500, "Internal Server Error");
        case Outage::Garbage: return engine::TestResponse::Garbage();
        case Outage::Stall: return engine::TestResponse::Stall();
        case Outage::None: break;
    }
    return engine::TestResponse::Text(body);
}

void LocalGameServer::Serve(engine::TestServer& http) {
    HOTFIX(LocalGameServer, Serve, http);
    engine::TestServer* server = &http;
    http.Route("GET", "/config", [this, server](const engine::TestRequest&) {
        const nlohmann::json answer{{"a", {{"id", 1}, {"sz_addr", server->Url("/servers")}}}};
        std::lock_guard lock(mutex_);
        ++commandCounts_["config"];
        return Broken(answer.dump());
    });
    http.Route("GET", "/servers", [this, server](const engine::TestRequest&) {
        const nlohmann::json answer = nlohmann::json::array({{{"name", "s1"}, {"url", server->Url("/api")}}});
        std::lock_guard lock(mutex_);
        ++commandCounts_["servers"];
        return Broken(answer.dump());
    });
    for (const char* command : kCommands) {
        http.Route("POST", std::string("/api/") + command, [this, command](const engine::TestRequest& request) {
            Net::FormParams fields(request.params.begin(), request.params.end());
            std::lock_guard lock(mutex_);
            if (outage_ != Outage::None && outage_ != Outage::Slow) return Broken({});
            const Answer answer = CallLocked(command, fields);
            if (!answer.ok) return engine::TestResponse::Status(400, "bad request");
            return Broken(answer.text);
        });
    }
    http.Route("GET", "/log", [this](const engine::TestRequest&) {
        std::lock_guard lock(mutex_);
        ++beacons_;
        return engine::TestResponse::Text("ok");
    });
    http.Route("POST", "/upload", [this](const engine::TestRequest& request) {
        std::lock_guard lock(mutex_);
        if (outage_ != Outage::None) return Broken({});
        uploads_.push_back(request.body);
        return engine::TestResponse::Text("ok");
    });
}

void LocalGameServer::SetOutage(Outage outage) {
    HOTFIX(LocalGameServer, SetOutage, outage);
    std::lock_guard lock(mutex_);
    outage_ = outage;
}

LocalGameServer::Outage LocalGameServer::GetOutage() const {
    HOTFIX(LocalGameServer, GetOutage);
    std::lock_guard lock(mutex_);
    return outage_;
}

void LocalGameServer::SetSlowMs(int ms) {
    HOTFIX(LocalGameServer, SetSlowMs, ms);
    std::lock_guard lock(mutex_);
    slowMs_ = ms;
}

void LocalGameServer::SetClockOffset(int64_t seconds) {
    HOTFIX(LocalGameServer, SetClockOffset, seconds);
    std::lock_guard lock(mutex_);
    clockOffset_ = seconds;
}

int64_t LocalGameServer::Now() const {
    HOTFIX(LocalGameServer, Now);
    std::lock_guard lock(mutex_);
    return static_cast<int64_t>(std::time(nullptr)) + clockOffset_;
}

void LocalGameServer::SetSettings(std::string json) {
    HOTFIX(LocalGameServer, SetSettings, json);
    std::lock_guard lock(mutex_);
    settings_ = std::move(json);
}

std::vector<LocalGameServer::Account> LocalGameServer::Accounts() const {
    HOTFIX(LocalGameServer, Accounts);
    std::lock_guard lock(mutex_);
    return accounts_;
}

std::vector<std::string> LocalGameServer::PlayEvents() const {
    HOTFIX(LocalGameServer, PlayEvents);
    std::lock_guard lock(mutex_);
    return playEvents_;
}

std::vector<std::string> LocalGameServer::Uploads() const {
    HOTFIX(LocalGameServer, Uploads);
    std::lock_guard lock(mutex_);
    return uploads_;
}

int32_t LocalGameServer::Beacons() const {
    HOTFIX(LocalGameServer, Beacons);
    std::lock_guard lock(mutex_);
    return beacons_;
}

int32_t LocalGameServer::CommandCount(const std::string& command) const {
    HOTFIX(LocalGameServer, CommandCount, command);
    std::lock_guard lock(mutex_);
    auto it = commandCounts_.find(command);
    return it == commandCounts_.end() ? 0 : it->second;
}
