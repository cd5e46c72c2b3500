#pragma once
// The battle telemetry's play events as tests read them: the lines the play-event log
// recorded (LogMgr::RecordForTesting), filtered by event name, with their values by key.
//
//   battlelog::Record();                                  // recording on, nothing kept yet
//   ... play ...
//   EXPECT_EQ(battlelog::Lines("log_die").at(0).Int("wave"), 3);
//   EXPECT_EQ(battlelog::BuffEvents(), (std::vector<battlelog::BuffEvent>{{"log_buff", 8, "endless"}}));

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Format.h"
#include "game/storage/LogMgr.h"

namespace battlelog {

struct Line {
    std::string name;
    std::vector<std::string> pairs;

    // The value of the first pair with that key; "" when there is none.
    std::string operator[](std::string_view key) const {
        for (size_t i = 0; i + 1 < pairs.size(); i += 2)
            if (pairs[i] == key) return pairs[i + 1];
        return {};
    }
    int32_t Int(std::string_view key) const { return engine::ParseInt32OrZero((*this)[key]); }
    bool Has(std::string_view key) const {
        for (size_t i = 0; i + 1 < pairs.size(); i += 2)
            if (pairs[i] == key) return true;
        return false;
    }
};

// Empties the recorded events and keeps recording.
inline void Record() {
    LogMgr::Events.clear();
    LogMgr::RecordForTesting = true;
}

// The recorded lines of that event, in order.
inline std::vector<Line> Lines(std::string_view name) {
    std::vector<Line> out;
    for (const LogMgr::Event& e : LogMgr::Events)
        if (e.name == name) out.push_back({e.name, e.pairs});
    return out;
}

// "log_buff" (buff, reason) and "log_buff2" (buff, type), in order.
struct BuffEvent {
    std::string event;
    int32_t buffId = 0;
    std::string value;
    bool operator==(const BuffEvent&) const = default;
};
inline std::vector<BuffEvent> BuffEvents() {
    std::vector<BuffEvent> out;
    for (const LogMgr::Event& e : LogMgr::Events) {
        if (e.name != "log_buff" && e.name != "log_buff2") continue;
        const Line line{e.name, e.pairs};
        out.push_back({e.name, line.Int("buff"), line[e.name == "log_buff" ? "reason" : "type"]});
    }
    return out;
}

// "log_pickgun" (mission, wave, gun id) and "log_pickskill" (mission, wave, skill id), in order.
struct PickEvent {
    std::string event;
    int32_t missionId = 0;
    int32_t waveId = 0;
    int32_t id = 0;
    bool operator==(const PickEvent&) const = default;
};
inline std::vector<PickEvent> PickEvents() {
    std::vector<PickEvent> out;
    for (const LogMgr::Event& e : LogMgr::Events) {
        if (e.name != "log_pickgun" && e.name != "log_pickskill") continue;
        const Line line{e.name, e.pairs};
        out.push_back(
            {e.name, line.Int("mission"), line.Int("wave"), line.Int(e.name == "log_pickgun" ? "gunid" : "skillid")});
    }
    return out;
}

}  // namespace battlelog
