/*
 * Grades the graphics chip by the model number in its device name and derives the default quality,
 * resolution and shadows from that grade. The three defaults ask GetAndroidGpuLevel, which prefers
 * GraphicsLevel and otherwise passes the engine's device name to GpuLevelOf. The grade is not
 * cached, so each request works it out again. Separately, the engine's system facts are packed
 * into a JSON string.
 */
#include "game/platform/SystemInfoUtils.h"

#include <charconv>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/platform/Platform.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"

namespace {

// The device name with `mark` and every space removed, read as a whole integer.
int32_t NumberAfter(const std::string& name, const std::string& mark) {
    // The caller must already have found mark in name: the cut below does not check the position.
    std::string rest;
    const size_t at = name.find(mark);
    // The mark is cut out while the spaces are still there, because "Adreno (TM)" contains one
    // itself. "Adreno (TM) 630" leaves " 630", then "630".
    const std::string stripped = name.substr(0, at) + name.substr(at + mark.size());
    for (char c : stripped) {
        if (c != ' ') rest += c;
    }
    int32_t n = 0;
    const char* end = rest.data() + rest.size();
    auto [ptr, ec] = std::from_chars(rest.data(), end, n);
    // from_chars stops at the first non-digit without an error, hence the check on ptr: "57MC2"
    // throws. A number too large for int32_t throws through ec.
    if (rest.empty() || ec != std::errc() || ptr != end) {
        throw std::invalid_argument("graphics device \"" + name + "\": no number after \"" + mark + "\"");
    }
    return n;
}

}  // namespace

SystemInfoUtils::EGpuLevel SystemInfoUtils::GetAndroidGpuLevel() {
    HOTFIX_STATIC(SystemInfoUtils, GetAndroidGpuLevel);
    if (GraphicsLevel) return static_cast<EGpuLevel>(*GraphicsLevel);
    return GpuLevelOf(engine::Platform::System().Facts().graphicsDeviceName);
}

SystemInfoUtils::EGpuLevel SystemInfoUtils::GpuLevelOf(const std::string& deviceName) {
    HOTFIX_STATIC(SystemInfoUtils, GpuLevelOf, deviceName);
    // A name without a clean number throws in NumberAfter; caught here, it is logged and graded
    // High.
    try {
        if (deviceName.find("Adreno (TM)") != std::string::npos) {
            const int32_t n = NumberAfter(deviceName, "Adreno (TM)");
            if (n >= 600) return EGpuLevel::High;
            // The last two digits decide: 506 gives 6 and Low, 509 gives 9 and Mid, 530 gives 30
            // and Mid.
            if (n >= 500 && n <= 599) return n % 100 < 9 ? EGpuLevel::Low : EGpuLevel::Mid;
            if (n >= 300 && n <= 499 && n % 100 > 29) return EGpuLevel::Low;
        }
        if (deviceName.find("Mali-G") != std::string::npos) {
            const int32_t n = NumberAfter(deviceName, "Mali-G");
            if (n >= 71) return EGpuLevel::High;
            if (n >= 51) return EGpuLevel::Low;
            return EGpuLevel::High;
        }
        if (deviceName.find("Mali-T") != std::string::npos) {
            return NumberAfter(deviceName, "Mali-T") >= 800 ? EGpuLevel::Low : EGpuLevel::High;
        }
    } catch (const std::exception& e) {
        Dbg::LogError(e.what());
    }
    return EGpuLevel::High;
}

XGameSetting::EQuality SystemInfoUtils::GetDefaultQuailty() {
    HOTFIX_STATIC(SystemInfoUtils, GetDefaultQuailty);
    switch (GetAndroidGpuLevel()) {
        case EGpuLevel::High: return XGameSetting::EQuality::High;
        case EGpuLevel::Mid: return XGameSetting::EQuality::Mid;
        default: return XGameSetting::EQuality::Low;
    }
}

XGameSetting::EnumResolution SystemInfoUtils::GetDefaultResolution() {
    HOTFIX_STATIC(SystemInfoUtils, GetDefaultResolution);
    // A Mid chip still gets High resolution, and shadows below; only its quality drops.
    return GetAndroidGpuLevel() == EGpuLevel::Low ? XGameSetting::EnumResolution::Mid
                                                  : XGameSetting::EnumResolution::High;
}

bool SystemInfoUtils::GetDefaultShadow() {
    HOTFIX_STATIC(SystemInfoUtils, GetDefaultShadow);
    return GetAndroidGpuLevel() != EGpuLevel::Low;
}

std::string SystemInfoUtils::GetSysInfoData() {
    HOTFIX_STATIC(SystemInfoUtils, GetSysInfoData);
    const engine::SystemFacts& f = engine::Platform::System().Facts();
    // ordered_json keeps the keys in the order they are added, where plain json would sort them.
    nlohmann::ordered_json j;
    j["graphicsMemorySize"] = f.graphicsMemoryMB;
    j["supportedRenderTargetCount"] = f.supportedRenderTargetCount;
    j["graphicsShaderLevel"] = f.graphicsShaderLevel;
    j["supportsInstancing"] = f.supportsInstancing ? 1 : 0;
    j["supportsComputeShaders"] = f.supportsComputeShaders ? 1 : 0;
    j["processorCount"] = f.processorCount;
    j["graphicsDeviceType"] = f.graphicsDeviceType;
    j["graphicsMultiThreaded"] = f.graphicsMultiThreaded ? 1 : 0;
    return j.dump();
}

SystemInfoUtils::IosType SystemInfoUtils::GetIosTypeAndVersion(int32_t& version) {
    HOTFIX_STATIC(SystemInfoUtils, GetIosTypeAndVersion, version);
    version = 0;
    return IosType::Unknow;
}
