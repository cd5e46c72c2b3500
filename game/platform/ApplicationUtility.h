#pragma once
// Facts of the application on this device: the device id, the system language and
// version, the platform name and the client-information JSON sent at login.

#include <cstdint>
#include <string>

#include "engine/platform/SystemLanguage.h"

class ApplicationUtility {
public:
    // The stored "device_id"; else the app layer's id (an empty or all-zero one falls
    // back to the system's unique identifier, then to a new random install id), stored.
    static std::string GetDeviceId();
    static engine::SystemLanguage GetSysLanguage();
    static std::string GetSysVersion();
    // "android" on the phone; desktop builds answer "windows" (the desktop dialogs).
    static std::string GetPlatform();
    // The client-information JSON; it holds the device id: never write it to a log.
    static std::string GetClientinfo();
    static int32_t CalcAscii(const std::string& text);
};
