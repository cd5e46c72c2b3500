/*
 * Finds the game servers in two requests: the address table names services to ask, their answer
 * fills a static map from id to address, and id 1 of that map leads to the server list held by the
 * instance. Each request's handler starts the next step or reports failure through one callback
 * passed down the chain. The handlers keep no pointer to the instance, because answers arrive in
 * later frames and look it up afresh. Results already known are skipped, so a retry from the frame
 * tick resumes at the step that failed.
 */
#include "game/storage/HttpConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/script/Hotfix.h"
#include "engine/text/PercentEncoding.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/config/TableDatabase.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/platform/ApplicationUtility.h"
#include "game/platform/Platform.h"
#include "game/storage/Http.h"
#include "game/storage/LocalStorage.h"
#include "game/storage/Net.h"
#include "game/storage/ReportLog.h"

namespace {

// Empty parts are kept, so column positions hold: an id, two tabs and a log address give three
// cells with the middle one empty. Empty text gives one empty part, never an empty vector.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that itself contains the
    // placeholder is not expanded again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Brings ids to one text form: the number 3 and the string "3" both become "3", the form
// GetHttpUrl looks up.
std::string ValueText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
    return value.dump();
}

// A local answer, handed on in the next frame as a transfer's would be.
engine::Routine AnswerNextFrame(Http::ResultCallback answered, std::string text, std::string url) {
    // The parameters are taken by value because the routine is suspended here: references to the
    // caller's locals would dangle by the next frame.
    co_await engine::NextFrame();
    answered(text, url, {});
}

// Starts with an ampersand, so it continues a query that the table's template has already opened.
std::string DeviceQuery() {
    return "&device=" + engine::PercentEncode(ApplicationUtility::GetDeviceId()) +
           "&ver=" + engine::PercentEncode(engine::Platform::Info().AppVersion());
}

}  // namespace

void HttpConfig::Init() {
    HOTFIX(HttpConfig, Init);
    // Both tables are static and outlive the instance; without clearing, a second instance would
    // append every row again.
    _urlDic.clear();
    _logDic.clear();
    std::string raw;
    try {
        raw = ResourcesDatabase::GetResourceText(httpTabPath, true);
    } catch (const std::exception& e) {
        Dbg::LogError(std::string("Read http file error:") + httpTabPath + " " + e.what());
        return;
    }
    const std::string text = raw.empty() ? std::string() : TableDatabase::RemoveComment(raw, true);
    if (text.empty()) {
        Dbg::LogError(std::string("Read http file error:") + httpTabPath);
        return;
    }
    // Only CRLF ends a row: text with bare LF endings would count as one line, be taken for the
    // header and fill neither table.
    std::vector<std::string> lines = Split(text, "\r\n");
    size_t row = 0;
    while (row < lines.size() && !lines[row].empty() && lines[row][0] == '#') ++row;
    // An empty line before the header ends the read with both tables empty, while empty lines
    // after it are merely skipped.
    if (row >= lines.size() || lines[row].empty()) return;  // the header row; its names are not used
    for (++row; row < lines.size(); ++row) {
        const std::string& line = lines[row];
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells = Split(line, "\t");
        if (cells.empty() || cells[0].empty()) continue;
        if (cells.size() > 1 && !cells[1].empty()) _urlDic.emplace_back(cells[0], cells[1]);
        if (cells.size() > 2 && !cells[2].empty()) _logDic.push_back(cells[2]);
    }
}

void HttpConfig::InitHttpConfig(std::function<void(bool)> callback) {
    HOTFIX(HttpConfig, InitHttpConfig, callback);
    Dbg::Log("init http config...");
    // Set before the attempt starts, since that may answer before returning: set afterwards, the
    // flag would stay true with nothing running.
    isConnecting = true;
    hasConnected = true;
    lastConnectTime = engine::Time::GameTimeAsDouble();
    // The answers come later: they reach the instance alive then, not this one.
    DoInitHttpConfig([callback = std::move(callback)](bool ok) {
        if (callback) callback(ok);
        if (HasInstance()) Instance()->isConnecting = false;
    });
}

void HttpConfig::DoInitHttpConfig(std::function<void(bool)> callback) {
    HOTFIX(HttpConfig, DoInitHttpConfig, callback);
    // The map survives a failed server list request, so the next attempt asks only for the list.
    if (UrlConf.count("1")) {
        InitServerList(std::move(callback));
        return;
    }
    // Sent with every address of this round and repeated in the report of an unreadable answer,
    // which ties the two together.
    const int32_t seq = _seqNo++;
    std::vector<std::string> urls;
    for (const auto& [id, address] : _urlDic) {
        if (address.empty()) continue;
        std::string url = ReplaceAll(address, "{0}", engine::PercentEncode(Platform::Channel()));
        url = ReplaceAll(url, "{1}", engine::PercentEncode(engine::Platform::Info().Name()));
        urls.push_back(url + DeviceQuery() + "&s=" + std::to_string(seq));
    }
    if (urls.empty()) {
        // Nothing to ask would leave the attempt (and the boot chain) waiting forever.
        Dbg::LogError(std::string("no address service in ") + httpTabPath);
        if (callback) callback(false);
        return;
    }
    Http::ResultCallback answered = [callback, seq](const std::string& text, const std::string& url,
                                                    const std::string& error) {
        Dbg::Log("fast url:" + Http::RedactUrl(url));
        if (text.empty()) {
            if (error.find("500") != std::string::npos)
                ReportLog::Log(ReportLog::REPORT_MSG::HTTP_PHP_EXCEPTION,
                               error + " " + Http::RedactUrl(url) + " " + text);
            if (callback) callback(false);
            return;
        }
        try {
            Dbg::Log("httpconfig <- " + text);
            nlohmann::json answer = nlohmann::json::parse(text);
            if (!answer.is_object()) throw std::runtime_error("the address answer is not an object");
            // Filled aside and moved in only when whole: a member without an id or address throws
            // and leaves the previous map untouched. If an id occurs twice, the later member wins.
            std::map<std::string, std::string> conf;
            for (const auto& [key, value] : answer.items())
                conf[ValueText(value.at("id"))] = ValueText(value.at("sz_addr"));
            UrlConf = std::move(conf);
        } catch (const std::exception& e) {
            ReportLog::Log(ReportLog::REPORT_MSG::HTTP_PHP_EXCEPTION,
                           std::string(e.what()) + " " + Http::RedactUrl(url) + " " + text + " " + std::to_string(seq));
            Dbg::LogError(e.what());
            if (callback) callback(false);
            return;
        }
        // Outside the try block, so an exception from the next step is not reported as a bad
        // address answer.
        Instance()->InitServerList(callback);
    };
    // Checked after the table, so local answers still need at least one address service row; its
    // address serves only for the log.
    if (localAnswers_) {
        Http::StartRoutine(AnswerNextFrame(std::move(answered), localAnswers_(LocalAsk::Addresses), urls.front()));
        return;
    }
    // No retries within the round: a failure ends the attempt, and Update starts another.
    Http::AsyncGetAny(urls, std::move(answered), Platform::ForceOnline ? 10 : 2, 0, true);
}

void HttpConfig::InitServerList(std::function<void(bool)> callback) {
    HOTFIX(HttpConfig, InitServerList, callback);
    // A known list is never fetched again by this instance.
    if (!ServerList.empty()) {
        if (callback) callback(true);
        return;
    }
    std::optional<std::string> address = GetHttpUrl(1);
    if (!address || address->empty()) {
        if (callback) callback(false);
        return;
    }
    Http::ResultCallback answered = [callback](const std::string& text, const std::string&, const std::string&) {
        HttpConfig* self = Instance();
        Dbg::Log("serverlist:" + text);
        if (text.empty()) {
            if (callback) callback(false);
            return;
        }
        try {
            nlohmann::json answer = nlohmann::json::parse(text);
            if (!answer.is_array()) throw std::runtime_error("the server list is not an array");
            // As with the address map, a malformed entry discards the whole answer instead of
            // leaving half a list.
            std::vector<std::pair<std::string, std::string>> list;
            for (const nlohmann::json& server : answer)
                list.emplace_back(server.at("name").get<std::string>(), server.at("url").get<std::string>());
            self->ServerList = std::move(list);
        } catch (const std::exception& e) {
            Dbg::LogError(std::string(e.what()) + " " + text);
            if (callback) callback(false);
            return;
        }
        Dbg::Log("ServerList:" + std::to_string(self->ServerList.size()));
        // A local server answers Net's calls itself; the play-event log then has no server,
        // as without a list.
        if (std::optional<std::vector<std::string>> current = self->CurrentServer(); current && !localAnswers_)
            Net::Init((*current)[1]);
        // An empty list is no server list: the attempt failed.
        if (callback) callback(self->IsReady());
    };
    const std::string url = *address + "?ver=" + engine::PercentEncode(engine::Platform::Info().AppVersion()) +
                            "&device=" + engine::PercentEncode(ApplicationUtility::GetDeviceId());
    if (localAnswers_) {
        Http::StartRoutine(AnswerNextFrame(std::move(answered), localAnswers_(LocalAsk::Servers), url));
        return;
    }
    // The tries wait 7 s and then 9 s, so with up to 10 s for the address round the waits stay
    // well below the 60 s after which Update gives up on an attempt.
    Http::AsyncGet(url, std::move(answered), 7, 1, true);
}

void HttpConfig::Update() {
    HOTFIX(HttpConfig, Update);
    if (IsReady()) return;
    const double now = engine::Time::GameTimeAsDouble();
    // Both limits count from the start of the last attempt: one that fails after 3 s is followed
    // by the next about 7 s later. An attempt past 60 s is not cancelled, only joined by a new
    // one.
    if (isConnecting) {
        if (now - lastConnectTime > 60) InitHttpConfig([](bool) {});
    } else if (now - lastConnectTime > 10) {
        InitHttpConfig([](bool) {});
    }
}

std::optional<std::string> HttpConfig::GetHttpUrl(int32_t id) {
    HOTFIX_STATIC(HttpConfig, GetHttpUrl, id);
    auto it = UrlConf.find(std::to_string(id));
    if (it == UrlConf.end()) {
        Dbg::LogWarning("can not find url whit id " + std::to_string(id));
        return std::nullopt;
    }
    return it->second;
}

std::optional<std::string> HttpConfig::GetHttpTabUrl(int32_t idx) {
    HOTFIX_STATIC(HttpConfig, GetHttpTabUrl, idx);
    // Called for its effect: creating the instance reads the table.
    Instance();
    for (const auto& [id, address] : _urlDic)
        if (id == std::to_string(idx)) return address;
    return std::nullopt;
}

const std::vector<std::string>& HttpConfig::GetLogUrls() {
    HOTFIX_STATIC(HttpConfig, GetLogUrls);
    Instance();
    return _logDic;
}

std::optional<std::vector<std::string>> HttpConfig::CurrentServer() const {
    HOTFIX(HttpConfig, CurrentServer);
    // The size check guards the indexing here and in callers, which rely on exactly a name and an
    // address. Only the name is matched against the list; the address comes back as stored.
    if (std::optional<std::vector<std::string>> stored = LocalStorage::TryRead<std::vector<std::string>>("LAST_SERVER");
        stored && stored->size() == 2) {
        for (const auto& [name, url] : ServerList)
            if (name == (*stored)[0]) return stored;
    }
    if (ServerList.empty()) return std::nullopt;
    return std::vector<std::string>{ServerList.front().first, ServerList.front().second};
}

void HttpConfig::SetCurrentServer(const std::vector<std::string>& server) {
    HOTFIX(HttpConfig, SetCurrentServer, server);
    // Stored before the event goes out, so a listener that calls CurrentServer reads the new
    // choice.
    LocalStorage::Write("LAST_SERVER", server);
    GameEventCenter::Send("OnServerChanged");
}

void HttpConfig::ResetForTests() {
    HOTFIX_STATIC(HttpConfig, ResetForTests);
    // Drops the server list and connection state with the instance. The address map and the
    // counter are static and are reset by hand, while the two tables are refilled by the next
    // Init.
    DestroyInstance();
    UrlConf.clear();
    _seqNo = 1;
}
