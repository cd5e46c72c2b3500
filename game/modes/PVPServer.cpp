/*
 * Turns the answer to an opponent request into a checked record and holds the two step lists of a
 * match. FromJson refuses an answer whose main fields are wrong but drops single bad log entries.
 * The remaining log goes to PVPServer::Init, which stores it reversed so that Recv can take steps
 * off the end as the clock passes them. Send gathers the own steps, and LogToJson writes them in
 * the form FromJson reads.
 */
#include "game/modes/PVPServer.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"

using nlohmann::json;

namespace {

bool ReadInt32(const json& object, const char* key, int32_t& out) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return false;
    // Parsed non-negative numbers are stored as unsigned, so this branch keeps
    // 18446744073709551615 from turning into -1 in the signed read below.
    if (it->is_number_unsigned()) {
        const uint64_t v = it->get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
        out = static_cast<int32_t>(v);
        return true;
    }
    const int64_t v = it->get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(v);
    return true;
}

}  // namespace

std::optional<s2c_pvp_match> s2c_pvp_match::FromJson(const std::string& text) {
    HOTFIX_STATIC(s2c_pvp_match, FromJson, text);
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Dbg::LogError("pvp_match: the answer is not a JSON object");
        return std::nullopt;
    }
    s2c_pvp_match match;
    auto nick = j.find("nick");
    auto log = j.find("log");
    if (nick == j.end() || !nick->is_string() || !ReadInt32(j, "face", match.face) || !ReadInt32(j, "cup", match.cup) ||
        log == j.end() || !log->is_array()) {
        Dbg::LogError("pvp_match: the answer is not a match record (nick, face, cup, log)");
        return std::nullopt;
    }
    match.nick = nick->get<std::string>();
    int32_t dropped = 0;
    for (const json& e : *log) {
        int32_t type = 0;
        if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !ReadInt32(e, "type", type) ||
            !e.contains("value") || !e["value"].is_string()) {
            ++dropped;
            continue;
        }
        const double time = e["time"].get<double>();
        // A finite double can still be too large for a float: 1e300 is dropped here, because
        // converting it would be undefined.
        if (!std::isfinite(time) || std::fabs(time) > std::numeric_limits<float>::max()) {
            ++dropped;
            continue;
        }
        match.log.push_back(
            {static_cast<float>(time), static_cast<FightStepType>(type), e["value"].get<std::string>()});
    }
    if (dropped > 0)
        Dbg::LogWarning("pvp_match: " + std::to_string(dropped) + " log elements are not fight steps and are skipped");
    return match;
}

void PVPServer::Init(const std::vector<FightStep>& log) {
    HOTFIX(PVPServer, Init, log);
    fsRecv.clear();
    fsSend.clear();
    fsRecv.assign(log.rbegin(), log.rend());
}

void PVPServer::Send(const FightStep& step) {
    HOTFIX(PVPServer, Send, step);
    fsSend.push_back(step);
}

std::optional<FightStep> PVPServer::Recv(float clock) {
    HOTFIX(PVPServer, Recv, clock);
    // A step timed 0 is held back at clock 0 and released at the first later reading. Only the end
    // is looked at, so a late step holds back those behind it even when their times are earlier.
    if (fsRecv.empty() || !(fsRecv.back().time < clock)) return std::nullopt;
    FightStep step = std::move(fsRecv.back());
    fsRecv.pop_back();
    return step;
}

std::vector<FightStep> PVPServer::GetLog() const {
    HOTFIX(PVPServer, GetLog);
    return fsSend;
}

std::string PVPServer::LogToJson(const std::vector<FightStep>& steps) {
    HOTFIX_STATIC(PVPServer, LogToJson, steps);
    // Starting from an array makes an empty list come out as [] rather than null, which FromJson
    // would refuse as a log.
    json log = json::array();
    for (const FightStep& s : steps)
        log.push_back({{"time", s.time}, {"type", static_cast<int32_t>(s.type)}, {"value", s.value}});
    return log.dump();
}
