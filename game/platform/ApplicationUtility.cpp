/*
 * Answers questions about the device and the app: a lasting device id, the language, the platform
 * and a JSON summary for the client info. The methods are static and keep no state of their own,
 * apart from the device id, which is written to LocalStorage once and read back from then on.
 */
#include "game/platform/ApplicationUtility.h"

#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Guid.h"
#include "engine/platform/Platform.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"
#include "game/platform/Platform.h"
#include "game/platform/SystemInfoUtils.h"
#include "game/storage/LocalStorage.h"

namespace {

// An all-zero IMEI ("imei_000...") or MAC address ("mac_00:00:..."), which many
// devices answer alike.
bool IsZeroId(const std::string& id) {
    std::string_view v = id;
    // Cutting the trailing zeros leaves the bare prefix only if nothing else follows it:
    // "imei_000" becomes "imei_", while "imei_100" becomes "imei_1". A text of zeros alone, or an
    // empty one, gives an empty view, since npos + 1 is 0.
    std::string_view imei = v.substr(0, v.find_last_not_of('0') + 1);
    if (imei == "imei_") return true;
    std::string_view mac = v.substr(0, v.find_last_not_of("0:") + 1);
    return mac == "mac_";
}

}  // namespace

std::string ApplicationUtility::GetDeviceId() {
    HOTFIX_STATIC(ApplicationUtility, GetDeviceId);
    if (std::optional<std::string> stored = LocalStorage::TryRead<std::string>("device_id");
        stored && !stored->empty()) {
        return *stored;
    }
    std::string id = engine::Platform::Device().DeviceId();
    // A missing or shared id would put many devices on one account: the system's own
    // identifier, or failing that a random one for this install.
    if (id.empty() || IsZeroId(id)) id = engine::Platform::Device().UniqueIdentifier();
    if (id.empty()) id = engine::NewGuidText();
    // Stored whatever its source. Without this a random id would change with every call, and the
    // other two could change whenever the system's answer does.
    LocalStorage::Write("device_id", id);
    return id;
}

engine::SystemLanguage ApplicationUtility::GetSysLanguage() {
    HOTFIX_STATIC(ApplicationUtility, GetSysLanguage);
    const std::string answer = engine::Platform::Device().SystemLanguage();
    Dbg::Log("languageStr=" + answer);
    std::string first;
    // Finds the first non-empty entry of a comma-separated list: ",zh-TW,en-US" skips the empty
    // start and gives "zh-TW". An empty answer ends the loop with first empty, which falls through
    // to English.
    for (size_t at = 0; at <= answer.size();) {
        size_t comma = answer.find(',', at);
        if (comma == std::string::npos) comma = answer.size();
        if (comma > at) {
            first = answer.substr(at, comma - at);
            break;
        }
        at = comma + 1;
    }
    const std::string_view f = first;
    // Has to come before the general "zh-" test, which would match both regions as Simplified.
    if (f.starts_with("zh-HK") || f.starts_with("zh-TW")) return engine::SystemLanguage::ChineseTraditional;
    if (f.starts_with("zh-")) return engine::SystemLanguage::ChineseSimplified;
    if (f.starts_with("th-")) return engine::SystemLanguage::Thai;
    // "in" is the older language code for Indonesian that Java locales use.
    if (f.starts_with("in-")) return engine::SystemLanguage::Indonesian;
    return engine::SystemLanguage::English;
}

std::string ApplicationUtility::GetSysVersion() {
    HOTFIX_STATIC(ApplicationUtility, GetSysVersion);
    return engine::Platform::Device().SystemVersion();
}

std::string ApplicationUtility::GetPlatform() {
    HOTFIX_STATIC(ApplicationUtility, GetPlatform);
    return engine::Platform::Info().IsPhone() ? "android" : "windows";
}

std::string ApplicationUtility::GetClientinfo() {
    HOTFIX_STATIC(ApplicationUtility, GetClientinfo);
    const engine::IPlatformInfo& info = engine::Platform::Info();
    const engine::IDisplay& display = engine::Platform::Display();
    // A display that reports no density gets 1, which avoids a division by zero and leaves the
    // size in pixels. Otherwise the size is in inches: 1080 pixels at 420 dpi give about 2.57.
    const float dpi = display.Dpi() > 0 ? display.Dpi() : 1.0f;
    nlohmann::ordered_json j;
    j["device_id"] = Platform::DeviceId();
    j["device_model"] = engine::Platform::System().Facts().deviceModel;
    j["channel"] = Platform::Channel();
    j["device_width"] = static_cast<float>(display.Width()) / dpi;
    j["device_height"] = static_cast<float>(display.Height()) / dpi;
    j["ad_channel"] = Platform::AdChannel();
    j["fitcheck"] = SystemInfoUtils::GetSysInfoData();
    j["sysver"] = GetSysVersion();
    j["ver"] = info.AppVersion();
    j["osver"] = info.OsVersion();
    j["updatever"] = info.ResourceUpdate();
    return j.dump();
}

int32_t ApplicationUtility::CalcAscii(const std::string& text) {
    HOTFIX_STATIC(ApplicationUtility, CalcAscii, text);
    int32_t sum = 0;
    // Reading the bytes as unsigned makes those from 128 up add their full value instead of a
    // negative one. "AB" gives 65 + 66 = 131, and so does "BA"; an empty text gives 0.
    for (unsigned char c : text) sum += c;
    return sum;
}
