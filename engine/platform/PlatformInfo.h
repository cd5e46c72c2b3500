#pragma once
// Who the running build is: phone or desktop, versions, build flavour, channel.
//
// Desktop branches of the game (simulated ad and purchase dialogs) test Kind(),
// never the platform name, and are compiled only where kDeveloperBuild is true.

#include <cstdint>
#include <string>

// Developer builds carry the desktop dialogs and debug tools; release builds never do.
#ifndef ENGINE_DEVELOPER_BUILD
#ifdef NDEBUG
#define ENGINE_DEVELOPER_BUILD 0
#else
#define ENGINE_DEVELOPER_BUILD 1
#endif
#endif

namespace engine {

inline constexpr bool kDeveloperBuild = ENGINE_DEVELOPER_BUILD != 0;

enum class PlatformKind : uint8_t { Phone, Desktop };

struct PlatformFacts {
    PlatformKind kind = PlatformKind::Desktop;
    std::string name = "linux";        // for logs and the client information ("android" on the phone)
    std::string appVersion = "1.0.0";  // the application's version text as installed
    int64_t osVersion = 0;             // the operating system's version number
    int32_t resourceUpdate = 0;        // number of the resource update in use
    std::string engineVersion = "1.0.0";
    bool developmentBuild = kDeveloperBuild;
    std::string channel;  // per-product build settings
    std::string adChannel = "google";
};

class IPlatformInfo {
public:
    virtual ~IPlatformInfo() = default;
    virtual const PlatformFacts& Facts() const = 0;

    PlatformKind Kind() const { return Facts().kind; }
    bool IsPhone() const { return Kind() == PlatformKind::Phone; }
    const std::string& Name() const { return Facts().name; }
    const std::string& AppVersion() const { return Facts().appVersion; }
    int64_t OsVersion() const { return Facts().osVersion; }
    int32_t ResourceUpdate() const { return Facts().resourceUpdate; }
    const std::string& EngineVersion() const { return Facts().engineVersion; }
    bool IsDevelopmentBuild() const { return Facts().developmentBuild; }
    const std::string& Channel() const { return Facts().channel; }
    const std::string& AdChannel() const { return Facts().adChannel; }
};

}  // namespace engine
