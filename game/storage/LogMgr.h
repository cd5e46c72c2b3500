#pragma once
// The play-event log, as far as the start-up code uses it. A stand-in until the storage
// layer lands: events are kept in memory (newest last) and logged by name only.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

class LogMgr {
public:
    struct Event {
        std::string name;
        std::vector<std::string> pairs;  // key, value, key, value ...
    };

    // Queues a play event for the log server.
    static void AddLog(const std::string& eventName, std::vector<std::string> pairs) {
        engine::Log::Infof("LogMgr.AddLog {}", eventName);
        Events.push_back({eventName, std::move(pairs)});
    }
    // Points the upload at the log server (the game server's API address + "/log").
    static void Init(const std::string& url) { Url = url; }
    static inline std::string Url;
    // Stops the save and upload threads (spelled so).
    static void OnDestory() { Stopped = true; }

    static inline std::vector<Event> Events;
    static inline bool Stopped = false;
};
