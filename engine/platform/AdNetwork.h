#pragma once
// The ad-mediation network: rewarded videos, interstitials, banners and native ads,
// one client per (kind, placement). Splash ads go through the app layer
// (IAndroidActivity "ShowSplashAd").
//
// Listeners may be called on any thread (the network's own): post to the
// MainThreadQueue before touching game state.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

enum class AdKind : uint8_t { Rewarded, Interstitial, Banner, Native };
enum class AdEvent : uint8_t { Loaded, LoadFailed, Opening, ShowFailed, Closed, Rewarded, Ended, Clicked, Impressed };

const char* AdKindName(AdKind kind);
const char* AdEventName(AdEvent event);

struct AdEventInfo {
    AdKind kind = AdKind::Rewarded;
    std::string placement;
    AdEvent event = AdEvent::Loaded;
    int32_t code = 0;       // LoadFailed, ShowFailed
    std::string message;    // LoadFailed, ShowFailed
    bool rewarded = false;  // Closed
};

struct AdNetworkConfig {
    std::string appId;
    std::string appKey;  // a secret: never logged or recorded
    bool debugLog = false;
    bool checkLocation = true;  // ask where the user is; the consent dialog follows inside the EU
};

class IAdNetwork {
public:
    using Listener = std::function<void(const AdEventInfo&)>;

    IAdNetwork() : serial_(NextSerial()) {}
    virtual ~IAdNetwork() = default;
    // Different for every network made in this run: a replacement may sit at the address
    // of the network it replaced, so callers that keep listeners tell them apart by this.
    uint64_t Serial() const { return serial_; }
    virtual void Init(const AdNetworkConfig& config) = 0;
    virtual void SetListener(AdKind kind, const std::string& placement, Listener listener) = 0;
    // Extras are JSON object texts: {"UserId":..} for rewarded loads, the size
    // extra for banners and native ads, {"Scenario":..} or a rect/layout on show.
    virtual void Load(AdKind kind, const std::string& placement, const std::string& extrasJson) = 0;
    virtual void Show(AdKind kind, const std::string& placement, const std::string& extrasJson) = 0;
    virtual void Hide(AdKind kind, const std::string& placement) = 0;  // banner hide, native removal
    virtual bool HasReady(AdKind kind, const std::string& placement) = 0;
    virtual std::string Status(AdKind kind, const std::string& placement) = 0;
    virtual void SetUserData(const std::string& placement, const std::string& userId,
                             const std::string& customData) = 0;
    virtual void AddSetting(const std::string& placement, const std::string& settingsJson) = 0;
    virtual void Clean(AdKind kind, const std::string& placement) = 0;
    virtual void OnFocus(const std::string& placement, bool focused) = 0;
    virtual void OnPause(const std::string& placement, bool paused) = 0;

private:
    static uint64_t NextSerial() {
        static std::atomic<uint64_t> last{0};
        return ++last;
    }
    uint64_t serial_;
};

}  // namespace engine
