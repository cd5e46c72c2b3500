/*
 * Keeps the install's identity and SDK settings in one state object that is filled on first use.
 * Getters and setters call EnsureInit, which reads the product file, then the secrets, and then
 * lets Init set the device id and channel. Later calls find the inited flag and go straight to the
 * state. Reset clears that state, so the next access reads everything again.
 */
#include "game/platform/Platform.h"

#include <nlohmann/json.hpp>

#include "engine/script/Hotfix.h"
#include "engine/text/File.h"
#include "engine/text/Paths.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/kernel/Dbg.h"
#include "game/platform/ApplicationUtility.h"

namespace {

// The product settings file of the package.
constexpr const char* ProductFile = "configs/product.cfg";

// The initial values here are what remains when a setting is missing: adChannel stays "google" and
// the other texts stay empty.
struct State {
    bool inited = false;
    bool initing = false;
    std::string deviceId, channel, country;
    std::string appId, adChannel = "google", adCodeId, adAppId, crashAppId, attributionAppId;
    std::string adAppKey, attributionDevKey;
    std::string productChannel;  // the channel label of the settings file
};

// Getters return references into this one object. They stay valid after a setter or Reset, but the
// text behind them changes.
State& S() {
    static State s;
    return s;
}

// Reads the string members named in `keys` of a JSON object text; a missing or
// malformed file leaves the values as they are.
void ReadStrings(const std::string& text, const std::string& what,
                 std::initializer_list<std::pair<const char*, std::string*>> keys, bool secret) {
    if (text.empty()) return;
    // With exceptions off, malformed text gives a discarded value, which is no object either, so
    // one check covers both cases.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        // A secret file's content never reaches the log, only that it is unreadable.
        Dbg::LogError(what + ": not a JSON object, ignored");
        return;
    }
    // Each key stands alone: {"adChannel": 5, "appId": "a1"} logs an error and keeps "google", yet
    // still sets appId to "a1". An empty text counts as a value and does replace the default.
    for (const auto& [key, out] : keys) {
        auto it = j.find(key);
        if (it == j.end()) continue;
        if (it->is_string()) {
            *out = it->get<std::string>();
        } else {
            Dbg::LogError(what + ": \"" + key + "\" is not a text, ignored");
        }
    }
}

}  // namespace

const std::string& Platform::DeviceId() {
    HOTFIX_STATIC(Platform, DeviceId);
    EnsureInit();
    return S().deviceId;
}

void Platform::SetDeviceId(const std::string& value) {
    HOTFIX_STATIC(Platform, SetDeviceId, value);
    // Initialising first keeps a later first use from overwriting this id with the one that Init
    // finds.
    EnsureInit();
    S().deviceId = value;
}

const std::string& Platform::Channel() {
    HOTFIX_STATIC(Platform, Channel);
    EnsureInit();
    return S().channel;
}

void Platform::SetChannel(const std::string& value) {
    HOTFIX_STATIC(Platform, SetChannel, value);
    EnsureInit();  // a value set before the first use outlives the initialisation
    S().channel = value;
}

// Empty until SetCountry is called; neither the settings files nor Init supply a country.
const std::string& Platform::Country() {
    HOTFIX_STATIC(Platform, Country);
    EnsureInit();
    return S().country;
}

void Platform::SetCountry(const std::string& value) {
    HOTFIX_STATIC(Platform, SetCountry, value);
    EnsureInit();
    S().country = value;
}

const std::string& Platform::AppID() {
    HOTFIX_STATIC(Platform, AppID);
    EnsureInit();
    return S().appId;
}

const std::string& Platform::AdChannel() {
    HOTFIX_STATIC(Platform, AdChannel);
    EnsureInit();
    return S().adChannel;
}

const std::string& Platform::AdCodeId() {
    HOTFIX_STATIC(Platform, AdCodeId);
    EnsureInit();
    return S().adCodeId;
}

const std::string& Platform::AdAppId() {
    HOTFIX_STATIC(Platform, AdAppId);
    EnsureInit();
    return S().adAppId;
}

const std::string& Platform::CrashAppId() {
    HOTFIX_STATIC(Platform, CrashAppId);
    EnsureInit();
    return S().crashAppId;
}

const std::string& Platform::AttributionAppId() {
    HOTFIX_STATIC(Platform, AttributionAppId);
    EnsureInit();
    return S().attributionAppId;
}

const std::string& Platform::AdAppKey() {
    HOTFIX_STATIC(Platform, AdAppKey);
    EnsureInit();
    return S().adAppKey;
}

const std::string& Platform::AttributionDevKey() {
    HOTFIX_STATIC(Platform, AttributionDevKey);
    EnsureInit();
    return S().attributionDevKey;
}

bool Platform::Darud() {
    HOTFIX_STATIC(Platform, Darud);
    return false;
}

void Platform::EnsureInit() {
    HOTFIX_STATIC(Platform, EnsureInit);
    // The initing flag stops recursion: Init calls SetChannel, which comes back here before inited
    // is set.
    if (S().inited || S().initing) return;
    S().initing = true;
    // The settings must be read before Init, which copies productChannel into the channel.
    ReadProductSettings();
    ReadSecrets();
    Dbg::Log(std::string("DARUD --> ") + (Darud() ? "True" : "False"));
    Init();
    S().inited = true;
    S().initing = false;
}

// Calling this again puts back the found device id and the file's channel, dropping values set
// through SetDeviceId and SetChannel.
void Platform::Init() {
    HOTFIX_STATIC(Platform, Init);
    State& s = S();
    s.deviceId = ApplicationUtility::GetDeviceId();
    // The argument is passed by reference. If Init is the very first call, SetChannel's own
    // EnsureInit fills productChannel before it is copied.
    SetChannel(s.productChannel);
}

void Platform::ReadProductSettings() {
    HOTFIX_STATIC(Platform, ReadProductSettings);
    State& s = S();
    std::string text;
    try {
        text = ResourcesDatabase::GetResourceText(ProductFile, true);
    } catch (const std::exception& e) {
        Dbg::LogError(std::string(ProductFile) + ": " + e.what());
    }
    // Also reached after an exception, since text is then still empty; ReadStrings returns at once
    // and the defaults stand.
    if (text.empty()) Dbg::LogWarning(std::string(ProductFile) + " missing: the product's SDK settings stay empty");
    ReadStrings(text, ProductFile,
                {{"channel", &s.productChannel},
                 {"appId", &s.appId},
                 {"adChannel", &s.adChannel},
                 {"adCodeId", &s.adCodeId},
                 {"adAppId", &s.adAppId},
                 {"crashAppId", &s.crashAppId},
                 {"attributionAppId", &s.attributionAppId}},
                false);
}

void Platform::ReadSecrets() {
    HOTFIX_STATIC(Platform, ReadSecrets);
    State& s = S();
    const std::string path =
        SecretsFile.empty() ? (std::filesystem::path(engine::Paths::PersistentPath()) / "sdk_secrets.json").string()
                            : SecretsFile.string();
    engine::IoResult<std::string> text = engine::File::ReadAllText(path);
    if (!text) return;  // no secrets on this machine: the SDKs start without keys
    // Errors name this label and the key, never the value.
    ReadStrings(text.value, "secret settings", {{"adAppKey", &s.adAppKey}, {"attributionDevKey", &s.attributionDevKey}},
                true);
}

void Platform::Reset() {
    HOTFIX_STATIC(Platform, Reset);
    // SecretsFile and the public switches are not part of State and keep their values.
    S() = State{};
}
