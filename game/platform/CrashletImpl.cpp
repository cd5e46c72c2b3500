/*
 * Sets up the crash reporter once and supplies the device details for its logs. Init configures
 * the SDK, starts it, and then hands over the user id and the details handler through the two
 * setters, which can also be called later to replace either one. Unqualified Platform is the
 * game's class, engine::Platform the engine's.
 */
#include "game/platform/CrashletImpl.h"

#include "engine/platform/Platform.h"
#include "engine/script/Hotfix.h"
#include "game/platform/Platform.h"

void CrashletImpl::Init() {
    HOTFIX_STATIC(CrashletImpl, Init);
    if (inited) return;
    // Set before the SDK is touched, so a repeated or nested Init returns at once.
    inited = true;
    engine::ICrashReporter& sdk = engine::Platform::CrashReporter();
    // Defaults and debug mode are given before the SDK's own Init.
    sdk.SetDefaults(Platform::Channel(), engine::Platform::Info().AppVersion());
    sdk.SetDebugMode(engine::kDeveloperBuild);
    sdk.Init(Platform::CrashAppId());
    SetUserId(Platform::DeviceId());
    sdk.EnableUncaughtHandler();
    SetLogCallbackExtrasHandler(&CrashletImpl::MyLogCallbackExtrasHandler);
}

void CrashletImpl::SetUserId(const std::string& userId) {
    HOTFIX_STATIC(CrashletImpl, SetUserId, userId);
    engine::Platform::CrashReporter().SetUserId(userId);
}

void CrashletImpl::SetLogCallbackExtrasHandler(std::function<Extras()> handler) {
    HOTFIX_STATIC(CrashletImpl, SetLogCallbackExtrasHandler, handler);
    engine::Platform::CrashReporter().SetLogExtrasProvider(std::move(handler));
}

CrashletImpl::Extras CrashletImpl::MyLogCallbackExtrasHandler() {
    HOTFIX_STATIC(CrashletImpl, MyLogCallbackExtrasHandler);
    const engine::SystemFacts& s = engine::Platform::System().Facts();
    const engine::IDisplay& d = engine::Platform::Display();
    // Built anew on each call, so the display size is the one at that moment, for example
    // "1920x1080". "UId" is the same device id that Init sets as user id.
    return {
        {"ScreenSolution", std::to_string(d.Width()) + "x" + std::to_string(d.Height())},
        {"deviceModel", s.deviceModel},
        {"deviceName", s.deviceName},
        {"deviceType", s.deviceType},
        {"UId", Platform::DeviceId()},
        {"gDId", std::to_string(s.graphicsDeviceId)},
        {"gDName", s.graphicsDeviceName},
        {"gDVdr", s.graphicsDeviceVendor},
        {"gDVer", s.graphicsDeviceVersion},
        {"gDVdrID", std::to_string(s.graphicsDeviceVendorId)},
        {"graphicsMemorySize", std::to_string(s.graphicsMemoryMB)},
        {"systemMemorySize", std::to_string(s.systemMemoryMB)},
        {"CorvexVersion", engine::Platform::Info().EngineVersion()},
    };
}
