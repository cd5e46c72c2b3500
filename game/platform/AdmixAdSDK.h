#pragma once
// The game's gateway to the ad-mediation network, reached through the SDK facade only:
// rewarded videos by ad type (placements from TypeToPlacement, replies through the
// rewarded-video layer), scene preload batches, and the interstitial, banner, native
// and splash kinds. Its reports go back out through the facade.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "engine/math/Rect.h"
#include "engine/platform/AdNetwork.h"
#include "game/config/SceneDeploy.h"
#include "game/kernel/MultiCaller.h"
#include "game/platform/SdkValue.h"

class AdmixAdSDK {
public:
    // Least seconds between two native loads; play time before a splash; least seconds
    // since the last focus loss before a splash.
    static constexpr int32_t NATIVE_INTERVAL = 30;
    static constexpr int32_t NEWPLAYER_LIFE = 300;
    static constexpr int32_t FOCUS_INTERVAL = 0;

    static AdmixAdSDK& Inst();

    void Init();
    void SetSoundCall(const SdkCallbacks& actions);
    // Runs "OnSoundOpen" (true) or "OnSoundClose" (false) of the sound callbacks.
    void SoundSwitch(bool bOpen);
    void SetAdConfig(const std::string& jsonCfg);
    // Always "": placements come from TypeToPlacement.
    std::string GetAdId(const std::string& adClass);

    void LoadRewardedAd(int32_t adType, const SdkCallbacks& actions);
    bool IsAdLoaded(int32_t adType);
    void ShowRewardedAd(int32_t adType, const SdkCallbacks& actions);
    // False for a batch of 0 or less or a missing placement table.
    bool PreLoadAdBatch(ESceneType eType);

    void InitScreenRect();
    void LoadInterstitial();
    // done runs once the interstitial closes or cannot show.
    void ShowInterstitialAd(std::function<void()> done);
    bool HasLoadBanner();
    void LoadBannerAd();
    void ShowBannerAd();
    void HideBannerAd();
    void LoadNative();
    void ShowNative();
    void DoShowNative();
    void CleanNative();
    void ShowSplashAd();
    void LostFocus();
    void OnSplashAdEvent(const std::string& jsonData);
    // The report id of an ad class ("stream", "open", "banner"; 0 for others).
    static int32_t GetSeqNoId(const std::string& adClass, bool finish);
    void ReportAd(const std::string& adClass, const std::string& placementId, bool finish);

    // The player id given through "SetUserId".
    std::string UserId;
    bool Inited = false;
    engine::Rect scrRect;

private:
    AdmixAdSDK();
    void LoadCfg();
    void OnInterstitialEvent(const engine::AdEventInfo& info);
    void OnBannerEvent(const engine::AdEventInfo& info);
    void OnNativeEvent(const engine::AdEventInfo& info);

    MultiCaller _cbs;  // the sound callbacks
    bool _nativeListener = false;
    bool _delayShowNative = false;
    bool _nativeReady = false;
    double _lastTime = -1.0;  // real time of the last native load; -1 for none
    float _scaleRateX = 1.0f;
    float _scaleRateY = 1.0f;
    bool _bannerListener = false;
    bool _firstShow = true;
    bool _delayShowBanner = false;
    bool _interstitialListener = false;
    std::mutex interstitialLock_;  // the completion is run from the network's thread
    std::function<void()> showInterstitialOk;
    double _lastLost = -1.0;  // real time the game last lost focus; -1 for never
    uint64_t network_ = 0;    // the serial of the network the listeners were given to
    void CheckNetwork();
};
