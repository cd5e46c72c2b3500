#pragma once
// Who this install is: the device id, the channel label and the per-product SDK
// settings. Found on first use, when local storage and the package are ready: the
// product values come from "configs/product.cfg" of the package, the two secrets
// (ad app key, attribution developer key) from a settings file outside the
// repository (SecretsFile), empty when it is missing. Secrets are never logged.
//
//   if (Platform::ForceOnline) ShowRetryDialog(); else GoOnWithoutIt();
//   SDKUtils::InvokeReflect("SetAdCodeId", {Platform::AdCodeId()});

#include <filesystem>
#include <string>

class Platform {
public:
    // The start-up chain must reach the server (a failed step asks to retry).
    static inline bool ForceOnline = true;
    // Debug-only buttons show also outside a debug build.
    static inline bool ForceShowDebugButton = false;
    // Every rewarded ad succeeds at once without being shown.
    static inline bool SkipAd = false;
    // Where the secret settings are read from; empty: "sdk_secrets.json" in the
    // persistent data folder. Set before the first use.
    static inline std::filesystem::path SecretsFile;

    static const std::string& DeviceId();
    static void SetDeviceId(const std::string& value);
    static const std::string& Channel();
    static void SetChannel(const std::string& value);
    static const std::string& Country();
    static void SetCountry(const std::string& value);
    static const std::string& AppID();
    static const std::string& AdChannel();
    static const std::string& AdCodeId();
    // The ad network's and the crash service's application ids.
    static const std::string& AdAppId();
    static const std::string& CrashAppId();
    // The attribution service's application id (empty in this product).
    static const std::string& AttributionAppId();
    // Secrets: hand them to the SDK only.
    static const std::string& AdAppKey();
    static const std::string& AttributionDevKey();
    static bool Darud();

    // Finds the device id and reads the settings (first use does it).
    static void Init();
    // Forgets everything; the next use initialises again (tests).
    static void Reset();

private:
    static void EnsureInit();
    static void ReadProductSettings();
    static void ReadSecrets();
};
