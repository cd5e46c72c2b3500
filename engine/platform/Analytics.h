#pragma once
// The analytics SDK: events with typed properties, timed events, user properties.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// A moment, in milliseconds since 1970-01-01 UTC; sent as the device's local time.
struct AnalyticsTime {
    int64_t unixMillis = 0;
    bool operator==(const AnalyticsTime&) const = default;
};

using AnalyticsValue = std::variant<std::string, int32_t, int64_t, float, double, bool, AnalyticsTime>;
// Properties in the order they were added.
using AnalyticsProperties = std::vector<std::pair<std::string, AnalyticsValue>>;

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void Track(const std::string& event, const AnalyticsProperties& properties = {}) = 0;
    // Starts the timer of an event; tracking it later adds its duration.
    virtual void TimeEvent(const std::string& event) = 0;
    virtual void UserSet(const AnalyticsProperties& properties) = 0;
    virtual void UserSetOnce(const AnalyticsProperties& properties) = 0;  // a set property keeps its value
    virtual void Login(const std::string& accountId) = 0;
    virtual void Logout() = 0;
    virtual void EnableAutoTrack() = 0;
};

}  // namespace engine
