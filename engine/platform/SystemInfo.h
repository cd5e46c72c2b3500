/*
 * Holds a plain record of hardware facts whose defaults describe a desktop machine without a real
 * graphics device, and an interface that lends callers a read-only view of such a record.
 */
#pragma once
// Hardware facts: device model, memory, graphics device, processor.

#include <cstdint>
#include <string>

namespace engine {

struct SystemFacts {
    std::string deviceModel = "Desktop";
    std::string deviceName = "desktop";
    std::string deviceType = "Desktop";  // "Handheld", "Desktop", "Console", "Unknown"
    int32_t systemMemoryMB = 8192;
    int32_t graphicsDeviceId = 0;
    int32_t graphicsDeviceVendorId = 0;
    std::string graphicsDeviceName = "Headless";
    std::string graphicsDeviceVendor = "none";
    std::string graphicsDeviceVersion = "none";
    int32_t graphicsMemoryMB = 0;
    // Agrees with the "Headless" and "none" texts above; a source that reports a real graphics
    // device has to change them together.
    int32_t graphicsDeviceType = 4;  // graphics interface code (4: none)
    int32_t graphicsShaderLevel = 50;
    bool graphicsMultiThreaded = false;
    int32_t supportedRenderTargetCount = 8;
    bool supportsInstancing = true;
    bool supportsComputeShaders = false;
    bool supportsShadows = true;
    bool supportsImageEffects = true;
    std::string processorType = "x86_64";
    int32_t processorCount = 4;
    int32_t processorFrequencyMHz = 2000;
};

class ISystemInfo {
public:
    virtual ~ISystemInfo() = default;
    // Returns a reference, so a caller that needs values that can't change later should copy the
    // struct.
    virtual const SystemFacts& Facts() const = 0;
};

}  // namespace engine
