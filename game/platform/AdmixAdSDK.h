#pragma once
// The ad-mediation wrapper, as far as the facade reaches it. A stand-in: it starts the
// engine's ad network with the product's app id and key, keeps the user id and the
// sound callbacks; every other operation logs its name and does nothing (no ad is
// ever loaded).

#include <cstdint>
#include <functional>
#include <string>

#include "game/config/SceneDeploy.h"
#include "game/kernel/MultiCaller.h"
#include "game/platform/SdkValue.h"

class AdmixAdSDK {
public:
    static AdmixAdSDK& Inst();

    void Init();
    void SetSoundCall(const SdkCallbacks& actions);
    void SetAdConfig(const std::string& jsonCfg);
    void LoadRewardedAd(int32_t adType, const SdkCallbacks& actions);
    bool IsAdLoaded(int32_t adType);
    void ShowRewardedAd(int32_t adType, const SdkCallbacks& actions);
    void InitScreenRect();
    void LoadBannerAd();
    void LoadNative();
    void LoadInterstitial();
    void ShowInterstitialAd(std::function<void()> done);
    void ShowSplashAd();
    void LostFocus();
    void OnSplashAdEvent(const std::string& jsonData);
    void HideBannerAd();
    void ShowBannerAd();
    void ShowNative();
    void CleanNative();
    void PreLoadAdBatch(ESceneType eType);

    // The player id given through "SetUserId".
    std::string UserId;
    // "OnSoundOpen" / "OnSoundClose", run when an ad takes or gives back the sound.
    MultiCaller SoundSwitch;
    bool Inited = false;

private:
    void Unbuilt(const char* operation);
};
