#pragma once
// The device's identity and state: id, system language and version, clipboard,
// network reachability.

#include <cstdint>
#include <string>

namespace engine {

enum class NetworkReachability : uint8_t { NotReachable, ViaCarrierData, ViaLocalAreaNetwork };

struct DeviceFacts {
    std::string deviceId;                  // the app layer's device id; empty when it has none
    std::string uniqueIdentifier;          // the system's fallback identifier
    std::string systemLanguage = "en-US";  // as the system lists it, e.g. "zh-TW,en-US"
    std::string systemVersion;
    NetworkReachability reachability = NetworkReachability::ViaLocalAreaNetwork;
};

class IDeviceInfo {
public:
    virtual ~IDeviceInfo() = default;
    virtual const DeviceFacts& Facts() const = 0;
    virtual void CopyTextToClipboard(const std::string& text) = 0;
    virtual std::string ClipboardText() const = 0;

    const std::string& DeviceId() const { return Facts().deviceId; }
    const std::string& UniqueIdentifier() const { return Facts().uniqueIdentifier; }
    const std::string& SystemLanguage() const { return Facts().systemLanguage; }
    const std::string& SystemVersion() const { return Facts().systemVersion; }
    NetworkReachability Reachability() const { return Facts().reachability; }
};

}  // namespace engine
