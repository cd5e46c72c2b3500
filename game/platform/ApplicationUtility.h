#pragma once
// Facts of the application on this device, as far as the kernel uses them. The
// platform subsystem builds the rest (platform name, client information).

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/Platform.h"
#include "game/storage/LocalStorage.h"

class ApplicationUtility {
public:
    // The platform name ("android" on the phone).
    static std::string GetPlatform() { return engine::Platform::Info().Name(); }
    // The client-information text sent with the login event: a small JSON object of the
    // platform and application facts (the device identifier is not part of it).
    static std::string GetClientinfo() {
        const auto& info = engine::Platform::Info();
        nlohmann::json j{{"os", info.Name()},
                         {"version", info.AppVersion()},
                         {"model", engine::Platform::System().Facts().deviceModel}};
        return j.dump();
    }
    // The identifier stored under "device_id" when there is one (so a new identifier
    // written there is returned from then on); else the platform's (the app layer's id,
    // or the system's fallback identifier), stored first. Empty when the platform has none.
    static std::string GetDeviceId() {
        if (std::optional<std::string> stored = LocalStorage::TryRead<std::string>("device_id");
            stored && !stored->empty()) {
            return *stored;
        }
        std::string id = engine::Platform::Device().DeviceId();
        if (id.empty()) id = engine::Platform::Device().UniqueIdentifier();
        if (!id.empty()) LocalStorage::Write("device_id", id);
        return id;
    }
};
