#pragma once
// SDKs that are only started: install attribution, crash reports, the social SDK.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class IAttribution {
public:
    virtual ~IAttribution() = default;
    virtual void Init(const std::string& devKey, const std::string& appId) = 0;  // devKey is a secret
    virtual void Start() = 0;
};

class ICrashReporter {
public:
    // Key/value pairs attached to every reported log, in order.
    using Extras = std::vector<std::pair<std::string, std::string>>;

    virtual ~ICrashReporter() = default;
    virtual void SetDefaults(const std::string& channel, const std::string& appVersion) = 0;
    virtual void SetDebugMode(bool on) = 0;
    virtual void Init(const std::string& appId) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void EnableUncaughtHandler() = 0;
    virtual void SetLogExtrasProvider(std::function<Extras()> provider) = 0;
};

class ISocial {
public:
    virtual ~ISocial() = default;
    // `initialized` gets whether set-up worked; `visibility` whether the game is shown
    // (false while the SDK covers it). Both run on the main thread.
    virtual void Init(std::function<void(bool initialized)> initialized,
                      std::function<void(bool gameShown)> visibility) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace engine
