#pragma once
// The graphics chip's level and the settings defaults of a new install chosen from it,
// and the device's capability JSON.

#include <cstdint>
#include <optional>
#include <string>

#include "game/storage/XGameSetting.h"

class SystemInfoUtils {
public:
    enum class EGpuLevel : int32_t { Low = 1, Mid = 2, High = 3 };
    enum class IosType : int32_t { Unknow = 0, Phone = 1, Pad = 2 };

    // From the graphics device name the engine reports (or GraphicsLevel when set).
    static EGpuLevel GetAndroidGpuLevel();
    // The level a graphics device name gives.
    static EGpuLevel GpuLevelOf(const std::string& deviceName);
    static XGameSetting::EQuality GetDefaultQuailty();
    static XGameSetting::EnumResolution GetDefaultResolution();
    static bool GetDefaultShadow();
    static std::string GetSysInfoData();
    static bool CanShake() { return false; }
    static bool CanEnterGame() { return true; }
    static IosType GetIosTypeAndVersion(int32_t& version);

    // A level set by a test in place of the device's (1, 2 or 3); unset: the device's.
    static inline std::optional<int32_t> GraphicsLevel;
};
