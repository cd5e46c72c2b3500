#pragma once
// The platform services in use. Each answers with its desktop stand-in (StandIns.h)
// until a real implementation is set; the phone build sets its own at start-up.
//
//   const std::string& id = engine::Platform::Device().DeviceId();
//   engine::Platform::Ads().Load(engine::AdKind::Rewarded, placement, extras);
//
// The stand-ins read the platform settings file, platform.json:
//   {"kind":"desktop","version":"1.2.0","channel":"dev","deviceId":"dev-1",
//    "language":"zh-TW,en-US","screen":{"w":2400,"h":1080,"dpi":400,
//    "safeArea":[80,0,2240,1080]},"reachability":"lan",
//    "ads":{"readyAfterFrames":30,"failShow":false},
//    "package":"build/content.zip",
//    "store":{"products":[{"productId":"gold_1","type":"inapp","price":"$0.99",
//             "price_amount_micros":990000,"price_currency_code":"USD","title":"Gold"}]}}
// Every member is optional; "kind" is "desktop" or "phone", "reachability" is
// "none", "carrier" or "lan".

#include <filesystem>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/platform/AdNetwork.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/AndroidActivity.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/DeviceServices.h"
#include "engine/platform/Display.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/platform/SignIn.h"
#include "engine/platform/StartupSdks.h"
#include "engine/platform/SystemInfo.h"

namespace engine {

// The desktop stand-ins, one of each; tests script them through Platform::StandIns().
struct PlatformStandIns;

class Platform {
public:
    // Main thread, except where an interface says otherwise.
    static IPlatformInfo& Info();
    static IDeviceInfo& Device();
    static ISystemInfo& System();
    static IDisplay& Display();
    static IAdNetwork& Ads();
    static IAndroidActivity& Activity();
    static ISignIn& SignIn();
    static IAnalytics& Analytics();
    static IAttribution& Attribution();
    static ICrashReporter& CrashReporter();
    static ISocial& Social();
    static IHaptics& Haptics();
    static IUrlOpener& Urls();
    static IStoreReview& StoreReview();
    static ILogViewer& LogViewer();
    static IPackagePath& Package();
    static AppLifecycle& Lifecycle();

    // Real implementations replace the stand-ins (null gives the stand-in back).
    static void Set(std::unique_ptr<IPlatformInfo> service);
    static void Set(std::unique_ptr<IDeviceInfo> service);
    static void Set(std::unique_ptr<ISystemInfo> service);
    static void Set(std::unique_ptr<IDisplay> service);
    static void Set(std::unique_ptr<IAdNetwork> service);
    static void Set(std::unique_ptr<IAndroidActivity> service);
    static void Set(std::unique_ptr<ISignIn> service);
    static void Set(std::unique_ptr<IAnalytics> service);
    static void Set(std::unique_ptr<IAttribution> service);
    static void Set(std::unique_ptr<ICrashReporter> service);
    static void Set(std::unique_ptr<ISocial> service);
    static void Set(std::unique_ptr<IHaptics> service);
    static void Set(std::unique_ptr<IUrlOpener> service);
    static void Set(std::unique_ptr<IStoreReview> service);
    static void Set(std::unique_ptr<ILogViewer> service);
    static void Set(std::unique_ptr<IPackagePath> service);

    static PlatformStandIns& StandIns();
    // Waits until the stand-ins' SDK worker ran what it holds; starts nothing when no
    // service was used yet (a forked test child needs a process without that thread).
    static void FlushStandIns();

    // Configures the stand-ins from platform.json. A missing file is no error (false,
    // defaults kept: no device id); a malformed one logs an error and changes nothing.
    static bool LoadSettingsFile(const std::filesystem::path& path);
    static bool ApplySettings(const nlohmann::json& settings);

    // Fresh stand-ins and no replacements (waits for the old stand-ins' worker).
    static void Reset();
};

}  // namespace engine
