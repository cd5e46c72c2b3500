#include "game/platform/AdmixAdSDK.h"

#include "engine/platform/Platform.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"
#include "game/platform/Platform.h"

AdmixAdSDK& AdmixAdSDK::Inst() {
    HOTFIX_STATIC(AdmixAdSDK, Inst);
    static AdmixAdSDK inst;
    return inst;
}

void AdmixAdSDK::Init() {
    HOTFIX(AdmixAdSDK, Init);
    engine::AdNetworkConfig config;
    config.appId = Platform::AdAppId();
    config.appKey = Platform::AdAppKey();  // a secret: handed over, never logged
    config.debugLog = engine::kDeveloperBuild;
    engine::Platform::Ads().Init(config);
    Inited = true;
}

void AdmixAdSDK::SetSoundCall(const SdkCallbacks& actions) {
    HOTFIX(AdmixAdSDK, SetSoundCall, actions);
    MultiCaller::Actions table;
    for (const auto& [name, fn] : actions) table.emplace(name, fn);
    SoundSwitch.AppendCallback(table);
}

void AdmixAdSDK::Unbuilt(const char* operation) {
    HOTFIX(AdmixAdSDK, Unbuilt, operation);
    Dbg::Log(std::string("AdmixAdSDK.") + operation + ": ads are not served yet");
}

void AdmixAdSDK::SetAdConfig(const std::string& jsonCfg) { HOTFIX(AdmixAdSDK, SetAdConfig, jsonCfg); }
void AdmixAdSDK::LoadRewardedAd(int32_t adType, const SdkCallbacks& actions) {
    HOTFIX(AdmixAdSDK, LoadRewardedAd, adType, actions);
    Unbuilt("LoadRewardedAd");
}
bool AdmixAdSDK::IsAdLoaded(int32_t adType) {
    HOTFIX(AdmixAdSDK, IsAdLoaded, adType);
    return false;
}
void AdmixAdSDK::ShowRewardedAd(int32_t adType, const SdkCallbacks& actions) {
    HOTFIX(AdmixAdSDK, ShowRewardedAd, adType, actions);
    Unbuilt("ShowRewardedAd");
}
void AdmixAdSDK::InitScreenRect() {
    HOTFIX(AdmixAdSDK, InitScreenRect);
    Unbuilt("InitScreenRect");
}
void AdmixAdSDK::LoadBannerAd() {
    HOTFIX(AdmixAdSDK, LoadBannerAd);
    Unbuilt("LoadBannerAd");
}
void AdmixAdSDK::LoadNative() {
    HOTFIX(AdmixAdSDK, LoadNative);
    Unbuilt("LoadNative");
}
void AdmixAdSDK::LoadInterstitial() {
    HOTFIX(AdmixAdSDK, LoadInterstitial);
    Unbuilt("LoadInterstitial");
}
void AdmixAdSDK::ShowInterstitialAd(std::function<void()> done) {
    HOTFIX(AdmixAdSDK, ShowInterstitialAd, done);
    Unbuilt("ShowInterstitialAd");
}
void AdmixAdSDK::ShowSplashAd() {
    HOTFIX(AdmixAdSDK, ShowSplashAd);
    Unbuilt("ShowSplashAd");
}
void AdmixAdSDK::LostFocus() {
    HOTFIX(AdmixAdSDK, LostFocus);
    Unbuilt("LostFocus");
}
void AdmixAdSDK::OnSplashAdEvent(const std::string& jsonData) {
    HOTFIX(AdmixAdSDK, OnSplashAdEvent, jsonData);
    Unbuilt("OnSplashAdEvent");
}
void AdmixAdSDK::HideBannerAd() {
    HOTFIX(AdmixAdSDK, HideBannerAd);
    Unbuilt("HideBannerAd");
}
void AdmixAdSDK::ShowBannerAd() {
    HOTFIX(AdmixAdSDK, ShowBannerAd);
    Unbuilt("ShowBannerAd");
}
void AdmixAdSDK::ShowNative() {
    HOTFIX(AdmixAdSDK, ShowNative);
    Unbuilt("ShowNative");
}
void AdmixAdSDK::CleanNative() {
    HOTFIX(AdmixAdSDK, CleanNative);
    Unbuilt("CleanNative");
}
void AdmixAdSDK::PreLoadAdBatch(ESceneType eType) {
    HOTFIX(AdmixAdSDK, PreLoadAdBatch, eType);
    Unbuilt("PreLoadAdBatch");
}
